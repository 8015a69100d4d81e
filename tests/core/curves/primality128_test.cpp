// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/curves/primality128.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "core/curves/primality64.h"
#include "tests/core/curves/brute_force.h"

namespace wendulix {
namespace {

constexpr Uint128 kTwoTo64 = static_cast<Uint128>(1) << 64;

std::string Decimal(Uint128 n) {
  std::string digits;
  do {
    digits.insert(digits.begin(), static_cast<char>('0' + static_cast<int>(n % 10)));
    n /= 10;
  } while (n != 0);
  return digits;
}

// Windows of odd numbers where the 64-bit test hands over, in the middle, and at the top, each
// against GMP.
TEST(Primality128, AgreesWithGmpOnWindowsUpToTheTop) {
  const Uint128 starts[] = {kTwoTo64 - 2001, static_cast<Uint128>(1) << 100,
                            (static_cast<Uint128>(1) << 127) - 4001};
  for (const Uint128 first : starts) {
    for (Uint128 n = first; n < first + 4000; ++n) {
      ASSERT_EQ(IsProbablePrime128(n), IsPrimeValue(static_cast<Int128>(n))) << Decimal(n);
    }
  }
}

// Composites that pass the strong test to base 2 (p(2p - 1) with both prime) fall to the Lucas
// test; squares and products of two large primes, which no small factor shows, fall too.
TEST(Primality128, JudgesTheHardCases) {
  struct Case {
    Uint128 n;
    bool prime;
  };
  const auto times = [](std::uint64_t x, std::uint64_t y) { return static_cast<Uint128>(x) * y; };
  const Case cases[] = {
      {times(8589937621, 17179875241), false},  // strong pseudoprimes to base 2
      {times(8589943189, 17179886377), false},
      {times(8589945901, 17179891801), false},
      {times(4294967291, 4294967291) * 4294967291, false},  // a cube of a 32-bit prime
      {times(1000000007, 1000000007) * 1000000007, false},
      {(static_cast<Uint128>(1) << 127) - 1, true},  // the Mersenne prime 2^127 - 1
      {(static_cast<Uint128>(1) << 89) - 1, true},   // and 2^89 - 1
      {kTwoTo64 + 13, true},                         // the first prime past 2^64
      {kTwoTo64 + 1, false},                         // 274177 * 67280421310721
      {times(18446744073709551557ULL, 3), false},
  };
  for (const Case& c : cases) EXPECT_EQ(IsProbablePrime128(c.n), c.prime) << Decimal(c.n);
}

// Below 2^64 the Baillie-PSW test alone gives IsPrime64's exact word: on the small numbers, the
// Carmichael numbers and strong pseudoprimes to base 2 that fool one strong test, squares of
// primes, and windows where the words change and at the top.
TEST(PassesBailliePsw, AgreesWithTheExactTestBelowTwoTo64) {
  std::vector<std::uint64_t> numbers = {561,
                                        1105,
                                        1729,
                                        2047,
                                        2465,
                                        2821,
                                        3277,
                                        4033,
                                        4681,
                                        6601,
                                        8321,
                                        8911,
                                        15841,
                                        29341,
                                        41041,
                                        62745,
                                        63973,
                                        3215031751,
                                        2152302898747,
                                        3474749660383,
                                        341550071728321,
                                        3825123056546413051ULL,
                                        18446744073709551557ULL,
                                        4294967291ULL * 4294967291ULL,
                                        1000000007ULL * 1000000009ULL};
  for (std::uint64_t n = 0; n < 5000; ++n) numbers.push_back(n);
  for (const std::uint64_t first :
       {(std::uint64_t{1} << 32) - 1000, (std::uint64_t{1} << 63) - 1000, UINT64_MAX - 2000}) {
    for (std::uint64_t n = first; n < first + 2000; ++n) numbers.push_back(n);
  }
  for (const std::uint64_t n : numbers) {
    ASSERT_EQ(PassesBailliePsw(n), IsPrime64(n)) << n;
  }
}

// Squares of primes have no D with (D / n) = -1; they must be caught before that search.
TEST(Primality128, RefusesSquaresOfLargePrimes) {
  for (const std::uint64_t p : {4294967311ULL, 1000000000039ULL, 9223372036854775783ULL}) {
    EXPECT_FALSE(IsProbablePrime128(static_cast<Uint128>(p) * p)) << p;
  }
}

}  // namespace
}  // namespace wendulix
