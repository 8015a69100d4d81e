// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/curve/curve_family.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>

namespace wendulix {
namespace {

// Checks the curve families in both directions: from a family and offset to the quadratic a r^2 +
// b r + c, and from a quadratic back to its family and offset. The first suite compares each
// family's names and computed values with formulas written out by hand. The second starts from
// curves, including the extremes of 64-bit offsets, and where a family is expected it also
// rebuilds the curve from it.
constexpr std::int64_t kLowest = std::numeric_limits<std::int64_t>::min();
constexpr std::int64_t kHighest = std::numeric_limits<std::int64_t>::max();

struct FamilyCase {
  CurveFamily family;
  const char* commandName;
  const char* windowName;
  // The family's candidate of rotation r at offset k, as the window's scan describes it.
  std::int64_t (*candidate)(std::int64_t r, std::int64_t k);
};

class FamilyTable : public testing::TestWithParam<FamilyCase> {};

TEST_P(FamilyTable, NamesTheFamilyAndGivesItsCandidates) {
  const FamilyCase& c = GetParam();
  const CurveFamilyEntry& entry = EntryOf(c.family);
  EXPECT_EQ(entry.family, c.family);
  EXPECT_EQ(entry.commandName, c.commandName);
  EXPECT_EQ(entry.windowName, c.windowName);
  EXPECT_EQ(FamilyNamed(c.commandName), c.family);
  // The negative offset shows that the minus families subtract it as it is: Pronic - at rotation 2
  // with -7 gives 6 + 7 = 13.
  for (const std::int64_t k : {0, 1, 41, -7}) {
    const QuadraticCurve curve = FamilyCurve(c.family, k);
    for (std::int64_t r = 0; r < 5; ++r) {
      // Horner's form of a r^2 + b r + c: for pronic+ with 41 at rotation 4, (1 * 4 + 1) * 4 + 41
      // = 61. Three rotations already fix a quadratic, so five leave no room for a wrong
      // coefficient.
      EXPECT_EQ((curve.a * r + curve.b) * r + curve.c, c.candidate(r, k))
          << c.windowName << " " << k << " at rotation " << r;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    Four, FamilyTable,
    testing::Values(FamilyCase{CurveFamily::PronicPlus, "pronic+", "Pronic +",
                               [](std::int64_t r, std::int64_t k) { return r * (r + 1) + k; }},
                    FamilyCase{CurveFamily::PronicMinus, "pronic-", "Pronic -",
                               [](std::int64_t r, std::int64_t k) { return r * (r + 1) - k; }},
                    FamilyCase{CurveFamily::SquarePlus, "square+", "Square +",
                               [](std::int64_t r, std::int64_t k) { return r * r + k; }},
                    FamilyCase{CurveFamily::SquareMinus, "square-", "Square -",
                               [](std::int64_t r, std::int64_t k) { return r * r - k; }}),
    [](const testing::TestParamInfo<FamilyCase>& info) {
      // Test names may not hold + or -, so pronic+ becomes pronicP and square- becomes squareM.
      std::string name = info.param.commandName;
      name.back() = name.back() == '+' ? 'P' : 'M';
      return name;
    });

TEST(FamilyNamed, TakesOnlyTheCommandNamesAsTheyStand) {
  for (const char* text : {"", "pronic", "Pronic +", "PRONIC+", "pronic+ ", " square-", "square"}) {
    EXPECT_EQ(FamilyNamed(text), std::nullopt) << "'" << text << "'";
  }
}

TEST(SignedBases, ArePronicAndSquarePlusTheOffset) {
  EXPECT_EQ(PronicCurve(41), (QuadraticCurve{1, 1, 41}));
  EXPECT_EQ(PronicCurve(-3), (QuadraticCurve{1, 1, -3}));
  EXPECT_EQ(SquareCurve(-1), (QuadraticCurve{1, 0, -1}));
}

struct CurveCase {
  QuadraticCurve curve;
  std::optional<FamilyOffset> family;
};

class FamilyOfCurveTest : public testing::TestWithParam<CurveCase> {};

TEST_P(FamilyOfCurveTest, FindsTheFamilyAndAnOffsetNotBelowZero) {
  const CurveCase& c = GetParam();
  EXPECT_EQ(FamilyOfCurve(c.curve), c.family);
  // Without a family there is nothing to rebuild. Otherwise 1, 1, -3 gives PronicMinus with 3, and
  // that must lead back to 1, 1, -3.
  if (c.family) {
    EXPECT_EQ(FamilyCurve(c.family->family, c.family->offset), c.curve);
  }
}

// An offset of 0 belongs to the plus family, though the minus one would give the same curve. The
// last three curves have an a or b that fits no family.
INSTANTIATE_TEST_SUITE_P(
    Curves, FamilyOfCurveTest,
    testing::Values(CurveCase{{1, 1, 41}, FamilyOffset{CurveFamily::PronicPlus, 41}},
                    CurveCase{{1, 1, -3}, FamilyOffset{CurveFamily::PronicMinus, 3}},
                    CurveCase{{1, 1, 0}, FamilyOffset{CurveFamily::PronicPlus, 0}},
                    CurveCase{{1, 0, 0}, FamilyOffset{CurveFamily::SquarePlus, 0}},
                    CurveCase{{1, 0, -1}, FamilyOffset{CurveFamily::SquareMinus, 1}},
                    CurveCase{{1, 0, kHighest}, FamilyOffset{CurveFamily::SquarePlus, kHighest}},
                    CurveCase{{1, 0, -kHighest}, FamilyOffset{CurveFamily::SquareMinus, kHighest}},
                    // No negation of the lowest value: no family offset to give.
                    CurveCase{{1, 0, kLowest}, std::nullopt}, CurveCase{{2, 1, 3}, std::nullopt},
                    CurveCase{{1, -1, 3}, std::nullopt}, CurveCase{{1, 2, 3}, std::nullopt}));

}  // namespace
}  // namespace wendulix
