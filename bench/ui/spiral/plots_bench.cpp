// SPDX-License-Identifier: GPL-3.0-or-later
// How long the explorer's plots take to show new data, each shown at 1200 x 800 (offscreen), from
// the data handed over until the plot is painted; the aim is under 100 ms for each:
//   SurveyPlotUpdate  a survey of 10,000 offsets of "Pronic +" (29,999 rotations);
//   SurveyRatioToggle the same plot switched between primes and the ratio;
//   LawPlotUpdate     the same survey against its expectation;
//   RacePlotUpdate    the finished races of 20 curves over 29,999 rotations;
//   RaceCount         the same 20 races counted off the window's thread, Race to Raced (the
//                     counting, not an update: for scale).
// Run: QT_QPA_PLATFORM=offscreen build/bench/ui/plots_bench

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QChartView>
#include <QSignalSpy>
#include <QTest>
#include <vector>

#include "core/curves/curve_survey.h"
#include "ui/spiral/law_plot.h"
#include "ui/spiral/race_plot.h"
#include "ui/spiral/survey_plot.h"

namespace {

constexpr std::int64_t kRotations = 29'999;
constexpr int kSurveyedOffsets = 10'000;
constexpr int kRaceCurves = 20;

const std::vector<wendulix::SurveyRow>& Surveyed() {
  static const std::vector<wendulix::SurveyRow> rows = [] {
    wendulix::SurveyRequest request;
    request.a = 1;
    request.b = 1;
    request.firstOffset = 1;
    request.lastOffset = kSurveyedOffsets;
    request.rotations = {0, kRotations + 1};
    request.top = kSurveyedOffsets;
    return wendulix::RunSurvey(request).rows;
  }();
  return rows;
}

std::vector<wendulix::RaceCurve> RaceCurves() {
  std::vector<wendulix::RaceCurve> curves;
  for (int k = 0; k < kRaceCurves; ++k) {
    const std::int64_t offset = 1 + 2 * k;
    curves.push_back({QStringLiteral("Pronic + %1").arg(offset), wendulix::PronicCurve(offset),
                      QColor::fromHsv(k * 360 / kRaceCurves, 200, 200)});
  }
  return curves;
}

template <typename Plot>
void Show(Plot& plot) {
  plot.resize(1200, 800);
  plot.show();
  if (!QTest::qWaitForWindowExposed(&plot)) std::abort();
}

// Paints the plot now, as the next frame would.
void Painted(wendulix::ChartPlot& plot) {
  plot.View().viewport()->repaint();
}

void SurveyPlotUpdate(benchmark::State& state) {
  const std::vector<wendulix::SurveyRow>& rows = Surveyed();
  wendulix::SurveyPlot plot;
  Show(plot);
  std::size_t outliers = 0;
  for (auto _ : state) {
    plot.SetRows(rows);
    Painted(plot);
    state.PauseTiming();
    outliers = plot.Outliers().size();
    plot.SetRows({});
    Painted(plot);
    state.ResumeTiming();
  }
  state.counters["rows"] = static_cast<double>(rows.size());
  state.counters["outliers"] = static_cast<double>(outliers);
}
BENCHMARK(SurveyPlotUpdate)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(10);

void SurveyRatioToggle(benchmark::State& state) {
  wendulix::SurveyPlot plot;
  Show(plot);
  plot.SetRows(Surveyed());
  Painted(plot);
  bool ratio = false;
  for (auto _ : state) {
    ratio = !ratio;
    plot.ShowRatio(ratio);
    Painted(plot);
  }
}
BENCHMARK(SurveyRatioToggle)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(10);

void LawPlotUpdate(benchmark::State& state) {
  const std::vector<wendulix::SurveyRow>& rows = Surveyed();
  wendulix::LawPlot plot;
  Show(plot);
  for (auto _ : state) {
    plot.SetRows(rows);
    Painted(plot);
    state.PauseTiming();
    plot.SetRows({});
    Painted(plot);
    state.ResumeTiming();
  }
}
BENCHMARK(LawPlotUpdate)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(10);

void RacePlotUpdate(benchmark::State& state) {
  std::vector<wendulix::RaceLine> lines;
  for (const wendulix::RaceCurve& curve : RaceCurves()) {
    lines.push_back(wendulix::RunRace(curve, kRotations));
  }
  wendulix::RacePlot plot;
  Show(plot);
  for (auto _ : state) {
    plot.ShowLines(lines, kRotations);
    Painted(plot);
    state.PauseTiming();
    plot.ShowLines({}, kRotations);
    Painted(plot);
    state.ResumeTiming();
  }
  state.counters["curves"] = static_cast<double>(lines.size());
}
BENCHMARK(RacePlotUpdate)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(10);

void RaceCount(benchmark::State& state) {
  wendulix::RacePlot plot;
  Show(plot);
  for (auto _ : state) {
    QSignalSpy raced(&plot, &wendulix::RacePlot::Raced);
    plot.Race(RaceCurves(), kRotations);
    if (!raced.wait(60'000)) state.SkipWithError("the race did not finish");
    Painted(plot);
  }
}
BENCHMARK(RaceCount)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

}  // namespace

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
