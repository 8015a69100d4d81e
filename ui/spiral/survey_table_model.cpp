// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/spiral/survey_table_model.h"

#include <QLocale>

#include "ui/spiral/table_text.h"

namespace wendulix {

// Serves a survey's rows to a Qt view as a flat, read-only table. SetRows swaps in the rows
// between the two reset calls, so attached views drop their old indexes and ask again. data then
// answers by role from the same row: numbers for kSortRole, the locale's text from table_text for
// display.
void SurveyTableModel::SetRows(std::vector<SurveyRow> rows) {
  beginResetModel();
  rows_ = std::move(rows);
  endResetModel();
}

int SurveyTableModel::rowCount(const QModelIndex& parent) const {
  // Only the root has rows; a valid parent is a cell, and cells have no children.
  return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

int SurveyTableModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : ColumnCount;
}

QVariant SurveyTableModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= rowCount()) return {};
  const SurveyRow& row = rows_[static_cast<std::size_t>(index.row())];
  if (role == Qt::TextAlignmentRole) return QVariant(Qt::AlignRight | Qt::AlignVCenter);
  if (role == kSortRole) {
    switch (index.column()) {
      case Offset:
        // A number, not the shown text, so that 9 sorts before 10.
        return static_cast<qlonglong>(row.offset);
      case Primes:
        return static_cast<qlonglong>(row.primes);
      case Expected:
        return static_cast<double>(row.expectation.expected);
      case Ratio:
        // A row without a ratio sorts as 0, level with a true zero, though its cell shows
        // kNoFigure.
        return static_cast<double>(row.expectation.ratio.value_or(0));
      case Constant:
        return static_cast<double>(row.constant.value);
      default:
        return {};
    }
  }
  if (role != Qt::DisplayRole) return {};
  switch (index.column()) {
    case Offset:
      return QLocale().toString(static_cast<qlonglong>(row.offset));
    case Primes:
      return QLocale().toString(static_cast<qlonglong>(row.primes));
    case Expected:
      return ExpectedText(row.expectation.expected, row.constant);
    case Ratio:
      return RatioText(row.expectation.ratio, row.constant);
    case Constant:
      return ConstantText(row.constant);
    default:
      return {};
  }
}

QVariant SurveyTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
  // Row headers and the other roles get an empty variant.
  if (orientation != Qt::Horizontal || role != Qt::DisplayRole) return {};
  switch (section) {
    case Offset:
      return QStringLiteral("Offset");
    case Primes:
      return QStringLiteral("Primes");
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
