// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/spiral/curve_table_model.h"

#include <QLocale>
#include <algorithm>
#include <iterator>

#include "ui/spiral/table_text.h"

namespace wendulix {
namespace {

// Curve colours that read on light and dark backgrounds alike, none of them near the shading's
// orange and blue.
constexpr QRgb kCurveColours[] = {0x2ca02c, 0xd62728, 0x9467bd, 0x17becf,
                                  0xe377c2, 0x8c564b, 0xbcbd22};

// The colours repeat after the seventh: index 7 gives the first again. The index must not be
// negative. The table's entries carry no alpha, and fromRgb makes them opaque.
QColor CurveColour(int index) {
  return QColor::fromRgb(kCurveColours[static_cast<std::size_t>(index) % std::size(kCurveColours)]);
}

// Runs on the worker, so it takes all it needs as arguments and touches nothing of the model. The
// expectation comes last because it is worked out from both the constant and the count.
CurveTally CountOver(const QuadraticCurve& curve, RotationRange range, const WorkControl& control) {
  CurveTally tally;
  tally.count = CountCurvePrimes(curve, range, control);
  tally.constant = ConstantOfCurve(curve, ConstantPrimes());
  tally.expectation =
      ExpectationOf(tally.constant.value, tally.count.inverseLogSum, tally.count.primes);
  return tally;
}

}  // namespace

// Row 0 belongs to the scan's curve and exists from the start, empty until SetScanCurve fills it.
// The rest of the model relies on it: front() is taken without a check, and RemoveCurve refuses
// row 0.
CurveTableModel::CurveTableModel(QObject* parent) : QAbstractTableModel(parent) {
  rows_.push_back({std::nullopt, CurveColour(coloursGiven_++), true, nextId_++, 0, {}, {}});
}

void CurveTableModel::SetRotations(std::int64_t rotations) {
  if (rotations == rotations_) return;
  rotations_ = rotations;
  // Every row is counted anew just below, so no count still running is of use.
  work_.CancelAll();
  for (Row& row : rows_) Count(row);
  emit dataChanged(index(0, Primes), index(rowCount() - 1, Constant));
}

void CurveTableModel::SetScanCurve(const std::optional<ExplorerCurve>& curve) {
  Row& row = rows_.front();
  // An unchanged curve keeps its tally instead of being counted again. The guides and curves are
  // compared only when both sides hold a value: the first test rules out a mixed pair, and !curve
  // then means that both are empty.
  if (row.curve.has_value() == curve.has_value() &&
      (!curve || (row.curve->guide == curve->guide && row.curve->curve == curve->curve))) {
    return;
  }
  row.curve = curve;
  Count(row);
  emit dataChanged(index(0, 0), index(0, ColumnCount - 1));
}

int CurveTableModel::AddCurve(const ExplorerCurve& curve) {
  // The same curve twice would be drawn over itself in two colours; its row is shown instead.
  const auto same = std::ranges::find_if(rows_, [&curve](const Row& row) {
    // If either side has a quadratic, the quadratics decide, and one with a quadratic never equals
    // one without. Guides are compared only when neither has one. The scan's row is searched too,
    // so the answer can be 0.
    return row.curve && (row.curve->curve || curve.curve ? row.curve->curve == curve.curve
                                                         : row.curve->guide == curve.guide);
  });
  if (same != rows_.end()) return static_cast<int>(same - rows_.begin());
  const int added = rowCount();
  beginInsertRows({}, added, added);
  rows_.push_back({curve, CurveColour(coloursGiven_++), true, nextId_++, 0, {}, {}});
  // Counting starts before endInsertRows, so that a view told of the row already finds it either
  // being counted or with its problem set.
  Count(rows_.back());
  endInsertRows();
  return added;
}

void CurveTableModel::RemoveCurve(int row) {
  // A count still running for the removed row need not be stopped here: its result looks the row
  // up by id, finds none and is dropped.
  if (row <= 0 || row >= rowCount()) return;
  beginRemoveRows({}, row, row);
  rows_.erase(rows_.begin() + row);
  endRemoveRows();
}

// Showing or hiding a row leaves its tally alone, so only the check state is announced. Setting
// the state it already has emits nothing.
void CurveTableModel::SetShown(int row, bool shown) {
  if (row < 0 || row >= rowCount() || rows_[static_cast<std::size_t>(row)].shown == shown) return;
  rows_[static_cast<std::size_t>(row)].shown = shown;
  emit dataChanged(index(row, Name), index(row, Name), {Qt::CheckStateRole});
}

// Unlike the setters, this and the getters below do not check the row: it must be from 0 to
// rowCount() - 1.
bool CurveTableModel::Shown(int row) const {
  return rows_[static_cast<std::size_t>(row)].shown;
}

QColor CurveTableModel::Colour(int row) const {
  return rows_[static_cast<std::size_t>(row)].colour;
}

void CurveTableModel::SetColour(int row, const QColor& colour) {
  if (row < 0 || row >= rowCount() || rows_[static_cast<std::size_t>(row)].colour == colour) return;
  rows_[static_cast<std::size_t>(row)].colour = colour;
  emit dataChanged(index(row, Name), index(row, Name), {Qt::DecorationRole});
}

// The reference points into the row itself, so use it before rows are added or removed.
const std::optional<ExplorerCurve>& CurveTableModel::CurveAt(int row) const {
  return rows_[static_cast<std::size_t>(row)].curve;
}

const std::optional<CurveTally>& CurveTableModel::TallyAt(int row) const {
  return rows_[static_cast<std::size_t>(row)].tally;
}

// A row is being counted when it has a quadratic but neither a tally nor a problem yet. Rows
// without a quadratic, the empty scan row among them, are never counted and so do not hold this
// true.
bool CurveTableModel::Counting() const {
  return std::ranges::any_of(rows_, [](const Row& row) {
    return row.curve && row.curve->curve && !row.tally && !row.problem;
  });
}

// highlightedRow is a row of the table, not a place among the strokes, as hidden and empty rows
// are skipped. A number that is no row, such as -1, highlights nothing.
std::vector<CurveStroke> CurveTableModel::Strokes(int highlightedRow) const {
  std::vector<CurveStroke> strokes;
  for (std::size_t i = 0; i < rows_.size(); ++i) {
    const Row& row = rows_[i];
    if (!row.shown || !row.curve) continue;
    strokes.push_back({row.curve->guide, row.colour, static_cast<int>(i) == highlightedRow});
  }
  return strokes;
}

void CurveTableModel::Count(Row& row) {
  // Raised before any early return, so that a count already running for this row is out of date
  // even if no new one follows.
  ++row.count;
  row.tally.reset();
  row.problem.reset();
  if (!row.curve || !row.curve->curve) return;
  const QuadraticCurve curve = *row.curve->curve;
  const RotationRange range = CountedRange();
  // The checks run from the curve to its range to its values; the largest value is asked for only
  // once the first two have passed and the range is not empty.
  std::optional<std::string> problem = CurveProblem(curve);
  if (!problem) problem = CountRangeProblem(curve, range);
  // Past 2^63 a count of a range this short would rest on probable primes; the table shows only
  // counts the sieve settles, and wendulix-curves says how it decided the larger ones.
  if (!problem && !range.empty() && LargestValue(curve, range) >= kValueLimit) {
    problem = "the curve's values reach 2^63 in this range";
  }
  if (problem) {
    row.problem = QString::fromStdString(*problem);
    return;
  }
  // The id and the count are carried along instead of the row, which may have moved or gone by the
  // time the tally arrives. If the row was at count 3 when posted and the rotations then change,
  // it is at 4, and the tally marked 3 is dropped.
  const int id = row.id;
  const unsigned count = row.count;
  work_.Post<CurveTally>(
      [curve, range](const WorkControl& control) { return CountOver(curve, range, control); },
      [this, id, count](CurveTally tally) {
        const int at = RowOfId(id);
        if (at < 0 || rows_[static_cast<std::size_t>(at)].count != count) return;
        rows_[static_cast<std::size_t>(at)].tally = tally;
        emit dataChanged(index(at, Primes), index(at, Constant));
        emit Counted(at);
      });
}

// Rows above may be removed during a count, which shifts the indices, while an id stays with its
// row. Gives -1 once the row is gone.
int CurveTableModel::RowOfId(int id) const {
  const auto found = std::ranges::find(rows_, id, &Row::id);
  return found == rows_.end() ? -1 : static_cast<int>(found - rows_.begin());
}

// Numbers are written without the locale's grouping, unlike in the cells. Each row has as many
// fields as there are columns: the name, three coefficients and five figures make nine, and a row
// without a tally has its last five filled with blanks.
PlainTable CurveTableModel::Plain() const {
  PlainTable table{
      QStringLiteral("# curves over rotations 0..%1").arg(rotations_),
      {QStringLiteral("curve"), QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c"),
       QStringLiteral("primes"), QStringLiteral("values"), QStringLiteral("expected"),
       QStringLiteral("ratio"), QStringLiteral("constant")},
      {}};
  for (const Row& row : rows_) {
    QStringList fields{CellText(row, Name)};
    if (row.curve && row.curve->curve) {
      const QuadraticCurve& curve = *row.curve->curve;
      fields << QString::number(curve.a) << QString::number(curve.b) << QString::number(curve.c);
    } else {
      // Blanks hold the places of a, b and c, so that the figures stay under their headings.
      fields << QString() << QString() << QString();
    }
    if (row.tally && !row.problem) {
      const CurveTally& tally = *row.tally;
      fields << QString::number(tally.count.primes) << QString::number(tally.count.range.size())
             << PlainExpected(tally.expectation, tally.constant)
             << PlainRatio(tally.expectation, tally.constant) << PlainConstant(tally.constant);
    }
    while (fields.size() < table.columns.size()) fields.append(QString());
    table.rows.append(fields);
  }
  return table;
}

// The table is flat: a valid parent is a cell, and cells have no children.
int CurveTableModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

int CurveTableModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : ColumnCount;
}

QString CurveTableModel::CellText(const Row& row, int column) const {
  if (column == Name) {
    const QString name = row.curve ? row.curve->name : kNoFigure;
    // The scan's row is recognised by its address, so callers must pass the row in rows_ and not a
    // copy.
    return &row == &rows_.front() ? QStringLiteral("Scan: %1").arg(name) : name;
  }
  if (column == Remove) return {};
  // The problem is tested before the tally: a refused row has no tally either and would otherwise
  // claim to be counting for good.
  if (!row.curve || !row.curve->curve || row.problem) return kNoFigure;
  if (!row.tally) return QStringLiteral("counting\u2026");
  const QLocale locale;
  const CurveTally& tally = *row.tally;
  switch (column) {
    case Primes:
      return QStringLiteral("%1 / %2").arg(
          locale.toString(static_cast<qlonglong>(tally.count.primes)),
          locale.toString(static_cast<qlonglong>(tally.count.range.size())));
    case Expected:
      return ExpectedText(tally.expectation.expected, tally.constant);
    case Ratio:
      return RatioText(tally.expectation.ratio, tally.constant);
    case Constant:
      return ConstantText(tally.constant);
    default:
      return {};
  }
}

QVariant CurveTableModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= rowCount()) return {};
  const Row& row = rows_[static_cast<std::size_t>(index.row())];
  switch (role) {
    case Qt::DisplayRole:
      return CellText(row, index.column());
    case Qt::DecorationRole:
      return index.column() == Name ? QVariant(row.colour) : QVariant();
    case Qt::CheckStateRole:
      return index.column() == Name ? QVariant(row.shown ? Qt::Checked : Qt::Unchecked)
                                    : QVariant();
    case Qt::ToolTipRole:
      // A problem is told in every column, as the figure cells show only the mark for no figure;
      // the curve's formula appears on its name alone.
      if (row.problem) return *row.problem;
      if (index.column() == Name && row.curve && row.curve->curve) {
        return QString::fromStdString(CurveText(*row.curve->curve));
      }
      return {};
    case Qt::TextAlignmentRole:
      return index.column() == Name ? QVariant(Qt::AlignLeft | Qt::AlignVCenter)
                                    : QVariant(Qt::AlignRight | Qt::AlignVCenter);
    default:
      return {};
  }
}

// The check box is all that can be edited. SetShown announces the change, so nothing is emitted
// here.
bool CurveTableModel::setData(const QModelIndex& index, const QVariant& value, int role) {
  if (!index.isValid() || index.column() != Name || role != Qt::CheckStateRole) return false;
  SetShown(index.row(), value.value<Qt::CheckState>() == Qt::Checked);
  return true;
}

Qt::ItemFlags CurveTableModel::flags(const QModelIndex& index) const {
  Qt::ItemFlags flags = QAbstractTableModel::flags(index);
  if (index.column() == Name) flags |= Qt::ItemIsUserCheckable;
  return flags;
}

// Rows get no header, and the column for removing a curve has no title.
QVariant CurveTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation != Qt::Horizontal || role != Qt::DisplayRole) return {};
  switch (section) {
    case Name:
      return QStringLiteral("Curve");
    case Primes:
      return QStringLiteral("Primes / values");
    case Expected:
      return QStringLiteral("Expected");
    case Ratio:
      return QStringLiteral("Ratio");
    case Constant:
      return QStringLiteral("C");
    default:
      return {};
  }
}

}  // namespace wendulix
