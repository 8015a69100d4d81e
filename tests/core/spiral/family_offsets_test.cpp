// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/spiral/family_offsets.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace wendulix {
namespace {

struct OffsetsCase {
  const char* name;
  std::int64_t n;
  // In the order rotation, pronic, square, nextSquare, as the braces below fill it.
  FamilyOffsets offsets;
};

class FamilyOffsetsTest : public ::testing::TestWithParam<OffsetsCase> {};

TEST_P(FamilyOffsetsTest, NamesTheCurvesThroughTheNumber) {
  EXPECT_EQ(FamilyOffsetsOf(GetParam().n), GetParam().offsets);
}

// 1763 has rotation 41, as 41² = 1681 and 42² = 1764: 41 · 42 + 41, 1681 + 82 and 1764 - 1 all
// give it back. Below the pronic number the first offset is negative: 1700 = 1722 - 22.
INSTANTIATE_TEST_SUITE_P(
    Numbers, FamilyOffsetsTest,
    ::testing::Values(OffsetsCase{"Unity", 1, {1, -1, 0, 3}}, OffsetsCase{"Two", 2, {1, 0, 1, 2}},
                      OffsetsCase{"BelowThePronic", 1700, {41, -22, 19, 64}},
                      OffsetsCase{"PronicPlus41", 1763, {41, 41, 82, 1}},
                      OffsetsCase{"ASquareStartsItsRotation", 1681, {41, -41, 0, 83}},
                      OffsetsCase{"PastThirtyTwoBits", 900060001, {30001, -30001, 0, 60003}}),
    [](const auto& info) { return std::string(info.param.name); });

// Every number of a rotation lies on exactly one curve of each kind, and the curves give it back.
TEST(FamilyOffsets, CurvesGiveTheNumberBack) {
  for (std::int64_t n = 1; n < 20000; ++n) {
    const FamilyOffsets at = FamilyOffsetsOf(n);
    const std::int64_t k = at.rotation;
    ASSERT_EQ(k * (k + 1) + at.pronic, n);
    ASSERT_EQ(k * k + at.square, n);
    ASSERT_EQ((k + 1) * (k + 1) - at.nextSquare, n);
    // The three equations can hold for any k with offsets to match; these two bounds pin it to k²
    // <= n < (k + 1)².
    ASSERT_GE(at.square, 0);
    ASSERT_GE(at.nextSquare, 1);
  }
}

}  // namespace
}  // namespace wendulix
