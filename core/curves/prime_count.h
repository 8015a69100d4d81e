// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>

#include "core/curves/parallel_work.h"
#include "core/curves/quadratic_curve.h"
#include "core/curves/sieve_layout.h"

namespace wendulix {

class KeptRoots;

// The primes among f(r) for the rotations of a range, with the sum the expectation is made of.
struct CurveCount {
  RotationRange range;      // as asked
  std::int64_t primes = 0;  // the r in [range.first, countedEnd) with f(r) prime
  // The sum of 1 / ln f(r) over the same rotations, for those with f(r) >= 2.
  long double inverseLogSum = 0;
  // range.end, unless the count was cancelled: then the count covers range.first .. countedEnd - 1.
  std::int64_t countedEnd = 0;
  // Whether some values past 2^64 were judged by the Baillie-PSW test (IsProbablePrime128) rather
  // than by the sieve: then `primes` counts probable primes.
  bool probablePrimes = false;

  bool partial() const { return countedEnd < range.end; }
};

// Counts exactly the r in range with f(r) prime; values below 2 are never prime. The range must
// pass CountRangeProblem. Rotations whose values are too small for the sieve to judge (at most
// the square root of the largest value) are tested one by one; the rest are sieved. A short run
// of large values is sieved only part of the way and what the sieve leaves is tested on its own,
// with Baillie-PSW past 2^64 (see `probablePrimes`).
CurveCount CountCurvePrimes(const QuadraticCurve& curve, RotationRange range,
                            const WorkControl& control = {}, const SieveLayout& layout = {});

// A range counted as one stretch of a longer count: `whole` is that count's range, whose length,
// not the stretch's, decides how far the stretch is sieved, so a count cut into short stretches
// is sieved as fully as one counted straight through; `kept`, when given, the large primes' roots
// its stretches share (empty, none kept: the range is the whole count).
struct StretchOfCount {
  RotationRange whole;
  KeptRoots* kept = nullptr;
};

CurveCount CountCurvePrimes(const QuadraticCurve& curve, RotationRange range,
                            const StretchOfCount& of, const WorkControl& control = {},
                            const SieveLayout& layout = {});

// The range counted as consecutive pieces of pieceRotations rotations from range.first (the last
// one shorter) in one pass of the sieve, each piece's count the very one CountCurvePrimes gives
// for the piece as a stretch of `of` (which must hold the range), the large primes' roots found
// once for all. Empty when the range cannot be counted so: some values not above the sieving
// primes, values not sieved to their square root, a range longer than one stretch of marks, or
// pieces that do not fall on the sieve's segments. Cancelled, the counts end with the piece
// that was stopped.
std::vector<CurveCount> CountCurvePrimesInPieces(const QuadraticCurve& curve, RotationRange range,
                                                 std::int64_t pieceRotations,
                                                 const StretchOfCount& of,
                                                 const WorkControl& control = {},
                                                 const SieveLayout& layout = {});

// Whether CountCurvePrimes sieves the range's large values by every prime up to the square root
// of the largest, so the sieve's word settles each, or only part of the way, the count being too
// short for the roots of the rest to pay.
bool SievedToSquareRoot(const QuadraticCurve& curve, RotationRange range,
                        const StretchOfCount& of = {});

// Whether CountCurvePrimes leaves some of the range's values past 2^64 to Baillie-PSW: the values
// are not sieved to their square root and some are too large for the deterministic test.
bool LeavesProbablePrimes(const QuadraticCurve& curve, RotationRange range,
                          const StretchOfCount& of = {});

// The largest prime that may sieve the range's large values, by the same rule.
std::uint64_t LargestSievingPrime(const QuadraticCurve& curve, RotationRange range,
                                  const StretchOfCount& of = {});

}  // namespace wendulix
