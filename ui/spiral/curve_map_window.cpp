// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/spiral/curve_map_window.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QProgressBar>
#include <QPushButton>
#include <QSlider>
#include <QSpinBox>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>
#include <memory>

#include "core/curve/curve_family.h"
#include "ui/spiral/curve_map_legend.h"
#include "ui/spiral/curve_map_text.h"
#include "ui/spiral/curve_map_view.h"
#include "ui/spiral/departure_shading.h"

namespace wendulix {
namespace {

// Takes the inputs through to a drawn map: they are read into a request, the request is checked, a
// worker counts it and the finished map goes to the view. counting_ says whether a count is under
// way, and SetCounting alone changes it, so the Draw and Cancel buttons and the progress bar stay
// in step with it. The status line shares two sources: summary_, which Draw, Cancel and
// ShowSummary write, and the text of the hovered cell, which covers the summary until the pointer
// leaves.
const QString kTitle = QStringLiteral("Wendulix Curve Map");
constexpr QSize kWantedSize(1000, 640);
// This and the limits below must fit an int, the type QSpinBox holds its values in.
constexpr int kMostOffset = 1'000'000'000;
constexpr int kMostRotations = 10'000'000;
constexpr int kMostBands = 2'000;
// The first map: the families' ten thousand offsets either side of 0 at the largest scan, in
// bands of a hundred rotations.
constexpr int kFirstOffset = -10'000;
constexpr int kLastOffset = 10'000;
// Counted from 0 this makes 30,000 rotations, so 300 bands hold 100 each.
constexpr int kFirstRotations = 29'999;
constexpr int kFirstBands = 300;
// The contrast slider's steps, as the explorer's: a quarter of a doubling each.
constexpr int kContrastStepsPerDoubling = 4;

// The slider is logarithmic: contrast 1 is step 0, 2 is step 4 and 0.5 is step -4. The contrast
// must be above 0 for the logarithm to exist.
int ContrastStep(double contrast) {
  return static_cast<int>(std::lround(std::log2(contrast) * kContrastStepsPerDoubling));
}

QString Thousands(std::int64_t n) {
  return QLocale().toString(static_cast<qlonglong>(n));
}

}  // namespace

// The widgets are made without a parent; adding them to the layouts gives them to this window,
// which then deletes them. The legend takes a reference to the view, so view_ must stay declared
// before legend_ in the class, as members are initialised in that order.
CurveMapWindow::CurveMapWindow(QWidget* parent)
    : QWidget(parent, Qt::Window),
      family_(new QComboBox),
      a_(new QSpinBox),
      b_(new QSpinBox),
      firstOffset_(new QSpinBox),
      lastOffset_(new QSpinBox),
      rotations_(new QSpinBox),
      bands_(new QSpinBox),
      measure_(new QComboBox),
      contrast_(new QSlider(Qt::Horizontal)),
      draw_(new QPushButton(QStringLiteral("&Draw"))),
      cancel_(new QPushButton(QStringLiteral("Cancel"))),
      progress_(new QProgressBar),
      view_(new CurveMapView),
      legend_(new CurveMapLegend(*view_)),
      status_(new QLabel) {
  setWindowTitle(kTitle);
  setObjectName(QStringLiteral("curveMap"));
  view_->setObjectName(QStringLiteral("curveMapView"));
  SetUpFamilyChoice(*family_, *a_, *b_);
  for (QSpinBox* offset : {firstOffset_, lastOffset_}) {
    // Either sign in every family: pronic + -5 is pronic - 5, a column away from pronic + 5.
    offset->setRange(-kMostOffset, kMostOffset);
    offset->setGroupSeparatorShown(true);
  }
  // The ranges had to be set first: a spin box starts with 0 to 99 and would clamp -10,000 to 0
  // and 10,000 to 99.
  firstOffset_->setValue(kFirstOffset);
  lastOffset_->setValue(kLastOffset);
  rotations_->setRange(1, kMostRotations);
  rotations_->setGroupSeparatorShown(true);
  rotations_->setValue(kFirstRotations);
  bands_->setRange(1, kMostBands);
  bands_->setValue(kFirstBands);
  // The items' order must match the values of MapMeasure, since the chosen index is cast straight
  // back to one below.
  for (const MapMeasure measure : {MapMeasure::Chance, MapMeasure::Conjecture}) {
    measure_->addItem(MeasureName(measure));
  }
  contrast_->setRange(ContrastStep(kLeastContrast), ContrastStep(kMostContrast));
  // Step 0 is contrast 1, which the view starts with too, so the two agree although the slider is
  // not connected yet.
  contrast_->setValue(0);
  contrast_->setMaximumWidth(140);
  contrast_->setToolTip(QStringLiteral("Contrast of the colours"));
  cancel_->setEnabled(false);
  // Progress arrives as a fraction and is shown in thousandths: 0.25 sets the bar to 250.
  progress_->setRange(0, 1000);
  progress_->setTextVisible(false);
  status_->setWordWrap(true);
  status_->setTextInteractionFlags(Qt::TextSelectableByMouse);
  // Room for a cell's three lines at all times, so the map keeps its size as the pointer moves.
  status_->setMinimumHeight(3 * status_->fontMetrics().lineSpacing());
  status_->setAlignment(Qt::AlignLeft | Qt::AlignTop);

  auto* inputs = new QHBoxLayout;
  // The buddy is what gives an & in the label its effect: the shortcut moves the focus to the
  // field.
  const auto labelled = [inputs](const QString& text, QWidget* field) {
    auto* label = new QLabel(text);
    label->setBuddy(field);
    inputs->addWidget(label);
    inputs->addWidget(field);
  };
  labelled(QStringLiteral("&Family"), family_);
  labelled(QStringLiteral("a"), a_);
  labelled(QStringLiteral("b"), b_);
  labelled(QStringLiteral("&Offsets"), firstOffset_);
  labelled(QStringLiteral("to"), lastOffset_);
  labelled(QStringLiteral("Ro&tations"), rotations_);
  labelled(QStringLiteral("&Bands"), bands_);
  inputs->addStretch(1);
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(draw_);
  buttons->addWidget(cancel_);
  buttons->addWidget(progress_, 1);
  auto* measureLabel = new QLabel(QStringLiteral("De&partures"));
  measureLabel->setBuddy(measure_);
  buttons->addWidget(measureLabel);
  buttons->addWidget(measure_);
  auto* contrastLabel = new QLabel(QStringLiteral("&Contrast"));
  contrastLabel->setBuddy(contrast_);
  buttons->addWidget(contrastLabel);
  buttons->addWidget(contrast_);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(inputs);
  layout->addLayout(buttons);
  layout->addWidget(view_, 1);
  layout->addWidget(legend_);
  layout->addWidget(status_);
  resize(kWantedSize);

  // Connected only after the first value is set above, or that value would count as the user's
  // choice and Open could no longer pass its rotations on.
  connect(rotations_, &QSpinBox::valueChanged, this, [this] { rotationsChosen_ = true; });
  connect(draw_, &QPushButton::clicked, this, &CurveMapWindow::Draw);
  connect(cancel_, &QPushButton::clicked, this, &CurveMapWindow::Cancel);
  connect(measure_, &QComboBox::currentIndexChanged, this,
          [this](int index) { view_->SetMeasure(static_cast<MapMeasure>(index)); });
  // The inverse of ContrastStep: step 4 gives 2, step -4 gives 0.5 and step 1 about 1.19.
  connect(contrast_, &QSlider::valueChanged, this, [this](int step) {
    view_->SetContrast(std::exp2(static_cast<double>(step) / kContrastStepsPerDoubling));
  });
  connect(&work_, &BackgroundWork::Progressed, this, [this](double fraction) {
    progress_->setValue(static_cast<int>(fraction * progress_->maximum()));
  });
  // An empty text means the pointer is off the map, so the summary comes back.
  connect(view_, &CurveMapView::Hovered, this,
          [this](const QString& text) { status_->setText(text.isEmpty() ? summary_ : text); });
  connect(view_, &CurveMapView::CurveChosen, this, &CurveMapWindow::CurveChosen);
}

void CurveMapWindow::Open(std::int64_t rotations) {
  SetRotations(rotations);
  show();
  raise();
  activateWindow();
  // A first count that was refused or cancelled leaves the view without a map, so opening the
  // window again tries once more. The rotations are set before this, so that Draw reads the new
  // ones.
  if (!view_->Map() && !counting_) Draw();
}

void CurveMapWindow::SetRotations(std::int64_t rotations) {
  if (rotationsChosen_) return;
  // Without the blocker this change would set rotationsChosen_ itself, and every later call would
  // be ignored.
  const QSignalBlocker quiet(rotations_);
  // Clamped while still 64 bits wide: 5,000,000,000 becomes 10,000,000 here, where narrowing it to
  // int first would give some unrelated number.
  rotations_->setValue(static_cast<int>(std::clamp<std::int64_t>(rotations, 1, kMostRotations)));
}

// Reads the inputs as they stand at the call. With 300 bands asked over 50 rotations the request
// has 50 bands.
CurveMapRequest CurveMapWindow::Request() const {
  const FamilyOffsets offsets =
      ReadFamilyOffsets(*family_, *a_, *b_, *firstOffset_, *lastOffset_, *rotations_);
  // A band per rotation at most: a range shorter than the bands asked is drawn rotation by
  // rotation.
  return {offsets, std::min<std::int64_t>(bands_->value(), offsets.rotations.size())};
}

// Only fills in the inputs; Draw has to be called to count them. A changed number of rotations
// counts as chosen, so SetRotations leaves it alone afterwards.
void CurveMapWindow::SetInputs(int family, std::int64_t firstOffset, std::int64_t lastOffset,
                               std::int64_t rotations, std::int64_t bands) {
  family_->setCurrentIndex(family);
  firstOffset_->setValue(static_cast<int>(firstOffset));
  lastOffset_->setValue(static_cast<int>(lastOffset));
  rotations_->setValue(static_cast<int>(rotations));
  bands_->setValue(static_cast<int>(bands));
}

void CurveMapWindow::Draw() {
  // The button is disabled during a count, so this serves calls from code. The old count is given
  // up even if the new request is then refused.
  if (counting_) Cancel();
  const CurveMapRequest request = Request();
  // A refused request leaves the map on screen as it is; the reason becomes the summary, so it
  // returns after hovering.
  if (const std::optional<std::string> problem = CurveMapProblem(request)) {
    summary_ = QString::fromStdString(*problem);
    status_->setText(summary_);
    return;
  }
  SetCounting(true);
  summary_ = QStringLiteral("Counting %1 curves over %2 rotations\u2026")
                 .arg(Thousands(request.Offsets()), Thousands(request.rotations.size()));
  status_->setText(summary_);
  // The worker gets its own copy of the request, so the inputs may change while it counts.
  work_.Post<std::shared_ptr<const CurveMap>>(
      [request](const WorkControl& control) {
        return std::make_shared<const CurveMap>(CountCurveMap(request, control));
      },
      [this](std::shared_ptr<const CurveMap> map) {
        // The state is settled before Counted is emitted: a listener finds Counting() false, the
        // new map in the view and its summary in the status line.
        SetCounting(false);
        view_->SetMap(std::move(map));
        ShowSummary();
        emit Counted();
      });
}

// A map drawn earlier stays in the view; only the summary is replaced.
void CurveMapWindow::Cancel() {
  if (!counting_) return;
  work_.CancelAll();
  SetCounting(false);
  summary_ = QStringLiteral("Cancelled.");
  status_->setText(summary_);
}

QString CurveMapWindow::StatusText() const {
  return status_->text();
}

void CurveMapWindow::SetCounting(bool counting) {
  counting_ = counting;
  draw_->setEnabled(!counting);
  cancel_->setEnabled(counting);
  // Cleared at both ends of a count, so that a finished or cancelled one leaves no partly filled
  // bar.
  progress_->setValue(0);
}

// Needs a map in the view, so it may run only after SetMap. The figures come from the map's own
// request, because the inputs may have been changed since the count began.
void CurveMapWindow::ShowSummary() {
  const CurveMap& map = *view_->Map();
  const CurveMapRequest& request = map.Request();
  summary_ = QStringLiteral(
                 "%1 curves over %2 rotations in %3 bands of about %4; point at a cell for its "
                 "figures, click it to add its curve.")
                 .arg(Thousands(map.Offsets()), Thousands(request.rotations.size()),
                      Thousands(map.Bands()),
                      Thousands(request.rotations.size() / std::max<std::int64_t>(1, map.Bands())));
  status_->setText(summary_);
}

}  // namespace wendulix
