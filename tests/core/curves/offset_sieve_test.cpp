// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/curves/offset_sieve.h"

#include <gtest/gtest.h>

#include <cmath>

#include "tests/core/curves/brute_force.h"

namespace wendulix {
namespace {

// The column sieve against brute force, offset by offset: the counts exactly and the sums of
// 1 / ln v to 1e-12, where the logarithms come one per run of values and the series does the rest
// (values from 2^20 on), and where values below 2, small values and a run's edges meet.

struct ColumnsCase {
  const char* name;
  std::int64_t a;
  std::int64_t b;
  std::int64_t firstC;
  std::int64_t lastC;
  RotationRange rotations;
};

class SieveOffsetsAgrees : public testing::TestWithParam<ColumnsCase> {};

TEST_P(SieveOffsetsAgrees, WithEachOffsetCountedAlone) {
  const ColumnsCase& columns = GetParam();
  const OffsetTallies tallies =
      SieveOffsets(columns.a, columns.b, columns.firstC, columns.lastC, columns.rotations, {});
  ASSERT_EQ(tallies.countedEnd, columns.rotations.end);
  ASSERT_EQ(tallies.primes.size(), static_cast<std::size_t>(columns.lastC - columns.firstC + 1));
  for (std::int64_t c = columns.firstC; c <= columns.lastC; ++c) {
    const QuadraticCurve curve{columns.a, columns.b, c};
    const auto i = static_cast<std::size_t>(c - columns.firstC);
    EXPECT_EQ(tallies.primes[i], CountOneByOne(curve, columns.rotations)) << c;
    const long double sum = InverseLogSumOneByOne(curve, columns.rotations);
    EXPECT_LE(std::fabs(tallies.inverseLogSums[i] - sum), 1e-12L * sum) << c;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Columns, SieveOffsetsAgrees,
    testing::Values(ColumnsCase{"PronicAcrossZero", 1, 1, -500, 500, {0, 2000}},
                    ColumnsCase{"SquareLargeValues", 1, 0, -300, 300, {100'000, 101'000}},
                    ColumnsCase{"WideCurveNearTwoToTheTwenty", 3, -7, -1000, 1000, {580, 620}},
                    ColumnsCase{"OneOffset", 1, 1, 41, 41, {0, 5000}},
                    // From 2^52 on a value's remainder by a prime is found by division.
                    ColumnsCase{
                        "AcrossTwoToTheFiftyTwo", 1, 0, -300, 300, {67'108'863, 67'108'866}}),
    [](const testing::TestParamInfo<ColumnsCase>& info) { return info.param.name; });

// A survey resumed or shared out adds its bands' sums as one run does, so the sums may not
// depend on how many threads took which blocks of rotations.
TEST(SieveOffsets, SumsToTheLastBitOnAnyThreads) {
  WorkControl alone;
  alone.threads = 1;
  const OffsetTallies one = SieveOffsets(1, 1, -1000, 1000, {0, 8000}, alone);
  for (const unsigned threads : {2u, 3u, 7u}) {
    WorkControl shared;
    shared.threads = threads;
    const OffsetTallies many = SieveOffsets(1, 1, -1000, 1000, {0, 8000}, shared);
    EXPECT_EQ(many.primes, one.primes) << threads;
    EXPECT_EQ(many.inverseLogSums, one.inverseLogSums) << threads;
  }
}

}  // namespace
}  // namespace wendulix
