// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/curves/running_count.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string_view>
#include <vector>

#include "core/curves/prime_count.h"
#include "tests/core/curves/brute_force.h"

namespace wendulix {
namespace {

struct AlongCase {
  std::string_view name;
  QuadraticCurve curve;
  std::vector<std::int64_t> stops;
};

void PrintTo(const AlongCase& c, std::ostream* os) {
  *os << c.name;
}

class CountAlongCurveAgreesWithBruteForce : public testing::TestWithParam<AlongCase> {};

// Each stop's tally is the count from rotation 0 through it, one value at a time.
TEST_P(CountAlongCurveAgreesWithBruteForce, AtEveryStop) {
  const AlongCase& c = GetParam();
  ASSERT_FALSE(RunningCountProblem(c.curve, c.stops.back()));
  const std::vector<RunningTally> tallies = CountAlongCurve(c.curve, c.stops);
  ASSERT_EQ(tallies.size(), c.stops.size());
  std::int64_t primes = 0;
  long double sum = 0;
  std::int64_t counted = 0;
  for (std::size_t k = 0; k < c.stops.size(); ++k) {
    const RotationRange since{counted, c.stops[k] + 1};
    primes += CountOneByOne(c.curve, since);
    sum += InverseLogSumOneByOne(c.curve, since);
    counted = since.end;
    EXPECT_EQ(tallies[k].rotation, c.stops[k]);
    EXPECT_EQ(tallies[k].primes, primes) << "through " << c.stops[k];
    EXPECT_NEAR(static_cast<double>(tallies[k].inverseLogSum), static_cast<double>(sum),
                1e-12 * static_cast<double>(sum) + 1e-15)
        << "through " << c.stops[k];
  }
}

INSTANTIATE_TEST_SUITE_P(
    Curves, CountAlongCurveAgreesWithBruteForce,
    testing::Values(
        AlongCase{"Euler's r^2 + r + 41", {1, 1, 41}, EvenStops(20'000, 300)},
        // Values 0 and 1 and negative ones around the lowest point, and values that are the
        // sieving primes themselves.
        AlongCase{"r^2 - 30r + 1 dips below 2", {1, -30, 1}, {0, 1, 14, 15, 16, 29, 30, 31, 5000}},
        // Every value even: only the value 2 is prime.
        AlongCase{"r^2 + r + 2 always even", {1, 1, 2}, {0, 1, 2, 3000}},
        // A short range of large values: the sieve stops short of the square root and leaves
        // the rest to the one-by-one test.
        AlongCase{
            "large values over few rotations", {1'000'003, 7, 999'999'999'989}, {0, 99, 400}}));

// Past the first megabyte of marks each segment starts its primes' roots afresh; the engine's own
// count (checked against brute force elsewhere) stands in for the slow one-by-one count here.
TEST(CountAlongCurve, AgreesWithTheCountAcrossSegments) {
  const QuadraticCurve curve{1, 0, 1};
  const std::vector<std::int64_t> stops{1'048'575, 1'048'576, 1'500'000};
  const std::vector<RunningTally> tallies = CountAlongCurve(curve, stops);
  ASSERT_EQ(tallies.size(), stops.size());
  for (std::size_t k = 0; k < stops.size(); ++k) {
    const CurveCount count = CountCurvePrimes(curve, {0, stops[k] + 1});
    EXPECT_EQ(tallies[k].primes, count.primes) << "through " << stops[k];
    EXPECT_NEAR(static_cast<double>(tallies[k].inverseLogSum),
                static_cast<double>(count.inverseLogSum), 1e-9)
        << "through " << stops[k];
  }
}

TEST(RunningCountProblem, RefusesWhatTheCountCannotTake) {
  EXPECT_TRUE(RunningCountProblem({0, 1, 1}, 10));                         // not quadratic
  EXPECT_TRUE(RunningCountProblem({1, 0, 1}, -2));                         // before rotation 0
  EXPECT_TRUE(RunningCountProblem({1, 0, 1}, -1));                         // no stop to end at
  EXPECT_TRUE(RunningCountProblem({1'000'000'000, 0, 0}, 5'000'000'000));  // past 2^64
  EXPECT_FALSE(RunningCountProblem({1, 0, 1}, 4'000'000'000));             // 1.6e19, below 2^64
  EXPECT_FALSE(RunningCountProblem({1, 0, 1}, 0));                         // rotation 0 alone
}

TEST(EvenStops, SpreadEvenlyAndEndAtTheLast) {
  EXPECT_EQ(EvenStops(4, 10), (std::vector<std::int64_t>{0, 1, 2, 3, 4}));
  EXPECT_EQ(EvenStops(0, 3), (std::vector<std::int64_t>{0}));
  EXPECT_EQ(EvenStops(1000, 4), (std::vector<std::int64_t>{250, 500, 750, 1000}));
  const std::vector<std::int64_t> many = EvenStops(1'000'000'007, 500);
  EXPECT_EQ(many.size(), 500u);
  EXPECT_EQ(many.back(), 1'000'000'007);
}

TEST(CountAlongCurve, CancelledHoldsOnlyTheStopsReached) {
  std::atomic<bool> cancel{true};
  WorkControl control;
  control.cancel = &cancel;
  EXPECT_TRUE(CountAlongCurve({1, 0, 1}, EvenStops(3'000'000, 10), control).empty());
}

}  // namespace
}  // namespace wendulix
