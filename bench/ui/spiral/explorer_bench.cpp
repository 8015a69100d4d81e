// SPDX-License-Identifier: GPL-3.0-or-later
// The explorer's speed on the largest range, 29,999 rotations (offscreen):
//   AddCurve        adding r^2 + r + 17 to the curves table until its count is shown;
//   Survey          a survey of 20,001 offsets of "Pronic +" in the window, Run to table;
//   ScanShownHidden the largest scan in the main window with the explorer hidden and shown by
//                   turns; the counter "shownOverHidden" is the median of the pairs' ratios.
// Run: QT_QPA_PLATFORM=offscreen build/bench/explorer_bench

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <algorithm>
#include <vector>

#include "ui/spiral/curve_table_model.h"
#include "ui/spiral/explorer_link.h"
#include "ui/spiral/explorer_window.h"
#include "ui/spiral/spiral_view.h"
#include "ui/spiral/survey_pane.h"
#include "ui/window/main_window.h"

namespace {

constexpr int kRotations = 29999;

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

void AddCurve(benchmark::State& state) {
  wendulix::ExplorerWindow explorer;
  explorer.SetRotations(kRotations);
  wendulix::CurveTableModel& curves = explorer.Curves();
  for (auto _ : state) {
    QSignalSpy counted(&curves, &wendulix::CurveTableModel::Counted);
    const int row = curves.AddCurve(
        {"Pronic + 17", wendulix::SpiralCurve{1, 1, 17}, wendulix::PronicCurve(17)});
    if (!counted.wait(10'000)) state.SkipWithError("the count did not come");
    state.PauseTiming();
    curves.RemoveCurve(row);
    state.ResumeTiming();
  }
}
BENCHMARK(AddCurve)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(9);

void Survey(benchmark::State& state) {
  wendulix::ExplorerWindow explorer;
  explorer.show();
  wendulix::SurveyPane& survey = explorer.Survey();
  survey.SetInputs(static_cast<int>(wendulix::CurveFamily::PronicPlus), 0, 20000, kRotations);
  for (auto _ : state) {
    QSignalSpy finished(&survey, &wendulix::SurveyPane::Finished);
    survey.Run();
    if (!finished.wait(60'000)) state.SkipWithError("the survey did not finish");
  }
}
BENCHMARK(Survey)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

void ScanShownHidden(benchmark::State& state) {
  wendulix::Form1 form;
  wendulix::ExplorerWindow& explorer = wendulix::AttachExplorer(form);
  form.show();
  form.Combo2->setEditText(QStringLiteral("41"));
  form.Text1->setText(QString::number(kRotations));
  std::vector<double> ratios;
  for (auto _ : state) {
    double ms[2] = {0, 0};
    for (const bool shown : {false, true}) {
      if (explorer.isVisible() != shown) emit form.SpiralViewRequested();
      // The picture of the range is drawn before the scan, as a person would wait for it.
      if (!QTest::qWaitFor([&] { return !shown || explorer.View().PictureIsCurrent(); }, 10'000)) {
        state.SkipWithError("the picture did not come");
        return;
      }
      QElapsedTimer scan;
      scan.start();
      form.Command1->click();
      ms[shown ? 1 : 0] = static_cast<double>(scan.nsecsElapsed()) / 1e6;
    }
    state.SetIterationTime(ms[1] / 1e3);
    ratios.push_back(ms[1] / ms[0]);
  }
  state.counters["shownOverHidden"] = Median(ratios);
}
BENCHMARK(ScanShownHidden)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(7);

}  // namespace

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
