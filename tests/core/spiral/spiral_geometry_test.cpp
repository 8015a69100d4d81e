// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/spiral/spiral_geometry.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>
#include <random>

namespace wendulix {
namespace {

// These tests pin down a spiral on which a number n lies at distance √n from the centre, √n turns
// round from the positive x axis. Fixed positions and sweeps over squares and pronic numbers check
// the mapping from number to point, and two small tests check which rotation a number belongs to
// and how far a count of rotations reaches. The way back, from a point to its nearest number, is
// tested by round trips and against a slow search that shares only the forward mapping, so an
// error in that mapping has to be caught by the tests before it.
struct PositionCase {
  const char* name;
  double n;
  double x;
  double y;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// PositionCase; failures then show the case's name rather than its raw bytes.
void PrintTo(const PositionCase& c, std::ostream* out) {
  *out << c.name;
}

class SpiralPositionOf : public testing::TestWithParam<PositionCase> {};

TEST_P(SpiralPositionOf, IsRootNAtRootNTurns) {
  const PositionCase& c = GetParam();
  const SpiralPoint at = SpiralPosition(c.n);
  EXPECT_NEAR(at.x, c.x, 1e-9);
  EXPECT_NEAR(at.y, c.y, 1e-9);
}

INSTANTIATE_TEST_SUITE_P(
    Table, SpiralPositionOf,
    testing::Values(PositionCase{"One", 1, 1, 0}, PositionCase{"Four", 4, 2, 0},
                    PositionCase{"Nine", 9, 3, 0},
                    PositionCase{"LargestSquare", 900000000, 30000, 0},
                    // (2 + 1/4)²: a quarter turn, straight up.
                    PositionCase{"QuarterTurn", 5.0625, 0, 2.25},
                    // 5 falls just short of the quarter turn, at 84.98°.
                    PositionCase{"Five", 5, 0.195489863449, 2.227506164590},
                    PositionCase{"Three", 3, -0.194923586680, -1.721047586604},
                    PositionCase{"PronicTwo", 2, -1.213700969221, 0.725899412668},
                    PositionCase{"PronicSix", 6, -2.327164451960, 0.764398857621},
                    PositionCase{"PronicTwelve", 12, -3.376355448621, 0.774741172629},
                    PositionCase{"LargestPronic", 899970000, -29999.499985552247, 0.785398368004}),
    [](const testing::TestParamInfo<PositionCase>& info) { return info.param.name; });

// The comparison is exact because the root of a perfect square is exact in a double. It holds only
// if whole turns are dropped before the sine is taken, as sin(2πk) computed in doubles leaves a
// small remainder.
TEST(SpiralPosition, SquaresLieExactlyOnTheZeroRay) {
  for (std::int64_t k = 1; k <= 30000; ++k) {
    const SpiralPoint at = SpiralPosition(static_cast<double>(k * k));
    ASSERT_EQ(at.x, static_cast<double>(k)) << k;
    ASSERT_EQ(at.y, 0.0) << k;
  }
}

TEST(SpiralPosition, PronicsApproachALineAQuarterPiAboveTheOppositeRay) {
  double previousHeight = 0;
  for (std::int64_t k = 1; k <= 30000; ++k) {
    const auto n = static_cast<double>(k * (k + 1));
    const SpiralPoint at = SpiralPosition(n);
    ASSERT_LT(at.x, 0) << k;
    ASSERT_GT(at.y, 0.72) << k;
    // The height rises to π/4 from below, within the rounding of √n.
    ASSERT_LT(at.y, std::numbers::pi / 4 + 1e-14 * n) << k;
    // The gap to π/4 shrinks with about the square of k, so for large k the steps sink below the
    // rounding error and a strict rise can be asked only of the first hundred.
    if (k <= 100) {
      ASSERT_GT(at.y, previousHeight) << k;
    }
    previousHeight = at.y;
  }
}

TEST(RotationOf, IsTheTurnThatBeginsAtTheSquareBelow) {
  // Each pair sits on or just before a square. The root of 2^52 - 1 is about 2^-27 short of 2^26,
  // a single step between doubles there, so a root rounded up would give 67108864.
  const std::pair<std::int64_t, std::int64_t> cases[] = {{0, 0},
                                                         {1, 1},
                                                         {3, 1},
                                                         {4, 2},
                                                         {8, 2},
                                                         {9, 3},
                                                         {899999999, 29999},
                                                         {900000000, 30000},
                                                         {(std::int64_t{1} << 52) - 1, 67108863}};
  for (const auto& [n, rotation] : cases) EXPECT_EQ(RotationOf(n), rotation) << n;
}

TEST(NumbersOfRotations, RunFromOneToTheSquareThatClosesTheLastRotation) {
  EXPECT_EQ(NumbersOfRotations(0), (IntegerSpan{1, 1}));
  EXPECT_EQ(NumbersOfRotations(100), (IntegerSpan{1, 10201}));
  EXPECT_EQ(NumbersOfRotations(29999), (IntegerSpan{1, 900000000}));
  // A negative count acts like 0; squaring -5 + 1 unchecked would give 16 as the end.
  EXPECT_EQ(NumbersOfRotations(-5), (IntegerSpan{1, 1}));
}

TEST(NearestInteger, FindsEveryNumberAtItsOwnPosition) {
  for (std::int64_t n = 0; n <= 20000; ++n) {
    ASSERT_EQ(NearestInteger(SpiralPosition(static_cast<double>(n))), n);
  }
  for (std::int64_t n = 899990000; n <= 900000000; n += 997) {
    ASSERT_EQ(NearestInteger(SpiralPosition(static_cast<double>(n))), n);
  }
}

// The nearest number by comparing every number whose root lies within 3 of the point's radius.
std::int64_t NearestByComparingAll(SpiralPoint point) {
  const double radius = std::hypot(point.x, point.y);
  // Without the floor at 0 a radius of 1 would give a root of -2, whose square starts the search
  // at 4 and skips 0 to 3.
  const double lowRoot = std::max(0.0, radius - 3);
  const auto first = static_cast<std::int64_t>(lowRoot * lowRoot);
  const auto last = static_cast<std::int64_t>((radius + 3) * (radius + 3));
  std::int64_t nearest = 0;
  double nearestDistance = std::numeric_limits<double>::infinity();
  for (std::int64_t n = first; n <= last; ++n) {
    const SpiralPoint at = SpiralPosition(static_cast<double>(n));
    const double distance = std::hypot(at.x - point.x, at.y - point.y);
    // The strict comparison keeps the smaller number when two are equally far.
    if (distance < nearestDistance) {
      nearest = n;
      nearestDistance = distance;
    }
  }
  return nearest;
}

TEST(NearestInteger, AgreesWithComparingAllForPointsBetweenTheArms) {
  std::mt19937 random(20261107);
  // ASSERT_EQ returns only from this lambda, so a failure in one ring still lets the later rings
  // run.
  const auto pointsWithin = [&](double innerRadius, double outerRadius, int count) {
    std::uniform_real_distribution<double> radius(innerRadius, outerRadius);
    std::uniform_real_distribution<double> angle(0, 2 * std::numbers::pi);
    for (int i = 0; i < count; ++i) {
      const double r = radius(random);
      const double a = angle(random);
      const SpiralPoint point{r * std::cos(a), r * std::sin(a)};
      ASSERT_EQ(NearestInteger(point), NearestByComparingAll(point)) << point.x << ", " << point.y;
    }
  };
  pointsWithin(0, 6, 2000);  // where the arms bend most
  pointsWithin(6, 120, 2000);
  // The search compares about 12 times the radius in numbers, some 360,000 for a point out here,
  // hence only 40 points.
  pointsWithin(29990, 30010, 40);
}

}  // namespace
}  // namespace wendulix
