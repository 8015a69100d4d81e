// SPDX-License-Identifier: GPL-3.0-or-later
// The four maximum scans, each run through the stand-alone output, both switches on, 29,999
// rotations (30,000 walked):
//   Scan/...               ScanRotations as the window runs it, with the core's IsPrime.
//   ScanLiteralPrimality/... the same scan as it would run with the literal decimal trial
//                          division: the scan's own time, less the time IsPrime takes over the
//                          scan's aligned candidates, plus the time reference::LiteralIsPrime
//                          takes over the same candidates (manual time).
//   OutputFloor/...        wendulix-scan's plain output of the two curve scans (the scan, its
//                          report, written to /dev/null) against reference::PlainCurveScanText
//                          printing the same bytes, timed in turns: the median of each over
//                          15 pairs, and the median of the pairs' ratios, which is to stay at 2
//                          or below.
// Counters: heldMB is what the stand-alone output holds after the scan (its lines, texts and
// series, by capacity); peakRssMB is the process's peak resident size so far.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "app/scanner/plain_report.h"
#include "app/scanner/scan_arguments.h"
#include "bench/core/curves/paired_timing.h"
#include "bench/core/scan/plain_curve_scan.h"
#include "bench/core/scan/reference/literal_primality.h"
#include "core/scan/primality.h"
#include "core/scan/scan_rotations.h"
#include "core/scan/standalone_output.h"

namespace {

using wendulix::ScanEnd;
using wendulix::StandaloneOutput;

struct BenchScan {
  bool linesMode;
  int combo1Position;  // curve family or angle unit
  std::string_view angleText;
  bool autoAlignment;
};

constexpr BenchScan kPronicPlus41{false, 0, "41", true};
constexpr BenchScan kSquarePlus1{false, 2, "1", true};
constexpr BenchScan kRadians5PiOver12{true, 1, "5pi / 12", false};
constexpr BenchScan kDegrees57_25{true, 0, "57.25", true};

StandaloneOutput PreparedWindow(const BenchScan& scan) {
  StandaloneOutput window;
  window.rotationsText = "29999";
  window.linesMode = scan.linesMode;
  window.listEntry = scan.combo1Position;
  window.angleText = scan.angleText;
  window.autoAlignment = scan.autoAlignment;
  window.toleranceText = "0.10";
  return window;
}

std::size_t HeapBytes(const std::string& text) {
  // A short text lives inside the string object itself and costs nothing more.
  const auto* object = reinterpret_cast<const char*>(&text);
  const bool inside = text.data() >= object && text.data() < object + sizeof(std::string);
  return inside ? 0 : text.capacity() + 1;
}

std::size_t HeldBytes(const StandaloneOutput& window) {
  std::size_t bytes = sizeof window + window.lines.capacity() * sizeof(std::string);
  for (const auto& line : window.lines) bytes += HeapBytes(line);
  for (const auto* text : {&window.rotationsText, &window.angleText, &window.toleranceText,
                           &window.statusText, &window.alignmentHint, &window.series.shortSeries}) {
    bytes += HeapBytes(*text);
  }
  bytes += window.series.seriesValues.capacity() * sizeof(std::int32_t);
  bytes += window.selectedLines.capacity() * sizeof(int);
  return bytes;
}

double PeakRssMegabytes() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return static_cast<double>(usage.ru_maxrss) / 1024.0;  // kilobytes on Linux
}

void ReportScan(benchmark::State& state, const StandaloneOutput& window,
                const wendulix::ScanOutcome& outcome) {
  if (outcome.end != ScanEnd::Done) {
    state.SkipWithError(("the scan did not finish: " + outcome.message).c_str());
    return;
  }
  state.counters["lines"] = static_cast<double>(window.lines.size());
  state.counters["primes"] = outcome.tally->primeCount;
  state.counters["heldMB"] = static_cast<double>(HeldBytes(window)) / (1024.0 * 1024.0);
  state.counters["peakRssMB"] = PeakRssMegabytes();
}

void Scan(benchmark::State& state, BenchScan scan) {
  for (auto _ : state) {
    StandaloneOutput window = PreparedWindow(scan);
    const auto outcome = wendulix::ScanRotations(window, window.series);
    benchmark::DoNotOptimize(window.lines.data());
    state.PauseTiming();
    ReportScan(state, window, outcome);
    state.ResumeTiming();
  }
}

template <typename Primality>
double SecondsOverCandidates(const std::vector<std::int32_t>& candidates, Primality isPrime) {
  const auto start = std::chrono::steady_clock::now();
  for (const auto candidate : candidates) benchmark::DoNotOptimize(isPrime(candidate));
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void ScanLiteralPrimality(benchmark::State& state, BenchScan scan) {
  for (auto _ : state) {
    StandaloneOutput window = PreparedWindow(scan);
    const auto start = std::chrono::steady_clock::now();
    const auto outcome = wendulix::ScanRotations(window, window.series);
    const double scanSeconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    ReportScan(state, window, outcome);
    if (!outcome.tally) return;
    // With both switches on, the series holds every aligned candidate at its position unless a
    // candidate repeats its predecessor; these four scans' candidates only grow, so it holds them
    // all, and they are exactly the numbers the scan handed to IsPrime.
    const auto& candidates = window.series.seriesValues;
    if (std::ssize(candidates) != outcome.tally->alignedCount ||
        std::ranges::adjacent_find(candidates, std::ranges::greater_equal()) != candidates.end()) {
      state.SkipWithError("the series does not hold every aligned candidate once");
      return;
    }
    const double fastSeconds = SecondsOverCandidates(candidates, wendulix::IsPrime);
    const double literalSeconds =
        SecondsOverCandidates(candidates, wendulix::reference::LiteralIsPrime);
    state.SetIterationTime(scanSeconds - fastSeconds + literalSeconds);
  }
}

struct FloorScan {
  wendulix::CurveFamily family;
  std::int64_t offset;
};

constexpr FloorScan kFloorPronicPlus41{wendulix::CurveFamily::PronicPlus, 41};
constexpr FloorScan kFloorSquarePlus1{wendulix::CurveFamily::SquarePlus, 1};
constexpr std::int32_t kMaximumRotations = 29999;
constexpr int kFloorPairs = 15;

void WriteAll(int fd, std::string_view text) {
  while (!text.empty()) {
    const ssize_t written = ::write(fd, text.data(), text.size());
    if (written <= 0) return;
    text.remove_prefix(static_cast<std::size_t>(written));
  }
}

// What wendulix-scan does for a plain scan, from its filled arguments to the written report.
std::string ScannerOutput(const wendulix::ScanArguments& arguments, int fd) {
  StandaloneOutput window;
  wendulix::FillScanInputs(arguments, window);
  const auto outcome = wendulix::ScanRotations(window, window.series);
  wendulix::ScanReport report = wendulix::PlainReport(outcome, window);
  WriteAll(fd, report.out);
  return std::move(report.out);
}

std::string FloorOutput(const FloorScan& scan, int fd) {
  std::string text =
      wendulix::reference::PlainCurveScanText(scan.family, scan.offset, kMaximumRotations);
  WriteAll(fd, text);
  return text;
}

void OutputFloor(benchmark::State& state, FloorScan scan) {
  wendulix::ScanArguments arguments;
  arguments.rotationsText = std::to_string(kMaximumRotations);
  arguments.family = scan.family;
  arguments.angleText = std::to_string(scan.offset);
  const int devNull = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
  if (devNull < 0) {
    state.SkipWithError("/dev/null cannot be opened");
    return;
  }
  if (ScannerOutput(arguments, devNull) != FloorOutput(scan, devNull)) {
    state.SkipWithError("the reference does not print the scanner's bytes");
    ::close(devNull);
    return;
  }
  using wendulix::reference::Seconds;
  for (auto _ : state) {
    std::vector<double> scanner;
    std::vector<double> floor;
    std::vector<double> ratios;
    for (int pair = 0; pair < kFloorPairs; ++pair) {
      // Each goes first in every other pair, so neither always finds the caches warm.
      const auto timeScanner = [&] {
        scanner.push_back(
            Seconds([&] { benchmark::DoNotOptimize(ScannerOutput(arguments, devNull)); }));
      };
      const auto timeFloor = [&] {
        floor.push_back(Seconds([&] { benchmark::DoNotOptimize(FloorOutput(scan, devNull)); }));
      };
      if (pair % 2 == 0) {
        timeScanner();
        timeFloor();
      } else {
        timeFloor();
        timeScanner();
      }
      ratios.push_back(scanner.back() / floor.back());
    }
    const double scannerSeconds = wendulix::reference::Median(scanner);
    state.SetIterationTime(scannerSeconds);
    state.counters["scannerMs"] = scannerSeconds * 1e3;
    state.counters["floorMs"] = wendulix::reference::Median(floor) * 1e3;
    state.counters["ratio"] = wendulix::reference::Median(ratios);
  }
  ::close(devNull);
}

void MaximumScan(benchmark::internal::Benchmark* benchmark) {
  benchmark->Unit(benchmark::kMillisecond)->Repetitions(5)->DisplayAggregatesOnly(true);
}

void LiteralScan(benchmark::internal::Benchmark* benchmark) {
  benchmark->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1);
}

}  // namespace

BENCHMARK_CAPTURE(Scan, PronicPlus41, kPronicPlus41)->Apply(MaximumScan);
BENCHMARK_CAPTURE(Scan, SquarePlus1, kSquarePlus1)->Apply(MaximumScan);
BENCHMARK_CAPTURE(Scan, Radians5PiOver12Tolerance, kRadians5PiOver12)->Apply(MaximumScan);
BENCHMARK_CAPTURE(Scan, Degrees57_25Auto, kDegrees57_25)->Apply(MaximumScan);

BENCHMARK_CAPTURE(OutputFloor, PronicPlus41, kFloorPronicPlus41)->Apply(LiteralScan);
BENCHMARK_CAPTURE(OutputFloor, SquarePlus1, kFloorSquarePlus1)->Apply(LiteralScan);

BENCHMARK_CAPTURE(ScanLiteralPrimality, PronicPlus41, kPronicPlus41)->Apply(LiteralScan);
BENCHMARK_CAPTURE(ScanLiteralPrimality, SquarePlus1, kSquarePlus1)->Apply(LiteralScan);
BENCHMARK_CAPTURE(ScanLiteralPrimality, Radians5PiOver12Tolerance, kRadians5PiOver12)
    ->Apply(LiteralScan);
BENCHMARK_CAPTURE(ScanLiteralPrimality, Degrees57_25Auto, kDegrees57_25)->Apply(LiteralScan);
