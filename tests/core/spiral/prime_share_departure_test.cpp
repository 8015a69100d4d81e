// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/spiral/prime_share_departure.h"

#include <gtest/gtest.h>

#include <cmath>

namespace wendulix {
namespace {

TEST(ExpectedPrimeShare, FollowsTheLogarithmFarOutAndStaysFiniteAtTheCentre) {
  EXPECT_DOUBLE_EQ(ExpectedPrimeShare(1e6), 1 / std::log(1e6));
  EXPECT_DOUBLE_EQ(ExpectedPrimeShare(9e8), 1 / std::log(9e8));
  // ln 1 = 0: the centre takes the share at 16.
  EXPECT_DOUBLE_EQ(ExpectedPrimeShare(1), 1 / std::log(16.0));
  EXPECT_DOUBLE_EQ(ExpectedPrimeShare(0), 1 / std::log(16.0));
}

struct DepartureCase {
  const char* name;
  unsigned integers;
  unsigned primes;
  double share;
  double departure;
};

class PrimeShareDepartureTest : public ::testing::TestWithParam<DepartureCase> {};

TEST_P(PrimeShareDepartureTest, CountsStandardDeviations) {
  const DepartureCase& c = GetParam();
  EXPECT_NEAR(PrimeShareDeparture(c.integers, c.primes, c.share), c.departure, 1e-9);
}

// 1000 numbers at share 0.1: 100 primes expected, give or take 9.4868.
INSTANTIATE_TEST_SUITE_P(
    Pixels, PrimeShareDepartureTest,
    ::testing::Values(DepartureCase{"Empty", 0, 0, 0.1, 0},
                      DepartureCase{"AsExpected", 1000, 100, 0.1, 0},
                      DepartureCase{"Richer", 1000, 130, 0.1, 30 / std::sqrt(90.0)},
                      DepartureCase{"Poorer", 1000, 70, 0.1, -30 / std::sqrt(90.0)},
                      // The same share of primes in a tenth of the numbers departs less.
                      DepartureCase{"FewNumbersDepartLess", 100, 13, 0.1, 3 / std::sqrt(9.0)},
                      DepartureCase{"OnePrimeAlone", 1, 1, 0.05, std::sqrt(0.95 / 0.05)}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace wendulix
