// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/curves/factorization.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <ostream>
#include <random>
#include <vector>

#include "core/curves/primality64.h"
#include "tests/core/curves/brute_force.h"

namespace wendulix {

void PrintTo(const PrimePower& factor, std::ostream* out) {
  *out << factor.prime << '^' << factor.exponent;
}

namespace {

using Factors = std::vector<PrimePower>;

struct FactorCase {
  std::uint64_t n;
  Factors factors;
};

TEST(PrimeFactors, TableOfNumbers) {
  const FactorCase cases[] = {
      {0, {}},
      {1, {}},
      {2, {{2, 1}}},
      {12, {{2, 2}, {3, 1}}},
      {25, {{5, 2}}},
      {49, {{7, 2}}},
      {1763, {{41, 1}, {43, 1}}},
      {1681, {{41, 2}}},
      {2147483647, {{2147483647, 1}}},
      // Past 32 bits: the first prime past 2^32 times 3, a prime near 10^12, and two primes
      // near 10^6 whose product is as far as a picture's numbers reach.
      {12884901933ULL, {{3, 1}, {4294967311ULL, 1}}},
      {999999000001ULL, {{999999000001ULL, 1}}},
      {999985999949ULL, {{999983, 1}, {1000003, 1}}},
      // Past what trial division reaches: the rho walks, down to the last 64-bit numbers.
      {1000073001431003663ULL, {{1000003, 1}, {1000033, 1}, {1000037, 1}}},
      {999949000866995087ULL, {{999983, 3}}},
      {18446743979220271189ULL, {{4294967279ULL, 1}, {4294967291ULL, 1}}},
      {18446744030759878681ULL, {{4294967291ULL, 2}}},
      {14975624970497949696ULL, {{2, 32}, {3, 20}}},
      {9223372036854775808ULL, {{2, 63}}},
      {18446744073709551557ULL, {{18446744073709551557ULL, 1}}},
      {18446744073709551615ULL,
       {{3, 1}, {5, 1}, {17, 1}, {257, 1}, {641, 1}, {65537, 1}, {6700417, 1}}}};
  for (const FactorCase& c : cases) EXPECT_EQ(PrimeFactors(c.n), c.factors) << c.n;
}

// The factors are primes, ascending, and multiply back to n.
void ExpectFactorisation(std::uint64_t n, const Factors& factors) {
  __extension__ unsigned __int128 product = 1;
  std::uint64_t previous = 1;
  for (const PrimePower& factor : factors) {
    EXPECT_GT(factor.prime, previous) << n;
    EXPECT_GE(factor.exponent, 1) << n;
    EXPECT_TRUE(IsPrime64(factor.prime)) << n << ": " << factor.prime;
    for (int k = 0; k < factor.exponent; ++k) product *= factor.prime;
    previous = factor.prime;
  }
  EXPECT_TRUE(product == n) << n;
}

TEST(PrimeFactors, MultiplyBackToEveryNumberAndArePrimeOneByOne) {
  for (std::uint64_t n = 2; n < 20000; ++n) {
    const Factors factors = PrimeFactors(n);
    ExpectFactorisation(n, factors);
    for (const PrimePower& factor : factors) {
      ASSERT_TRUE(IsPrimeValue(static_cast<Int128>(factor.prime))) << n;
    }
  }
}

TEST(PrimeFactors, MultiplyBackAcrossSixtyFourBits) {
  std::mt19937_64 random(20);
  for (int i = 0; i < 300; ++i) {
    // Spread over every size: the top bits shifted away by a random amount.
    const std::uint64_t n = std::max<std::uint64_t>(random() >> (random() % 64), 1);
    ExpectFactorisation(n, PrimeFactors(n));
  }
}

}  // namespace
}  // namespace wendulix
