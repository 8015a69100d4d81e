// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/spiral/explorer_window.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDesktopServices>
#include <QFileDialog>
#include <QGuiApplication>
#include <QInputDialog>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLayout>
#include <QMessageBox>
#include <QScreen>
#include <QScrollArea>
#include <QSlider>
#include <QSplitter>
#include <QStatusBar>
#include <QStyle>
#include <QTabWidget>
#include <QTableView>
#include <QTimer>
#include <QUrl>
#include <QUrlQuery>
#include <algorithm>
#include <cmath>

#include "ui/spiral/curve_table_model.h"
#include "ui/spiral/curves_pane.h"
#include "ui/spiral/departure_legend.h"
#include "ui/spiral/departure_shading.h"
#include "ui/spiral/explorer_companions.h"
#include "ui/spiral/explorer_placement.h"
#include "ui/spiral/picture_export.h"
#include "ui/spiral/spiral_view.h"
#include "ui/spiral/spot_curves.h"
#include "ui/spiral/survey_pane.h"
#include "ui/spiral/table_text.h"

namespace wendulix {
namespace {

const QString kTitle = QStringLiteral("Wendulix Explorer");
// The frame's size where the screen has the room.
constexpr QSize kWantedSize(1440, 900);
// The frame's least size beside the main window; with less room it overlaps the main window
// rather than leave the picture a sliver.
constexpr QSize kSmallestBesideSize(1000, 600);
// At most this share of the width goes to the panes at the first showing; the names column of
// the curves table narrows before the picture does.
constexpr double kMostPaneShare = 0.35;
// The contrast slider's steps: a quarter of a doubling each, from kLeastContrast to
// kMostContrast.
constexpr int kContrastStepsPerDoubling = 4;
const QString kLookUpSite = QStringLiteral("https://oeis.org/search");

int ContrastStep(double contrast) {
  return static_cast<int>(std::lround(std::log2(contrast) * kContrastStepsPerDoubling));
}

// A pane that scrolls when the window is made smaller than it, so that every control stays
// within reach.
QScrollArea* Scrolling(QWidget* pane) {
  auto* area = new QScrollArea;
  area->setWidget(pane);
  area->setWidgetResizable(true);
  area->setFrameShape(QFrame::NoFrame);
  area->setFocusPolicy(Qt::NoFocus);  // Tab goes into the pane, not to its frame
  return area;
}

}  // namespace

ExplorerWindow::ExplorerWindow(QWidget* parent)
    : QMainWindow(parent),
      view_(new SpiralView),
      curves_(new CurveTableModel(this)),
      curvesPane_(new CurvesPane(*curves_)),
      survey_(new SurveyPane),
      legend_(new DepartureLegend(*view_)),
      tabs_(new QTabWidget),
      splitter_(new QSplitter),
      contrast_(new QSlider(Qt::Horizontal)),
      companions_(new ExplorerCompanions(*this)) {
  setWindowTitle(kTitle);
  setObjectName(QStringLiteral("explorer"));
  view_->setObjectName(QStringLiteral("spiralView"));
  view_->setMinimumSize(200, 200);
  view_->setFocusPolicy(Qt::StrongFocus);

  tabs_->addTab(Scrolling(curvesPane_), QStringLiteral("&Curves"));
  tabs_->addTab(Scrolling(survey_), QStringLiteral("S&urvey"));
  splitter_->addWidget(view_);
  splitter_->addWidget(tabs_);
  splitter_->setChildrenCollapsible(false);
  // The picture is what the window is for: all the room a larger or full-screen window gains
  // goes to it, and the panes keep the width they were given.
  splitter_->setStretchFactor(0, 1);
  splitter_->setStretchFactor(1, 0);
  setCentralWidget(splitter_);

  // The legend and the contrast it depends on share the status bar, which is always there, so
  // that a message never takes height from the picture.
  contrast_->setRange(ContrastStep(kLeastContrast), ContrastStep(kMostContrast));
  contrast_->setValue(0);
  contrast_->setMaximumWidth(140);
  contrast_->setToolTip(QStringLiteral("Contrast of the shading"));
  auto* contrastLabel = new QLabel(QStringLiteral("Co&ntrast"));
  contrastLabel->setBuddy(contrast_);
  statusBar()->addPermanentWidget(legend_);
  statusBar()->addPermanentWidget(contrastLabel);
  statusBar()->addPermanentWidget(contrast_);
  connect(contrast_, &QSlider::valueChanged, view_, [this](int step) {
    view_->SetContrast(std::exp2(static_cast<double>(step) / kContrastStepsPerDoubling));
  });

  actions_ = AddExplorerMenus(*this);
  setTabOrder(view_, tabs_);
  resize(kWantedSize);

  connect(curves_, &QAbstractItemModel::dataChanged, this, &ExplorerWindow::UpdateCurves);
  connect(curves_, &QAbstractItemModel::rowsInserted, this, &ExplorerWindow::UpdateCurves);
  connect(curves_, &QAbstractItemModel::rowsRemoved, this, &ExplorerWindow::UpdateCurves);
  connect(curvesPane_->Table()->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
          &ExplorerWindow::UpdateCurves);
  connect(survey_, &SurveyPane::CurveChosen, this, &ExplorerWindow::TakeCurve);
  // A click on the picture lists the curves through the spot; one more adds the chosen one.
  connect(new SpotCurveList(view_), &SpotCurveList::CurveChosen, this, &ExplorerWindow::TakeCurve);
  UpdateCurves();
}

void ExplorerWindow::showEvent(QShowEvent* event) {
  QMainWindow::showEvent(event);
  if (split_) return;
  // The first showing gives the panes room for every column of the curves table, within their
  // share; from then on the divider stays where the user leaves it.
  split_ = true;
  layout()->activate();
  const int total = splitter_->width() - splitter_->handleWidth();
  const int frames = 2 * style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, tabs_) +
                     style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, tabs_);
  const int side = std::min(curvesPane_->WidthForEveryColumn() + frames,
                            static_cast<int>(kMostPaneShare * total));
  splitter_->setSizes({total - side, side});
}

void ExplorerWindow::SetRotations(std::int64_t rotations) {
  view_->SetRotations(rotations);
  curves_->SetRotations(rotations);
  survey_->SetRotations(rotations);
}

void ExplorerWindow::SetShortSeriesSource(std::function<QString()> source) {
  shortSeries_ = std::move(source);
}

QString ExplorerWindow::LookUpAddress() const {
  // The series as the scan writes it, "0,2,6,12,20,": the encyclopedia takes the numbers with
  // commas between them. The query is encoded, whatever the text holds.
  QString numbers = shortSeries_ ? shortSeries_().trimmed() : QString();
  while (numbers.endsWith(QLatin1Char(','))) numbers.chop(1);
  if (numbers.isEmpty()) return {};
  QUrl address(kLookUpSite);
  QUrlQuery query;
  query.addQueryItem(QStringLiteral("q"), numbers);
  address.setQuery(query);
  return address.toString(QUrl::FullyEncoded);
}

void ExplorerWindow::LookUp() {
  const QString address = LookUpAddress();
  if (address.isEmpty()) {
    statusBar()->showMessage(QStringLiteral("Run a scan first: it gives the numbers to look up."),
                             5000);
  } else if (!QDesktopServices::openUrl(QUrl(address))) {
    statusBar()->showMessage(QStringLiteral("No web browser opened %1").arg(address), 5000);
  }
}

void ExplorerWindow::ShowBeside(const QWidget& mainWindow) {
  if (!placed_) {
    const QScreen* screen = mainWindow.screen();
    const QRect available = screen ? screen->availableGeometry() : QRect(QPoint(0, 0), kWantedSize);
    // The placement is of frames; the window is sized by what lies inside its frame, which the
    // window manager draws as it drew the main window's.
    const QRect mainFrame = mainWindow.frameGeometry();
    const QRect mainInside = mainWindow.geometry();
    const QMargins decorations(
        mainInside.left() - mainFrame.left(), mainInside.top() - mainFrame.top(),
        mainFrame.right() - mainInside.right(), mainFrame.bottom() - mainInside.bottom());
    const QRect frame = ExplorerPlacement(available, mainFrame, kWantedSize, kSmallestBesideSize);
    setGeometry(frame.marginsRemoved(decorations));
    placed_ = true;
    framePending_ = true;
  }
  show();
  raise();
  activateWindow();
  // The window manager may frame this window otherwise than the main window (a resizable window
  // gets grips); its own frame is known once it is shown.
  QTimer::singleShot(0, this, &ExplorerWindow::KeepFrameOnScreen);
}

void ExplorerWindow::KeepFrameOnScreen() {
  if (!framePending_) return;
  const QRect frame = frameGeometry();
  const QRect inside = geometry();
  if (frame == inside) return;  // not framed yet
  framePending_ = false;
  const QScreen* shown = screen();
  if (!shown) return;
  const QRect available = shown->availableGeometry();
  if (available.contains(frame)) return;
  const QMargins decorations(inside.left() - frame.left(), inside.top() - frame.top(),
                             frame.right() - inside.right(), frame.bottom() - inside.bottom());
  QRect kept(frame.topLeft(), frame.size().boundedTo(available.size()));
  kept.moveLeft(std::clamp(kept.left(), available.left(), available.right() + 1 - kept.width()));
  kept.moveTop(std::clamp(kept.top(), available.top(), available.bottom() + 1 - kept.height()));
  setGeometry(kept.marginsRemoved(decorations));
}

bool ExplorerWindow::event(QEvent* event) {
  // Shown and painted, or activated, the window has been framed.
  if (event->type() == QEvent::Paint || event->type() == QEvent::WindowActivate) {
    KeepFrameOnScreen();
  }
  return QMainWindow::event(event);
}

void ExplorerWindow::moveEvent(QMoveEvent* event) {
  QMainWindow::moveEvent(event);
  KeepFrameOnScreen();
}

void ExplorerWindow::resizeEvent(QResizeEvent* event) {
  QMainWindow::resizeEvent(event);
  KeepFrameOnScreen();
}

PlainTable ExplorerWindow::TableInFront() const {
  return tabs_->currentIndex() == 1 ? survey_->Plain() : curves_->Plain();
}

QString ExplorerWindow::TableText() const {
  return TabSeparatedText(TableInFront());
}

void ExplorerWindow::CopyTable() const {
  if (QClipboard* clipboard = QGuiApplication::clipboard()) clipboard->setText(TableText());
}

void ExplorerWindow::CopyPicture() const {
  if (QClipboard* clipboard = QGuiApplication::clipboard()) clipboard->setImage(view_->Picture());
}

void ExplorerWindow::ShowCurvesTab() {
  tabs_->setCurrentIndex(0);
}

void ExplorerWindow::ShowSurveyTab() {
  tabs_->setCurrentIndex(1);
}

void ExplorerWindow::StepContrast(int steps) {
  contrast_->setValue(contrast_->value() + steps);
}

void ExplorerWindow::SetFullScreen(bool full) {
  if (full) {
    showFullScreen();
  } else {
    showNormal();
  }
}

void ExplorerWindow::ShowKeys() {
  // The keys and what they do in two columns.
  QString rows;
  for (const QString& line : ExplorerKeysText(actions_).split(QLatin1Char('\n'))) {
    rows += QStringLiteral("<tr><td>%1</td><td>%2</td></tr>")
                .arg(line.section(QLatin1Char('\t'), 0, 0).toHtmlEscaped(),
                     line.section(QLatin1Char('\t'), 1).toHtmlEscaped());
  }
  QMessageBox keys(QMessageBox::NoIcon, QStringLiteral("Keys of the explorer"),
                   QStringLiteral("<table cellspacing=\"4\">%1</table>").arg(rows), QMessageBox::Ok,
                   this);
  keys.setTextFormat(Qt::RichText);
  keys.exec();
}

void ExplorerWindow::SavePicture() {
  const QString pngFilter = QStringLiteral("PNG image (*.png)");
  const QString svgFilter = QStringLiteral("SVG image (*.svg)");
  QString filter = pngFilter;
  QString path = QFileDialog::getSaveFileName(
      this, QStringLiteral("Save picture"), QStringLiteral("spiral.png"),
      pngFilter + QStringLiteral(";;") + svgFilter, &filter);
  if (path.isEmpty()) return;
  const bool svg =
      filter == svgFilter || path.endsWith(QStringLiteral(".svg"), Qt::CaseInsensitive);
  QString failure;
  if (svg) {
    failure = SaveSvg(*view_, path, Caption());
  } else {
    bool chosen = false;
    const int side = QInputDialog::getInt(
        this, QStringLiteral("Save picture"), QStringLiteral("Longest side in pixels:"),
        std::max(view_->width(), view_->height()), 16, kLargestSavedSide, 100, &chosen);
    if (!chosen) return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    failure = SavePng(*view_, path, side, Caption());
    QApplication::restoreOverrideCursor();
  }
  if (failure.isEmpty()) {
    statusBar()->showMessage(QStringLiteral("Saved %1").arg(path), 5000);
  } else {
    QMessageBox::warning(this, kTitle, failure);
  }
}

PictureCaption ExplorerWindow::Caption() const {
  QStringList curves;
  for (int row = 0; row < curves_->rowCount(); ++row) {
    if (curves_->Shown(row) && curves_->CurveAt(row)) curves.append(curves_->CurveAt(row)->name);
  }
  const QString rotations = QStringLiteral("rotations 0..%1").arg(view_->Rotations());
  return {legend_, curves.isEmpty()
                       ? rotations
                       : curves.join(QStringLiteral(", ")) + QStringLiteral("; ") + rotations};
}

void ExplorerWindow::ExportTable() {
  const QString path = QFileDialog::getSaveFileName(
      this, QStringLiteral("Export table as CSV"),
      tabs_->currentIndex() == 1 ? QStringLiteral("survey.csv") : QStringLiteral("curves.csv"),
      QStringLiteral("CSV table (*.csv)"));
  if (path.isEmpty()) return;
  const QString failure = SaveCsv(TableInFront(), path);
  if (failure.isEmpty()) {
    statusBar()->showMessage(QStringLiteral("Saved %1").arg(path), 5000);
  } else {
    QMessageBox::warning(this, kTitle, failure);
  }
}

void ExplorerWindow::TakeCurve(const ExplorerCurve& curve) {
  curvesPane_->Table()->selectRow(curves_->AddCurve(curve));
}

void ExplorerWindow::UpdateCurves() {
  const QModelIndex current = curvesPane_->Table()->currentIndex();
  view_->SetCurves(curves_->Strokes(current.isValid() ? current.row() : -1));
}

}  // namespace wendulix
