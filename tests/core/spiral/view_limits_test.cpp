// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/spiral/view_limits.h"

#include <gtest/gtest.h>

#include <cmath>

namespace wendulix {
namespace {

// KeptToRange takes a view someone asks for and returns one that stays useful: its scale lies
// between showing the whole disc and a largest scale, and its centre lies on the disc. The table
// pairs asked views with kept ones, and the picture's size must come through unchanged.
constexpr double kRadius = 100;
constexpr double kLargest = 400;
// A 600 x 400 picture shows the whole disc of radius 100 at 200 / 104 pixels per unit.
constexpr double kWhole = 200 / (1.04 * kRadius);

struct LimitsCase {
  const char* name;
  SpiralViewport asked;
  SpiralViewport kept;
};

class KeptToRangeTest : public ::testing::TestWithParam<LimitsCase> {};

TEST_P(KeptToRangeTest, KeepsTheRangeInView) {
  const SpiralViewport kept = KeptToRange(GetParam().asked, kRadius, kLargest);
  EXPECT_NEAR(kept.pixelsPerUnit, GetParam().kept.pixelsPerUnit, 1e-12);
  EXPECT_NEAR(kept.centre.x, GetParam().kept.centre.x, 1e-12);
  EXPECT_NEAR(kept.centre.y, GetParam().kept.centre.y, 1e-12);
  EXPECT_EQ(kept.width, 600);
  EXPECT_EQ(kept.height, 400);
}

// Panning to (300, 400) puts the centre 500 from the origin, so it is pulled back along the same
// direction by 100 / 500 to (60, 80). A centre exactly on the rim stays where it is.
INSTANTIATE_TEST_SUITE_P(
    Views, KeptToRangeTest,
    ::testing::Values(
        LimitsCase{"WithinLimits", {{10, -20}, 5, 600, 400}, {{10, -20}, 5, 600, 400}},
        LimitsCase{
            "ZoomedOutPastTheWholeRange", {{0, 0}, 0.5, 600, 400}, {{0, 0}, kWhole, 600, 400}},
        LimitsCase{
            "ZoomedInPastTheLargestScale", {{3, 4}, 1000, 600, 400}, {{3, 4}, kLargest, 600, 400}},
        LimitsCase{"PannedOffTheDisc", {{300, 400}, 5, 600, 400}, {{60, 80}, 5, 600, 400}},
        LimitsCase{"OnTheRim", {{0, -100}, 5, 600, 400}, {{0, -100}, 5, 600, 400}}),
    [](const auto& info) { return std::string(info.param.name); });

// A range too large for the largest scale to show closely is still shown whole.
TEST(KeptToRange, TinyPictureOfALargeRangeShowsItWhole) {
  // The fitting scale here is about 5 / 1.04e6, or 4.8e-6 pixels per unit, so the asked 1e-9 is
  // raised to it.
  const SpiralViewport kept = KeptToRange({{0, 0}, 1e-9, 10, 10}, 1e6, kLargest);
  EXPECT_DOUBLE_EQ(kept.pixelsPerUnit, FittingViewport(1e6, 10, 10).pixelsPerUnit);
}

}  // namespace
}  // namespace wendulix
