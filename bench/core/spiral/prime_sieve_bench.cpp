// SPDX-License-Identifier: GPL-3.0-or-later
// The spiral picture's prime sieve over the largest range a scan reaches, 9 x 10^8 numbers,
// against primesieve counting the same primes on as many threads: the two in turns, seven
// pairs; the counters are the medians of the times and of the pairs' ratios.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <primesieve.hpp>
#include <vector>

#include "bench/core/curves/paired_timing.h"
#include "core/spiral/prime_sieve.h"

namespace wendulix {
namespace {

using reference::Median;
using reference::Seconds;

constexpr std::int64_t kLastNumber = 900'000'000;

// Arg: the threads both sieve on.
void BM_SieveAgainstPrimesieve(benchmark::State& state) {
  const auto threads = static_cast<int>(state.range(0));
  primesieve::set_num_threads(threads);
  std::vector<double> sieveTimes;
  std::vector<double> floorTimes;
  std::vector<double> ratios;
  for (auto _ : state) {
    std::int64_t sieved = 0;
    std::uint64_t counted = 0;
    const double sieve = Seconds([&] {
      const PrimeSieve primes(kLastNumber, threads);
      sieved = primes.CountPrimes(0, kLastNumber);
    });
    const double floor = Seconds([&] { counted = primesieve::count_primes(0, kLastNumber); });
    if (sieved < 0 || static_cast<std::uint64_t>(sieved) != counted) {
      state.SkipWithError("the two counts differ");
    }
    sieveTimes.push_back(sieve);
    floorTimes.push_back(floor);
    ratios.push_back(sieve / floor);
    state.SetIterationTime(sieve);
  }
  state.counters["sieve_s"] = Median(sieveTimes);
  state.counters["primesieve_s"] = Median(floorTimes);
  state.counters["ratio"] = Median(ratios);
}
BENCHMARK(BM_SieveAgainstPrimesieve)
    ->Arg(1)
    ->Arg(4)
    ->Iterations(7)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace wendulix
