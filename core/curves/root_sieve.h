// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "core/curves/parallel_work.h"
#include "core/curves/quadratic_curve.h"
#include "core/curves/sieve_layout.h"

namespace wendulix {

class KeptRoots;

// What a stretch of rotations gave: the primes among its values and the sum of 1 / ln f(r)
// over its values f(r) >= 2, for the rotations first .. doneEnd - 1 (all of them unless the
// work was cancelled).
struct RotationTally {
  std::int64_t primes = 0;
  long double inverseLogSum = 0;
  std::int64_t doneEnd = 0;
};

// The primes whose multiples the sieve strikes out: every prime p with least <= p <= bound.
struct SievingPrimes {
  std::uint64_t least = 2;
  std::uint64_t bound = 0;
};

// Tallies a run of rotations whose values v all satisfy bound < v < 2^127 - 1, sieving by the roots
// of the curve modulo each of the primes. When they are all the primes up to the bound and every
// v is below (bound + 1)^2, a value no such prime divides is prime, and `valuesBelowBoundSquared`
// lets the sieve's word stand; otherwise each value the sieve leaves is tested on its own: exactly
// below 2^64, by IsProbablePrime128 past it. `kept`, when given, holds the large primes' roots
// that earlier runs of the same curve, primes and layout found, and is given those this one finds.
RotationTally SieveRotations(const QuadraticCurve& curve, RotationRange run, SievingPrimes primes,
                             bool valuesBelowBoundSquared, KeptRoots* kept,
                             const WorkControl& control, const SieveLayout& layout = {});

// The rotations one stretch of the layout's marks holds for the curve's values: twice the marks
// where only every other rotation needs one.
std::int64_t RotationsPerStretch(const QuadraticCurve& curve, const SieveLayout& layout = {});

// SieveRotations over a run of at most RotationsPerStretch rotations in one pass, tallied in
// pieces of pieceRotations rotations from run.first (the last one shorter): each piece's tally
// is what SieveRotations gives for the piece alone, to the last bit of its sum, and the large
// primes' roots are found once for all of them. pieceRotations must be a multiple of the
// layout's segment. Cancelled, the tallies end with the piece that was stopped; empty when the
// run or the pieces do not fit.
std::vector<RotationTally> SieveRotationsInPieces(const QuadraticCurve& curve, RotationRange run,
                                                  std::int64_t pieceRotations, SievingPrimes primes,
                                                  bool valuesBelowBoundSquared, KeptRoots* kept,
                                                  const WorkControl& control,
                                                  const SieveLayout& layout = {});

// Finds and keeps the roots of the large primes below 2^32 and up to `bound` in the blocks
// first, first + step, first + 2 * step, ... as SieveRotations with the layout numbers them,
// keeping at most `within` bytes: each of `step` processes of a count finds its share before
// they swap them (KeptRoots::Packed), so the count finds each root once. Cancelled, it keeps
// what it has.
void FindKeptRoots(const QuadraticCurve& curve, std::uint64_t bound, std::size_t first,
                   std::size_t step, std::size_t within, KeptRoots& kept,
                   const WorkControl& control, const SieveLayout& layout = {});

}  // namespace wendulix
