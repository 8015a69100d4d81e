// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/spiral/prime_sieve.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <stdexcept>

#include "core/scan/primality.h"

namespace wendulix {
namespace {

// The scan's test counts 1 as prime; the sieve does not.
bool UsualPrime(std::int64_t n) {
  return n != 1 && IsPrime(static_cast<std::int32_t>(n));
}

TEST(PrimeSieve, AgreesWithThePrimalityTestAcrossManySegmentsAndThreads) {
  // 3 x 10^6 numbers are six segments, sieved by four threads in turn.
  const PrimeSieve sieve(3000001, 4);
  for (std::int64_t n = 0; n <= sieve.LastNumber(); ++n) {
    ASSERT_EQ(sieve.IsPrime(n), UsualPrime(n)) << n;
  }
}

TEST(PrimeSieve, CountsTheKnownNumbersOfPrimes) {
  const PrimeSieve sieve(10000000, 3);
  const std::pair<std::int64_t, std::int64_t> belowOrAt[] = {
      {0, 0},      {1, 0},           {2, 1},
      {3, 2},      {10, 4},          {100, 25},
      {1000, 168}, {1000000, 78498}, {10000000, 664579}};
  for (const auto& [last, count] : belowOrAt) EXPECT_EQ(sieve.CountPrimes(0, last), count) << last;
}

TEST(PrimeSieve, CountsRangesAsTheirPrimesOneByOne) {
  const PrimeSieve sieve(200000, 2);
  const std::pair<std::int64_t, std::int64_t> ends[] = {{1, 1},     {2, 2},     {2, 3},   {3, 3},
                                                        {4, 4},     {14, 16},   {17, 17}, {5, 4},
                                                        {127, 191}, {128, 192}, {-5, 7}};
  std::mt19937 random(7);
  std::uniform_int_distribution<std::int64_t> anywhere(0, sieve.LastNumber());
  std::vector<std::pair<std::int64_t, std::int64_t>> ranges(std::begin(ends), std::end(ends));
  for (int i = 0; i < 300; ++i) {
    const std::int64_t first = anywhere(random);
    ranges.emplace_back(first, std::min(sieve.LastNumber(), first + anywhere(random) % 700));
  }
  for (const auto& [first, last] : ranges) {
    std::int64_t expected = 0;
    for (std::int64_t n = std::max<std::int64_t>(first, 0); n <= last; ++n)
      expected += UsualPrime(n);
    EXPECT_EQ(sieve.CountPrimes(first, last), expected) << first << ".." << last;
  }
}

TEST(PrimeSieve, SievesUpToTheLastNumberOfAnySize) {
  // Ends on both sides of a word of bits (the odd numbers below 128) and within the first.
  const std::pair<std::int64_t, std::int64_t> lastAndCount[] = {
      {0, 0}, {1, 0}, {2, 1}, {3, 2}, {127, 31}, {128, 31}, {129, 31}, {131, 32}};
  for (const auto& [last, count] : lastAndCount) {
    const PrimeSieve sieve(last, 2);
    EXPECT_EQ(sieve.CountPrimes(0, sieve.LastNumber()), count) << last;
  }
}

TEST(PrimeSieve, StretchesMeetWithoutGapOrOverlap) {
  // Three stretches of 2^24 numbers and a few more, sieved by four threads: the numbers on
  // either side of every place where one stretch hands over to the next, and the whole count.
  constexpr std::int64_t kStretch = std::int64_t{1} << 24;
  const PrimeSieve sieve(3 * kStretch + 5, 4);
  for (std::int64_t handover = kStretch; handover < sieve.LastNumber(); handover += kStretch) {
    for (std::int64_t n = handover - 300; n <= std::min(handover + 300, sieve.LastNumber()); ++n) {
      ASSERT_EQ(sieve.IsPrime(n), UsualPrime(n)) << n;
    }
  }
  EXPECT_EQ(sieve.CountPrimes(0, 2 * kStretch), 2063689);
  EXPECT_EQ(sieve.CountPrimes(0, sieve.LastNumber()), 3019816);
}

TEST(PrimeSieve, RefusesNumbersPastItsEnd) {
  const PrimeSieve sieve(1000, 1);
  EXPECT_THROW(sieve.IsPrime(1001), std::out_of_range);
  EXPECT_THROW(sieve.CountPrimes(10, 1001), std::out_of_range);
}

}  // namespace
}  // namespace wendulix
