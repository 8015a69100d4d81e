// SPDX-License-Identifier: GPL-3.0-or-later
// The maximum Curves scan, "Pronic +" offset 41 over 29,999 rotations (30,000 walked, 30,000
// lines), both switches on:
//   Standalone/...   through the stand-alone output, the scan alone.
//   Window/...       started by a click on Test in the window on the offscreen platform: the
//                    events run at every rotation and the window is painted once a frame.
//   WindowNested/... the same with a second Test click during the first rotation, so that a
//                    whole nested scan runs first and the list ends with 59,999 lines.
//   PanelHiddenAndShown/...
//                    the window scan with the spiral panel hidden and then shown, taking turns so
//                    that a busy machine weighs on both alike; the time is the scan with the
//                    panel shown. The scans alternate between 29,999 and 29,998 rotations, so
//                    that with the panel shown each one starts a picture of its whole range,
//                    drawn while it runs, and marks its candidates once a frame; before and
//                    after each scan the picture is let finish.
// Counters: lines, what the list holds afterwards; rssGrowthMB, the growth of the resident size
// over the process's first window scan, after which the window holds its 30,000 lines;
// hiddenMs and shownMs, the fastest scan with the panel hidden and shown (on a busy machine the
// fairest figures), shownOverHidden, their ratio, and the median of each.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPushButton>
#include <algorithm>
#include <fstream>
#include <vector>

#include "core/scan/scan_rotations.h"
#include "core/scan/standalone_output.h"
#include "ui/spiral/explorer_link.h"
#include "ui/spiral/explorer_window.h"
#include "ui/spiral/spiral_view.h"
#include "ui/window/main_window.h"
#include "ui/window/result_list_model.h"

namespace {

constexpr char kRotations[] = "29999";
constexpr char kOffset[] = "41";

double ResidentMegabytes() {
  std::ifstream statm("/proc/self/statm");
  long totalPages = 0;
  long residentPages = 0;
  statm >> totalPages >> residentPages;
  return static_cast<double>(residentPages) * static_cast<double>(sysconf(_SC_PAGESIZE)) /
         (1024.0 * 1024.0);
}

void Standalone(benchmark::State& state) {
  wendulix::StandaloneOutput window;  // Curves mode, "Pronic +"
  window.rotationsText = kRotations;
  window.angleText = kOffset;
  for (auto _ : state) {
    wendulix::ScanRotations(window, window.series);
    benchmark::DoNotOptimize(window.lines.data());
  }
  state.counters["lines"] = static_cast<double>(window.lines.size());
}

void Window(benchmark::State& state, bool nested) {
  wendulix::Form1 form;  // Curves mode, "Pronic +"
  form.show();
  QCoreApplication::processEvents();
  form.Text1->setText(QString::fromLatin1(kRotations));
  form.Combo2->setEditText(QString::fromLatin1(kOffset));

  // Measured once, at the process's first window scan: later ones reuse the memory it took.
  static double firstScanGrowth = -1;
  const double residentBefore = ResidentMegabytes();
  for (auto _ : state) {
    if (nested) {
      QMetaObject::invokeMethod(form.Command1, &QPushButton::click, Qt::QueuedConnection);
    }
    form.Command1->click();
    if (firstScanGrowth < 0) firstScanGrowth = ResidentMegabytes() - residentBefore;
  }
  state.counters["lines"] = form.resultLines->LineCount();
  state.counters["rssGrowthMB"] = firstScanGrowth;
}

// Waits until the spiral panel shows the finished picture of its range, if it is shown.
void LetPictureFinish(const wendulix::SpiralView& spiral) {
  QElapsedTimer waited;
  waited.start();
  while (spiral.isVisible() && !spiral.PictureIsCurrent() && !waited.hasExpired(10'000)) {
    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
  }
}

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

void PanelHiddenAndShown(benchmark::State& state) {
  wendulix::Form1 form;
  const wendulix::SpiralView& spiral = wendulix::AttachExplorer(form).View();
  form.show();
  form.Combo2->setEditText(QString::fromLatin1(kOffset));
  QCoreApplication::processEvents();

  std::vector<double> hiddenMs;
  std::vector<double> shownMs;
  bool shorter = false;
  for (auto _ : state) {
    for (const bool shown : {false, true}) {
      if (spiral.isVisible() != shown) emit form.SpiralViewRequested();
      form.Text1->setText(QString::fromLatin1(shorter ? "29998" : kRotations));
      shorter = !shorter;
      LetPictureFinish(spiral);
      QElapsedTimer scan;
      scan.start();
      form.Command1->click();
      const double ms = static_cast<double>(scan.nsecsElapsed()) / 1e6;
      (shown ? shownMs : hiddenMs).push_back(ms);
      if (shown) state.SetIterationTime(ms / 1e3);
      LetPictureFinish(spiral);
    }
  }
  const double fastestHidden = *std::min_element(hiddenMs.begin(), hiddenMs.end());
  const double fastestShown = *std::min_element(shownMs.begin(), shownMs.end());
  state.counters["hiddenMs"] = fastestHidden;
  state.counters["shownMs"] = fastestShown;
  state.counters["shownOverHidden"] = fastestShown / fastestHidden;
  state.counters["hiddenMedianMs"] = Median(hiddenMs);
  state.counters["shownMedianMs"] = Median(shownMs);
}

// The fastest of the repetitions too: on a busy machine it is the fairest of the figures.
void MaximumScan(benchmark::internal::Benchmark* benchmark) {
  benchmark->Unit(benchmark::kMillisecond)
      ->Repetitions(5)
      ->DisplayAggregatesOnly(true)
      ->ComputeStatistics("min", [](const std::vector<double>& times) {
        return *std::min_element(times.begin(), times.end());
      });
}

}  // namespace

// The window first, so that its first scan finds a heap no other scan has grown.
BENCHMARK_CAPTURE(Window, PronicPlus41, false)->Apply(MaximumScan);
BENCHMARK_CAPTURE(Window, PronicPlus41Nested, true)
    ->Name("WindowNested/PronicPlus41")
    ->Apply(MaximumScan);
BENCHMARK(Standalone)->Name("Standalone/PronicPlus41")->Apply(MaximumScan);
BENCHMARK(PanelHiddenAndShown)
    ->Name("PanelHiddenAndShown/PronicPlus41")
    ->Iterations(15)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  QApplication application(argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
