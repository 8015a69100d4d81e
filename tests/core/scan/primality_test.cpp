// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/scan/primality.h"

#include <gtest/gtest.h>

#include <limits>
#include <random>

#include "bench/core/scan/reference/literal_primality.h"
#include "core/numbers/scan_failure.h"

namespace wendulix {
namespace {

// Checks IsPrime against a table of known answers and then against the slower reference
// LiteralIsPrime, densely for small numbers, around the largest int32 square and at random points.
// The table fixes two conventions: 1 answers true, and negative even numbers answer false instead
// of failing. The reference's division helper has its own checks with exact results.
TEST(IsPrime, SmallCasesAndTheEndsOfTheRange) {
  const std::pair<std::int32_t, bool> cases[] = {
      {1, true},
      {2, true},
      {3, true},
      {4, false},
      {5, true},
      {7, true},
      {9, false},
      {10, false},
      {11, true},
      {25, false},
      {49, false},
      {121, false},
      {0, false},
      {-4, false},
      {2147483646, false},
      {2147483647, true},
      {46337 * 46337, false},
      {2147395601, false},  // 46340^2 + 1 = 13 * 165184277
      {std::numeric_limits<std::int32_t>::min(), false}};
  for (const auto& [n, prime] : cases) EXPECT_EQ(IsPrime(n), prime) << n;
}

TEST(IsPrime, NegativeOddNumbersHaveNoSquareRoot) {
  // Odd negatives throw InvalidArgument, while the even ones in the table above, -4 and the int32
  // minimum, return false.
  for (const std::int32_t n : {-1, -3, -9, -2147483647}) {
    try {
      IsPrime(n);
      FAIL() << n;
    } catch (const ScanFailure& failure) {
      EXPECT_EQ(failure.Kind(), FailureKind::InvalidArgument) << n;
    }
  }
}

// The fast test must answer exactly as trial division in decimal arithmetic does.
class AgreesWithLiteralTrialDivision : public testing::TestWithParam<std::int32_t> {};

constexpr std::int32_t kChunk = 20000;

TEST_P(AgreesWithLiteralTrialDivision, OnEveryNumberOfAChunkUpTo200000) {
  for (std::int32_t n = GetParam(); n < GetParam() + kChunk; ++n) {
    // ASSERT ends the chunk at its first mismatch, so one wrong rule does not print thousands of
    // failures.
    ASSERT_EQ(IsPrime(n), reference::LiteralIsPrime(n)) << n;
  }
}

// Range leaves out its end: the chunks start at 0, 20000 and so on up to 180000, and the last one
// stops at 199999.
INSTANTIATE_TEST_SUITE_P(Chunks, AgreesWithLiteralTrialDivision,
                         testing::Range<std::int32_t>(0, 200000, kChunk));

TEST(AgreesWithLiteralTrialDivisionNear, TheLargestSquareInRange) {
  // 46340 is the largest int32 whose square fits: 2147395600, so adding 60 stays below 2147483647.
  // 46341 squared would not fit.
  const std::int32_t square = 46340 * 46340;
  for (std::int32_t n = square - 60; n <= square + 60; ++n) {
    ASSERT_EQ(IsPrime(n), reference::LiteralIsPrime(n)) << n;
  }
}

TEST(AgreesWithLiteralTrialDivisionNear, RandomNumbersUpToTheLargest) {
  // The fixed seed repeats the same samples on each run with the same standard library.
  std::mt19937 random(20261222);
  std::uniform_int_distribution<std::int32_t> anyPositive(0,
                                                          std::numeric_limits<std::int32_t>::max());
  for (int sample = 0; sample < 200; ++sample) {
    const std::int32_t n = anyPositive(random);
    ASSERT_EQ(IsPrime(n), reference::LiteralIsPrime(n)) << n;
  }
}

// The reference's own division, checked before it is trusted as the oracle above.
TEST(FracOfQuotient, IsTheDecimalFractionalPartInZeroToOne) {
  using reference::FracOfQuotient;
  EXPECT_EQ(FracOfQuotient(7, 2), 0.5);
  EXPECT_EQ(FracOfQuotient(9, 3), 0.0);
  EXPECT_EQ(FracOfQuotient(-3, 2), 0.5);
  EXPECT_EQ(FracOfQuotient(10, 4.0), 0.5);
  EXPECT_EQ(FracOfQuotient(1, 3.0), 1.0 / 3.0) << "28 decimal places, then the nearest double";
}

}  // namespace
}  // namespace wendulix
