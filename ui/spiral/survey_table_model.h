// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QAbstractTableModel>
#include <vector>

#include "core/curves/curve_survey.h"

namespace wendulix {

// A survey's best rows: offset, primes, expected, ratio and C. Qt::UserRole gives each cell's
// figure as a number, which the table sorts by.
class SurveyTableModel : public QAbstractTableModel {
  Q_OBJECT

 public:
  enum Column { Offset, Primes, Expected, Ratio, Constant, ColumnCount };
  static constexpr int kSortRole = Qt::UserRole;

  using QAbstractTableModel::QAbstractTableModel;

  void SetRows(std::vector<SurveyRow> rows);
  const SurveyRow& RowAt(int row) const { return rows_[static_cast<std::size_t>(row)]; }
  const std::vector<SurveyRow>& Rows() const { return rows_; }

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

 private:
  std::vector<SurveyRow> rows_;
};

}  // namespace wendulix
