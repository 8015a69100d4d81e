// SPDX-License-Identifier: GPL-3.0-or-later
// The curve map window's speed on its first map, the 20,001 offsets -10,000..10,000 of
// "Pronic +" at 29,999 rotations in 300 bands (offscreen, 1000 x 640):
//   FirstMap  Draw until the map's picture is on screen: the count on the worker thread, then
//             the picture's levels;
//   Picture   the picture's levels alone, from the counted map;
//   Frame     one key's zoom or pan of the shown map and its repaint, in turns in along the
//             offsets, across, and out; each is timed alone, and the counter "worstFrameMs" is
//             the slowest (target at most 33 ms, 30 frames a second).
// Run: QT_QPA_PLATFORM=offscreen build/bench/ui/curve_map_bench

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QSignalSpy>
#include <QTest>
#include <algorithm>
#include <iterator>
#include <vector>

#include "core/curves/curve_map.h"
#include "ui/spiral/curve_map_picture.h"
#include "ui/spiral/curve_map_view.h"
#include "ui/spiral/curve_map_window.h"

namespace {

bool MapShown(wendulix::CurveMapWindow& window) {
  QSignalSpy counted(&window, &wendulix::CurveMapWindow::Counted);
  window.Draw();
  if (!counted.wait(60'000)) return false;
  if (!QTest::qWaitFor([&] { return window.View().PictureIsCurrent(); }, 10'000)) return false;
  window.View().repaint();
  return true;
}

void FirstMap(benchmark::State& state) {
  wendulix::CurveMapWindow window;
  window.resize(1000, 640);
  window.show();
  for (auto _ : state) {
    if (!MapShown(window)) state.SkipWithError("the map did not come");
  }
}
BENCHMARK(FirstMap)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

void Picture(benchmark::State& state) {
  wendulix::CurveMapRequest request;
  request.b = 1;  // pronic +
  request.firstOffset = -10'000;
  request.lastOffset = 10'000;
  request.rotations = {0, 30'000};
  request.bands = 300;
  const wendulix::CurveMap map = wendulix::CountCurveMap(request);
  const wendulix::DepartureScale scale{qRgb(0x21, 0x66, 0xac), qRgb(0xc8, 0xc8, 0xc8),
                                       qRgb(0xd9, 0x48, 0x01), 1};
  for (auto _ : state) {
    benchmark::DoNotOptimize(
        wendulix::DrawCurveMapPicture(map, wendulix::MapMeasure::Chance, scale).levels.size());
  }
}
BENCHMARK(Picture)->Unit(benchmark::kMillisecond)->UseRealTime();

void Frame(benchmark::State& state) {
  wendulix::CurveMapWindow window;
  window.resize(1000, 640);
  window.show();
  if (!MapShown(window)) {
    state.SkipWithError("the map did not come");
    return;
  }
  wendulix::CurveMapView& view = window.View();
  // From the whole map in to a few dozen columns, across them and out again: every level of the
  // picture is drawn.
  std::vector<Qt::Key> keys(12, Qt::Key_Plus);
  keys.insert(keys.end(), 6, Qt::Key_Left);
  keys.insert(keys.end(), 12, Qt::Key_Minus);
  std::size_t next = 0;
  double worst = 0;
  for (auto _ : state) {
    QElapsedTimer frame;
    frame.start();
    QTest::keyClick(&view, keys[next++ % keys.size()]);
    view.repaint();
    const double ms = static_cast<double>(frame.nsecsElapsed()) / 1e6;
    worst = std::max(worst, ms);
  }
  state.counters["worstFrameMs"] = worst;
}
BENCHMARK(Frame)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(300);

}  // namespace

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
