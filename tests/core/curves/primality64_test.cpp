// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/curves/primality64.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace wendulix {
namespace {

bool IsPrimeByTrialDivision(std::uint64_t n) {
  if (n < 2) return false;
  for (std::uint64_t d = 2; d * d <= n; ++d) {
    if (n % d == 0) return false;
  }
  return true;
}

TEST(Primality64, AgreesWithTrialDivisionOnTheFirstHundredThousand) {
  for (std::uint64_t n = 0; n < 100'000; ++n) {
    ASSERT_EQ(IsPrime64(n), IsPrimeByTrialDivision(n)) << n;
  }
}

TEST(Primality64, AgreesWithTrialDivisionAboveTwoToTheThirtyTwo) {
  const std::uint64_t first = (std::uint64_t{1} << 32) - 500;
  for (std::uint64_t n = first; n < first + 1000; ++n) {
    ASSERT_EQ(IsPrime64(n), IsPrimeByTrialDivision(n)) << n;
  }
}

// Numbers that fool weaker tests: strong pseudoprimes to several small bases, Carmichael numbers,
// squares of primes, and the primes and composites at the top of the 64-bit range.
TEST(Primality64, JudgesTheHardCases) {
  struct Case {
    std::uint64_t n;
    bool prime;
  };
  const Case cases[] = {
      {561, false},                  // Carmichael
      {3215031751, false},           // strong pseudoprime to 2, 3, 5 and 7
      {4759123141, false},           // 48781 * 97561, strong pseudoprime to 2, 7 and 61
      {3825123056546413051, false},  // strong pseudoprime to the bases 2 .. 23
      {1000000007ULL * 1000000007ULL, false},
      {4294967291ULL * 4294967279ULL, false},
      {18446744073709551557ULL, true},  // the largest 64-bit prime
      {18446744073709551556ULL, false},
      {9223372036854775783ULL, true},   // the largest prime below 2^63
      {9223372036854775807ULL, false},  // 2^63 - 1 = 7^2 * 73 * ...
      {2305843009213693951ULL, true},   // the Mersenne prime 2^61 - 1
      {37, true},
      {1369, false},  // 37^2
  };
  for (const Case& c : cases) EXPECT_EQ(IsPrime64(c.n), c.prime) << c.n;
}

}  // namespace
}  // namespace wendulix
