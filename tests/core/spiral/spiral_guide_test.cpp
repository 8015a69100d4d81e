// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/spiral/spiral_guide.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace wendulix {
namespace {

// Guides drawn over the spiral are checked against the candidates they should run through, whose
// positions come from SpiralPosition. A ray must be a straight line from the centre, and a curve a
// chain of short pieces with a vertex at each candidate that is not negative. PathPasses compares
// vertices only, so a candidate lying merely between two vertices counts as missed. The shape
// tests then check how a curve's values are split between joined paths and single marks.
bool PathPasses(const std::vector<SpiralPoint>& path, SpiralPoint point) {
  for (const SpiralPoint& on : path) {
    if (std::hypot(on.x - point.x, on.y - point.y) < 1e-9) return true;
  }
  return false;
}

TEST(GuidePath, RayRunsFromTheCentrePastTheLastRotation) {
  const std::vector<SpiralPoint> path = GuidePath(SpiralRay{0.25}, 100);
  ASSERT_EQ(path.size(), 2u);
  EXPECT_EQ(path[0].x, 0);
  EXPECT_EQ(path[0].y, 0);
  EXPECT_NEAR(path[1].x, 0, 1e-12);
  // The ray ends at radius 102, two beyond the last rotation, 100, whose numbers have roots below
  // 101.
  EXPECT_NEAR(path[1].y, 102, 1e-12);
}

TEST(GuidePath, RayPassesEveryCandidateOfItsAngle) {
  const double fraction = 0.3;
  const std::vector<SpiralPoint> path = GuidePath(SpiralRay{fraction}, 40);
  const double length = std::hypot(path[1].x, path[1].y);
  for (int i = 1; i <= 41; ++i) {
    const SpiralPoint candidate = SpiralPosition((i + fraction) * (i + fraction));
    // The dot and cross products with the ray's direction split the candidate into its distance
    // along the ray and its distance to the side. For i = 41 the first is 41.3, still within the
    // length of 42.
    const double along = (candidate.x * path[1].x + candidate.y * path[1].y) / length;
    const double across = (candidate.y * path[1].x - candidate.x * path[1].y) / length;
    EXPECT_NEAR(across, 0, 1e-9) << i;
    EXPECT_LE(along, length) << i;
  }
}

struct CurveCase {
  const char* name;
  QuadraticCurve curve;
  // The formula is written out again for each case, so the path is not checked against
  // coefficients read the same wrong way. A plain function pointer suffices because the lambdas
  // capture nothing.
  std::int64_t (*candidate)(std::int64_t k);
};

void PrintTo(const CurveCase& c, std::ostream* out) {
  *out << c.name;
}

class CurvePathOf : public testing::TestWithParam<CurveCase> {};

TEST_P(CurvePathOf, PassesEveryCandidateNotBelowZeroInSmallPieces) {
  const CurveCase& c = GetParam();
  const std::vector<SpiralPoint> path = GuidePath(c.curve, 300);
  bool first = true;
  for (std::int64_t k = 0; k <= 300; ++k) {
    const std::int64_t n = c.candidate(k);
    // Negative values have no place on the spiral. For k² + k - 5 the values at k = 0 and 1 are -5
    // and -3, so the path has to start at k = 2, where the value is 1.
    if (n < 0) continue;
    const SpiralPoint at = SpiralPosition(static_cast<double>(n));
    if (first) {
      EXPECT_NEAR(path.front().x, at.x, 1e-9) << "starts at the first candidate, k = " << k;
      EXPECT_NEAR(path.front().y, at.y, 1e-9);
      first = false;
    }
    ASSERT_TRUE(PathPasses(path, at)) << "k = " << k << ", n = " << n;
  }
  EXPECT_NEAR(path.back().x, SpiralPosition(static_cast<double>(c.candidate(300))).x, 1e-9);
  for (std::size_t i = 1; i < path.size(); ++i) {
    // The cross and dot products of two neighbouring vertices give the signed angle between them
    // as seen from the centre, here as a fraction of a full turn.
    const double turn = std::atan2(path[i - 1].x * path[i].y - path[i - 1].y * path[i].x,
                                   path[i - 1].x * path[i].x + path[i - 1].y * path[i].y) /
                        (2 * std::numbers::pi);
    // Half a turn at most between neighbours, in 8 pieces at least.
    ASSERT_LE(std::abs(turn), 1.0 / 16 + 1e-12) << i;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Families, CurvePathOf,
    testing::Values(
        CurveCase{"PronicPlus41", {1, 1, 41}, [](std::int64_t k) { return k * k + k + 41; }},
        CurveCase{"PronicMinus5", {1, 1, -5}, [](std::int64_t k) { return k * k + k - 5; }},
        CurveCase{"SquarePlus1", {1, 0, 1}, [](std::int64_t k) { return k * k + 1; }},
        CurveCase{"SquareMinus7", {1, 0, -7}, [](std::int64_t k) { return k * k - 7; }},
        CurveCase{"SquareMinusNegative", {1, 0, 3}, [](std::int64_t k) { return k * k + 3; }},
        CurveCase{
            "AnyQuadratic", {2, -3, 5}, [](std::int64_t k) { return 2 * k * k - 3 * k + 5; }}),
    [](const testing::TestParamInfo<CurveCase>& info) { return info.param.name; });

struct ShapeCase {
  const char* name;
  QuadraticCurve curve;
  std::size_t mostMarks;  // of the 301 values
  // Bounds the marks from below: 0 where the values should join up, 290 where they should stay
  // apart. Together with the upper bound this catches a shape that joins too much as well as one
  // that joins too little.
  std::size_t leastMarks;
};

void PrintTo(const ShapeCase& c, std::ostream* out) {
  *out << c.name;
}

class ShapeOf : public testing::TestWithParam<ShapeCase> {};

TEST_P(ShapeOf, JoinsOnlyNeighboursThatTurnLittleAndMarksTheRest) {
  const ShapeCase& c = GetParam();
  const GuideShape shape = ShapeOfGuide(c.curve, 300);
  EXPECT_LE(shape.marks.size(), c.mostMarks);
  EXPECT_GE(shape.marks.size(), c.leastMarks);
  // Every value not below 0 is a mark or lies on a path, and no piece of a path turns more
  // than a joined step's share.
  for (std::int64_t k = 0; k <= 300; ++k) {
    const double n = (c.curve.a * k + c.curve.b) * k + c.curve.c;
    if (n < 0) continue;
    const SpiralPoint at = SpiralPosition(n);
    const bool marked = std::ranges::any_of(shape.marks, [&](SpiralPoint mark) {
      return std::hypot(mark.x - at.x, mark.y - at.y) < 1e-9;
    });
    const bool onPath = std::ranges::any_of(
        shape.paths, [&](const std::vector<SpiralPoint>& path) { return PathPasses(path, at); });
    // Being unequal means exactly one of the two is true, so a value that is left out fails, and
    // so does one drawn both as a mark and on a path.
    ASSERT_NE(marked, onPath) << "k = " << k;
  }
  for (const std::vector<SpiralPoint>& path : shape.paths) {
    // A value with no joined neighbour belongs among the marks, never in a path of one point.
    ASSERT_GE(path.size(), 2u);
    for (std::size_t i = 1; i < path.size(); ++i) {
      const double turn = std::atan2(path[i - 1].x * path[i].y - path[i - 1].y * path[i].x,
                                     path[i - 1].x * path[i].x + path[i - 1].y * path[i].y) /
                          (2 * std::numbers::pi);
      // A joined step may turn by at most kJoinedTurns and is drawn in eight pieces or more, which
      // leaves each piece an eighth at most.
      ASSERT_LE(std::abs(turn), kJoinedTurns / 8 + 1e-12) << i;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, ShapeOf,
    testing::Values(
        // Past the first rotations the values of a = 1 turn less and less: one line.
        ShapeCase{"PronicPlus41", {1, 1, 41}, 12, 0}, ShapeCase{"SquareMinus7", {1, 0, -7}, 6, 0},
        ShapeCase{"FourRSquaredPlusTwoR", {4, 2, 1}, 6, 0},
        // Each value 0.41 or 0.27 of a turn on from the last: marks alone.
        ShapeCase{"TwoRSquaredPlus29", {2, 0, 29}, 301, 290},
        ShapeCase{"ThreeRSquaredPlusR", {3, 1, 5}, 301, 290}),
    [](const testing::TestParamInfo<ShapeCase>& info) { return info.param.name; });

TEST(ShapeOfGuide, RayIsOnePath) {
  const GuideShape shape = ShapeOfGuide(SpiralRay{0.25}, 100);
  ASSERT_EQ(shape.paths.size(), 1u);
  EXPECT_EQ(shape.paths[0], GuidePath(SpiralRay{0.25}, 100));
  EXPECT_TRUE(shape.marks.empty());
  EXPECT_TRUE(ShapeOfGuide(SpiralGuide{}, 100).paths.empty());
}

TEST(GuidePath, IsEmptyWithoutAGuide) {
  EXPECT_TRUE(GuidePath(SpiralGuide{}, 100).empty());
}

}  // namespace
}  // namespace wendulix
