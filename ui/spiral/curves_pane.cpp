// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/spiral/curves_pane.h"

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QSpinBox>
#include <QStackedWidget>
#include <QStyle>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>
#include <initializer_list>
#include <limits>
#include <memory>

#include "core/curve/curve_family.h"
#include "ui/spiral/curve_names.h"
#include "ui/spiral/curve_table_model.h"

namespace wendulix {
namespace {

// Lets the user fill a shared table of curves: a combo box picks the kind, a stacked widget shows
// that kind's fields, and Add or Enter makes a curve of them for the model. The combo box's index
// doubles as the Kind, so the items, the enum and the pages must keep step. The model answers an
// added curve with its row, which is then selected, and its rowsInserted signal is what gives new
// rows their remove buttons. The pane holds the model by reference, so the model must outlive it.
constexpr int kLargestCoefficient = 1'000'000'000;

// The kinds of the scan's families are listed as the families are.
static_assert(CurvesPane::PronicPlus == static_cast<int>(CurveFamily::PronicPlus) &&
              CurvesPane::PronicMinus == static_cast<int>(CurveFamily::PronicMinus) &&
              CurvesPane::SquarePlus == static_cast<int>(CurveFamily::SquarePlus) &&
              CurvesPane::SquareMinus == static_cast<int>(CurveFamily::SquareMinus));

QSpinBox* CoefficientBox(int least, int value) {
  auto* box = new QSpinBox;
  // The range goes first: a new spin box runs from 0 to 99 and clamps a value to its range.
  box->setRange(least, kLargestCoefficient);
  box->setValue(value);
  box->setGroupSeparatorShown(true);
  return box;
}

std::unique_ptr<QToolButton> RemoveButton() {
  auto remove = std::make_unique<QToolButton>();
  remove->setText(QStringLiteral("\u00d7"));
  remove->setToolTip(QStringLiteral("Remove this curve"));
  remove->setAutoRaise(true);
  return remove;
}

}  // namespace

CurvesPane::CurvesPane(CurveTableModel& curves, QWidget* parent)
    : QWidget(parent),
      curves_(curves),
      table_(new QTableView),
      kind_(new QComboBox),
      inputs_(new QStackedWidget),
      offset_(CoefficientBox(0, 41)),
      a_(CoefficientBox(1, 1)),
      b_(CoefficientBox(-kLargestCoefficient, 1)),
      c_(CoefficientBox(-kLargestCoefficient, 41)),
      degrees_(new QDoubleSpinBox),
      add_(new QPushButton(QStringLiteral("&Add"))) {
  // The model goes in before the header is set up below, since a section can be given a resize
  // mode only once the model's columns have made it.
  table_->setModel(&curves_);
  table_->setSelectionBehavior(QAbstractItemView::SelectRows);
  table_->setSelectionMode(QAbstractItemView::SingleSelection);
  table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  table_->verticalHeader()->hide();
  // One tab stop: Tab goes on to the next pane, the arrows move within the table.
  table_->setTabKeyNavigation(false);
  // Each figure's column as wide as its figures and the last, which holds only the remove
  // buttons, as wide as one of them; the names take the rest, so that no figure hides behind a
  // scroll bar and the table need not widen as counts arrive.
  QHeaderView* header = table_->horizontalHeader();
  header->setSectionResizeMode(QHeaderView::ResizeToContents);
  header->setSectionResizeMode(CurveTableModel::Name, QHeaderView::Stretch);
  header->setSectionResizeMode(CurveTableModel::Remove, QHeaderView::Fixed);
  header->setStretchLastSection(false);
  header->resizeSection(CurveTableModel::Remove, RemoveButton()->sizeHint().width());
  table_->setWordWrap(false);  // a long name is cut short on its one line; its tooltip has it

  // InputCurve casts an item's index to a Kind, so this table must run in Kind's order, 0 to 3,
  // and the two items after it must stay Quadratic, 4, and Ray, 5.
  for (const CurveFamilyEntry& family : kCurveFamilyTable) {
    kind_->addItem(QString::fromUtf8(family.windowName.data(), family.windowName.size()));
  }
  kind_->addItems({QStringLiteral("a r\u00b2 + b r + c"), QStringLiteral("Ray")});
  kind_->setObjectName(QStringLiteral("curveKind"));
  degrees_->setRange(0, 360);
  degrees_->setDecimals(4);
  degrees_->setSuffix(QStringLiteral("\u00b0"));

  auto* family = new QWidget;
  auto* familyLayout = new QHBoxLayout(family);
  familyLayout->setContentsMargins(0, 0, 0, 0);
  auto* offsetLabel = new QLabel(QStringLiteral("offs&et"));
  offsetLabel->setBuddy(offset_);
  familyLayout->addWidget(offsetLabel);
  familyLayout->addWidget(offset_, 1);
  auto* quadratic = new QWidget;
  auto* quadraticLayout = new QHBoxLayout(quadratic);
  quadraticLayout->setContentsMargins(0, 0, 0, 0);
  for (const auto& [name, box] : {std::pair{"a", a_}, {"b", b_}, {"c", c_}}) {
    quadraticLayout->addWidget(new QLabel(QLatin1String(name)));
    quadraticLayout->addWidget(box, 1);
  }
  auto* ray = new QWidget;
  auto* rayLayout = new QHBoxLayout(ray);
  rayLayout->setContentsMargins(0, 0, 0, 0);
  rayLayout->addWidget(new QLabel(QStringLiteral("angle")));
  rayLayout->addWidget(degrees_, 1);
  inputs_->addWidget(family);
  inputs_->addWidget(quadratic);
  inputs_->addWidget(ray);

  // The kind and Add over the kind's inputs, so that the pane stays narrow and leaves the
  // explorer's width to the picture.
  auto* adding = new QHBoxLayout;
  adding->addWidget(kind_, 1);
  adding->addWidget(add_);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(table_, 1);
  layout->addLayout(adding);
  layout->addWidget(inputs_);

  // The numbers are the pages in the order they were added above. Connected once the items are in:
  // the index is then 0 and the stack is on page 0, so they agree without a first call.
  connect(kind_, &QComboBox::currentIndexChanged, this, [this](int kind) {
    inputs_->setCurrentIndex(kind == Quadratic ? 1 : kind == Ray ? 2 : 0);
  });
  connect(add_, &QPushButton::clicked, this, &CurvesPane::AddInputCurve);
  for (QAbstractSpinBox* field :
       std::initializer_list<QAbstractSpinBox*>{offset_, a_, b_, c_, degrees_}) {
    field->installEventFilter(this);
  }
  // Only rows inserted from here on get a button, so curves are to be added after the pane is
  // built.
  connect(&curves_, &QAbstractItemModel::rowsInserted, this,
          [this](const QModelIndex&, int first, int last) { AddRemoveButtons(first, last); });
}

ExplorerCurve CurvesPane::InputCurve() const {
  const auto kind = static_cast<Kind>(kind_->currentIndex());
  if (kind == Ray) {
    // The angle as a share of a full turn: 90 degrees give 0.25.
    const double turn = degrees_->value() / 360;
    return {RayName(turn), SpiralRay{turn}, std::nullopt};
  }
  QuadraticCurve curve;
  QString name;
  const std::int64_t offset = offset_->value();
  switch (kind) {
    case PronicPlus:
    case PronicMinus:
      // The static_assert above makes this cast hold; the name is made from the curve's constant
      // term rather than from the offset typed.
      curve = FamilyCurve(static_cast<CurveFamily>(kind), offset);
      name = PronicCurveName(curve.c);
      break;
    case SquarePlus:
    case SquareMinus:
      curve = FamilyCurve(static_cast<CurveFamily>(kind), offset);
      name = SquareCurveName(curve.c);
      break;
    // Quadratic, as Ray has returned above. The box for a starts at 1, so the square term cannot
    // vanish.
    default:
      curve = {a_->value(), b_->value(), c_->value()};
      name = QString::fromStdString(CurveText(curve));
  }
  // The quadratic goes in twice, as the guide to draw and as the curve to count; a ray fills only
  // the guide.
  return {name, curve, curve};
}

void CurvesPane::AddInputCurve() {
  const int row = curves_.AddCurve(InputCurve());
  table_->selectRow(row);
}

void CurvesPane::RemoveCurrentCurve() {
  const QModelIndex current = table_->currentIndex();
  if (current.isValid()) curves_.RemoveCurve(current.row());
}

int CurvesPane::WidthForEveryColumn() const {
  // The widest figures of the largest scan, and a name as long as a family curve's.
  const QLocale locale;
  const QString values = locale.toString(30'000);
  // Indexed by CurveTableModel::Column below, so a sample stands at its column's place; a new
  // column before Remove needs one here too.
  const QString samples[] = {QStringLiteral("Scan: Pronic + 1000"),
                             QStringLiteral("%1 / %1").arg(values),
                             locale.toString(30'000.0, 'f', 1), locale.toString(0.0, 'f', 3),
                             locale.toString(8.888888, 'g', 7)};
  const QFontMetrics metrics(table_->font());
  const int margins =
      2 * (table_->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, table_) + 1);
  // The name's cell also holds the tick and the colour.
  const int decorations = 2 * (table_->style()->pixelMetric(QStyle::PM_IndicatorWidth) +
                               table_->style()->pixelMetric(QStyle::PM_SmallIconSize));
  const QHeaderView* header = table_->horizontalHeader();
  int width = 2 * table_->frameWidth() + decorations + header->sectionSize(CurveTableModel::Remove);
  for (int column = CurveTableModel::Name; column < CurveTableModel::Remove; ++column) {
    // A heading can be wider than the figures under it, so the wider of the two counts.
    width += std::max(header->sectionSizeHint(column),
                      metrics.horizontalAdvance(samples[column]) + margins);
  }
  return width;
}

bool CurvesPane::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
      // Settles text still being typed, so that InputCurve reads the number on show. The cast
      // holds because the filter is installed on the spin boxes alone.
      static_cast<QAbstractSpinBox*>(watched)->interpretText();
      AddInputCurve();
      return true;
    }
  }
  return QWidget::eventFilter(watched, event);
}

// Setting the kind also turns to its page, through the signal connected in the constructor. For a
// family or a quadratic, fractions are cut off, 41.9 to 41, and a number must fit an int, as the
// cast comes before the box clamps it. Nothing is added to the table here.
void CurvesPane::SetInputs(Kind kind, double first, double second, double third) {
  kind_->setCurrentIndex(kind);
  if (kind == Ray) {
    degrees_->setValue(first);
  } else if (kind == Quadratic) {
    a_->setValue(static_cast<int>(first));
    b_->setValue(static_cast<int>(second));
    c_->setValue(static_cast<int>(third));
  } else {
    offset_->setValue(static_cast<int>(first));
  }
}

void CurvesPane::AddRemoveButtons(int first, int last) {
  // Row 0 is the scan's and gets no button: rows 0 to 2 inserted at once give buttons to 1 and 2.
  for (int row = std::max(first, 1); row <= last; ++row) {
    QToolButton* remove = RemoveButton().release();
    // A persistent index follows its row as others go: once row 1 is removed, the button made for
    // row 3 removes row 2. A plain row number would then take the wrong curve.
    const QPersistentModelIndex at = curves_.index(row, CurveTableModel::Remove);
    connect(remove, &QToolButton::clicked, this, [this, at] {
      if (at.isValid()) curves_.RemoveCurve(at.row());
    });
    // The table takes ownership of the button here, which is why it was released above.
    table_->setIndexWidget(at, remove);
    table_->horizontalHeader()->resizeSection(CurveTableModel::Remove, remove->sizeHint().width());
  }
}

}  // namespace wendulix
