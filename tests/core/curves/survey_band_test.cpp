// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/curves/survey_band.h"

#include <gtest/gtest.h>

#include <string_view>

namespace wendulix {
namespace {

// Checks the band of two sigma around an expected prime count, sigma being the square root of the
// expectation. The table sends an expectation and a count through OutsideBand, and a separate test
// reads the edges from BandOf.
struct BandCase {
  std::string_view name;
  long double expected;
  std::int64_t primes;
  bool outside;
};

void PrintTo(const BandCase& c, std::ostream* os) {
  *os << c.name;
}

class BandEdges : public testing::TestWithParam<BandCase> {};

// 100 expected: sigma 10, the band 80 .. 120, its edges inside.
TEST_P(BandEdges, OutsideOnlyPastTwoSigma) {
  const BandCase& c = GetParam();
  // With a constant of 1 the second argument is the expectation itself; the count under test goes
  // to OutsideBand on its own.
  EXPECT_EQ(OutsideBand(c.primes, ExpectationOf(1, c.expected, 0)), c.outside);
}

INSTANTIATE_TEST_SUITE_P(
    Counts, BandEdges,
    testing::Values(BandCase{"at the expectation", 100, 100, false},
                    BandCase{"on the upper edge", 100, 120, false},
                    BandCase{"just above", 100, 121, true},
                    BandCase{"on the lower edge", 100, 80, false},
                    BandCase{"just below", 100, 79, true},
                    // A curve with no expected primes (it factors) that has one is outside.
                    BandCase{"nothing expected, one prime", 0, 1, true},
                    BandCase{"nothing expected, none found", 0, 0, false}));

TEST(BandOf, TwoSquareRootsEitherSide) {
  // The root of 400 is 20, so the edges are 400 - 40 = 360 and 400 + 40 = 440.
  const ExpectationBand band = BandOf(ExpectationOf(1, 400, 0));
  EXPECT_DOUBLE_EQ(static_cast<double>(band.low), 360);
  EXPECT_DOUBLE_EQ(static_cast<double>(band.high), 440);
}

}  // namespace
}  // namespace wendulix
