// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/curves/count_plan.h"

#include <algorithm>
#include <cmath>

#include "core/curves/root_sieve.h"
#include "core/curves/work_estimate.h"

namespace wendulix {
namespace {

// 24 s of one thread's work by the estimate: a stretch's own sieving primes and roots are then
// a small share of it, and a checkpoint or another process is never more than about 30 s behind.
constexpr double kStretchThreadSeconds = 24;
// Enough stretches to keep a cluster busy, few enough that a checkpoint stays small.
constexpr std::int64_t kMostStretches = 1 << 16;

// A count's memory: the marks of a stretch or a pass, the roots kept for the others and what the
// threads hold. The kept roots take at most half of it, which holds those of every prime below
// about 2 * 10^9.
constexpr std::size_t kCountBytes = std::size_t{1} << 30;
constexpr std::size_t kMostKeptRootsBytes = kCountBytes / 2;
// What the threads hold besides: their buckets of marks and their blocks of primes.
constexpr std::size_t kThreadsBytes = std::size_t{192} << 20;

std::int64_t CeilDiv(std::int64_t a, std::int64_t b) {
  return a / b + (a % b != 0 ? 1 : 0);
}

}  // namespace

std::int64_t CountPlan::StretchCount() const {
  return range.empty() ? 0 : CeilDiv(range.size(), stretchRotations);
}

RotationRange CountPlan::Stretch(std::int64_t index) const {
  const std::int64_t first = range.first + index * stretchRotations;
  return {first, first + std::min(stretchRotations, range.end - first)};
}

CountPlan PlanCount(const QuadraticCurve& curve, RotationRange range,
                    std::int64_t stretchRotations) {
  CountPlan plan{curve, range, 1};
  if (range.empty()) return plan;
  if (stretchRotations > 0) {
    plan.stretchRotations = std::min(stretchRotations, range.size());
  } else {
    const double stretches =
        std::floor(EstimatedCountSeconds(curve, range, 1) / kStretchThreadSeconds);
    const auto count =
        static_cast<std::int64_t>(std::clamp(stretches, 1.0, double{kMostStretches}));
    plan.stretchRotations = CeilDiv(range.size(), count);
  }
  // A stretch length that would make more stretches than a checkpoint holds is lengthened.
  plan.stretchRotations = std::max(plan.stretchRotations, CeilDiv(range.size(), kMostStretches));
  if (stretchRotations == 0 && plan.stretchRotations < range.size()) {
    const std::int64_t segment = SieveLayout{}.segmentRotations;
    plan.stretchRotations = CeilDiv(plan.stretchRotations, segment) * segment;
  }
  return plan;
}

std::int64_t StretchesPerPass(const CountPlan& plan) {
  if (plan.stretchRotations % SieveLayout{}.segmentRotations != 0) return 1;
  return std::max<std::int64_t>(1, RotationsPerStretch(plan.curve) / plan.stretchRotations);
}

std::size_t KeptRootsBudget(const CountPlan& plan, std::int64_t together) {
  if (plan.StretchCount() <= together) return 0;
  // A pass's marks: one a rotation, or one every other rotation.
  const std::int64_t rotationsPerMark =
      RotationsPerStretch(plan.curve) / SieveLayout{}.stretchMarks;
  const auto markBytes = static_cast<std::size_t>(
      std::min(together * plan.stretchRotations / rotationsPerMark, SieveLayout{}.stretchMarks) /
      8);
  const std::size_t taken = markBytes + kThreadsBytes;
  return taken >= kCountBytes ? 0 : std::min(kMostKeptRootsBytes, kCountBytes - taken);
}

std::uint64_t KeptRootsBound(const CountPlan& plan) {
  if (KeptRootsBudget(plan) == 0) return 0;
  return LargestSievingPrime(plan.curve, plan.range, StretchOfCount{plan.range});
}

void FindKeptRootsShare(const CountPlan& plan, int share, int shares, KeptRoots& kept,
                        const WorkControl& control) {
  const std::uint64_t bound = KeptRootsBound(plan);
  if (bound == 0) return;
  const auto of = static_cast<std::size_t>(shares);
  FindKeptRoots(plan.curve, bound, static_cast<std::size_t>(share), of, KeptRootsBudget(plan) / of,
                kept, control);
}

CurveCount CountStretch(const CountPlan& plan, std::int64_t index, KeptRoots& kept,
                        const WorkControl& control) {
  return CountCurvePrimes(plan.curve, plan.Stretch(index), StretchOfCount{plan.range, &kept},
                          control);
}

CountLedger::CountLedger(const CountPlan& plan)
    : plan_(plan), tallies_(static_cast<std::size_t>(plan.StretchCount())) {}

std::int64_t CountLedger::NextUnfinished(std::int64_t index) const {
  const std::int64_t count = plan_.StretchCount();
  while (index < count && Finished(index)) ++index;
  return index;
}

CurveCount CountLedger::Total(const CurveCount* unfinished) const {
  CurveCount total{plan_.range, 0, 0, plan_.range.first};
  const std::int64_t gap = NextUnfinished(0);
  for (std::int64_t index = 0; index < gap; ++index) {
    total.primes += tallies_[index]->primes;
    total.inverseLogSum += tallies_[index]->inverseLogSum;
    // How a stretch's primes were judged follows from the plan, so neither a checkpoint nor a
    // message between processes needs to carry it.
    total.probablePrimes = total.probablePrimes ||
                           LeavesProbablePrimes(plan_.curve, plan_.Stretch(index), {plan_.range});
  }
  total.countedEnd = gap < plan_.StretchCount() ? plan_.Stretch(gap).first : plan_.range.end;
  if (unfinished != nullptr && gap < plan_.StretchCount() &&
      unfinished->range.first == plan_.Stretch(gap).first) {
    total.primes += unfinished->primes;
    total.inverseLogSum += unfinished->inverseLogSum;
    total.countedEnd = unfinished->countedEnd;
    total.probablePrimes = total.probablePrimes || unfinished->probablePrimes;
  }
  return total;
}

CurveCount CountByStretches(CountLedger& ledger, const WorkControl& control,
                            const std::function<void(const CountLedger&)>& finished) {
  const CountPlan& plan = ledger.Plan();
  const std::int64_t count = plan.StretchCount();
  const std::int64_t together = StretchesPerPass(plan);
  KeptRoots kept(KeptRootsBudget(plan, together));
  // Progress is the share of the range's rotations counted, the finished stretches included.
  std::int64_t rotationsDone = 0;
  for (std::int64_t index = 0; index < count; ++index) {
    if (ledger.Finished(index)) rotationsDone += plan.Stretch(index).size();
  }
  const auto controlFor = [&](RotationRange rotations) {
    WorkControl part = control;
    if (control.progress) {
      const auto whole = static_cast<double>(plan.range.size());
      const auto before = static_cast<double>(rotationsDone);
      const auto share = static_cast<double>(rotations.size());
      part.progress = [&control, whole, before, share](double fraction) {
        control.progress((before + share * fraction) / whole);
      };
    }
    return part;
  };
  for (std::int64_t index = ledger.NextUnfinished(0); index < count;) {
    std::int64_t end = index + 1;
    while (end < count && end - index < together && !ledger.Finished(end)) ++end;
    std::vector<CurveCount> parts;
    if (end - index > 1) {
      const RotationRange pass{plan.Stretch(index).first, plan.Stretch(end - 1).end};
      parts = CountCurvePrimesInPieces(plan.curve, pass, plan.stretchRotations,
                                       StretchOfCount{plan.range, &kept}, controlFor(pass));
    }
    // Stretches a pass cannot hold (the lowest values of the curve, say) are counted alone.
    if (parts.empty()) {
      parts.push_back(CountStretch(plan, index, kept, controlFor(plan.Stretch(index))));
    }
    for (std::size_t k = 0; k < parts.size(); ++k) {
      if (parts[k].partial()) return ledger.Total(&parts[k]);
      const std::int64_t done = index + static_cast<std::int64_t>(k);
      ledger.Record(done, {parts[k].primes, parts[k].inverseLogSum});
      rotationsDone += plan.Stretch(done).size();
      if (finished) finished(ledger);
    }
    index = ledger.NextUnfinished(index);
  }
  return ledger.Total();
}

}  // namespace wendulix
