// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/curves/curve_survey.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "core/curves/prime_count.h"
#include "tests/core/curves/brute_force.h"

namespace wendulix {
namespace {

SurveyRequest Survey(std::int64_t b, int sign, std::int64_t first, std::int64_t last,
                     std::int64_t rotations) {
  SurveyRequest request;
  request.b = b;
  request.offsetSign = sign;
  request.firstOffset = first;
  request.lastOffset = last;
  request.rotations = {0, rotations + 1};
  request.top = static_cast<std::size_t>(last - first + 1);
  return request;
}

void ExpectRowsAsCounted(const SurveyRequest& request) {
  const SurveyResult result = RunSurvey(request);
  ASSERT_FALSE(result.partial);
  ASSERT_EQ(result.rows.size(), request.top);
  for (const SurveyRow& row : result.rows) {
    const CurveCount count = CountCurvePrimes(row.curve, request.rotations);
    EXPECT_EQ(row.primes, count.primes) << CurveText(row.curve);
    EXPECT_NEAR(static_cast<double>(row.expectation.expected),
                static_cast<double>(row.constant.value * count.inverseLogSum),
                1e-9 * static_cast<double>(row.expectation.expected) + 1e-12);
  }
}

// The column sieve (many offsets, few rotations) and offset-by-offset counting (few offsets,
// many rotations) must both give each offset's own count; the offsets cross 0 so some values
// are negative, 0 or 1.
TEST(RunSurvey, EveryRowAgreesWithItsOwnCount) {
  ExpectRowsAsCounted(Survey(1, 1, -300, 300, 2000));   // pronic+
  ExpectRowsAsCounted(Survey(1, -1, -300, 300, 2000));  // pronic-
  ExpectRowsAsCounted(Survey(0, 1, -200, 200, 3000));   // square+
  ExpectRowsAsCounted(Survey(0, -1, 0, 3, 300'000));    // square-, counted one by one
}

// Surveys high up, where each offset is counted on its own as a count is: values past 2^63 and
// past 2^64, over runs too short to sieve to their square root, so what the sieve leaves is tested
// one by one (Baillie-PSW past 2^64, which the survey then says). Against brute force with GMP:
// the counts exactly and the sums of 1 / ln v to 1e-12.
struct HighCase {
  const char* name;
  std::int64_t a;
  std::int64_t b;
  int sign;
  std::int64_t firstOffset;
  std::int64_t lastOffset;
  RotationRange rotations;
  bool probablePrimes;
};

class SurveyHighUp : public testing::TestWithParam<HighCase> {};

TEST_P(SurveyHighUp, AgreesWithBruteForce) {
  const HighCase& high = GetParam();
  SurveyRequest request;
  request.a = high.a;
  request.b = high.b;
  request.offsetSign = high.sign;
  request.firstOffset = high.firstOffset;
  request.lastOffset = high.lastOffset;
  request.rotations = high.rotations;
  request.top = static_cast<std::size_t>(high.lastOffset - high.firstOffset + 1);
  ASSERT_EQ(SurveyProblem(request), std::nullopt);
  const SurveyResult result = RunSurvey(request);
  ASSERT_FALSE(result.partial);
  EXPECT_EQ(result.probablePrimes, high.probablePrimes);
  ASSERT_EQ(result.rows.size(), request.top);
  for (const SurveyRow& row : result.rows) {
    EXPECT_EQ(row.primes, CountOneByOne(row.curve, request.rotations)) << CurveText(row.curve);
    const long double sum = InverseLogSumOneByOne(row.curve, request.rotations);
    EXPECT_NEAR(static_cast<double>(row.expectation.expected),
                static_cast<double>(row.constant.value * sum),
                1e-12 * static_cast<double>(row.constant.value * sum))
        << CurveText(row.curve);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Survey, SurveyHighUp,
    testing::Values(
        // r^2 + k near 10^20, past 2^64.
        HighCase{
            "SquaresNearTenToTheTwenty", 1, 0, 1, 0, 40, {10'000'000'000, 10'000'000'300}, true},
        // Values from k itself (r = 0, tested alone) to about 9 * 10^22.
        HighCase{
            "SteepCurveFromSmallValues", 1'000'000'000'000'000'000, 0, 1, 1, 60, {0, 301}, true},
        // r^2 + r - k between 2^63 and 2^64: every value left by the sieve tested exactly.
        HighCase{"PronicMinusBetweenTwoToTheSixtyThreeAndSixtyFour",
                 1,
                 1,
                 -1,
                 0,
                 30,
                 {3'100'000'000, 3'100'000'400},
                 false}),
    [](const testing::TestParamInfo<HighCase>& info) { return info.param.name; });

TEST(RunSurvey, KeepsTheTopRowsInTheOrderAsked) {
  SurveyRequest request = Survey(1, 1, 0, 2000, 29999);
  request.top = 5;
  request.order = SurveyOrder::Count;
  const SurveyResult byCount = RunSurvey(request);
  ASSERT_EQ(byCount.rows.size(), 5u);
  EXPECT_EQ(byCount.rows.front().offset, 41);  // Euler's curve leads its family
  for (std::size_t i = 1; i < byCount.rows.size(); ++i) {
    EXPECT_GE(byCount.rows[i - 1].primes, byCount.rows[i].primes);
  }
  request.order = SurveyOrder::Constant;
  const SurveyResult byConstant = RunSurvey(request);
  for (std::size_t i = 1; i < byConstant.rows.size(); ++i) {
    EXPECT_GE(byConstant.rows[i - 1].constant.value, byConstant.rows[i].constant.value);
  }
  request.order = SurveyOrder::Ratio;
  const SurveyResult byRatio = RunSurvey(request);
  for (std::size_t i = 1; i < byRatio.rows.size(); ++i) {
    EXPECT_GE(*byRatio.rows[i - 1].expectation.ratio, *byRatio.rows[i].expectation.ratio);
  }
}

// Keeping only the best rows while the offsets stream past must keep the very rows a sort of
// every row puts first, whichever way the offsets are counted, and also where offsets whose
// every value is below 2 are passed over.
struct StreamingCase {
  const char* name;
  SurveyRequest request;
};

class SurveyStreaming : public testing::TestWithParam<StreamingCase> {};

TEST_P(SurveyStreaming, KeepsTheTopOfTheFullSort) {
  for (const SurveyOrder order : {SurveyOrder::Count, SurveyOrder::Ratio, SurveyOrder::Constant}) {
    SurveyRequest every = GetParam().request;
    every.order = order;
    const SurveyResult full = RunSurvey(every);
    SurveyRequest best = every;
    best.top = 7;
    const SurveyResult kept = RunSurvey(best);
    ASSERT_EQ(kept.rows.size(), 7u);
    EXPECT_EQ(kept.countedOffsets, full.countedOffsets);
    for (std::size_t i = 0; i < kept.rows.size(); ++i) {
      EXPECT_EQ(kept.rows[i].offset, full.rows[i].offset) << "row " << i;
      EXPECT_EQ(kept.rows[i].primes, full.rows[i].primes) << "row " << i;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    Survey, SurveyStreaming,
    testing::Values(StreamingCase{"ByColumns", Survey(1, 1, -300, 300, 2000)},
                    StreamingCase{"OneByOne", Survey(0, 1, 0, 7, 100'000)},
                    // Values below 2 for offsets up to -1639 (pronic+) or from 1641 (pronic-).
                    StreamingCase{"NeverPrimeFirst", Survey(1, 1, -3000, 50, 40)},
                    StreamingCase{"NeverPrimeLast", Survey(1, -1, -50, 3000, 40)}),
    [](const testing::TestParamInfo<StreamingCase>& info) { return info.param.name; });

// A thousand million offsets whose values are all below 2 are passed over: the rows are those of
// the offsets that have values to count, then the never-prime rows from the first offset on.
TEST(RunSurvey, PassesOverOffsetsThatAreNeverPrime) {
  const SurveyResult counted = RunSurvey(Survey(1, 1, -200, -1, 10));
  const auto withPrimes = static_cast<std::size_t>(
      std::ranges::count_if(counted.rows, [](const SurveyRow& row) { return row.primes > 0; }));
  SurveyRequest wide = Survey(1, 1, -1'000'000'000, -1, 10);
  wide.top = withPrimes + 3;
  const SurveyResult result = RunSurvey(wide);
  ASSERT_FALSE(result.partial);
  EXPECT_EQ(result.countedOffsets, 1'000'000'000);
  ASSERT_EQ(result.rows.size(), wide.top);
  for (std::size_t i = 0; i < withPrimes; ++i) {
    EXPECT_EQ(result.rows[i].offset, counted.rows[i].offset) << "row " << i;
    EXPECT_EQ(result.rows[i].primes, counted.rows[i].primes) << "row " << i;
  }
  for (std::size_t i = withPrimes; i < wide.top; ++i) {
    EXPECT_EQ(result.rows[i].offset, -1'000'000'000 + static_cast<std::int64_t>(i - withPrimes));
    EXPECT_EQ(result.rows[i].primes, 0);
  }
}

// Rows that tie on the order asked go by offset. The ties were found by brute force over r^2 + k
// and r^2 - k for r = 0..30; the constants tie where two curves have the same roots modulo every
// prime (r^2 + 1, r^2 + 4 and r^2 + 16) or none is expected (r^2 - 1, a product, has no ratio).
struct TieCase {
  const char* name;
  SurveyRequest request;
  std::vector<std::int64_t> offsets;            // the rows in order
  std::vector<std::vector<std::int64_t>> ties;  // offsets whose rows rank alike
};

class SurveyTies : public testing::TestWithParam<TieCase> {};

// What the order ranks a row by.
long double RankedValue(const SurveyRow& row, SurveyOrder order) {
  switch (order) {
    case SurveyOrder::Count:
      return static_cast<long double>(row.primes);
    case SurveyOrder::Ratio:
      return row.expectation.ratio.value_or(-1);
    case SurveyOrder::Constant:
      return row.constant.value;
  }
  return 0;
}

TEST_P(SurveyTies, GoByOffset) {
  const TieCase& tie = GetParam();
  const SurveyResult result = RunSurvey(tie.request);
  std::vector<std::int64_t> offsets;
  for (const SurveyRow& row : result.rows) {
    offsets.push_back(row.offset);
    EXPECT_EQ(row.primes, CountOneByOne(row.curve, tie.request.rotations)) << row.offset;
  }
  EXPECT_EQ(offsets, tie.offsets);
  for (const std::vector<std::int64_t>& group : tie.ties) {
    std::vector<long double> values;
    for (const SurveyRow& row : result.rows) {
      if (std::ranges::find(group, row.offset) != group.end()) {
        values.push_back(RankedValue(row, tie.request.order));
      }
    }
    ASSERT_EQ(values.size(), group.size());
    for (const long double value : values) EXPECT_EQ(value, values.front()) << group.front();
  }
}

SurveyRequest Ordered(SurveyRequest request, SurveyOrder order) {
  request.order = order;
  return request;
}

INSTANTIATE_TEST_SUITE_P(
    Survey, SurveyTies,
    testing::Values(TieCase{"SquarePlusByCount",
                            Ordered(Survey(0, 1, 0, 16, 30), SurveyOrder::Count),
                            {7, 1, 3, 4, 13, 16, 12, 15, 2, 10, 6, 8, 9, 11, 5, 14, 0},
                            {{3, 4, 13, 16}, {12, 15}, {2, 10}, {8, 9, 11}, {5, 14}}},
                    TieCase{"SquarePlusByConstant",
                            Ordered(Survey(0, 1, 0, 16, 30), SurveyOrder::Constant),
                            {7, 1, 4, 16, 13, 15, 3, 12, 10, 9, 2, 8, 6, 5, 11, 14, 0},
                            {{1, 4, 16}, {3, 12}, {2, 8}}},
                    TieCase{"SquareMinusByRatio",
                            Ordered(Survey(0, -1, 0, 12, 30), SurveyOrder::Ratio),
                            {6, 12, 7, 11, 8, 2, 10, 5, 3, 0, 1, 4, 9},
                            {{0, 1, 4, 9}}},
                    TieCase{"SquareMinusByConstant",
                            Ordered(Survey(0, -1, 0, 12, 30), SurveyOrder::Constant),
                            {2, 8, 5, 3, 12, 11, 6, 7, 10, 0, 1, 4, 9},
                            {{2, 8}, {3, 12}, {0, 1, 4, 9}}}),
    [](const testing::TestParamInfo<TieCase>& info) { return info.param.name; });

TEST(SurveyProblem, RefusesWhatCannotBeCounted) {
  SurveyRequest request = Survey(1, 1, 5, 4, 100);
  EXPECT_TRUE(SurveyProblem(request).has_value());  // no offsets
  request = Survey(1, 1, 0, 10, 100);
  request.top = 0;
  EXPECT_TRUE(SurveyProblem(request).has_value());
  request = Survey(1, 1, 0, 10, 4'000'000'000'000'000'000);
  request.a = 11;
  EXPECT_EQ(SurveyProblem(request), "the curve's values reach 2^127 - 1 in this range");
  EXPECT_FALSE(SurveyProblem(Survey(1, 1, 0, 10, 100)).has_value());
  // Past 2^63 a survey is counted as a count is.
  EXPECT_FALSE(SurveyProblem(Survey(1, 1, 0, 10, 4'000'000'000)).has_value());
}

}  // namespace
}  // namespace wendulix
