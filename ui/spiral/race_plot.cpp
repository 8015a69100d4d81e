// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/spiral/race_plot.h"

#include <QChart>
#include <QLineSeries>
#include <QTextStream>
#include <QValueAxis>
#include <QtConcurrent>
#include <algorithm>

#include "core/curves/curve_expectation.h"

namespace wendulix {
namespace {

// Counts primes along several curves in the background and plots, for each, the primes met up to r
// over the number expected. Race starts the counts; when they finish, ShowLines stores the results
// in lines_ and rebuilds the chart from them. CsvText reads the same lines_, and both derive the
// expectation afresh from a line's constant and tallies, so export and chart agree. watcher_ is
// non-null only while a race is counting.
CurveExpectation ExpectationAt(const RaceLine& line, const RunningTally& tally) {
  return ExpectationOf(line.constant.value, tally.inverseLogSum, tally.primes);
}

}  // namespace

RaceLine RunRace(const RaceCurve& curve, std::int64_t last, const WorkControl& control) {
  RaceLine line{curve, {}, {}, {}};
  // The early return leaves the tallies empty, so such a curve has no points or CSV rows, only a
  // legend entry giving the reason.
  if (const auto problem = RunningCountProblem(curve.curve, last)) {
    line.problem = QString::fromStdString(*problem);
    return line;
  }
  line.constant = ConstantOfCurve(curve.curve);
  line.tallies = CountAlongCurve(curve.curve, EvenStops(last, kRaceStops), control);
  return line;
}

RacePlot::RacePlot(QWidget* parent)
    : ChartPlot(parent),
      one_(new QLineSeries),
      rotationAxis_(new QValueAxis),
      ratioAxis_(new QValueAxis) {
  QChart& chart = Chart();
  chart.setTitle(QStringLiteral("Primes up to r / expected up to r"));
  rotationAxis_->setTitleText(QStringLiteral("Rotations r"));
  rotationAxis_->setLabelFormat(QStringLiteral("%.0f"));
  ratioAxis_->setTitleText(QStringLiteral("Ratio"));
  chart.addAxis(rotationAxis_, Qt::AlignBottom);
  chart.addAxis(ratioAxis_, Qt::AlignLeft);
  one_->setName(QStringLiteral("1"));
  QPen dashed(Qt::gray);
  dashed.setStyle(Qt::DashLine);
  one_->setPen(dashed);
  chart.addSeries(one_);
  one_->attachAxis(rotationAxis_);
  one_->attachAxis(ratioAxis_);
  ShowLines({}, 1);
}

RacePlot::~RacePlot() {
  CancelRace();
}

void RacePlot::CancelRace() {
  if (!watcher_) return;
  // Cancelling the watcher only keeps waiting curves from starting; one already counting can learn
  // of it through this flag alone.
  cancel_->store(true);
  // A cancelled future still reports finished, which would show the dropped race's partial
  // results.
  watcher_->disconnect(this);
  watcher_->cancel();
  // The counts hold no part of this plot, so they may finish after it has gone.
  watcher_->deleteLater();
  watcher_ = nullptr;
}

void RacePlot::Race(std::vector<RaceCurve> curves, std::int64_t last) {
  CancelRace();
  // A new flag each time: counts of the dropped race may still be reading the old one, which must
  // stay true.
  cancel_ = std::make_shared<std::atomic<bool>>(false);
  watcher_ = new QFutureWatcher<RaceLine>(this);
  connect(watcher_, &QFutureWatcher<RaceLine>::finished, this, [this, last] {
    QList<RaceLine> results = watcher_->future().results();
    watcher_->deleteLater();
    // Cleared before Raced is emitted, so that a slot sees Counting() as false and may start
    // another race.
    watcher_ = nullptr;
    ShowLines(std::vector<RaceLine>(results.begin(), results.end()), last);
    emit Raced();
  });
  // Set after connecting, so that finished is not missed. The lambda's share of the flag keeps it
  // alive for the raw pointer in WorkControl.
  watcher_->setFuture(
      QtConcurrent::mapped(std::move(curves), [last, cancel = cancel_](const RaceCurve& curve) {
        WorkControl control;
        control.cancel = cancel.get();
        control.threads = 1;
        return RunRace(curve, last, control);
      }));
}

void RacePlot::ShowLines(std::vector<RaceLine> lines, std::int64_t last) {
  lines_ = std::move(lines);
  QChart& chart = Chart();
  for (QLineSeries* series : series_) {
    // Removing a series hands its ownership back, hence the delete.
    chart.removeSeries(series);
    delete series;
  }
  series_.clear();
  std::vector<QList<QPointF>> ratios(lines_.size());
  // Both bounds start at 1 to keep the dashed line in view.
  double least = 1;
  double most = 1;
  for (std::size_t k = 0; k < lines_.size(); ++k) {
    const RaceLine& line = lines_[k];
    ratios[k].reserve(static_cast<qsizetype>(line.tallies.size()));
    for (const RunningTally& tally : line.tallies) {
      const CurveExpectation expectation = ExpectationAt(line, tally);
      if (!expectation.ratio) continue;
      const double ratio = static_cast<double>(*expectation.ratio);
      ratios[k].append({static_cast<double>(tally.rotation), ratio});
      least = std::min(least, ratio);
      most = std::max(most, ratio);
    }
  }
  // The axes first: a series placed and then moved is laid out twice.
  const double end = static_cast<double>(std::max<std::int64_t>(last, 1));
  rotationAxis_->setRange(0, end);
  // Ratios from 0.8 to 1.2 give a margin of 0.07 and an axis from 0.73 to 1.27; the constant part
  // keeps the axis from collapsing when all are 1.
  const double margin = (most - least) * 0.05 + 0.05;
  ratioAxis_->setRange(std::max(0.0, least - margin), most + margin);
  one_->replace(QList<QPointF>{{0, 1}, {end, 1}});
  for (std::size_t k = 0; k < lines_.size(); ++k) {
    const RaceLine& line = lines_[k];
    auto* series = new QLineSeries;
    series->setName(
        line.problem.isEmpty()
            ? line.curve.name
            : QStringLiteral("%1 (not counted: %2)").arg(line.curve.name, line.problem));
    series->setColor(line.curve.colour);
    series->replace(ratios[k]);
    chart.addSeries(series);
    // Axes can be attached only once the series is in the chart.
    series->attachAxis(rotationAxis_);
    series->attachAxis(ratioAxis_);
    series_.push_back(series);
  }
}

QString RacePlot::CsvText() const {
  QString text;
  QTextStream out(&text);
  out.setRealNumberPrecision(12);
  out << "a,b,c,rotation,primes,expected,ratio\n";
  for (const RaceLine& line : lines_) {
    const QuadraticCurve& f = line.curve.curve;
    for (const RunningTally& tally : line.tallies) {
      const CurveExpectation expectation = ExpectationAt(line, tally);
      out << f.a << ',' << f.b << ',' << f.c << ',' << tally.rotation << ',' << tally.primes << ','
          << static_cast<double>(expectation.expected) << ',';
      // Without a ratio the last field stays empty, keeping seven columns.
      if (expectation.ratio) out << static_cast<double>(*expectation.ratio);
      out << '\n';
    }
  }
  return text;
}

}  // namespace wendulix
