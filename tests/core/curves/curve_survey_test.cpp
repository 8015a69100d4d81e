// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/curves/curve_survey.h"

#include <gtest/gtest.h>

#include "core/curves/prime_count.h"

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

TEST(SurveyProblem, RefusesWhatCannotBeCounted) {
  SurveyRequest request = Survey(1, 1, 5, 4, 100);
  EXPECT_TRUE(SurveyProblem(request).has_value());  // no offsets
  request = Survey(1, 1, 0, 10, 100);
  request.top = 0;
  EXPECT_TRUE(SurveyProblem(request).has_value());
  request = Survey(1, 1, 0, 10, 4'000'000'000);
  EXPECT_TRUE(SurveyProblem(request).has_value());  // values reach 2^63
  EXPECT_FALSE(SurveyProblem(Survey(1, 1, 0, 10, 100)).has_value());
}

}  // namespace
}  // namespace wendulix
