// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/scan/scan_settings.h"

#include <gtest/gtest.h>

#include "core/numbers/number_text.h"
#include "core/numbers/scan_failure.h"
#include "core/scan/standalone_output.h"

namespace wendulix {
namespace {

// Checks how the window's texts and switches become scan settings, and what ReadScanSettings does
// to the window on the way. The rotation count is read first and may overflow or be refused with
// the window's results intact; then the old results are reset, and only after that are the list
// switches and the angle or offset dealt with. Lines mode yields a turn fraction, an alignment
// value and a hint, while Curves mode yields just an offset. ReadScanPath and CurveOfPath are
// checked apart, as they turn the same texts into a curve with 64-bit coefficients.
std::string Shown(const DecimalValue& value) {
  return std::string(TrimBlanks(FormatPlain(value)));
}

StandaloneOutput LinesWindow(AngleUnit unit, std::string angle, bool autoAlignment) {
  StandaloneOutput window;
  window.linesMode = true;
  window.SelectAngleUnit(unit);
  window.angleText = std::move(angle);
  window.autoAlignment = autoAlignment;
  return window;
}

// With Auto, the alignment is the square of the turn fraction: 45 degrees is .125 of a turn, its
// square is .015625 and the hint is 1/64.
struct RayCase {
  AngleUnit unit;
  const char* angle;
  // Written as FormatPlain shows it, without a leading zero. The number of digits is part of the
  // check: "pi / 12" gives 15 significant digits, while "5pi / 12" gives 28.
  const char* turnFraction;
  const char* alignment;  // with Auto, rounded to 6 places
  // Degrees show 1 over the reciprocal of the square, so 120 gives 1/9.00000000000002 from a
  // rounded third. The other units square numerator and denominator separately, as in 25/144. A
  // plain "0", or "1" in Fractions, gives no hint.
  const char* hint;
};

class RayAngleWithAuto : public testing::TestWithParam<RayCase> {};

TEST_P(RayAngleWithAuto, GivesTurnFractionAlignmentAndHint) {
  const RayCase& c = GetParam();
  StandaloneOutput window = LinesWindow(c.unit, c.angle, true);
  // Reading also writes the hint into the window, so it must run before alignmentHint is compared.
  const SettingsReading reading = ReadScanSettings(window);
  ASSERT_EQ(reading.outcome, SettingsOutcome::Ready);
  EXPECT_EQ(Shown(reading.settings.turnFraction), c.turnFraction);
  EXPECT_EQ(Shown(reading.settings.alignmentValue), c.alignment);
  EXPECT_EQ(window.alignmentHint, c.hint) << "the hint becomes the tool tip";
}

// In Radians a factor is read when "pi" starts within the first three characters: "11pi / 12"
// reads 11, but "100pi" and "3.5pi" read 0. The match minds case, so "PI/2" gives 0 with the hint
// 0/4. A missing numerator also counts as 0, as in "/4".
INSTANTIATE_TEST_SUITE_P(
    Examples, RayAngleWithAuto,
    testing::Values(
        RayCase{AngleUnit::Degrees, "0", "0", "0", ""},
        RayCase{AngleUnit::Degrees, "45", ".125", ".015625", "1/64"},
        RayCase{AngleUnit::Degrees, "90", ".25", ".0625", "1/16"},
        RayCase{AngleUnit::Degrees, "120", ".333333333333333", ".111111", "1/9.00000000000002"},
        RayCase{AngleUnit::Degrees, "180", ".5", ".25", "1/4"},
        RayCase{AngleUnit::Degrees, "57.25", ".159027777777778", ".02529", "1/39.5415800614022"},
        RayCase{AngleUnit::Degrees, "360", "1", "1", "1/1"},
        RayCase{AngleUnit::Radians, "0", "0", "0", ""},
        RayCase{AngleUnit::Radians, "pi / 12", ".0833333333333333", ".006944", "1/144"},
        RayCase{AngleUnit::Radians, "pi / 2", ".5", ".25", "1/4"},
        RayCase{AngleUnit::Radians, "5pi / 12", ".4166666666666666666666666667", ".173611",
                "25/144"},
        RayCase{AngleUnit::Radians, "7pi /12", ".5833333333333333333333333333", ".340278",
                "49/144"},
        RayCase{AngleUnit::Radians, "11pi / 12", ".9166666666666666666666666667", ".840278",
                "121/144"},
        RayCase{AngleUnit::Radians, "2pi / 3", ".6666666666666666666666666667", ".444444", "4/9"},
        RayCase{AngleUnit::Radians, "pi", "1", "1", "1/1"},
        RayCase{AngleUnit::Radians, "3pi / 2", "1.5", "2.25", "9/4"},
        RayCase{AngleUnit::Radians, "2pi", "2", "4", "4/1"},
        RayCase{AngleUnit::Radians, "1.5", "0", "0", "0/1"},
        RayCase{AngleUnit::Radians, "3.5pi", "0", "0", "0/1"},
        RayCase{AngleUnit::Radians, "100pi", "0", "0", "0/1"},
        RayCase{AngleUnit::Radians, "PI/2", "0", "0", "0/4"},
        // "pi" is found by character: "×" takes two bytes but is one character.
        RayCase{AngleUnit::Radians, "5\u00D7pi / 12", ".4166666666666666666666666667", ".173611",
                "25/144"},
        RayCase{AngleUnit::Radians, "\u00D7pi / 12", "0", "0", "0/144"},
        RayCase{AngleUnit::Fractions, "0", "0", "0", ""},
        RayCase{AngleUnit::Fractions, "1", "1", "1", ""},
        RayCase{AngleUnit::Fractions, "1 / 2", ".5", ".25", "1/4"},
        RayCase{AngleUnit::Fractions, "3 / 32", ".09375", ".008789", "9/1024"},
        RayCase{AngleUnit::Fractions, "1 / 32", ".03125", ".000977", "1/1024"},
        RayCase{AngleUnit::Fractions, "2/3", ".666666666666667", ".444444", "4/9"},
        RayCase{AngleUnit::Fractions, "/4", "0", "0", "0/16"},
        RayCase{AngleUnit::Fractions, "0.5 / 1", ".5", ".25", "0.25/1"},
        // The hint's numbers are rounded in double, beyond what the decimal type holds.
        RayCase{AngleUnit::Fractions, "1e29/1e30", ".1", ".01", "1E+58/1E+60"},
        RayCase{AngleUnit::Fractions, "1e-30/1", "0", "0", "1E-60/1"}));

TEST(ListEntries, NoSelectionReadsAsDegreesAndAsNoFamily) {
  StandaloneOutput window = LinesWindow(AngleUnit::Degrees, "90", true);
  // No selection falls back to Degrees, so 90 still gives a quarter turn.
  window.listEntry = -1;
  const SettingsReading reading = ReadScanSettings(window);
  EXPECT_EQ(Shown(reading.settings.turnFraction), ".25");
  EXPECT_EQ(window.alignmentHint, "1/16");
  EXPECT_EQ(CurveFamilyAt(-1), std::nullopt);
  // Valid entries run from 0 to one below the count; the count itself is already outside.
  EXPECT_EQ(CurveFamilyAt(kCurveFamilyCount), std::nullopt);
  EXPECT_EQ(CurveFamilyAt(3), CurveFamily::SquareMinus);
}

TEST(RayAngle, FractionHintUsesTheUsersSeparator) {
  // The separator affects just the hint: the angle text is still read with a point, and .5 squared
  // shows as "0,25/1".
  EXPECT_EQ(ParseRayAngle(AngleUnit::Fractions, "0.5 / 1", true, ",").hint, "0,25/1");
}

TEST(RayAngle, WithoutAutoTheToleranceIsTakenUnscaledAndNoHintIsShown) {
  const std::pair<const char*, const char*> cases[] = {
      {"0.10", ".1"}, {"25", "25"}, {"", "0"}, {"abc", "0"}};
  for (const auto& [tolerance, expected] : cases) {
    StandaloneOutput window = LinesWindow(AngleUnit::Degrees, "45", false);
    window.toleranceText = tolerance;
    // An old hint must not outlive a reading without Auto, so the test plants one and expects it
    // to be cleared.
    window.alignmentHint = "stale";
    const SettingsReading reading = ReadScanSettings(window);
    EXPECT_EQ(Shown(reading.settings.alignmentValue), expected) << tolerance;
    EXPECT_EQ(Shown(reading.settings.turnFraction), ".125");
    EXPECT_EQ(window.alignmentHint, "") << tolerance;
  }
}

// Lists inputs that cannot give a ray. Some fail with or without Auto, such as "0.5" as a
// fraction, because the turn fraction itself cannot be formed.
struct FailingAngle {
  AngleUnit unit;
  const char* angle;
  // Matters for zero degrees: "0.0" and empty text fail with Auto, which takes a reciprocal of the
  // square, but are accepted without it.
  bool autoAlignment;
  FailureKind kind;
};

class RayAngleFailure : public testing::TestWithParam<FailingAngle> {};

TEST_P(RayAngleFailure, ThrowsItsKindAfterTheReset) {
  const FailingAngle& c = GetParam();
  StandaloneOutput window = LinesWindow(c.unit, c.angle, c.autoAlignment);
  window.lines = {"from the last scan"};
  try {
    ReadScanSettings(window);
    FAIL() << "no failure for " << c.angle;
  } catch (const ScanFailure& failure) {
    EXPECT_EQ(failure.Kind(), c.kind) << c.angle;
  }
  // The angle is read after the reset, so a bad angle costs the previous results, unlike a bad
  // rotation count.
  EXPECT_TRUE(window.lines.empty()) << "the results were already reset";
}

// An empty denominator, as in "1/", reads as 0 and fails as a division by zero. "1e160/1"
// overflows because its numerator squared, 1e320, is beyond the double range of about 1.8e308.
INSTANTIATE_TEST_SUITE_P(
    Examples, RayAngleFailure,
    testing::Values(FailingAngle{AngleUnit::Fractions, "0.5", true, FailureKind::InvalidArgument},
                    FailingAngle{AngleUnit::Fractions, "0.5", false, FailureKind::InvalidArgument},
                    FailingAngle{AngleUnit::Fractions, "3 / 0", false, FailureKind::DivisionByZero},
                    FailingAngle{AngleUnit::Fractions, "1/", true, FailureKind::DivisionByZero},
                    FailingAngle{AngleUnit::Radians, "pi / 0", false, FailureKind::DivisionByZero},
                    FailingAngle{AngleUnit::Radians, "5pi / 0", true, FailureKind::DivisionByZero},
                    FailingAngle{AngleUnit::Degrees, "0.0", true, FailureKind::DivisionByZero},
                    FailingAngle{AngleUnit::Degrees, "", true, FailureKind::DivisionByZero},
                    FailingAngle{AngleUnit::Degrees, "1e20", true, FailureKind::Overflow},
                    FailingAngle{AngleUnit::Radians, "pi/1e160", true, FailureKind::Overflow},
                    FailingAngle{AngleUnit::Fractions, "1e160/1", true, FailureKind::Overflow}));

// The hint stands for the value before its rounding, so it is shown when the rounding fails.
TEST(AlignmentHint, HugeDegreesShowTheHintOfTheValueThatOverflows) {
  StandaloneOutput window = LinesWindow(AngleUnit::Degrees, "1e20", true);
  EXPECT_THROW(ReadScanSettings(window), ScanFailure);
  // 1e20 degrees is about 2.78e17 turns; the square is about 7.7e34, whose reciprocal is
  // 1.296E-35.
  EXPECT_EQ(window.alignmentHint, "1/1.296E-35");
}

// A square beyond the double range fails before any hint is made.
TEST(AlignmentHint, DenominatorSquaredBeyondDoublesGivesNoHint) {
  // The turn fraction 1e-160 itself is no obstacle; it is the squared denominator, 1e320, that no
  // double can hold.
  StandaloneOutput window = LinesWindow(AngleUnit::Radians, "pi/1e160", true);
  EXPECT_THROW(ReadScanSettings(window), ScanFailure);
  EXPECT_EQ(window.alignmentHint, "");
}

TEST(RayAngle, ZeroDegreesWithoutAutoIsTheStraightRay) {
  // Without Auto no reciprocal is needed, so these texts all read as 0 degrees.
  for (const char* angle : {"0.0", "", "abc"}) {
    StandaloneOutput window = LinesWindow(AngleUnit::Degrees, angle, false);
    EXPECT_TRUE(ReadScanSettings(window).settings.turnFraction.IsZero()) << angle;
  }
}

struct RotationsCase {
  const char* text;
  // Exclusive bound for the loop: a count of 1000 gives 1001, so rotations 0 to 1000 run.
  std::int32_t limit;
};

class RotationsText : public testing::TestWithParam<RotationsCase> {};

TEST_P(RotationsText, GivesTheLimitOneAboveTheCount) {
  StandaloneOutput window;
  window.rotationsText = GetParam().text;
  const SettingsReading reading = ReadScanSettings(window);
  EXPECT_EQ(reading.outcome, SettingsOutcome::Ready);
  EXPECT_EQ(reading.settings.rotationLimit, GetParam().limit);
  EXPECT_EQ(reading.settings.rotationsText, GetParam().text) << "kept as typed";
}

// Halves round to the even neighbour before 1 is added: "2.5" becomes 2 and gives 3, "3.5" becomes
// 4 and gives 5. Blanks inside a number are skipped, unreadable text counts as 0, and a negative
// count passes, giving a limit below 1.
INSTANTIATE_TEST_SUITE_P(Examples, RotationsText,
                         testing::Values(RotationsCase{"1000", 1001}, RotationsCase{"29999", 30000},
                                         RotationsCase{"2.5", 3}, RotationsCase{"3.5", 5},
                                         RotationsCase{"", 1}, RotationsCase{"abc", 1},
                                         RotationsCase{"-5", -4}, RotationsCase{"1 000", 1001}));

TEST(RotationsText, OverTheLimitIsRefusedAndNothingIsReset) {
  // The largest accepted count is 29999. "1e9" still fits in 32 bits, so it is refused with a
  // message instead of overflowing.
  for (const char* text : {"30000", "1e9"}) {
    StandaloneOutput window;
    window.rotationsText = text;
    window.lines = {"kept"};
    window.alignmentHint = "kept";
    EXPECT_EQ(ReadScanSettings(window).outcome, SettingsOutcome::Refused);
    EXPECT_EQ(window.refusal, "Cannot exceed 30,000 rotations.");
    EXPECT_EQ(window.lines.size(), 1u);
    EXPECT_EQ(window.alignmentHint, "kept");
  }
}

TEST(RotationsText, BeyondThirtyTwoBitsOverflowsBeforeTheReset) {
  // 2147483647 fits by itself, but the limit one above it does not. Such counts throw instead of
  // being refused, so the conversion has to come before the comparison with the maximum.
  for (const char* text : {"3e9", "2147483647", "-3e9"}) {
    StandaloneOutput window;
    window.rotationsText = text;
    window.lines = {"kept"};
    try {
      ReadScanSettings(window);
      FAIL() << text;
    } catch (const ScanFailure& failure) {
      EXPECT_EQ(failure.Kind(), FailureKind::Overflow) << text;
    }
    // The old line is still there because the count is read before the reset.
    EXPECT_EQ(window.lines.size(), 1u) << text;
  }
}

TEST(CurveSettings, OffsetIsTheAngleTextsNumber) {
  const std::pair<const char*, const char*> cases[] = {
      {"13", "13"}, {"-2.5", "-2.5"}, {"2.7", "2.7"}, {"x", "0"}};
  for (const auto& [text, expected] : cases) {
    StandaloneOutput window;
    window.angleText = text;
    const SettingsReading reading = ReadScanSettings(window);
    // The offset is kept with its decimals here; rounding down comes later, in the loop and in
    // CurveOfPath.
    EXPECT_EQ(Shown(reading.settings.curveOffset), expected) << text;
    // The ray values stay at zero in Curves mode, which is what a scan works with if its window
    // changes to Lines mode midway.
    EXPECT_TRUE(reading.settings.turnFraction.IsZero());
    EXPECT_TRUE(reading.settings.alignmentValue.IsZero());
  }
}

struct PathCurveCase {
  CurveFamily family;
  const char* offset;
  // Coefficients of the square, the linear term and the constant: {1, 1, 41} is n squared plus n
  // plus 41. It is empty when the constant does not fit in 64 bits.
  std::optional<QuadraticCurve> curve;
};

class PathCurve : public testing::TestWithParam<PathCurveCase> {};

// The offset is rounded down before the minus families negate it: 7.9 becomes 7 and then -7, while
// -2.5 becomes -3 and then 3. Negating first would give -8 and 2.
TEST_P(PathCurve, IsTheFamilysCurveOfTheOffsetRoundedDownExactly) {
  const PathCurveCase& c = GetParam();
  StandaloneOutput window;
  window.SelectCurveFamily(c.family);
  window.angleText = c.offset;
  const ScanPath path = ReadScanPath(window);
  const auto* curvePath = std::get_if<CurvePath>(&path);
  // get_if returns null when the path is not a curve, so this must stop the test before the
  // pointer is used below.
  ASSERT_NE(curvePath, nullptr);
  EXPECT_EQ(curvePath->family, c.family);
  EXPECT_EQ(CurveOfPath(*curvePath), c.curve);
}

// The largest 64-bit value is 9223372036854775807. The constant 9223372036854700000 fits below it,
// but 9.22337203685478e18 is 9223372036854780000 and does not, so no curve comes back.
INSTANTIATE_TEST_SUITE_P(
    Offsets, PathCurve,
    testing::Values(PathCurveCase{CurveFamily::PronicPlus, "41", QuadraticCurve{1, 1, 41}},
                    PathCurveCase{CurveFamily::SquareMinus, "7.9", QuadraticCurve{1, 0, -7}},
                    PathCurveCase{CurveFamily::PronicMinus, "-2.5", QuadraticCurve{1, 1, 3}},
                    PathCurveCase{CurveFamily::SquarePlus, "-2.5", QuadraticCurve{1, 0, -3}},
                    // Past the 53 bits of a double, still the decimal the scan walks.
                    PathCurveCase{CurveFamily::SquarePlus, "9.2233720368547e18",
                                  QuadraticCurve{1, 0, 9'223'372'036'854'700'000}},
                    PathCurveCase{CurveFamily::SquareMinus, "-9.2233720368547e18",
                                  QuadraticCurve{1, 0, 9'223'372'036'854'700'000}},
                    // The scan walks these in decimal; no 64-bit coefficient holds them.
                    PathCurveCase{CurveFamily::PronicPlus, "9.22337203685478e18", std::nullopt},
                    PathCurveCase{CurveFamily::PronicMinus, "-1e20", std::nullopt},
                    PathCurveCase{CurveFamily::PronicPlus, "1e28", std::nullopt}));

TEST(ListSwitches, BothOffEndsTheScanAfterTheReset) {
  StandaloneOutput window;
  window.primes = false;
  window.composites = false;
  window.lines = {"from the last scan"};
  window.statusText = "old summary";
  // The switches are looked at only after the reset, so a scan with nothing to list still clears
  // the old lines and summary.
  EXPECT_EQ(ReadScanSettings(window).outcome, SettingsOutcome::NothingToList);
  EXPECT_TRUE(window.lines.empty());
  EXPECT_TRUE(window.statusText.empty());
}

}  // namespace
}  // namespace wendulix
