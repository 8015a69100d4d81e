// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QColor>
#include <QFutureWatcher>
#include <QString>
#include <atomic>
#include <cstdint>
#include <memory>
#include <vector>

#include "core/curves/curve_constant.h"
#include "core/curves/parallel_work.h"
#include "core/curves/quadratic_curve.h"
#include "core/curves/running_count.h"
#include "ui/spiral/chart_plot.h"

class QLineSeries;
class QValueAxis;

namespace wendulix {

// A curve to race, named and coloured as the curves table shows it.
struct RaceCurve {
  QString name;
  QuadraticCurve curve;
  QColor colour;
};

// One curve's race: its constant and its tallies from rotation 0 through each stop, or why it
// could not be counted.
struct RaceLine {
  RaceCurve curve;
  CurveConstant constant;
  std::vector<RunningTally> tallies;
  QString problem;
};

// The stops a race is tallied at over its rotations.
inline constexpr int kRaceStops = 500;

// The race of one curve over the rotations 0 .. last, on the calling thread.
RaceLine RunRace(const RaceCurve& curve, std::int64_t last, const WorkControl& control = {});

// Primes counted up to r over the expectation up to r, along r, for several curves at once: the
// curves whose constant tells their primes converge to 1. The counts run off the window's thread,
// each curve on a thread of its own, and the lines appear together once all are in.
class RacePlot : public ChartPlot {
  Q_OBJECT

 public:
  explicit RacePlot(QWidget* parent = nullptr);
  ~RacePlot() override;

  // Starts counting the curves over the rotations 0 .. last, dropping any race still counting.
  void Race(std::vector<RaceCurve> curves, std::int64_t last);
  bool Counting() const { return watcher_ != nullptr; }

  // Plots finished lines over the rotations 0 .. last.
  void ShowLines(std::vector<RaceLine> lines, std::int64_t last);
  const std::vector<RaceLine>& Lines() const { return lines_; }

  QString CsvText() const override;

 signals:
  // The lines of the last Race are shown.
  void Raced();

 private:
  void CancelRace();

  std::vector<RaceLine> lines_;
  std::vector<QLineSeries*> series_;
  QLineSeries* one_;
  QValueAxis* rotationAxis_;
  QValueAxis* ratioAxis_;
  QFutureWatcher<RaceLine>* watcher_ = nullptr;
  std::shared_ptr<std::atomic<bool>> cancel_;
};

}  // namespace wendulix
