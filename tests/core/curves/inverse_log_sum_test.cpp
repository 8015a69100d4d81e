// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/curves/inverse_log_sum.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string_view>

#include "tests/core/curves/brute_force.h"

namespace wendulix {
namespace {

struct SumCase {
  std::string_view name;
  QuadraticCurve curve;
  RotationRange range;
};

void PrintTo(const SumCase& c, std::ostream* os) {
  *os << c.name;
}

class InverseLogSumAgrees : public testing::TestWithParam<SumCase> {};

// Runs where one logarithm serves 64 rotations, runs where each value needs its own, and the
// changes between them, all within 1e-14 of the exact terms' sum.
TEST_P(InverseLogSumAgrees, WithTheSumOfExactTerms) {
  const SumCase& c = GetParam();
  const long double expected = InverseLogSumOneByOne(c.curve, c.range);
  const long double sum = InverseLogSum(c.curve, c.range.first, c.range.size());
  EXPECT_NEAR(static_cast<double>(sum), static_cast<double>(expected),
              1e-14 * static_cast<double>(expected));
}

constexpr std::int64_t kTopRotation = 3037000499;  // r^2 + 5928526806 reaches 2^63 - 1 there

INSTANTIATE_TEST_SUITE_P(
    Curves, InverseLogSumAgrees,
    testing::Values(
        // One value at a time below r = 2^15 or so, a logarithm a run above.
        SumCase{"PronicPlus41AcrossTheChange", PronicCurve(41), {2, 200'003}},
        SumCase{"SquarePlus1FarOut", SquareCurve(1), {1'000'000'000, 1'000'100'001}},
        SumCase{"RunsOfOneAndOdd", PronicCurve(41), {100'000, 100'001}},
        SumCase{"ToTheTopValue", {1, 0, 5928526806}, {kTopRotation - 100'000, kTopRotation + 1}},
        // 8r^2 + 16r + 6 reaches 2^127 - 2 at r = 2^62 - 1, the last value a count takes.
        SumCase{"ToTheWideTopValue",
                {8, 16, 6},
                {(std::int64_t{1} << 62) - 100'000, std::int64_t{1} << 62}},
        // Few rotations of values that change fast, past 2^64.
        SumCase{"WideAndSteep", {(std::int64_t{1} << 61) - 1, 3, 5}, {1'000, 20'000}},
        SumCase{"LeadingCoefficientLarge", {1'000'003, -7, 11}, {1000, 101'000}},
        // Through the lowest point of (r - 10^6)^2 + 10^9, where f turns and barely changes.
        SumCase{"ThroughTheLowestPoint",
                {1, -2'000'000, 1'000'000'000'000 + 1'000'000'000},
                {900'000, 1'100'000}}));

}  // namespace
}  // namespace wendulix
