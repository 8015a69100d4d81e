// SPDX-License-Identifier: GPL-3.0-or-later
// `wendulix-curves survey --rotations N` and a window scan of N rotations along the same curve
// count the same primes, except 1, which the scan counts as "1 (Unity)" and the survey does not.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/curves/curves_arguments.h"
#include "core/curves/curve_survey.h"
#include "core/scan/rotation_scan.h"
#include "core/scan/standalone_output.h"

namespace wendulix {
namespace {

struct FamilyNames {
  CurveFamily family;
  const char* option;  // as --family spells it
};

std::int64_t ScanPrimes(CurveFamily family, const std::string& offset,
                        const std::string& rotations) {
  StandaloneOutput window;
  window.SelectCurveFamily(family);
  window.angleText = offset;
  window.rotationsText = rotations;
  const SettingsReading reading = ReadScanSettings(window);
  EXPECT_EQ(reading.outcome, SettingsOutcome::Ready);
  const ScanTally tally = RunRotationLoop(reading.settings, window, window.series);
  return tally.primeCount - (tally.unitySeen ? 1 : 0);
}

std::int64_t SurveyPrimes(const char* family, const std::string& offset,
                          const std::string& rotations) {
  const CurvesReading reading =
      ReadCurvesArguments({"survey", "--family", family, "--offsets", offset + ".." + offset,
                           "--rotations", rotations});
  EXPECT_EQ(reading.error, "");
  const SurveyResult survey = RunSurvey(reading.arguments.survey);
  EXPECT_EQ(survey.rows.size(), 1u);
  return survey.rows.empty() ? -1 : survey.rows.front().primes;
}

TEST(SurveyAgainstScan, BothCountTheSamePrimesOnEveryFamily) {
  const FamilyNames families[] = {{CurveFamily::PronicPlus, "pronic+"},
                                  {CurveFamily::PronicMinus, "pronic-"},
                                  {CurveFamily::SquarePlus, "square+"},
                                  {CurveFamily::SquareMinus, "square-"}};
  // 0 and 1 reach the value 1 on some families; 1000 keeps the minus families negative at first.
  const char* offsets[] = {"0", "1", "2", "41", "1000"};
  for (const FamilyNames& names : families) {
    for (const char* offset : offsets) {
      for (const char* rotations : {"1", "3000"}) {
        EXPECT_EQ(SurveyPrimes(names.option, offset, rotations),
                  ScanPrimes(names.family, offset, rotations))
            << names.option << " " << offset << " over " << rotations << " rotations";
      }
    }
  }
}

}  // namespace
}  // namespace wendulix
