// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/scan/scan_rotations.h"

#include <gtest/gtest.h>

#include "core/scan/standalone_output.h"

namespace wendulix {
namespace {

// Runs whole scans through ScanRotations, which reads the settings, walks the rotations and writes
// the summary, and checks how each run ends. A finished scan returns its tally; a refused or
// failed one returns a message and no tally. What remains in the window depends on how far the run
// got, because the old results are cleared only after the rotation count has been accepted.
TEST(ScanRotations, FinishedScanEndsWithItsSummary) {
  StandaloneOutput window;
  window.linesMode = true;
  window.SelectAngleUnit(AngleUnit::Fractions);
  window.angleText = "1 / 2";
  window.rotationsText = "12";
  const ScanOutcome outcome = ScanRotations(window, window.series);
  EXPECT_EQ(outcome.end, ScanEnd::Done);
  EXPECT_EQ(outcome.tally, (ScanTally{1, 12, 13, false}));
  // The half turn's alignment, .5 squared or .25, comes back as a percentage, replacing the text
  // the window started with.
  EXPECT_EQ(window.toleranceText, "25.00");
  EXPECT_EQ(window.alignmentHint, "1/4");
  // The summary replaces the progress text " 12 of 12 rotations" that the loop leaves behind.
  EXPECT_EQ(window.statusText,
            "1 Prime , 12 Composites. (Press Q to copy short integer sequence.)");
  EXPECT_EQ(window.selectedLines, std::vector<int>{0});
  EXPECT_TRUE(window.failure.empty());
}

TEST(ScanRotations, SquarePlusOneCountsUnityApart) {
  StandaloneOutput window;
  window.SelectCurveFamily(CurveFamily::SquarePlus);
  window.angleText = "1";
  window.rotationsText = "4";
  ScanRotations(window, window.series);
  // The candidates are 1, 2, 5, 10 and 17. The tally holds four primes with 1 among them, so the
  // sentence names 1 apart and shows 3.
  EXPECT_EQ(window.statusText,
            "1 (Unity) , 3 Primes , 1 Composite. (Press Q to copy short integer sequence.)");
  EXPECT_EQ(window.toleranceText, "0.10") << "Curves mode writes no alignment back";
}

TEST(ScanRotations, RefusalKeepsThePreviousResults) {
  StandaloneOutput window;
  window.rotationsText = "30000";
  window.lines = {"previous"};
  window.statusText = "previous summary";
  const ScanOutcome outcome = ScanRotations(window, window.series);
  EXPECT_EQ(outcome.end, ScanEnd::Refused);
  EXPECT_EQ(outcome.message, "Cannot exceed 30,000 rotations.");
  EXPECT_FALSE(outcome.tally);
  // The count is refused before the reset, so the last scan's lines and summary stay on view.
  EXPECT_EQ(window.lines, std::vector<std::string>{"previous"});
  EXPECT_EQ(window.statusText, "previous summary");
}

TEST(ScanRotations, NothingToListEndsSilentlyWithEmptyResults) {
  StandaloneOutput window;
  window.primes = window.composites = false;
  window.lines = {"previous"};
  const ScanOutcome outcome = ScanRotations(window, window.series);
  EXPECT_EQ(outcome.end, ScanEnd::NothingToList);
  // Unlike a refusal, this end comes after the reset, so the old lines are gone, and no failure
  // text is shown.
  EXPECT_TRUE(window.lines.empty());
  EXPECT_TRUE(window.statusText.empty());
  EXPECT_TRUE(window.failure.empty());
}

struct FailureCase {
  bool lines;
  AngleUnit unit;
  const char* angle;
  const char* rotations;
  const char* description;
  // False only for a failure while the rotation count is read, as with "3e9", which comes before
  // the reset. Angle failures and failures in the loop come after it.
  bool resultsReset;
};

class ScanFailureReport : public testing::TestWithParam<FailureCase> {};

TEST_P(ScanFailureReport, ShowsOneDescriptionAndKeepsWhatWasWritten) {
  const FailureCase& c = GetParam();
  StandaloneOutput window;
  window.linesMode = c.lines;
  window.SelectAngleUnit(c.unit);
  window.angleText = c.angle;
  window.rotationsText = c.rotations;
  window.lines = {"previous"};
  const ScanOutcome outcome = ScanRotations(window, window.series);
  EXPECT_EQ(outcome.end, ScanEnd::Failed);
  EXPECT_EQ(outcome.message, c.description);
  // The same description goes to the caller and to the window.
  EXPECT_EQ(window.failure, c.description);
  EXPECT_FALSE(outcome.tally);
  EXPECT_EQ(window.lines.empty(), c.resultsReset);
  EXPECT_TRUE(window.statusText.empty()) << "no summary after a failure";
}

// "0.0" degrees divides by zero while the automatic alignment is worked out, "0.5" lacks the slash
// a fraction needs, and the offset 3000000000 passes the settings but fails at rotation 0.
INSTANTIATE_TEST_SUITE_P(
    Examples, ScanFailureReport,
    testing::Values(
        FailureCase{true, AngleUnit::Degrees, "0.0", "10", "Division by zero.", true},
        FailureCase{true, AngleUnit::Fractions, "0.5", "10", "Invalid argument.", true},
        FailureCase{false, AngleUnit::Degrees, "0", "3e9", "Arithmetic overflow.", false},
        FailureCase{false, AngleUnit::Degrees, "3000000000", "10", "Arithmetic overflow.", true}));

}  // namespace
}  // namespace wendulix
