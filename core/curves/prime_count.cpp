// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/curves/prime_count.h"

#include <algorithm>
#include <vector>

#include "core/curves/inverse_log_sum.h"
#include "core/curves/primality64.h"
#include "core/curves/root_sieve.h"
#include "core/curves/sieving_primes.h"

namespace wendulix {
namespace {

// The stretches of a range in rotation order and how each is counted.
enum class Judge { Sieve, OneByOne, NeverPrime };

struct Stretch {
  RotationRange rotations;
  Judge judge;
};

// Every value from 2 up: the values the sieve cannot judge.
RotationTally TallyOneByOne(const QuadraticCurve& curve, RotationRange rotations,
                            const WorkControl& control) {
  constexpr std::int64_t kRotationsBetweenStopChecks = 1 << 16;
  RotationTally tally{0, 0, rotations.first};
  for (std::int64_t first = rotations.first; first < rotations.end;
       first += kRotationsBetweenStopChecks) {
    if (control.Cancelled()) return tally;
    const std::int64_t end = std::min(rotations.end, first + kRotationsBetweenStopChecks);
    tally.inverseLogSum += InverseLogSum(curve, first, end - first);
    for (std::int64_t r = first; r < end; ++r) {
      if (IsPrime64(static_cast<std::uint64_t>(CurveValue(curve, r)))) ++tally.primes;
    }
    tally.doneEnd = end;
  }
  return tally;
}

// The parabola splits the range into at most five stretches: values above the sieving bound
// (sieved) on either side, values from 2 up to the bound (tested one by one) nearer the lowest
// point, and values below 2 (never prime) around it.
std::vector<Stretch> SplitRange(const QuadraticCurve& curve, RotationRange range,
                                std::uint64_t bound) {
  const RotationRange small = RotationsAtOrBelow(curve, range, static_cast<Int128>(bound));
  const RotationRange tiny = RotationsAtOrBelow(curve, small, 1);
  std::vector<Stretch> stretches;
  const auto add = [&stretches](std::int64_t first, std::int64_t end, Judge judge) {
    if (first < end) stretches.push_back({{first, end}, judge});
  };
  if (small.empty()) {
    add(range.first, range.end, Judge::Sieve);
    return stretches;
  }
  add(range.first, small.first, Judge::Sieve);
  if (tiny.empty()) {
    add(small.first, small.end, Judge::OneByOne);
  } else {
    add(small.first, tiny.first, Judge::OneByOne);
    add(tiny.first, tiny.end, Judge::NeverPrime);
    add(tiny.end, small.end, Judge::OneByOne);
  }
  add(small.end, range.end, Judge::Sieve);
  return stretches;
}

// The square root of the largest value: every value is below (bound + 1)^2, so a value above the
// bound with no prime factor up to the bound is prime.
std::uint64_t SquareRootBound(const QuadraticCurve& curve, RotationRange range) {
  const Int128 largest = std::max<Int128>(0, LargestValue(curve, range));
  return IntegerSquareRoot(static_cast<Uint128>(largest));
}

// Finding a prime's roots costs about as much as sieving a few rotations, so the large values
// of a short count are sieved only by the primes up to a few times its length and what the
// sieve leaves is tested one by one; a long count is sieved by every prime up to the square
// root, in however short stretches it is counted.
std::uint64_t SieveBound(RotationRange range, const StretchOfCount& of, std::uint64_t bound) {
  constexpr std::int64_t kLeastSieveBound = 1 << 16;
  const std::int64_t countRotations = std::max(range.size(), of.whole.size());
  const std::int64_t worthwhile = std::max(kLeastSieveBound, 4 * countRotations);
  return std::min(bound, static_cast<std::uint64_t>(worthwhile));
}

}  // namespace

CurveCount CountCurvePrimes(const QuadraticCurve& curve, RotationRange range,
                            const WorkControl& control, const SieveLayout& layout) {
  return CountCurvePrimes(curve, range, StretchOfCount{}, control, layout);
}

CurveCount CountCurvePrimes(const QuadraticCurve& curve, RotationRange range,
                            const StretchOfCount& of, const WorkControl& control,
                            const SieveLayout& layout) {
  const std::uint64_t bound = SquareRootBound(curve, range);
  const std::uint64_t sieveBound = SieveBound(range, of, bound);
  const bool probablePrimes = LeavesProbablePrimes(curve, range, of);
  CurveCount count{range, 0, 0, range.first, false};
  for (const Stretch& stretch : SplitRange(curve, range, bound)) {
    RotationTally tally{0, 0, stretch.rotations.end};
    if (stretch.judge == Judge::Sieve) {
      WorkControl stretchControl = control;
      if (control.progress) {
        const double before = static_cast<double>(stretch.rotations.first - range.first);
        const double share = static_cast<double>(stretch.rotations.size());
        const double whole = static_cast<double>(range.size());
        stretchControl.progress = [&control, before, share, whole](double fraction) {
          control.progress((before + share * fraction) / whole);
        };
      }
      // The largest values, the only ones that may pass 2^64, are all in the sieved stretch.
      count.probablePrimes = probablePrimes;
      tally = SieveRotations(curve, stretch.rotations, {2, sieveBound}, sieveBound == bound,
                             of.kept, stretchControl, layout);
    } else if (stretch.judge == Judge::OneByOne) {
      tally = TallyOneByOne(curve, stretch.rotations, control);
    }
    count.primes += tally.primes;
    count.inverseLogSum += tally.inverseLogSum;
    count.countedEnd = tally.doneEnd;
    if (tally.doneEnd < stretch.rotations.end) break;
  }
  return count;
}

std::vector<CurveCount> CountCurvePrimesInPieces(const QuadraticCurve& curve, RotationRange range,
                                                 std::int64_t pieceRotations,
                                                 const StretchOfCount& of,
                                                 const WorkControl& control,
                                                 const SieveLayout& layout) {
  if (range.empty() || of.whole.size() < range.size()) return {};
  const std::uint64_t bound = SquareRootBound(curve, range);
  // Every value above the bound, every piece sieved as deep as the range.
  if (SieveBound(range, of, bound) != bound ||
      !RotationsAtOrBelow(curve, range, static_cast<Int128>(bound)).empty()) {
    return {};
  }
  const std::vector<RotationTally> tallies = SieveRotationsInPieces(
      curve, range, pieceRotations, {2, bound}, true, of.kept, control, layout);
  std::vector<CurveCount> counts;
  for (const RotationTally& tally : tallies) {
    const std::int64_t first =
        range.first + static_cast<std::int64_t>(counts.size()) * pieceRotations;
    const RotationRange piece{first, std::min(range.end, first + pieceRotations)};
    counts.push_back({piece, tally.primes, tally.inverseLogSum, tally.doneEnd, false});
  }
  return counts;
}

bool SievedToSquareRoot(const QuadraticCurve& curve, RotationRange range,
                        const StretchOfCount& of) {
  if (range.empty()) return true;
  const std::uint64_t bound = SquareRootBound(curve, range);
  return SieveBound(range, of, bound) == bound;
}

bool LeavesProbablePrimes(const QuadraticCurve& curve, RotationRange range,
                          const StretchOfCount& of) {
  return !range.empty() && !SievedToSquareRoot(curve, range, of) &&
         LargestValue(curve, range) > static_cast<Int128>(UINT64_MAX);
}

std::uint64_t LargestSievingPrime(const QuadraticCurve& curve, RotationRange range,
                                  const StretchOfCount& of) {
  return range.empty() ? 0 : SieveBound(range, of, SquareRootBound(curve, range));
}

}  // namespace wendulix
