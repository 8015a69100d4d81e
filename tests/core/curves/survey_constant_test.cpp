// SPDX-License-Identifier: GPL-3.0-or-later
// Survey rows against `constant` and `count` of the same curve: the same constant, the same
// digits, and an expectation that differs from the count's by less than those digits allow.
#include <gtest/gtest.h>

#include <cmath>
#include <string_view>

#include "core/curves/curve_constant.h"
#include "core/curves/curve_survey.h"
#include "core/curves/prime_count.h"

namespace wendulix {
namespace {

// Each case gives a family of curves by its coefficients, the sign of its offset and an inclusive
// range of offsets, which the test turns into one survey request. Each row that comes back is then
// worked out again from its curve alone, through ConstantOfCurve, CountCurvePrimes and
// ExpectationOf. Both sides use the request's rotations, so the two expectations cover the same
// values.
struct SurveyCase {
  std::string_view name;
  std::int64_t a;
  std::int64_t b;
  int sign;
  std::int64_t first;
  std::int64_t last;
};

class SurveyConstantTest : public testing::TestWithParam<SurveyCase> {};

TEST_P(SurveyConstantTest, RowsCarryTheConstantOfTheirCurve) {
  const SurveyCase& c = GetParam();
  SurveyRequest request;
  request.a = c.a;
  request.b = c.b;
  request.offsetSign = c.sign;
  request.firstOffset = c.first;
  request.lastOffset = c.last;
  request.rotations = {0, 1001};
  // Room for every offset with both ends included, so no curve escapes the comparison: -40 .. 40
  // asks for 40 + 40 + 1 = 81 rows.
  request.top = static_cast<std::size_t>(c.last - c.first + 1);
  request.order = SurveyOrder::Constant;
  const SurveyResult survey = RunSurvey(request);
  ASSERT_EQ(survey.rows.size(), request.top);
  for (const SurveyRow& row : survey.rows) {
    const CurveConstant alone = ConstantOfCurve(row.curve);
    EXPECT_EQ(row.constant.value, alone.value) << CurveText(row.curve);
    EXPECT_EQ(row.constant.digits, alone.digits) << CurveText(row.curve);
    EXPECT_EQ(row.constant.exact, alone.exact) << CurveText(row.curve);
    if (!alone.exact) {
      EXPECT_GE(alone.digits, 14) << CurveText(row.curve);
    }
    const CurveCount count = CountCurvePrimes(row.curve, request.rotations);
    const CurveExpectation expected = ExpectationOf(alone.value, count.inverseLogSum, count.primes);
    // The digits are capped at 10, so a constant good to 14 digits still allows a relative
    // difference of 1e-10.
    const long double allowed = std::pow(10.0L, -std::min(alone.digits, 10));
    // The allowance scales with the expectation; if that is 0 the two must be equal, which
    // less-or-equal accepts.
    EXPECT_LE(std::fabs(row.expectation.expected - expected.expected), allowed * expected.expected)
        << CurveText(row.curve);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Families, SurveyConstantTest,
    testing::Values(SurveyCase{"PronicPlusAroundZero", 1, 1, 1, -40, 40},
                    SurveyCase{"SquareMinus", 1, 0, -1, 1, 30},
                    SurveyCase{"ThreeSquaresPlusR", 3, 1, 1, -20, 20},
                    // Offsets near 10^10: discriminants near 4 * 10^10, whose L-series runs on
                    // several threads.
                    SurveyCase{"SquarePlusHuge", 1, 0, 1, 10'000'000'001, 10'000'000'003},
                    SurveyCase{"PronicMinusHuge", 1, 1, -1, 9'999'999'999, 10'000'000'001}),
    [](const testing::TestParamInfo<SurveyCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace wendulix
