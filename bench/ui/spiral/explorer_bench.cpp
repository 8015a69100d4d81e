// SPDX-License-Identifier: GPL-3.0-or-later
// The explorer's speed on the largest range, 29,999 rotations (offscreen):
//   FirstPicture    a new explorer shown on the range until its first picture is on screen,
//                   the primes of the range sieved on the way;
//   FullScreen      the shown explorer resized to a full-HD screen until the picture of the new
//                   size is on screen;
//   AddCurve        adding r^2 + r + 17 to the curves table until its count is shown;
//   Survey          a survey of 20,001 offsets of "Pronic +" in the window, Run to table;
//   PanDuringSurvey the same survey, while the view is zoomed and panned by keys and painted
//                   after each, with the marks of a scan's 30,000 candidates and three curves;
//                   the counter "framesPerSecond" is the frames painted a second meanwhile;
//   ScanShownHidden the largest scan in the main window with the explorer hidden and shown by
//                   turns; the counter "shownOverHidden" is the median of the pairs' ratios.
// Run: QT_QPA_PLATFORM=offscreen build/bench/ui/explorer_bench

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <algorithm>
#include <iterator>
#include <memory>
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

// Waits until the view shows the picture of its current viewport, painted.
bool PictureShown(wendulix::SpiralView& view) {
  if (!QTest::qWaitFor([&] { return view.PictureIsCurrent(); }, 10'000)) return false;
  view.repaint();
  return true;
}

void FirstPicture(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    auto explorer = std::make_unique<wendulix::ExplorerWindow>();
    explorer->SetRotations(kRotations);
    state.ResumeTiming();
    explorer->show();
    if (!PictureShown(explorer->View())) state.SkipWithError("the picture did not come");
    state.PauseTiming();
    state.counters["pictureWidth"] = explorer->View().width();
    state.counters["pictureHeight"] = explorer->View().height();
    explorer.reset();
    state.ResumeTiming();
  }
}
BENCHMARK(FirstPicture)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

void FullScreen(benchmark::State& state) {
  wendulix::ExplorerWindow explorer;
  explorer.SetRotations(kRotations);
  explorer.show();
  if (!PictureShown(explorer.View())) state.SkipWithError("the picture did not come");
  for (auto _ : state) {
    explorer.resize(1920, 1080);
    if (!PictureShown(explorer.View())) state.SkipWithError("the picture did not come");
    state.PauseTiming();
    state.counters["pictureWidth"] = explorer.View().width();
    state.counters["pictureHeight"] = explorer.View().height();
    explorer.resize(1100, 760);
    if (!PictureShown(explorer.View())) state.SkipWithError("the picture did not come");
    state.ResumeTiming();
  }
}
BENCHMARK(FullScreen)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

void AddCurve(benchmark::State& state) {
  wendulix::ExplorerWindow explorer;
  explorer.SetRotations(kRotations);
  wendulix::CurveTableModel& curves = explorer.Curves();
  for (auto _ : state) {
    QSignalSpy counted(&curves, &wendulix::CurveTableModel::Counted);
    const int row = curves.AddCurve(
        {"Pronic + 17", wendulix::QuadraticCurve{1, 1, 17}, wendulix::PronicCurve(17)});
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

void PanDuringSurvey(benchmark::State& state) {
  wendulix::ExplorerWindow explorer;
  explorer.SetRotations(kRotations);
  explorer.Curves().SetScanCurve(
      wendulix::ExplorerCurve{"Pronic + 41", wendulix::QuadraticCurve{1, 1, 41}, std::nullopt});
  explorer.Curves().AddCurve(
      {"Pronic + 17", wendulix::QuadraticCurve{1, 1, 17}, wendulix::PronicCurve(17)});
  explorer.Curves().AddCurve(
      {"Square - 1", wendulix::QuadraticCurve{1, 0, -1}, wendulix::SquareCurve(-1)});
  wendulix::SpiralView& view = explorer.View();
  for (std::int32_t k = 0; k <= kRotations; ++k) {
    const std::int32_t candidate = k * (k + 1) + 41;
    view.AppendCandidate(candidate, k < 40);
  }
  explorer.show();
  if (!PictureShown(view)) state.SkipWithError("the picture did not come");
  wendulix::SurveyPane& survey = explorer.Survey();
  survey.SetInputs(static_cast<int>(wendulix::CurveFamily::PronicPlus), 0, 20000, kRotations);
  // In twice, along the rim, out twice: each key is a new view, each frame draws it at once.
  const Qt::Key keys[] = {Qt::Key_Plus,  Qt::Key_Plus, Qt::Key_Left,  Qt::Key_Up,
                          Qt::Key_Right, Qt::Key_Down, Qt::Key_Minus, Qt::Key_Minus};
  std::vector<double> rates;
  for (auto _ : state) {
    QSignalSpy finished(&survey, &wendulix::SurveyPane::Finished);
    survey.Run();
    QElapsedTimer elapsed;
    elapsed.start();
    int frames = 0;
    while (finished.isEmpty() && !elapsed.hasExpired(60'000)) {
      QTest::keyClick(&view, keys[frames % std::size(keys)]);
      view.repaint();
      QCoreApplication::processEvents();
      ++frames;
    }
    if (finished.isEmpty()) state.SkipWithError("the survey did not finish");
    rates.push_back(frames * 1e9 / static_cast<double>(elapsed.nsecsElapsed()));
  }
  state.counters["framesPerSecond"] = Median(rates);
}
BENCHMARK(PanDuringSurvey)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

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
