// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/scan/rotation_scan.h"

#include <gtest/gtest.h>

#include "core/numbers/scan_failure.h"
#include "core/scan/standalone_output.h"

namespace wendulix {
namespace {

// Runs the rotation loop on an in-memory window and compares the tally, the listed lines, the
// series and the status text with values worked out by hand. The helpers below fill a window for
// Curves or Lines mode; Walk then reads the settings from it and passes them to the loop together
// with the same window and its series. The settings must be read first, because the loop takes its
// limit, offset and tolerance from them. The tally counts primes, composites and aligned
// candidates and notes whether 1 was seen, with 1 counted among the primes.
ScanTally Walk(StandaloneOutput& window) {
  const SettingsReading reading = ReadScanSettings(window);
  EXPECT_EQ(reading.outcome, SettingsOutcome::Ready);
  return RunRotationLoop(reading.settings, window, window.series);
}

// In Curves mode the angle text holds the curve's offset, so the offset goes into angleText.
StandaloneOutput Curves(CurveFamily family, std::string offset, std::string rotations) {
  StandaloneOutput window;
  window.SelectCurveFamily(family);
  window.angleText = std::move(offset);
  window.rotationsText = std::move(rotations);
  return window;
}

// Automatic alignment is left at the window's default, which is on; tests of the typed tolerance
// switch it off themselves.
StandaloneOutput Lines(AngleUnit unit, std::string angle, std::string rotations) {
  StandaloneOutput window;
  window.linesMode = true;
  window.SelectAngleUnit(unit);
  window.angleText = std::move(angle);
  window.rotationsText = std::move(rotations);
  return window;
}

// The candidate column with its prime mark, "17 : P" or "10".
std::vector<std::string> Candidates(const StandaloneOutput& window) {
  std::vector<std::string> candidates;
  for (const std::string& line : window.lines) {
    // The candidate follows the third tab and ends at the next " , ". A prime mark uses " : "
    // instead, so "17 : P" comes out whole.
    std::size_t start = 0;
    for (int tab = 0; tab < 3; ++tab) start = line.find('\t', start) + 1;
    candidates.push_back(line.substr(start, line.find(" , ", start) - start));
  }
  return candidates;
}

TEST(RotationLoop, HalfTurnRayWithAutoAlignsEveryRotation) {
  StandaloneOutput window = Lines(AngleUnit::Fractions, "1 / 2", "12");
  const ScanTally tally = Walk(window);
  // Rotation i squares i + 1 + 1/2: rotation 0 gives 2.25, listed as 2, and rotation 1 gives 6.25,
  // listed as 6. The fraction is .25 each time, which equals the automatic alignment, so all 13
  // rotations from 0 to 12 count.
  EXPECT_EQ(tally, (ScanTally{1, 12, 13, false}));
  ASSERT_EQ(window.lines.size(), 13u);
  EXPECT_EQ(window.lines[0], " 0 , \t 0 - 1 , \t0 , \t2 : P , \t1.41");
  EXPECT_EQ(window.lines[1], " 1 , \t 1 - 4 , \t2 , \t6 , \t2.45");
  EXPECT_EQ(window.lines[12], " 12 , \t 144 - 169 , \t156 , \t182 , \t13.49");
  // The short series stops after twelve values and then has no closing comma; 182, the thirteenth,
  // appears only in seriesValues.
  EXPECT_EQ(window.series.shortSeries, "2,6,12,20,30,42,56,72,90,110,132,156");
  EXPECT_EQ(window.series.seriesValues,
            (std::vector<std::int32_t>{2, 6, 12, 20, 30, 42, 56, 72, 90, 110, 132, 156, 182}));
  EXPECT_EQ(window.statusText, " 12 of 12 rotations");
}

TEST(RotationLoop, QuarterTurnRayWithAutoAlignsEvenIndicesOnly) {
  StandaloneOutput window = Lines(AngleUnit::Fractions, "1 / 4", "7");
  Walk(window);
  // Rotation 1 squares 2.25 to 5.0625, whose fraction matches the alignment .0625. Rotation 2
  // squares 3.25 to 10.5625 and is left out, so the hits fall on rotations 1, 3, 5 and 7.
  EXPECT_EQ(Candidates(window), (std::vector<std::string>{"5 : P", "18", "39", "68"}));
  ASSERT_EQ(window.lines.size(), 4u);
  EXPECT_EQ(window.lines[1].substr(0, 3), " 3 ");
}

TEST(RotationLoop, QuarterTurnRayWithToleranceAlignsLargeCandidates) {
  StandaloneOutput window = Lines(AngleUnit::Fractions, "1 / 4", "5");
  window.autoAlignment = false;
  Walk(window);
  // 1.5625 is off the ray (0.5625 > 0.15625); from 10 on every fraction is below the tolerance.
  EXPECT_EQ(Candidates(window), (std::vector<std::string>{"5 : P", "10", "18", "27", "39"}));
}

TEST(RotationLoop, SquarePlusOneListsTheWorkedLines) {
  StandaloneOutput window = Curves(CurveFamily::SquarePlus, "1", "4");
  // The four primes are 1, 2, 5 and 17, since the tally counts 1 as a prime; 10 is the one
  // composite.
  EXPECT_EQ(Walk(window), (ScanTally{4, 1, 5, true}));
  EXPECT_EQ(window.lines, (std::vector<std::string>{
                              " 0 , \t 0 - 1 , \t0 , \t1 , \t1.00",
                              " 1 , \t 1 - 4 , \t2 , \t2 : P , \t1.41",
                              " 2 , \t 4 - 9 , \t6 , \t5 : P , \t2.24",
                              " 3 , \t 9 - 16 , \t12 , \t10 , \t3.16",
                              " 4 , \t 16 - 25 , \t20 , \t17 : P , \t4.12",
                          }));
  // With fewer than twelve values the text keeps its closing comma.
  EXPECT_EQ(window.series.shortSeries, "1,2,5,10,17,");
  EXPECT_EQ(window.series.seriesValues, (std::vector<std::int32_t>{1, 2, 5, 10, 17}));
}

TEST(RotationLoop, UnlistedCompositesKeepTheirSeriesPositionAsZero) {
  StandaloneOutput window = Curves(CurveFamily::SquarePlus, "1", "4");
  window.composites = false;
  // The unlisted 10 still counts as aligned, which makes 5, but not as a composite.
  EXPECT_EQ(Walk(window), (ScanTally{4, 0, 5, true}));
  // With composites switched off, primes are listed without the " : P" mark.
  EXPECT_EQ(Candidates(window), (std::vector<std::string>{"1", "2", "5", "17"}));
  // The short series still shows 10, while seriesValues holds 0 in its place.
  EXPECT_EQ(window.series.shortSeries, "1,2,5,10,17,");
  EXPECT_EQ(window.series.seriesValues, (std::vector<std::int32_t>{1, 2, 5, 0, 17}));
}

TEST(RotationLoop, NegativeCurveCandidatesAreSkipped) {
  StandaloneOutput window = Curves(CurveFamily::PronicMinus, "5", "4");
  // The curve gives -5, -3, 1, 7 and 15. The two negatives enter neither the tally nor the list,
  // so the first line belongs to rotation 2.
  EXPECT_EQ(Walk(window), (ScanTally{2, 1, 3, true}));
  EXPECT_EQ(Candidates(window), (std::vector<std::string>{"1", "7 : P", "15"}));
  EXPECT_EQ(window.lines[0].substr(0, 3), " 2 ");
}

TEST(RotationLoop, FirstCandidateZeroIsARepeatOfTheStart) {
  StandaloneOutput window = Curves(CurveFamily::PronicPlus, "0", "2");
  // The candidates are 0, 2 and 6. Zero gets no line, yet it counts as a composite and as aligned
  // and keeps its place in the series.
  EXPECT_EQ(Walk(window), (ScanTally{1, 2, 3, false}));
  EXPECT_EQ(Candidates(window), (std::vector<std::string>{"2 : P", "6"}));
  EXPECT_EQ(window.series.shortSeries, "0,2,6,");
  EXPECT_EQ(window.series.seriesValues, (std::vector<std::int32_t>{0, 2, 6}));
}

TEST(RotationLoop, FractionalOffsetsRoundDown) {
  // Rounding goes toward minus infinity: -2.5 becomes -3, where cutting off the decimals would
  // give -2.
  const std::pair<const char*, const char*> same[] = {{"2.7", "2"}, {"-2.5", "-3"}};
  for (const auto& [offset, whole] : same) {
    StandaloneOutput fractional = Curves(CurveFamily::PronicPlus, offset, "6");
    StandaloneOutput integral = Curves(CurveFamily::PronicPlus, whole, "6");
    Walk(fractional);
    Walk(integral);
    EXPECT_EQ(fractional.lines, integral.lines) << offset;
  }
}

TEST(RotationLoop, RotationCountZeroWalksRotationZeroOnly) {
  StandaloneOutput once = Curves(CurveFamily::SquarePlus, "1", "0");
  // A count of 0 gives a limit of 1, so rotation 0 still runs. A count of -5 gives -4, and the
  // loop body never runs.
  EXPECT_EQ(Walk(once), (ScanTally{1, 0, 1, true}));
  EXPECT_EQ(once.statusText, " 0 of 0 rotations");

  StandaloneOutput none = Curves(CurveFamily::SquarePlus, "1", "-5");
  EXPECT_EQ(Walk(none), ScanTally{});
  EXPECT_TRUE(none.lines.empty());
}

TEST(RotationLoop, UnityIsNeverMarkedEvenAfterLargerPrimes) {
  // A ray 2.9 turns back passes 3, 0, 0 and then 1.
  StandaloneOutput window = Lines(AngleUnit::Fractions, "-29 / 10", "3");
  window.autoAlignment = false;
  window.toleranceText = "1";
  // The squares are 3.61, 0.81, 0.01 and 1.21. At tolerance 1 a fraction may be as large as the
  // square itself, so 0.81 still aligns. The second 0 is counted but, as a repeat, gets no line.
  EXPECT_EQ(Walk(window), (ScanTally{2, 2, 4, true}));
  EXPECT_EQ(Candidates(window), (std::vector<std::string>{"3 : P", "0", "1"}));
}

TEST(RotationLoop, CandidateBeyondThirtyTwoBitsStopsTheScanWithOverflow) {
  // Rotation 12143 gives 2147464593, which fits in 32 bits; rotation 12144 gives 2147488881, which
  // does not. The lines written before the failure stay.
  StandaloneOutput window = Curves(CurveFamily::PronicPlus, "2000000001", "12144");
  window.composites = false;
  try {
    Walk(window);
    FAIL() << "the last candidate does not fit";
  } catch (const ScanFailure& failure) {
    EXPECT_EQ(failure.Kind(), FailureKind::Overflow);
  }
  ASSERT_FALSE(window.lines.empty());
  EXPECT_EQ(window.lines.front(), " 16 , \t 256 - 289 , \t272 , \t2000000273 , \t44721.36");
  EXPECT_EQ(window.statusText, " 12143 of 12144 rotations") << "the failing rotation wrote nothing";
}

TEST(RotationLoop, HugeOffsetFailsAtTheFirstRotation) {
  for (const CurveFamily family : {CurveFamily::PronicPlus, CurveFamily::PronicMinus,
                                   CurveFamily::SquarePlus, CurveFamily::SquareMinus}) {
    // Rotation 0 yields 3000000000 or -3000000000, both outside 32 bits. The minus families
    // therefore fail too, instead of skipping the value as negative.
    StandaloneOutput window = Curves(family, "3000000000", "10");
    EXPECT_THROW(Walk(window), ScanFailure) << static_cast<int>(family);
    EXPECT_TRUE(window.lines.empty());
    EXPECT_TRUE(window.statusText.empty());
  }
}

TEST(RotationLoop, EveryHundredthLineBecomesCurrent) {
  StandaloneOutput window = Curves(CurveFamily::PronicPlus, "41", "150");
  Walk(window);
  EXPECT_EQ(window.lines.size(), 151u);
  // Index 99 is the hundredth line; 151 lines do not reach the next hundred.
  EXPECT_EQ(window.currentLine, 99);

  StandaloneOutput empty = Curves(CurveFamily::PronicPlus, "4", "3");  // every candidate is even
  empty.composites = false;
  // The candidates 4, 6, 10 and 16 are all composite, so nothing is listed and the current line
  // stays at -1.
  Walk(empty);
  EXPECT_EQ(empty.currentLine, -1);
}

// A scan whose window switches to Lines mode after the first rotation, as a click during a
// yield would, and resets the results once.
class SwitchingWindow : public StandaloneOutput {
 public:
  int yields = 0;
  void YieldToEvents() override {
    // The first yield comes after rotation 0 and the second after rotation 1, so the reset wipes
    // the entries for 1 and 4.
    if (++yields == 1) linesMode = true;
    if (yields == 2) ResetResults();
  }
};

TEST(RotationLoop, ModeAndResetDuringTheScanTakeEffectFromTheNextRotation) {
  SwitchingWindow window;
  window.SelectCurveFamily(CurveFamily::SquarePlus);
  window.angleText = "1";
  window.rotationsText = "3";
  const ScanTally tally = Walk(window);
  // Rotation 0 runs in Curves (1); then the squares i^2 on the zero ray, all aligned: 4, 9, 16.
  EXPECT_EQ(tally, (ScanTally{1, 3, 4, true}));
  EXPECT_EQ(Candidates(window), (std::vector<std::string>{"9", "16"}));
  EXPECT_EQ(window.series.shortSeries, "9,16,") << "only the positions still below twelve";
  // Positions follow the aligned count, not the length of the cleared list, so the two wiped
  // places are filled with 0.
  EXPECT_EQ(window.series.seriesValues, (std::vector<std::int32_t>{0, 0, 9, 16}));
}

}  // namespace
}  // namespace wendulix
