// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QAbstractTableModel>
#include <QColor>
#include <QString>
#include <cstdint>
#include <optional>
#include <vector>

#include "core/curves/curve_constant.h"
#include "core/curves/curve_expectation.h"
#include "core/curves/prime_count.h"
#include "core/curves/quadratic_curve.h"
#include "core/spiral/spiral_guide.h"
#include "ui/spiral/background_work.h"
#include "ui/spiral/spiral_view.h"
#include "ui/spiral/table_text.h"

namespace wendulix {

// What the explorer knows of a curve over the range drawn.
struct CurveTally {
  CurveCount count;
  CurveConstant constant;
  CurveExpectation expectation;
};

// A ray or curve the explorer draws: a ray has no quadratic and no counts.
struct ExplorerCurve {
  QString name;
  SpiralGuide guide;
  std::optional<QuadraticCurve> curve;
};

// The curves table: the scan's own curve first, always there and following the main window,
// then the curves the user added, each in its own colour with a show/hide tick. Each quadratic
// is counted over the rotations drawn on a worker thread: its primes among its values, the
// expectation and the ratio, and its constant C. Whenever the range or a curve changes its row
// is counted again; until then the row says so.
class CurveTableModel : public QAbstractTableModel {
  Q_OBJECT

 public:
  enum Column { Name, Primes, Expected, Ratio, Constant, Remove, ColumnCount };

  explicit CurveTableModel(QObject* parent = nullptr);

  void SetRotations(std::int64_t rotations);
  std::int64_t Rotations() const { return rotations_; }
  RotationRange CountedRange() const { return {0, rotations_ + 1}; }
  // Nothing to draw (the inputs describe no path) leaves the row with a dash.
  void SetScanCurve(const std::optional<ExplorerCurve>& curve);
  // Returns the curve's row: a new one, or the one that already holds the same curve or ray.
  int AddCurve(const ExplorerCurve& curve);
  // Any row but the scan's.
  void RemoveCurve(int row);
  void SetShown(int row, bool shown);
  bool Shown(int row) const;
  QColor Colour(int row) const;
  // A colour of the user's, as a curve list keeps it, in place of the one the row was given.
  void SetColour(int row, const QColor& colour);
  const std::optional<ExplorerCurve>& CurveAt(int row) const;
  // None while counting, or for a ray.
  const std::optional<CurveTally>& TallyAt(int row) const;
  bool Counting() const;

  // The table for the next program, a row per curve; a ray's fields and those of a curve not yet
  // counted are empty.
  PlainTable Plain() const;

  // The shown curves, the given row's drawn bold.
  std::vector<CurveStroke> Strokes(int highlightedRow) const;

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  bool setData(const QModelIndex& index, const QVariant& value, int role) override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

 signals:
  // A row's count arrived.
  void Counted(int row);

 private:
  struct Row {
    std::optional<ExplorerCurve> curve;
    QColor colour;
    bool shown = true;
    int id = 0;          // stays with the row while rows above it go
    unsigned count = 0;  // which count the tally waits for
    std::optional<CurveTally> tally;
    std::optional<QString> problem;
  };

  void Count(Row& row);
  int RowOfId(int id) const;
  QString CellText(const Row& row, int column) const;

  std::int64_t rotations_ = 100;
  std::vector<Row> rows_;
  int nextId_ = 0;
  int coloursGiven_ = 0;
  BackgroundWork work_;
};

}  // namespace wendulix
