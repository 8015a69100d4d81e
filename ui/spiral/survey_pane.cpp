// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/spiral/survey_pane.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLocale>
#include <QProgressBar>
#include <QPushButton>
#include <QSortFilterProxyModel>
#include <QSpinBox>
#include <QTableView>
#include <QVBoxLayout>
#include <limits>

#include "core/curve/curve_family.h"
#include "ui/spiral/curve_names.h"
#include "ui/spiral/curve_table_model.h"
#include "ui/spiral/survey_table_model.h"
#include "ui/spiral/table_text.h"

namespace wendulix {
namespace {

// The best rows a survey keeps for the table.
constexpr std::size_t kRowsKept = 100;
// Top of the rotations box, and the limit SetRotations clamps to before it narrows a 64-bit number
// to int.
constexpr int kMostRotations = 1'000'000;

// A row holds only its offset, so `request` must be the one that produced the row; callers pass
// shown_, not the present inputs.
QString CurveName(const SurveyRequest& request, std::int64_t offset) {
  return ExplorerCurveName(request.CurveOfOffset(offset));
}

// "1 curve", "2,001 curves".
QString CurvesText(std::int64_t curves) {
  return QStringLiteral("%1 %2").arg(
      QLocale().toString(static_cast<qlonglong>(curves)),
      curves == 1 ? QStringLiteral("curve") : QStringLiteral("curves"));
}

// The family's name in the heading of a copied table: its own, or its quadratic plus k.
QString FamilyName(const SurveyRequest& request) {
  // The sign has to match too: the same a and b with the offset taken the other way falls through
  // to the quadratic's own text.
  for (const CurveFamilyEntry& family : kCurveFamilyTable) {
    if (family.a == request.a && family.b == request.b && family.offsetSign == request.offsetSign)
      return QString::fromUtf8(family.windowName.data(),
                               static_cast<qsizetype>(family.windowName.size()));
  }
  // The constant is given as 0 because k stands for it.
  return QString::fromStdString(CurveText({request.a, request.b, 0})) + QStringLiteral(" + k");
}

// The scan of the main window that walks a surveyed curve, for the curves of its four families.
std::optional<FamilyOffset> ScanOf(const SurveyRequest& request, std::int64_t offset) {
  // The curve itself is looked up, not the family picked in the pane, so a quadratic typed in by
  // hand is also tried. An empty result keeps the scan button disabled.
  return FamilyOfCurve(request.CurveOfOffset(offset));
}

}  // namespace

// The widgets are made without a parent because the layouts hand them to the pane. The two models
// are in no layout, so they take the pane as parent here.
SurveyPane::SurveyPane(QWidget* parent)
    : QWidget(parent),
      family_(new QComboBox),
      a_(new QSpinBox),
      b_(new QSpinBox),
      firstOffset_(new QSpinBox),
      lastOffset_(new QSpinBox),
      rotations_(new QSpinBox),
      order_(new QComboBox),
      run_(new QPushButton(QStringLiteral("&Run"))),
      cancel_(new QPushButton(QStringLiteral("Cancel"))),
      progress_(new QProgressBar),
      status_(new QLabel),
      rows_(new SurveyTableModel(this)),
      sorted_(new QSortFilterProxyModel(this)),
      table_(new QTableView),
      scanButton_(new QPushButton(QStringLiteral("Scan in main window"))) {
  SetUpFamilyChoice(*family_, *a_, *b_);
  family_->setObjectName(QStringLiteral("surveyFamily"));
  // Offsets of either sign for every family: Pronic + -5 is Pronic - 5.
  for (QSpinBox* offset : {firstOffset_, lastOffset_}) {
    offset->setRange(std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
    offset->setGroupSeparatorShown(true);
  }
  // Both ends are counted: 0 to 100 is 101 curves.
  firstOffset_->setValue(0);
  lastOffset_->setValue(100);
  rotations_->setRange(1, kMostRotations);
  rotations_->setGroupSeparatorShown(true);
  rotations_->setValue(100);
  // Request() casts the chosen index to SurveyOrder, so these items must stay in the order of its
  // enumerators.
  order_->addItems({QStringLiteral("primes"), QStringLiteral("ratio"), QStringLiteral("C")});
  cancel_->setEnabled(false);
  // Progress comes as a fraction and is scaled by this maximum: 0.25 sets the bar to 250.
  progress_->setRange(0, 1000);
  progress_->setTextVisible(false);
  status_->setWordWrap(true);
  status_->setObjectName(QStringLiteral("surveyStatus"));

  // The proxy sorts while rows_ keeps the survey's order. The view's indexes are therefore the
  // proxy's and must go through mapToSource before they pick a row.
  sorted_->setSourceModel(rows_);
  sorted_->setSortRole(SurveyTableModel::kSortRole);
  table_->setModel(sorted_);
  table_->setSortingEnabled(true);
  table_->setSelectionBehavior(QAbstractItemView::SelectRows);
  table_->setSelectionMode(QAbstractItemView::SingleSelection);
  table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  table_->verticalHeader()->hide();
  table_->setTabKeyNavigation(false);  // one tab stop; the arrows move within it
  table_->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
  table_->setToolTip(QStringLiteral("Double-click a row to add its curve to the picture"));
  scanButton_->setEnabled(false);

  auto* coefficients = new QHBoxLayout;
  coefficients->addWidget(new QLabel(QStringLiteral("a")));
  coefficients->addWidget(a_);
  coefficients->addWidget(new QLabel(QStringLiteral("b")));
  coefficients->addWidget(b_);
  auto* offsets = new QHBoxLayout;
  offsets->addWidget(firstOffset_);
  offsets->addWidget(new QLabel(QStringLiteral("to")));
  offsets->addWidget(lastOffset_);
  auto* inputs = new QFormLayout;
  inputs->addRow(QStringLiteral("&Family"), family_);
  inputs->addRow(QString(), coefficients);
  // A row of two fields: its label's access key goes to the first.
  auto* offsetsLabel = new QLabel(QStringLiteral("&Offsets"));
  offsetsLabel->setBuddy(firstOffset_);
  inputs->addRow(offsetsLabel, offsets);
  // The access key is T because R already belongs to Run.
  inputs->addRow(QStringLiteral("Ro&tations"), rotations_);
  inputs->addRow(QStringLiteral("&Best by"), order_);
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(run_);
  buttons->addWidget(cancel_);
  buttons->addWidget(progress_, 1);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addLayout(inputs);
  layout->addLayout(buttons);
  layout->addWidget(status_);
  layout->addWidget(table_, 1);
  layout->addWidget(scanButton_);

  // Connected after the default of 100 is set, so that default doesn't count as a choice.
  // SetInputs isn't silenced: a changed number of rotations there counts as one.
  connect(rotations_, &QSpinBox::valueChanged, this, [this] { rotationsChosen_ = true; });
  connect(run_, &QPushButton::clicked, this, &SurveyPane::Run);
  connect(cancel_, &QPushButton::clicked, this, &SurveyPane::Cancel);
  connect(&work_, &BackgroundWork::Progressed, this, [this](double fraction) {
    progress_->setValue(static_cast<int>(fraction * progress_->maximum()));
  });
  connect(table_, &QTableView::doubleClicked, this, [this] {
    if (const SurveyRow* row = CurrentRow()) {
      emit CurveChosen({CurveName(shown_, row->offset), row->curve, row->curve});
    }
  });
  // The selection model exists only once the table has its model, so this must follow setModel;
  // another setModel would replace it and lose the connection.
  connect(table_->selectionModel(), &QItemSelectionModel::currentChanged, this,
          &SurveyPane::UpdateScanButton);
  connect(scanButton_, &QPushButton::clicked, this, [this] {
    const SurveyRow* row = CurrentRow();
    if (!row) return;
    if (const std::optional<FamilyOffset> scan = ScanOf(shown_, row->offset)) {
      // The range's end is one past the last rotation: an end of 101 asks for a scan to rotation
      // 100.
      emit ScanRequested(scan->family, scan->offset, shown_.rotations.end - 1);
    }
  });
}

void SurveyPane::SetRotations(std::int64_t rotations) {
  if (rotationsChosen_) return;
  // Without the blocker, setValue would set rotationsChosen_ and the pane would follow the
  // explorer only once.
  const QSignalBlocker quiet(rotations_);
  // Clamped while still 64 bits wide: 2,500,000 becomes 1,000,000, and 0 becomes 1.
  rotations_->setValue(static_cast<int>(std::clamp<std::int64_t>(rotations, 1, kMostRotations)));
}

// Reads the inputs as they stand, without judging them; Run puts the request to SurveyProblem
// before it starts anything.
SurveyRequest SurveyPane::Request() const {
  return {ReadFamilyOffsets(*family_, *a_, *b_, *firstOffset_, *lastOffset_, *rotations_),
          kRowsKept, static_cast<SurveyOrder>(order_->currentIndex())};
}

void SurveyPane::SetInputs(int family, std::int64_t firstOffset, std::int64_t lastOffset,
                           std::int64_t rotations) {
  family_->setCurrentIndex(family);
  firstOffset_->setValue(static_cast<int>(firstOffset));
  lastOffset_->setValue(static_cast<int>(lastOffset));
  rotations_->setValue(static_cast<int>(rotations));
}

void SurveyPane::Run() {
  // The survey under way is given up even if the new request is then refused.
  if (running_) Cancel();
  const SurveyRequest request = Request();
  // A refused request returns before the table or shown_ is touched, so the rows of a finished
  // survey stay, still matched to their request.
  if (const std::optional<std::string> problem = SurveyProblem(request)) {
    status_->setText(QString::fromStdString(*problem));
    return;
  }
  SetRunning(true);
  // The last run's rows go: they answer other inputs.
  rows_->SetRows({});
  UpdateScanButton();
  status_->setText(QStringLiteral("Counting %1\u2026")
                       .arg(CurvesText(request.lastOffset - request.firstOffset + 1)));
  // The request is captured by value, so inputs edited during the count change neither the work
  // nor what its rows are said to answer.
  work_.Post<SurveyResult>(
      [request](const WorkControl& control) { return RunSurvey(request, control); },
      [this, request](const SurveyResult& result) {
        // Set only now, together with the rows, and before ShowFinished, whose button update and
        // Finished signal lead to readers of shown_.
        shown_ = request;
        ShowFinished(result);
      });
}

void SurveyPane::Cancel() {
  // When idle this leaves the status alone, so the summary of a finished survey isn't overwritten.
  if (!running_) return;
  // The table stays empty after this: Run cleared it, and the earlier rows don't come back.
  work_.CancelAll();
  SetRunning(false);
  status_->setText(QStringLiteral("Cancelled."));
}

// In the survey's order, whatever column the user has sorted by; SortedRows gives the order on
// screen.
const std::vector<SurveyRow>& SurveyPane::Rows() const {
  return rows_->Rows();
}

const QAbstractItemModel& SurveyPane::SortedRows() const {
  return *sorted_;
}

void SurveyPane::ShowFinished(const SurveyResult& result) {
  SetRunning(false);
  rows_->SetRows(result.rows);
  // Column -1 makes the proxy drop its sorting and follow the source model, undoing a header click
  // made for an earlier survey.
  table_->sortByColumn(-1, Qt::AscendingOrder);  // the survey's own order, best first
  status_->setText(
      QStringLiteral("%1 over %2 rotations; the best %3 listed.")
          .arg(CurvesText(result.countedOffsets),
               QLocale().toString(static_cast<qlonglong>(result.countedRotations.size())),
               QLocale().toString(static_cast<qlonglong>(result.rows.size()))));
  UpdateScanButton();
  // Emitted last, so that a listener finds the rows, the status and the buttons already up to
  // date.
  emit Finished();
}

void SurveyPane::SetRunning(bool running) {
  running_ = running;
  run_->setEnabled(!running);
  cancel_->setEnabled(running);
  // Reset at the start and at the end alike, so no full or half-filled bar is left beside an idle
  // pane.
  progress_->setValue(0);
}

PlainTable SurveyPane::Plain() const {
  // Before the first survey, and while one runs, there are no rows to name.
  PlainTable table{
      rows_->rowCount() == 0 ? QStringLiteral("# no survey rows")
                             : QStringLiteral("# %1 offsets %2..%3 over rotations 0..%4")
                                   .arg(FamilyName(shown_))
                                   .arg(shown_.firstOffset)
                                   .arg(shown_.lastOffset)
                                   .arg(shown_.rotations.end - 1),
      {QStringLiteral("offset"), QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c"),
       QStringLiteral("primes"), QStringLiteral("values"), QStringLiteral("expected"),
       QStringLiteral("ratio"), QStringLiteral("constant")},
      {}};
  // Walks the proxy from top to bottom and maps each row back, so the copy has the order on screen
  // with the survey's own figures.
  for (int at = 0; at < sorted_->rowCount(); ++at) {
    const SurveyRow& row = rows_->RowAt(sorted_->mapToSource(sorted_->index(at, 0)).row());
    // QString::number writes no group separators, unlike the status line, so another program can
    // read the figures. The number of values is the same in every row: the size of the shared
    // range.
    table.rows.append({QString::number(row.offset), QString::number(row.curve.a),
                       QString::number(row.curve.b), QString::number(row.curve.c),
                       QString::number(row.primes), QString::number(shown_.rotations.size()),
                       PlainExpected(row.expectation, row.constant),
                       PlainRatio(row.expectation, row.constant), PlainConstant(row.constant)});
  }
  return table;
}

// With no current row the mapped index is invalid and the result is null. The pointer refers to a
// row held by the model, so use it at once and don't keep it past the next SetRows.
const SurveyRow* SurveyPane::CurrentRow() const {
  const QModelIndex current = sorted_->mapToSource(table_->currentIndex());
  return current.isValid() ? &rows_->RowAt(current.row()) : nullptr;
}

// Called whenever the current row or the set of rows changes, as the answer depends on both the
// row and shown_.
void SurveyPane::UpdateScanButton() {
  const SurveyRow* row = CurrentRow();
  scanButton_->setEnabled(row && ScanOf(shown_, row->offset));
}

}  // namespace wendulix
