// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/spiral/factor_counts.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace wendulix {
namespace {

// By trial division, one number at a time.
FactorCount CountByDivision(std::int64_t n) {
  FactorCount count;
  for (std::int64_t p = 2; p * p <= n; ++p) {
    if (n % p != 0) continue;
    ++count.distinct;
    while (n % p == 0) {
      n /= p;
      ++count.withMultiplicity;
    }
  }
  if (n > 1) {
    ++count.distinct;
    ++count.withMultiplicity;
  }
  return count;
}

struct RunCase {
  const char* name;
  std::int64_t lastNumber;  // what the counter is made for
  IntegerSpan span;
};

class FactorCountsTest : public ::testing::TestWithParam<RunCase> {};

TEST_P(FactorCountsTest, AgreesWithTrialDivision) {
  const RunCase& run = GetParam();
  const FactorCounter counter(run.lastNumber);
  const std::vector<FactorCount> counts = counter.CountsOf(run.span);
  ASSERT_EQ(counts.size(), static_cast<std::size_t>(run.span.last - run.span.first + 1));
  for (std::int64_t n = run.span.first; n <= run.span.last; ++n) {
    const FactorCount& count = counts[static_cast<std::size_t>(n - run.span.first)];
    const FactorCount expected = CountByDivision(n);
    ASSERT_EQ(count.distinct, expected.distinct) << n;
    ASSERT_EQ(count.withMultiplicity, expected.withMultiplicity) << n;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Runs, FactorCountsTest,
    ::testing::Values(
        // 1 has no factor, 2 is the first prime, 1024 = 2^10 the longest run of one prime.
        RunCase{"FromUnity", 3000, {1, 3000}},
        // The last number is a prime's square, so that prime must sieve too.
        RunCase{"EndingOnAPrimeSquare", 49, {1, 49}},
        RunCase{"EndingOnASemiprimeOfTwins", 899, {850, 899}},
        // A run far out, for a counter made for the whole largest range, and one past 32 bits.
        RunCase{"FarOut", 900060001, {900000000, 900002000}},
        RunCase{"PastThirtyTwoBits", 4294967396, {4294967196, 4294967396}},
        RunCase{"OneNumber", 1000, {997, 997}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(FactorCounts, AnEmptySpanHasNoCounts) {
  EXPECT_TRUE(FactorCounter(100).CountsOf({10, 9}).empty());
}

}  // namespace
}  // namespace wendulix
