// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/curves/running_count.h"

#include <algorithm>
#include <cstdint>

#include "core/curves/inverse_log_sum.h"
#include "core/curves/modular_roots.h"
#include "core/curves/primality64.h"
#include "core/curves/sieve_layout.h"
#include "core/curves/sieving_primes.h"

namespace wendulix {
namespace {

// Rotations whose marks are held at once: a megabyte, and few enough passes over the sieving
// primes that their roots' residues cost less than the marking.
constexpr std::int64_t kSegmentRotations = std::int64_t{1} << 20;

// The sieve takes primes up to a few times the rotations counted and tests what it leaves one by
// one: the roots of more primes would cost more than the tests they save, and their memory
// would grow with the values rather than with the rotations.
constexpr std::uint64_t kLeastSieveLimit = 1 << 16;
std::uint64_t SieveLimit(std::int64_t rotations, std::uint64_t bound) {
  return std::min(bound, std::max(kLeastSieveLimit, 4 * static_cast<std::uint64_t>(rotations)));
}

struct SievingPrime {
  std::uint32_t p;
  CurveRoots roots;
};

std::vector<SievingPrime> RootsUpTo(const QuadraticCurve& curve, std::uint64_t limit) {
  const std::vector<std::uint32_t> small = PrimesUpTo(static_cast<std::uint32_t>(limit));
  const std::vector<std::uint64_t> wide(small.begin(), small.end());
  std::vector<CurveRoots> roots(wide.size());
  CurveRootsModuloEach(curve, wide, roots);
  std::vector<SievingPrime> sieving;
  sieving.reserve(wide.size());
  for (std::size_t k = 0; k < wide.size(); ++k) {
    if (roots[k].everyRotation || roots[k].count > 0) sieving.push_back({small[k], roots[k]});
  }
  return sieving;
}

// The sum of 1 / ln f(r) over rotations first .. end - 1 whose values are at least 2: those
// below lie in one run around the lowest point.
long double InverseLogSumFrom2(const QuadraticCurve& curve, RotationRange run) {
  const RotationRange tiny = RotationsAtOrBelow(curve, run, 1);
  if (tiny.empty()) return InverseLogSum(curve, run.first, run.size());
  return InverseLogSum(curve, run.first, tiny.first - run.first) +
         InverseLogSum(curve, tiny.end, run.end - tiny.end);
}

}  // namespace

std::optional<std::string> RunningCountProblem(const QuadraticCurve& curve, std::int64_t last) {
  if (last < 0) return "there is no rotation to count up to";
  const RotationRange range{0, last + 1};
  if (auto problem = CountRangeProblem(curve, range)) return problem;
  if (LargestValue(curve, range) > static_cast<Int128>(UINT64_MAX)) {
    return "the curve's values pass 2^64 - 1 in this range";
  }
  return std::nullopt;
}

std::vector<RunningTally> CountAlongCurve(const QuadraticCurve& curve,
                                          std::span<const std::int64_t> stops,
                                          const WorkControl& control) {
  std::vector<RunningTally> tallies;
  if (stops.empty()) return tallies;
  tallies.reserve(stops.size());
  const std::int64_t end = stops.back() + 1;
  // Every value is below (bound + 1)^2, so one that no prime up to the bound divides is prime.
  const Int128 largest = std::max<Int128>(0, LargestValue(curve, {0, end}));
  const std::uint64_t bound = IntegerSquareRoot(static_cast<Uint128>(largest));
  const std::uint64_t limit = SieveLimit(end, bound);
  const std::vector<SievingPrime> sieving = RootsUpTo(curve, limit);

  std::vector<unsigned char> struck;
  RunningTally tally;
  std::int64_t tallied = 0;  // the 1 / ln sum covers 0 .. tallied - 1
  auto stop = stops.begin();
  for (std::int64_t first = 0; first < end; first += kSegmentRotations) {
    if (control.Cancelled()) break;
    const std::int64_t segmentEnd = std::min(end, first + kSegmentRotations);
    const auto length = static_cast<std::uint64_t>(segmentEnd - first);
    struck.assign(length, 0);
    for (const SievingPrime& prime : sieving) {
      if (prime.roots.everyRotation) {
        std::fill(struck.begin(), struck.end(), 1);
        continue;
      }
      for (int j = 0; j < prime.roots.count; ++j) {
        for (std::uint64_t i = StepsToRoot(first, prime.roots.roots[j], prime.p); i < length;
             i += prime.p) {
          struck[i] = 1;
        }
      }
    }
    for (std::int64_t r = first; r < segmentEnd; ++r) {
      const Int128 value = CurveValue(curve, r);
      if (value >= 2) {
        // A value up to the limit may be a sieving prime itself; one the sieve left above it
        // is settled by the sieve only when the sieve took every prime up to the bound.
        const auto v = static_cast<std::uint64_t>(value);
        const bool prime = v <= limit                                    ? IsPrime64(v)
                           : struck[static_cast<std::size_t>(r - first)] ? false
                           : limit == bound                              ? true
                                                                         : IsPrime64(v);
        if (prime) ++tally.primes;
      }
      if (r == *stop) {
        tally.rotation = r;
        tally.inverseLogSum += InverseLogSumFrom2(curve, {tallied, r + 1});
        tallied = r + 1;
        tallies.push_back(tally);
        ++stop;
      }
    }
    if (control.progress) control.progress(static_cast<double>(segmentEnd) / end);
  }
  return tallies;
}

std::vector<std::int64_t> EvenStops(std::int64_t last, int count) {
  std::vector<std::int64_t> stops;
  for (int k = 1; k <= count; ++k) {
    const auto stop = static_cast<std::int64_t>(static_cast<Int128>(last) * k / count);
    if (stops.empty() || stops.back() != stop) stops.push_back(stop);
  }
  return stops;
}

}  // namespace wendulix
