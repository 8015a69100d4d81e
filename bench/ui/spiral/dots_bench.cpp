// SPDX-License-Identifier: GPL-3.0-or-later
// The dot picture, where each number in view is a dot, at the window's panel size (a square 491
// pixels wide), on the renderer's threads:
//   Dots/<kind>/whole   the whole range of 998 rotations, a million numbers, in each kind of dots;
//   Dots/<kind>/far     a view far out in the largest range holding about a million numbers.
//   SpotList            what a click on the whole largest range (29,999 rotations) costs off the
//                       window's thread: finding the curves near a spot on the 180° ray and
//                       counting each over the rotations drawn.
// The program ends by printing the slowest picture against the 200 ms it may take.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QPalette>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <iterator>
#include <memory>
#include <string>

#include "core/spiral/prime_sieve.h"
#include "core/spiral/spiral_geometry.h"
#include "core/spiral/spiral_traversal.h"
#include "ui/spiral/spiral_picture.h"
#include "ui/spiral/spiral_renderer.h"
#include "ui/spiral/spot_curves.h"

namespace {

using wendulix::DotsShown;
using wendulix::SpiralPictureRequest;
using wendulix::SpiralRenderer;

constexpr int kPanelSide = 491;
constexpr double kMostMs = 200;

struct DotsKind {
  const char* name;
  wendulix::DotsChoice dots;
};
constexpr DotsKind kKinds[] = {{"primes", {DotsShown::Primes, 2}},
                               {"twins", {DotsShown::TwinPrimes, 2}},
                               {"semiprimes", {DotsShown::Semiprimes, 2}},
                               {"factors", {DotsShown::DistinctFactors, 2}},
                               {"multiples of 7", {DotsShown::MultiplesOf, 7}}};

double slowestMs = 0;
const char* slowestName = "";

const wendulix::PrimeSieve& LargestSieve() {
  static const auto sieve = std::make_unique<wendulix::PrimeSieve>(
      wendulix::NumbersOfRotations(29999).last, wendulix::SpiralRenderer::CountingThreads());
  return *sieve;
}

SpiralPictureRequest Request(bool farOut) {
  SpiralPictureRequest request;
  request.colours = wendulix::SpiralColours::FromPalette(QApplication::palette());
  if (farOut) {
    // 1,700 units square at 25,000 units out: about a million numbers.
    request.numbers = wendulix::NumbersOfRotations(29999);
    request.viewport = {{25000, 0}, kPanelSide / 1700.0, kPanelSide, kPanelSide};
  } else {
    request.numbers = wendulix::NumbersOfRotations(998);
    request.viewport = wendulix::FittingViewport(999, kPanelSide, kPanelSide);
  }
  return request;
}

void Dots(benchmark::State& state) {
  const DotsKind& kind = kKinds[state.range(0)];
  const bool farOut = state.range(1) != 0;
  SpiralPictureRequest request = Request(farOut);
  request.dots = kind.dots;
  const wendulix::PrimeSieve& sieve = LargestSieve();
  std::int64_t inView = 0;
  for (const auto& segment : wendulix::PictureSegments(request.viewport, request.numbers)) {
    inView += segment.last - segment.first + 1;
  }
  double worst = 0;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    const QImage picture =
        wendulix::DrawSpiralPicture(request, sieve, SpiralRenderer::CountingThreads());
    benchmark::DoNotOptimize(picture.constBits());
    worst = std::max(
        worst, std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                   .count());
  }
  state.counters["worstMs"] = worst;
  state.counters["numbersInView"] = static_cast<double>(inView);
  state.counters["dotsAlone"] = wendulix::DrawsDotsAlone(request.viewport, request.numbers);
  state.SetLabel(std::string(kind.name) + (farOut ? "/far" : "/whole"));
  if (worst > slowestMs) {
    slowestMs = worst;
    slowestName = kind.name;
  }
}
BENCHMARK(Dots)
    ->ArgsProduct({benchmark::CreateDenseRange(0, std::size(kKinds) - 1, 1), {0, 1}})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

void SpotList(benchmark::State& state) {
  const wendulix::SpiralViewport view = wendulix::FittingViewport(30000, kPanelSide, kPanelSide);
  const wendulix::IntegerSpan numbers = wendulix::NumbersOfRotations(29999);
  const wendulix::PixelPoint spot{kPanelSide / 4.0, kPanelSide / 2.0};
  std::size_t listed = 0;
  for (auto _ : state) {
    const std::vector<wendulix::SpotCurve> rated =
        wendulix::RateSpotCurves(wendulix::FamilyCurvesNear(view, numbers, spot, 4, 12), 29999);
    listed = rated.size();
    benchmark::DoNotOptimize(rated.data());
  }
  state.counters["curves"] = static_cast<double>(listed);
}
BENCHMARK(SpotList)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication application(argc, argv);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  std::printf("Slowest dot picture: %.1f ms (%s), at most %.0f ms\n", slowestMs, slowestName,
              kMostMs);
  return 0;
}
