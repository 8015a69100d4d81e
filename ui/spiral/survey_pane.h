// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QWidget>
#include <cstdint>

#include "core/curves/curve_survey.h"
#include "core/scan/scan_settings.h"
#include "ui/spiral/background_work.h"
#include "ui/spiral/family_choice.h"
#include "ui/spiral/table_text.h"

class QAbstractItemModel;
class QComboBox;
class QLabel;
class QProgressBar;
class QPushButton;
class QSortFilterProxyModel;
class QSpinBox;
class QTableView;

namespace wendulix {

struct ExplorerCurve;
class SurveyTableModel;

// The survey: a family of the scan (or any a r^2 + b r + k), a range of offsets and a number of
// rotations; Run counts every offset's curve on a worker thread, with a progress bar and
// Cancel, and fills a sortable table with the best. A run empties the table first, so no rows
// stand for other inputs than theirs. Double-clicking a row adds its curve to the
// explorer; for the scan's four families another button runs that curve's scan in the main
// window.
class SurveyPane : public QWidget {
  Q_OBJECT

 public:
  explicit SurveyPane(QWidget* parent = nullptr);

  // The rotations the survey offers, following the explorer's range until the user picks others.
  void SetRotations(std::int64_t rotations);
  // The request the inputs describe.
  SurveyRequest Request() const;
  // Picks the family (a CurveFamily of the scan, or kAnyQuadratic), and the inputs.
  void SetInputs(int family, std::int64_t firstOffset, std::int64_t lastOffset,
                 std::int64_t rotations);
  static constexpr int kAnyQuadratic = kAnyQuadraticChoice;

  void Run();
  void Cancel();
  bool Running() const { return running_; }

  QTableView* Table() const { return table_; }
  // The last finished survey's rows, best first.
  const std::vector<SurveyRow>& Rows() const;
  const QAbstractItemModel& SortedRows() const;
  // The rows as the table sorts them, for the next program, under a heading that names the
  // family, the offsets and the rotations.
  PlainTable Plain() const;
  QPushButton* ScanButton() const { return scanButton_; }

 signals:
  void CurveChosen(const wendulix::ExplorerCurve& curve);
  // Run a scan of the family's curve at the offset in the main window, over the rotations the
  // survey counted.
  void ScanRequested(wendulix::CurveFamily family, std::int64_t offset, std::int64_t rotations);
  void Finished();

 private:
  void ShowFinished(const SurveyResult& result);
  void SetRunning(bool running);
  // The survey row of the table's current row, if any.
  const SurveyRow* CurrentRow() const;
  void UpdateScanButton();

  QComboBox* family_;
  QSpinBox* a_;
  QSpinBox* b_;
  QSpinBox* firstOffset_;
  QSpinBox* lastOffset_;
  QSpinBox* rotations_;
  QComboBox* order_;
  QPushButton* run_;
  QPushButton* cancel_;
  QProgressBar* progress_;
  QLabel* status_;
  SurveyTableModel* rows_;
  QSortFilterProxyModel* sorted_;
  QTableView* table_;
  QPushButton* scanButton_;

  // The request of the rows shown: what the scan button and double-clicks refer to.
  SurveyRequest shown_;
  bool rotationsChosen_ = false;
  bool running_ = false;
  BackgroundWork work_;
};

}  // namespace wendulix
