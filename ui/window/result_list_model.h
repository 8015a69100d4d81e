// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QAbstractListModel>
#include <QString>
#include <vector>

#include "core/scan/scan_output.h"

namespace wendulix {

// The lines of the result list. A scan appends a line per rotation; the lines are counted at
// once, but the view hears of new lines only when AnnounceNewLines is called, so that a scan
// can tell it about a whole frame's worth together (one row at a time is quadratic in the view).
class ResultListModel : public QAbstractListModel {
  Q_OBJECT

 public:
  using QAbstractListModel::QAbstractListModel;

  // A line and what the scan knew of its candidate.
  void Append(QString line, ListedCandidate candidate);
  void Clear();
  // Tells the view about every line appended since the last announcement.
  void AnnounceNewLines();

  int LineCount() const { return static_cast<int>(lines_.size()); }
  const QString& LineAt(int index) const { return lines_[static_cast<std::size_t>(index)].text; }
  ListedCandidate CandidateAt(int index) const {
    return lines_[static_cast<std::size_t>(index)].candidate;
  }

  int rowCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;
  QStringList mimeTypes() const override;
  // The dragged lines as plain text, in list order, one CR LF between two lines.
  QMimeData* mimeData(const QModelIndexList& indexes) const override;

 private:
  struct Line {
    QString text;
    ListedCandidate candidate;
  };
  std::vector<Line> lines_;
  int announced_ = 0;  // the rows the view knows of: the first lines_
};

}  // namespace wendulix
