// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/spiral/curves_near_spot.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

namespace wendulix {
namespace {

// A view of 300 pixels zoomed in on the number n, so that its neighbours lie well apart.
SpiralViewport ViewOn(std::int64_t n, double pixelsPerUnit) {
  return {SpiralPosition(static_cast<double>(n)), pixelsPerUnit, 300, 300};
}

struct SpotCase {
  const char* name;
  std::int64_t n;           // the number clicked
  QuadraticCurve expected;  // one curve the click must name
};

class CurvesNearSpotTest : public ::testing::TestWithParam<SpotCase> {};

TEST_P(CurvesNearSpotTest, NamesTheCurvesThroughTheNumberClicked) {
  const SpotCase& spot = GetParam();
  const SpiralViewport view = ViewOn(spot.n, 40);
  const std::vector<QuadraticCurve> curves =
      FamilyCurvesNear(view, NumbersOfRotations(100), {150, 150}, 3, 24);
  EXPECT_NE(std::ranges::find(curves, spot.expected), curves.end());
  // Zoomed in this far only the number clicked lies within reach: its six curves.
  EXPECT_EQ(curves.size(), 6u);
  for (const QuadraticCurve& curve : curves) {
    // Each curve meets the number at a rotation next to the number's own.
    const std::int64_t k = RotationOf(spot.n);
    bool meets = false;
    for (std::int64_t r = std::max<std::int64_t>(k - 1, 0); r <= k + 1; ++r) {
      meets = meets || (curve.a * r + curve.b) * r + curve.c == spot.n;
    }
    EXPECT_TRUE(meets) << curve.b << " " << curve.c;
  }
}

INSTANTIATE_TEST_SUITE_P(Spots, CurvesNearSpotTest,
                         ::testing::Values(SpotCase{"SquareOnPronicPlus41", 1681, {1, 1, 41}},
                                           SpotCase{"PronicPlus41", 1763, {1, 1, 41}},
                                           SpotCase{"SquareMinusOne", 1763, {1, 0, -1}},
                                           SpotCase{"NearTheCentre", 2, {1, 0, 1}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(CurvesNearSpot, NearestNumbersFirstAndNoMoreThanAsked) {
  // Zoomed out many numbers lie within reach; those of the number nearest the spot come first.
  const SpiralViewport view = ViewOn(1763, 4);
  const PixelPoint spot = view.ToPixel(SpiralPosition(1763));
  const std::vector<QuadraticCurve> curves =
      FamilyCurvesNear(view, NumbersOfRotations(100), spot, 12, 10);
  ASSERT_EQ(curves.size(), 10u);
  EXPECT_EQ(curves[0], (QuadraticCurve{1, 1, 41}));
  EXPECT_EQ(curves[1], (QuadraticCurve{1, 0, 82}));
}

TEST(CurvesNearSpot, NothingOutsideTheRange) {
  const SpiralViewport view = ViewOn(20000, 40);
  EXPECT_TRUE(FamilyCurvesNear(view, NumbersOfRotations(100), {150, 150}, 3, 24).empty());
}

TEST(CurvesNearSpot, TheRayThroughTheSpot) {
  const SpiralViewport view{{0, 0}, 1, 200, 200};
  EXPECT_NEAR(TurnFractionAt(view, {150, 100}), 0, 1e-12);
  EXPECT_NEAR(TurnFractionAt(view, {100, 50}), 0.25, 1e-12);
  EXPECT_NEAR(TurnFractionAt(view, {100, 150}), 0.75, 1e-12);
}

}  // namespace
}  // namespace wendulix
