// SPDX-License-Identifier: GPL-3.0-or-later
// The spiral view at the window's panel size (a square 491 pixels wide), for the largest range,
// 29,999 rotations (9 x 10^8 numbers), and for 1,000 rotations:
//   FirstPicture/...  what showing the view costs the first time: sieving the range's primes
//                     and drawing the whole range, on the renderer's threads.
//   Picture/...       drawing the whole range again once the primes are sieved, as after a
//                     zoom or a pan.
//   Frame/pan, zoom   the window's side of one frame while the view is dragged or zoomed over
//                     the largest range with 30,000 candidates marked and their curve drawn:
//                     the input event and a repaint of the view, which shows the last picture
//                     moved or scaled while the renderer draws the new one.
//   Frame/scan        a frame while a scan writes its lines: 100 new candidates marked and the
//                     view repainted, its picture done.
//   Settle/pan        from a drag to the finished picture for the new place.
//   Paint/<kind>      one paint of the view at a full-HD window's picture size after the view
//                     moved by a pixel, with 20 curves of one kind over the largest range; the
//                     counter worstMs is the slowest paint, worstCpuMs the most time the
//                     window's thread spent on one (the two differ on a busy machine), and the
//                     program ends by printing the slowest paint of all the kinds.
//   Layer/<kind>      drawing those 20 curves for a new view on the curves' own thread, which
//                     the window shows moved with the view meanwhile: how soon they follow it.
// Counters: sieveMB and talliesMB, the memory the largest picture needs (the sieve's bits and
// every counting thread's pixel tallies); peakMB, the process's peak resident size; threads.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QEventLoop>
#include <QMouseEvent>
#include <QTimer>
#include <QWheelEvent>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <fstream>
#include <memory>
#include <string>

#include "core/spiral/prime_sieve.h"
#include "core/spiral/spiral_geometry.h"
#include "core/spiral/spiral_guide.h"
#include "ui/spiral/curve_layer.h"
#include "ui/spiral/spiral_picture.h"
#include "ui/spiral/spiral_renderer.h"
#include "ui/spiral/spiral_view.h"

namespace {

using wendulix::FittingViewport;
using wendulix::NumbersOfRotations;
using wendulix::PrimeSieve;
using wendulix::SpiralPictureRequest;
using wendulix::SpiralRenderer;
using wendulix::SpiralView;

constexpr int kPanelSide = 491;

double PeakResidentMegabytes() {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);) {
    if (line.rfind("VmHWM:", 0) == 0) return std::stod(line.substr(6)) / 1024.0;
  }
  return 0;
}

SpiralPictureRequest WholeRange(std::int64_t rotations) {
  return {FittingViewport(static_cast<double>(rotations + 1), kPanelSide, kPanelSide),
          NumbersOfRotations(rotations),
          wendulix::SpiralColours::FromPalette(QApplication::palette())};
}

void CountMemory(benchmark::State& state, const PrimeSieve& sieve) {
  const int threads = SpiralRenderer::CountingThreads();
  state.counters["threads"] = threads;
  state.counters["sieveMB"] = static_cast<double>(sieve.ByteSize()) / (1024.0 * 1024.0);
  state.counters["talliesMB"] = threads * kPanelSide * kPanelSide * 8.0 / (1024.0 * 1024.0);
  state.counters["peakMB"] = PeakResidentMegabytes();
}

void FirstPicture(benchmark::State& state) {
  const SpiralPictureRequest request = WholeRange(state.range(0));
  for (auto _ : state) {
    const PrimeSieve sieve(request.numbers.last, SpiralRenderer::CountingThreads());
    const QImage picture =
        wendulix::DrawSpiralPicture(request, sieve, SpiralRenderer::CountingThreads());
    benchmark::DoNotOptimize(picture.constBits());
    state.PauseTiming();
    CountMemory(state, sieve);
    state.ResumeTiming();
  }
}
BENCHMARK(FirstPicture)->Arg(29999)->Arg(1000)->Unit(benchmark::kMillisecond)->UseRealTime();

void Picture(benchmark::State& state) {
  const SpiralPictureRequest request = WholeRange(state.range(0));
  const PrimeSieve sieve(request.numbers.last, SpiralRenderer::CountingThreads());
  for (auto _ : state) {
    const QImage picture =
        wendulix::DrawSpiralPicture(request, sieve, SpiralRenderer::CountingThreads());
    benchmark::DoNotOptimize(picture.constBits());
  }
}
BENCHMARK(Picture)->Arg(29999)->Arg(1000)->Unit(benchmark::kMillisecond)->UseRealTime();

// The candidate of "Pronic +" 41 at the rotation number k, prime as the scan would find it.
void AppendPronic41(SpiralView& view, std::int64_t k) {
  static const PrimeSieve sieve(29999LL * 30000 + 41, SpiralRenderer::CountingThreads());
  const std::int64_t candidate = k * k + k + 41;
  view.AppendCandidate(static_cast<std::int32_t>(candidate), sieve.IsPrime(candidate));
}

// The view over the largest range as a Curves scan of "Pronic +" 41 leaves it, its picture done.
class LargestView {
 public:
  LargestView() {
    view_.resize(kPanelSide, kPanelSide);
    view_.SetRotations(29999);
    view_.SetCurves({{wendulix::QuadraticCurve{1, 1, 41}, Qt::darkGreen}});
    for (std::int64_t k = 0; k <= 29999; ++k) AppendPronic41(view_, k);
    view_.show();
    WaitForPicture();
  }

  SpiralView& View() { return view_; }

  // Runs the events until the picture for the current view is shown.
  void WaitForPicture() {
    if (view_.PictureIsCurrent()) return;
    QEventLoop loop;
    QObject::connect(&view_, &SpiralView::PictureCompleted, &loop, &QEventLoop::quit);
    QTimer::singleShot(10000, &loop, &QEventLoop::quit);
    loop.exec();
  }

  void Send(QEvent& event) { QApplication::sendEvent(&view_, &event); }

 private:
  SpiralView view_;
};

void SendMouse(LargestView& view, QEvent::Type type, QPointF at, Qt::MouseButtons buttons) {
  QMouseEvent event(type, at, at, Qt::LeftButton, buttons, Qt::NoModifier);
  view.Send(event);
}

void FramePan(benchmark::State& state) {
  LargestView view;
  const QPointF start(kPanelSide / 2.0, kPanelSide / 2.0);
  SendMouse(view, QEvent::MouseButtonPress, start, Qt::LeftButton);
  double dx = 0;
  for (auto _ : state) {
    dx = dx >= 100 ? 0 : dx + 5;
    SendMouse(view, QEvent::MouseMove, start + QPointF(dx + 10, dx / 2), Qt::LeftButton);
    view.View().repaint();
  }
  SendMouse(view, QEvent::MouseButtonRelease, start, Qt::NoButton);
}
BENCHMARK(FramePan)->Name("Frame/pan")->Unit(benchmark::kMillisecond)->UseRealTime();

void FrameZoom(benchmark::State& state) {
  LargestView view;
  int notches = 1;
  int zoomed = 0;
  for (auto _ : state) {
    if (zoomed == 8) notches = -1;
    if (zoomed == 0) notches = 1;
    zoomed += notches;
    const QPointF at(200, 300);
    QWheelEvent event(at, at, QPoint(), QPoint(0, 120 * notches), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    view.Send(event);
    view.View().repaint();
  }
}
BENCHMARK(FrameZoom)->Name("Frame/zoom")->Unit(benchmark::kMillisecond)->UseRealTime();

void FrameScan(benchmark::State& state) {
  LargestView view;
  view.View().ClearCandidates();
  std::int64_t k = 0;
  for (auto _ : state) {
    for (int line = 0; line < 100; ++line, ++k) {
      AppendPronic41(view.View(), k);
    }
    view.View().repaint();
    if (k >= 30000) {
      state.PauseTiming();
      view.View().ClearCandidates();
      k = 0;
      state.ResumeTiming();
    }
  }
}
BENCHMARK(FrameScan)->Name("Frame/scan")->Unit(benchmark::kMillisecond)->UseRealTime();

void SettlePan(benchmark::State& state) {
  LargestView view;
  const QPointF start(kPanelSide / 2.0, kPanelSide / 2.0);
  double dy = 40;
  for (auto _ : state) {
    dy = -dy;
    SendMouse(view, QEvent::MouseButtonPress, start, Qt::LeftButton);
    SendMouse(view, QEvent::MouseMove, start + QPointF(0, dy), Qt::LeftButton);
    SendMouse(view, QEvent::MouseButtonRelease, start + QPointF(0, dy), Qt::NoButton);
    view.WaitForPicture();
  }
}
BENCHMARK(SettlePan)->Name("Settle/pan")->Unit(benchmark::kMillisecond)->UseRealTime();

// Twenty curves of one kind a r^2 + b r + c, the offsets c spread over a few hundred.
struct CurveKind {
  const char* name;
  std::int64_t a;
  std::int64_t b;
};
constexpr CurveKind kCurveKinds[] = {
    {"pronic", 1, 1}, {"square", 1, 0},  {"2r^2", 2, 0},
    {"3r^2+r", 3, 1}, {"4r^2+2r", 4, 2}, {"97r^2+13r", 97, 13},
};
constexpr QSize kFullHdPicture(1240, 900);

// The time this thread has run, without what the others took from it on a busy machine.
double ThreadCpuMs() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

double worstPaintMs = 0;
const char* worstPaintKind = "";

void PaintCurves(benchmark::State& state) {
  const CurveKind& kind = kCurveKinds[state.range(0)];
  SpiralView view;
  view.resize(kFullHdPicture);
  view.SetRotations(29999);
  std::vector<wendulix::CurveStroke> curves;
  curves.reserve(20);
  for (int i = 0; i < 20; ++i) {
    curves.push_back({wendulix::QuadraticCurve{kind.a, kind.b, 29 + 17 * i},
                      QColor::fromHsv(18 * i, 200, 200), i == 0});
  }
  view.SetCurves(curves);
  view.show();
  {
    QEventLoop loop;
    QObject::connect(&view, &SpiralView::PictureCompleted, &loop, &QEventLoop::quit);
    QTimer::singleShot(20000, &loop, &QEventLoop::quit);
    loop.exec();
  }
  double worst = 0;
  double worstCpu = 0;
  int step = 0;
  for (auto _ : state) {
    // A pixel's pan: a new view, as every frame of a drag is.
    view.setFocus();
    QKeyEvent key(QEvent::KeyPress, step++ % 2 ? Qt::Key_Left : Qt::Key_Right, Qt::NoModifier);
    QApplication::sendEvent(&view, &key);
    const auto start = std::chrono::steady_clock::now();
    const double startCpu = ThreadCpuMs();
    view.repaint();
    const std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - start;
    worst = std::max(worst, took.count());
    worstCpu = std::max(worstCpu, ThreadCpuMs() - startCpu);
  }
  state.counters["worstMs"] = worst;
  state.counters["worstCpuMs"] = worstCpu;
  if (worst > worstPaintMs) {
    worstPaintMs = worst;
    worstPaintKind = kind.name;
  }
  state.SetLabel(kind.name);
}
BENCHMARK(PaintCurves)
    ->Name("Paint")
    ->DenseRange(0, std::size(kCurveKinds) - 1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

void CurveLayer(benchmark::State& state) {
  const CurveKind& kind = kCurveKinds[state.range(0)];
  wendulix::CurveLayerRequest request{
      FittingViewport(30000, kFullHdPicture.width(), kFullHdPicture.height()), 1, 0, {}};
  for (int i = 0; i < 20; ++i) {
    request.curves.push_back({std::make_shared<const wendulix::GuideShape>(wendulix::ShapeOfGuide(
                                  wendulix::QuadraticCurve{kind.a, kind.b, 29 + 17 * i}, 29999)),
                              QColor::fromHsv(18 * i, 200, 200), i == 0});
  }
  for (auto _ : state) {
    const QImage layer = wendulix::DrawCurveLayer(request);
    benchmark::DoNotOptimize(layer.constBits());
  }
  state.SetLabel(kind.name);
}
BENCHMARK(CurveLayer)
    ->Name("Layer")
    ->DenseRange(0, std::size(kCurveKinds) - 1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication application(argc, argv);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  if (worstPaintMs > 0) {
    std::printf("Slowest paint with 20 curves: %.2f ms (%s)\n", worstPaintMs, worstPaintKind);
  }
  return 0;
}
