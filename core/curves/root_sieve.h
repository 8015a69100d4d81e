// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <cstdint>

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

// Finds and keeps the roots of the large primes below 2^32 and up to `bound` in the blocks
// first, first + step, first + 2 * step, ... as SieveRotations with the layout numbers them,
// keeping at most `within` bytes: each of `step` processes of a count finds its share before
// they swap them (KeptRoots::Packed), so the count finds each root once. Cancelled, it keeps
// what it has.
void FindKeptRoots(const QuadraticCurve& curve, std::uint64_t bound, std::size_t first,
                   std::size_t step, std::size_t within, KeptRoots& kept,
                   const WorkControl& control, const SieveLayout& layout = {});

}  // namespace wendulix
