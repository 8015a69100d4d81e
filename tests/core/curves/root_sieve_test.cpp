// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/curves/root_sieve.h"

#include <gtest/gtest.h>

#include <cstdint>

#include "tests/core/curves/brute_force.h"

namespace wendulix {

// Primes past 2^31 put a root plus its prime past 32 bits. Sieved by the primes just below 2^32
// alone, every value the sieve leaves is tested on its own, so a rotation marked for a root it
// does not have loses its prime from the count.
TEST(SieveRotations, PrimesAboveTwoToThe31StrikeOnlyTheirRoots) {
  const QuadraticCurve curve = SquareCurve(1);
  const RotationRange run{std::int64_t{1} << 17, (std::int64_t{1} << 17) + (1 << 18)};
  const SievingPrimes primes{~std::uint32_t{0} - (std::uint32_t{1} << 25), ~std::uint32_t{0}};
  const RotationTally tally = SieveRotations(curve, run, primes, false, {});
  EXPECT_EQ(tally.doneEnd, run.end);
  EXPECT_EQ(tally.primes, CountOneByOne(curve, run));
}

}  // namespace wendulix
