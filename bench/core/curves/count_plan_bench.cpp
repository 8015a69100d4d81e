// SPDX-License-Identifier: GPL-3.0-or-later
// What counting by a plan of stretches costs beside one count straight through: r^2 + r + 41 for
// r < 10^9, the two in turns on every core; the counters are the medians of the times and of the
// pairs' ratios (target: 1, the default plan being one stretch), and, for a plan cut by --stretch
// into four, what those stretches cost.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "bench/core/curves/paired_timing.h"
#include "core/curves/count_plan.h"
#include "core/curves/prime_count.h"

namespace wendulix {
namespace {

using reference::Median;
using reference::Seconds;

// Arg: the stretch length asked for (0: the default plan).
void BM_PlanAgainstOneCount(benchmark::State& state) {
  const QuadraticCurve curve{1, 1, 41};
  const RotationRange range{0, 1'000'000'000};
  const CountPlan plan = PlanCount(curve, range, state.range(0));
  std::vector<double> planTimes;
  std::vector<double> wholeTimes;
  std::vector<double> ratios;
  for (auto _ : state) {
    std::int64_t planPrimes = 0;
    std::int64_t wholePrimes = 0;
    const double planned = Seconds([&] {
      CountLedger ledger(plan);
      planPrimes = CountByStretches(ledger, {}).primes;
    });
    const double whole = Seconds([&] { wholePrimes = CountCurvePrimes(curve, range).primes; });
    if (planPrimes != wholePrimes) state.SkipWithError("the two counts differ");
    planTimes.push_back(planned);
    wholeTimes.push_back(whole);
    ratios.push_back(planned / whole);
    state.SetIterationTime(planned);
  }
  state.counters["stretches"] = static_cast<double>(plan.StretchCount());
  state.counters["plan_s"] = Median(planTimes);
  state.counters["whole_s"] = Median(wholeTimes);
  state.counters["ratio"] = Median(ratios);
}
BENCHMARK(BM_PlanAgainstOneCount)
    ->Arg(0)
    ->Arg(250'000'000)
    ->Iterations(5)
    ->UseManualTime()
    ->Unit(benchmark::kSecond);

}  // namespace
}  // namespace wendulix
