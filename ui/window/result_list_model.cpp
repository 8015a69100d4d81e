// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/window/result_list_model.h"

#include <QMimeData>
#include <algorithm>

namespace wendulix {
namespace {

// Stores scan lines in a vector and shows the view only the first announced_ of them; appending
// grows the vector alone, and announcing or clearing moves the count between Qt's begin and end
// calls.
constexpr auto kPlainText = "text/plain";

}  // namespace

void ResultListModel::Append(QString line, ListedCandidate candidate) {
  lines_.push_back({std::move(line), candidate});
}

void ResultListModel::Clear() {
  // With nothing announced the view holds no rows, so pending lines can go without a model reset.
  if (announced_ == 0) {
    lines_.clear();
    return;
  }
  beginResetModel();
  lines_.clear();
  announced_ = 0;
  endResetModel();
}

void ResultListModel::AnnounceNewLines() {
  if (announced_ == LineCount()) return;
  // The range is inclusive: with 3 rows announced and 5 lines stored, it inserts rows 3 to 4. The
  // count rises only after this call, since Qt expects the old rowCount until then.
  beginInsertRows({}, announced_, LineCount() - 1);
  announced_ = LineCount();
  endInsertRows();
}

int ResultListModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : announced_;
}

QVariant ResultListModel::data(const QModelIndex& index, int role) const {
  // checkIndex tests against rowCount, so a line not yet announced yields no data.
  if (role != Qt::DisplayRole || !checkIndex(index, CheckIndexOption::IndexIsValid)) return {};
  return LineAt(index.row());
}

Qt::ItemFlags ResultListModel::flags(const QModelIndex& index) const {
  return QAbstractListModel::flags(index) | Qt::ItemIsDragEnabled;
}

QStringList ResultListModel::mimeTypes() const {
  return {kPlainText};
}

QMimeData* ResultListModel::mimeData(const QModelIndexList& indexes) const {
  // The selection hands its indexes over in the order they were selected.
  std::vector<int> rows;
  rows.reserve(static_cast<std::size_t>(indexes.size()));
  for (const QModelIndex& index : indexes) rows.push_back(index.row());
  std::sort(rows.begin(), rows.end());
  rows.erase(std::unique(rows.begin(), rows.end()), rows.end());

  QStringList lines;
  lines.reserve(static_cast<qsizetype>(rows.size()));
  for (const int row : rows) lines.append(LineAt(row));
  auto* dragged = new QMimeData;
  dragged->setText(lines.join(QStringLiteral("\r\n")));
  return dragged;
}

}  // namespace wendulix
