// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/scanner/json_report.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <string_view>

namespace wendulix {
namespace {

// Compares the whole text that JsonReport makes from a scan outcome and a window filled by hand.
// Because the comparison is of complete strings, a change in key order, spacing or escaping fails
// here, not only a wrong value. The finished scan carries a tally, and the other three endings
// carry none.
TEST(JsonReportTest, FinishedScanListsEveryKeyInOrder) {
  StandaloneOutput window;
  window.lines = {" 0 , \t 0 - 1 , \t0 , \t2 : P , \t1.41", " 1 , \t 1 - 4 , \t2 , \t6 , \t2.45"};
  window.statusText = "1 Prime , 1 Composite.";
  window.toleranceText = "25.00";
  window.alignmentHint = "1/4";
  // The short series is reported as text, trailing comma included, while seriesValues becomes a
  // JSON array of numbers.
  window.series.shortSeries = "2,6,";
  window.series.seriesValues = {2, 6};
  const ScanOutcome outcome{ScanEnd::Done, "", ScanTally{1, 1, 2, false}};
  // In the raw strings \t is a backslash and a letter: the escape the report must write for the
  // real tabs in window.lines.
  EXPECT_EQ(JsonReport(outcome, window),
            R"({"outcome":"done","message":"","lines":[" 0 , \t 0 - 1 , \t0 , \t2 : P , \t1.41",)"
            R"(" 1 , \t 1 - 4 , \t2 , \t6 , \t2.45"],"status":"1 Prime , 1 Composite.",)"
            R"("tolerance":"25.00","hint":"1/4","shortSeries":"2,6,","seriesValues":[2,6],)"
            R"("tally":{"primeCount":1,"compositeCount":1,"alignedCount":2,"unitySeen":false}})");
}

// The window's tolerance and series are still reported when the scan did not finish; an absent
// tally becomes null, so the key stays in place.
TEST(JsonReportTest, UnfinishedScansHaveNoTally) {
  StandaloneOutput window;
  window.toleranceText = "0.10";
  window.series.seriesValues = {-7};
  const struct {
    ScanOutcome outcome;
    std::string_view json;
  } cases[] = {
      {{ScanEnd::Failed, "Arithmetic overflow.", std::nullopt},
       R"({"outcome":"failed","message":"Arithmetic overflow.","lines":[],"status":"",)"
       R"("tolerance":"0.10","hint":"","shortSeries":"","seriesValues":[-7],"tally":null})"},
      {{ScanEnd::Refused, "Cannot exceed 30,000 rotations.", std::nullopt},
       R"({"outcome":"refused","message":"Cannot exceed 30,000 rotations.","lines":[],)"
       R"("status":"","tolerance":"0.10","hint":"","shortSeries":"","seriesValues":[-7],)"
       R"("tally":null})"},
      {{ScanEnd::NothingToList, "", std::nullopt},
       R"({"outcome":"nothing","message":"","lines":[],"status":"","tolerance":"0.10",)"
       R"("hint":"","shortSeries":"","seriesValues":[-7],"tally":null})"},
  };
  for (const auto& c : cases) EXPECT_EQ(JsonReport(c.outcome, window), c.json);
}

}  // namespace
}  // namespace wendulix
