// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/curves/root_sieve.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "tests/core/curves/brute_force.h"

namespace wendulix {
namespace {

struct StepsCase {
  std::int64_t first;
  std::uint32_t root;
  std::uint32_t p;
};

// The first rotation at or after `first` on the root, found without any wrap.
TEST(StepsToRoot, ReachesTheNextRotationOnTheRootAtEveryWidth) {
  constexpr std::int64_t kTop = std::numeric_limits<std::int64_t>::max();
  constexpr std::uint32_t kLargestPrime = 4294967291u;  // the largest below 2^32
  const StepsCase cases[] = {
      {0, 0, 2},
      {5, 1, 3},
      {kTop, 0, kLargestPrime},
      {kTop, kLargestPrime - 1, kLargestPrime},
      {kTop - 1, 7, 2147483659u},  // the least prime past 2^31
      {std::int64_t{1} << 62, kLargestPrime - 1, kLargestPrime},
      {(std::int64_t{1} << 62) + 12345, 0, kLargestPrime},
      {3037000499, kLargestPrime - 2, kLargestPrime},
  };
  for (const StepsCase& c : cases) {
    const std::uint64_t steps = StepsToRoot(c.first, c.root, c.p);
    const Int128 reached = Int128{c.first} + steps;
    EXPECT_LT(steps, c.p) << c.first << " to " << c.root << " mod " << c.p;
    EXPECT_EQ(static_cast<std::uint64_t>(reached % c.p), c.root)
        << c.first << " to " << c.root << " mod " << c.p;
  }
}

}  // namespace

// Primes past 2^31 put a root plus its prime past 32 bits. Sieved by the primes just below 2^32
// alone, every value the sieve leaves is tested on its own, so a rotation marked for a root it
// does not have loses its prime from the count.
TEST(SieveRotations, PrimesAboveTwoToThe31StrikeOnlyTheirRoots) {
  const QuadraticCurve curve = SquareCurve(1);
  const RotationRange run{std::int64_t{1} << 17, (std::int64_t{1} << 17) + (1 << 18)};
  const SievingPrimes primes{~std::uint32_t{0} - (std::uint32_t{1} << 25), ~std::uint32_t{0}};
  const RotationTally tally = SieveRotations(curve, run, primes, false, nullptr, {});
  EXPECT_EQ(tally.doneEnd, run.end);
  EXPECT_EQ(tally.primes, CountOneByOne(curve, run));
}

}  // namespace wendulix
