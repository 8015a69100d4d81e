// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/spiral/number_factors.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace wendulix {
namespace {

using Factors = std::vector<std::int64_t>;

TEST(PrimeFactors, TableOfNumbers) {
  const std::pair<std::int64_t, Factors> cases[] = {
      {0, {}},
      {1, {}},
      {2, {2}},
      {12, {2, 2, 3}},
      {25, {5, 5}},
      {49, {7, 7}},
      {1763, {41, 43}},
      {1681, {41, 41}},
      {2147483647, {2147483647}},
      // Past 32 bits: the first prime past 2^32 times 3, a prime near 10^12, and two primes
      // near 10^6 whose product is as far as a picture's numbers reach.
      {12884901933LL, {3, 4294967311LL}},
      {999999000001LL, {999999000001LL}},
      {999985999949LL, {999983, 1000003}}};
  for (const auto& [n, expected] : cases) EXPECT_EQ(PrimeFactors(n), expected) << n;
}

TEST(PrimeFactors, MultiplyBackAndArePrime) {
  for (std::int64_t n = 2; n < 20000; ++n) {
    std::int64_t product = 1;
    for (const std::int64_t factor : PrimeFactors(n)) {
      product *= factor;
      EXPECT_EQ(PrimeFactors(factor), Factors{factor}) << n;
    }
    ASSERT_EQ(product, n);
  }
}

}  // namespace
}  // namespace wendulix
