// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/scanner/json_report.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <string_view>

namespace wendulix {
namespace {

using namespace std::string_literals;

struct EscapeCase {
  std::string_view name;
  std::string text;
  std::string json;
};

void PrintTo(const EscapeCase& c, std::ostream* os) {
  *os << c.name;
}

class JsonStringTest : public testing::TestWithParam<EscapeCase> {};

TEST_P(JsonStringTest, EscapesTheText) {
  EXPECT_EQ(JsonString(GetParam().text), GetParam().json);
}

// "\xEF\xBF\xBD" is U+FFFD, the replacement character.
INSTANTIATE_TEST_SUITE_P(
    Texts, JsonStringTest,
    testing::Values(EscapeCase{"Empty", "", R"("")"},
                    EscapeCase{"ResultLineTabs", " 0 , \t 0 - 1 , \t0", R"(" 0 , \t 0 - 1 , \t0")"},
                    EscapeCase{"QuoteAndBackslash", R"(a"b\c)", R"("a\"b\\c")"},
                    EscapeCase{"ShortEscapes", "\n\r\b\f", R"("\n\r\b\f")"},
                    EscapeCase{"OtherControlCharacters", "\x01\x1f\x1b", R"("\u0001\u001f\u001b")"},
                    EscapeCase{"NulInside", "a\0b"s, R"("a\u0000b")"},
                    EscapeCase{"DeleteNeedsNoEscape", "\x7f", "\"\x7f\""},
                    EscapeCase{"WellFormedUtf8Kept", "\xCF\x80 \xE2\x82\xAC \xF0\x9D\x84\x9E",
                               "\"\xCF\x80 \xE2\x82\xAC \xF0\x9D\x84\x9E\""},
                    EscapeCase{"LoneByte", "\xff", "\"\xEF\xBF\xBD\""},
                    EscapeCase{"StrayContinuation", "a\x80z", "\"a\xEF\xBF\xBDz\""},
                    EscapeCase{"TruncatedAtEnd", "\xE2\x82", "\"\xEF\xBF\xBD\""},
                    EscapeCase{"TruncatedBeforeQuote", "\xF0\x9D\x84\"", "\"\xEF\xBF\xBD\\\"\""},
                    EscapeCase{"OverlongTwoBytes", "\xC0\xAF", "\"\xEF\xBF\xBD\xEF\xBF\xBD\""},
                    EscapeCase{"OverlongThreeBytes", "\xE0\x80\xAF",
                               "\"\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\""},
                    EscapeCase{"Surrogate", "\xED\xA0\x80",
                               "\"\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\""},
                    EscapeCase{"BeyondUnicode", "\xF4\x90\x80\x80",
                               "\"\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\""},
                    EscapeCase{"LargestCodePoint", "\xF4\x8F\xBF\xBF", "\"\xF4\x8F\xBF\xBF\""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(JsonReportTest, FinishedScanListsEveryKeyInOrder) {
  StandaloneOutput window;
  window.lines = {" 0 , \t 0 - 1 , \t0 , \t2 : P , \t1.41", " 1 , \t 1 - 4 , \t2 , \t6 , \t2.45"};
  window.statusText = "1 Prime , 1 Composite.";
  window.toleranceText = "25.00";
  window.alignmentHint = "1/4";
  window.series.shortSeries = "2,6,";
  window.series.seriesValues = {2, 6};
  const ScanOutcome outcome{ScanEnd::Done, "", ScanTally{1, 1, 2, false}};
  EXPECT_EQ(JsonReport(outcome, window),
            R"({"outcome":"done","message":"","lines":[" 0 , \t 0 - 1 , \t0 , \t2 : P , \t1.41",)"
            R"(" 1 , \t 1 - 4 , \t2 , \t6 , \t2.45"],"status":"1 Prime , 1 Composite.",)"
            R"("tolerance":"25.00","hint":"1/4","shortSeries":"2,6,","seriesValues":[2,6],)"
            R"("tally":{"primeCount":1,"compositeCount":1,"alignedCount":2,"unitySeen":false}})");
}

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
