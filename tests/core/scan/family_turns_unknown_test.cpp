// SPDX-License-Identifier: GPL-3.0-or-later
// The rotation loop when Combo1 stops naming a family during a scan, as a yield may leave it:
// each later rotation keeps the candidate it had, and that repeat is never listed again.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "core/scan/rotation_scan.h"
#include "core/scan/scan_settings.h"
#include "core/scan/standalone_output.h"

namespace wendulix {
namespace {

// Square + offset for rotations 0 to 4, whose Combo1 moves to `unknownEntry` after the rotation
// numbered `lastKnownRotation`.
class FamilyTurningUnknown : public StandaloneOutput {
 public:
  FamilyTurningUnknown(int lastKnownRotation, int unknownEntry)
      : lastKnownRotation_(lastKnownRotation), unknownEntry_(unknownEntry) {
    SelectCurveFamily(CurveFamily::SquarePlus);
    angleText = "1";
    rotationsText = "4";
  }

  void YieldToEvents() override {
    if (yields_++ == lastKnownRotation_) listEntry = unknownEntry_;
  }

 private:
  int lastKnownRotation_;
  int unknownEntry_;
  int yields_ = 0;
};

struct UnknownFamilyCase {
  std::string_view name;
  int lastKnownRotation;
  int unknownEntry;
  ScanTally tally;
  std::vector<std::string> lines;
  std::string shortSeries;
};

void PrintTo(const UnknownFamilyCase& c, std::ostream* os) {
  *os << c.name;
}

class UnknownFamilyMidScan : public testing::TestWithParam<UnknownFamilyCase> {};

TEST_P(UnknownFamilyMidScan, RepeatsTheLastCandidateWithoutListingItAgain) {
  const auto& c = GetParam();
  FamilyTurningUnknown window(c.lastKnownRotation, c.unknownEntry);
  const SettingsReading reading = ReadScanSettings(window);
  ASSERT_EQ(reading.outcome, SettingsOutcome::Ready);
  EXPECT_EQ(RunRotationLoop(reading.settings, window, window.series), c.tally);
  EXPECT_EQ(window.lines, c.lines);
  EXPECT_EQ(window.series.shortSeries, c.shortSeries);
}

// r^2 + 1 for r = 0 .. 4 is 1, 2, 5, 10, 17.
INSTANTIATE_TEST_SUITE_P(Repeats, UnknownFamilyMidScan,
                         testing::Values(
                             // A prime repeat is neither listed nor counted again.
                             UnknownFamilyCase{"PrimeRepeatsPastTheLastFamily",
                                               1,
                                               kCurveFamilyCount,
                                               {2, 0, 5, true},
                                               {" 0 , \t 0 - 1 , \t0 , \t1 , \t1.00",
                                                " 1 , \t 1 - 4 , \t2 , \t2 : P , \t1.41"},
                                               "1,2,2,2,2,"},
                             UnknownFamilyCase{"PrimeRepeatsBeforeTheFirstFamily",
                                               2,
                                               -1,
                                               {3, 0, 5, true},
                                               {" 0 , \t 0 - 1 , \t0 , \t1 , \t1.00",
                                                " 1 , \t 1 - 4 , \t2 , \t2 : P , \t1.41",
                                                " 2 , \t 4 - 9 , \t6 , \t5 : P , \t2.24"},
                                               "1,2,5,5,5,"},
                             // A composite repeat is counted each time but listed once.
                             UnknownFamilyCase{"CompositeRepeats",
                                               3,
                                               kCurveFamilyCount,
                                               {3, 2, 5, true},
                                               {" 0 , \t 0 - 1 , \t0 , \t1 , \t1.00",
                                                " 1 , \t 1 - 4 , \t2 , \t2 : P , \t1.41",
                                                " 2 , \t 4 - 9 , \t6 , \t5 : P , \t2.24",
                                                " 3 , \t 9 - 16 , \t12 , \t10 , \t3.16"},
                                               "1,2,5,10,10,"}),
                         [](const testing::TestParamInfo<UnknownFamilyCase>& info) {
                           return std::string(info.param.name);
                         });

}  // namespace
}  // namespace wendulix
