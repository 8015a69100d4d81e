// SPDX-License-Identifier: GPL-3.0-or-later
// How wendulix-curves prints a constant and what rests on it: its certain digits and no more.
#include "app/curves/curves_report.h"

#include <gtest/gtest.h>

#include <string>

namespace wendulix {
namespace {

// Checks the text that ConstantReport, CountReport and SurveyReport make from results filled in by
// hand; only ExpectationOf computes anything beforehand, so the figures in the expected strings
// follow from the numbers set above them. A CurvesArguments carries the request and the format,
// and a CurveConstant carries the value, its number of certain digits and whether it is exact. The
// parameterized suites run one body over a table of cases, while the plain tests build one result
// each and look for its figures or its layout in the text.
CurvesArguments ConstantArguments(ReportFormat format, QuadraticCurve curve) {
  CurvesArguments arguments;
  arguments.command = CurvesCommand::Constant;
  arguments.format = format;
  arguments.curve = curve;
  return arguments;
}

// One constant and the whole report it must give. The digits and the exact flag are read together:
// 0 digits with exact false is a mere estimate, while 0 digits with exact true is a real zero.
struct ConstantCase {
  // Becomes the end of the test's name, so it must be unique in the suite and free of spaces and
  // punctuation.
  std::string_view name;
  ReportFormat format;
  QuadraticCurve curve;
  CurveConstant constant;
  std::string text;
};

class ConstantReportTest : public testing::TestWithParam<ConstantCase> {};

TEST_P(ConstantReportTest, ShowsTheCertainDigitsOnly) {
  const ConstantCase& c = GetParam();
  // The full text is compared, so a changed label, space or final newline fails as surely as a
  // changed digit.
  EXPECT_EQ(ConstantReport(ConstantArguments(c.format, c.curve), c.constant), c.text);
}

// An estimate shows three digits though none is certain: 0.71312345 gives 0.713, and its half,
// 0.356561725, rounds to 0.357. For r^2 - 49 = (r - 7)(r + 7) the constant is exactly 0, and JSON
// then writes null for the digits, where the estimate's CSV row writes 0.
INSTANTIATE_TEST_SUITE_P(
    Constants, ConstantReportTest,
    testing::Values(
        // C(f)/2 a decade below C(f) has a digit fewer to the same error.
        ConstantCase{"SixteenDigits",
                     ReportFormat::Plain,
                     {1, 0, 1},
                     CurveConstant{1.3728134628182460084L, 16, false},
                     "curve:    r^2 + 1\n"
                     "C(f):     1.372813462818246\n"
                     "C(f)/2:   0.686406731409123\n"
                     "accurate: 16 significant digits\n"},
        ConstantCase{"ExactZero",
                     ReportFormat::Plain,
                     {1, 0, -49},
                     CurveConstant{0, 0, true},
                     "curve:    r^2 - 49\n"
                     "C(f):     0\n"
                     "C(f)/2:   0\n"
                     "accurate: exact (f factors, or one prime divides every value)\n"},
        ConstantCase{"ExactZeroJson",
                     ReportFormat::Json,
                     {1, 0, -49},
                     CurveConstant{0, 0, true},
                     "{\"a\": 1, \"b\": 0, \"c\": -49, \"curve\": \"r^2 - 49\", \"constant\": 0, "
                     "\"half_constant\": 0, \"digits\": null, \"exact\": true}\n"},
        ConstantCase{"EstimateCsv",
                     ReportFormat::Csv,
                     {1, 0, 3},
                     CurveConstant{0.71312345L, 0, false},
                     "a,b,c,constant,half_constant,digits,exact\n1,0,3,0.713,0.357,0,false\n"},
        ConstantCase{"Estimate",
                     ReportFormat::Plain,
                     {1, 0, 3},
                     CurveConstant{0.71312345L, 0, false},
                     "curve:    r^2 + 3\n"
                     "C(f):     0.713\n"
                     "C(f)/2:   0.357\n"
                     "accurate: no digit certain (an estimate from the Euler product alone)\n"}),
    [](const testing::TestParamInfo<ConstantCase>& info) { return std::string(info.param.name); });

// The expectation and the ratio are the constant times a sum, so they get its digits, at most 10.
TEST(CountReport, ExpectationHasNoMoreDigitsThanTheConstant) {
  CurvesArguments arguments;
  arguments.curve = {1, 1, 41};
  CurveCount count;
  count.range = {0, 1000};
  count.countedEnd = 1000;
  count.primes = 581;
  // The expected count is the constant times this sum, 6.6395463549428433 x 87.654321987654321 =
  // 581.98493404..., and the ratio is 581 / 581.98493404... = 0.998307...
  count.inverseLogSum = 87.654321987654321L;
  const std::string fiveDigits =
      CountReport(arguments, count, CurveConstant{6.6395463549428433L, 5, false});
  // The newline in each pattern pins the end of the number; without it 581.98 would also match the
  // longer 581.984934.
  EXPECT_NE(fiveDigits.find("expected:  581.98\n"), std::string::npos) << fiveDigits;
  EXPECT_NE(fiveDigits.find("ratio:     0.99831\n"), std::string::npos) << fiveDigits;
  EXPECT_NE(fiveDigits.find("constant:  6.6395\n"), std::string::npos) << fiveDigits;
  // With 15 certain digits the constant shows all 15, but the expectation stops at ten,
  // 581.9849340, and loses its last zero.
  const std::string full =
      CountReport(arguments, count, CurveConstant{6.6395463549428433L, 15, false});
  EXPECT_NE(full.find("expected:  581.984934\n"), std::string::npos) << full;
  EXPECT_NE(full.find("constant:  6.63954635494284\n"), std::string::npos) << full;
}

// Every row says how many of its constant's digits are certain, or that it is exactly 0.
TEST(SurveyReport, EveryRowCarriesItsDigits) {
  CurvesArguments arguments;
  arguments.command = CurvesCommand::Survey;
  arguments.family = "pronic+";
  arguments.survey.b = 1;
  arguments.survey.firstOffset = 0;
  arguments.survey.lastOffset = 1;
  SurveyResult survey;
  survey.countedRotations = {0, 101};
  survey.countedOffsets = 2;
  SurveyRow rich;
  rich.offset = 1;
  rich.curve = {1, 1, 1};
  rich.primes = 32;
  rich.constant = {2.2414655070985833L, 16, false};
  // The constant times the sum is 2.2414655070985833 x 15.5 = 34.74271536, and 32 / 34.74271536 =
  // 0.9210563903; the CSV row must show both.
  rich.expectation = ExpectationOf(rich.constant.value, 15.5L, rich.primes);
  SurveyRow none;
  none.offset = 0;
  none.curve = {1, 1, 0};
  // r^2 + r = r(r + 1) is prime only at r = 1, where it is 2, so a curve whose constant is exactly
  // 0 can still have a prime.
  none.primes = 1;
  none.constant = {0, 0, true};
  // The expectation is 0 here, so 1 / 0 gives no ratio and the CSV must leave that field empty.
  none.expectation = ExpectationOf(0, 15.5L, none.primes);
  survey.rows = {rich, none};

  arguments.format = ReportFormat::Csv;
  EXPECT_EQ(SurveyReport(arguments, survey),
            "rank,offset,a,b,c,primes,expected,ratio,constant,digits,exact,primality\n"
            "1,1,1,1,1,32,34.74271536,0.9210563903,2.241465507098583,16,false,sieved\n"
            "2,0,1,1,0,1,0,,0,,true,sieved\n");
  // The table rounds the constant to 2.241466 but still says 16 digits: that column tells how many
  // are certain, not how many are shown.
  arguments.format = ReportFormat::Plain;
  const std::string table = SurveyReport(arguments, survey);
  EXPECT_NE(table.find("C(f)  digits\n"), std::string::npos) << table;
  EXPECT_NE(table.find("2.241466      16\n"), std::string::npos) << table;
  EXPECT_NE(table.find("0   exact\n"), std::string::npos) << table;
  arguments.format = ReportFormat::Json;
  const std::string json = SurveyReport(arguments, survey);
  EXPECT_NE(json.find("\"constant\": 2.241465507098583, \"digits\": 16, \"exact\": false"),
            std::string::npos)
      << json;
  // Where CSV leaves the digits of an exact 0 empty, JSON has to write null, since a key needs a
  // value.
  EXPECT_NE(json.find("\"constant\": 0, \"digits\": null, \"exact\": true"), std::string::npos)
      << json;
}

// A survey whose short runs of values past 2^64 left some to Baillie-PSW says so as a count does:
// on its last line, in JSON beside "partial", and in the JSON and CSV row of each offset it
// concerns.
struct PrimalityCase {
  const char* name;
  bool probableRow;  // the kept row's count has probable primes
  // Speaks for all the offsets counted, kept or not, so it can be true while probableRow is false.
  bool probableSurvey;
  const char* line;
  const char* json;
  const char* rowPrimality;  // the row's own, in JSON and CSV
};

class SurveyPrimality : public testing::TestWithParam<PrimalityCase> {};

TEST_P(SurveyPrimality, IsSaidInEveryFormat) {
  const PrimalityCase& primality = GetParam();
  CurvesArguments arguments;
  arguments.command = CurvesCommand::Survey;
  arguments.family = "custom";
  // The values 10^18 r^2 + 1 pass 2^64, about 1.84 x 10^19, at r = 5, where they reach 2.5 x
  // 10^19.
  arguments.survey.a = 1'000'000'000'000'000'000;
  arguments.survey.firstOffset = 1;
  arguments.survey.lastOffset = 2;
  SurveyResult survey;
  survey.countedRotations = {0, 301};
  // Two offsets are counted but one row is kept, which leaves room for probable primes at the
  // offset that has no row.
  survey.countedOffsets = 2;
  survey.probablePrimes = primality.probableSurvey;
  SurveyRow row;
  row.offset = 1;
  row.curve = {1'000'000'000'000'000'000, 0, 1};
  row.primes = 3;
  row.constant = {1.5L, 14, false};
  row.expectation = ExpectationOf(row.constant.value, 6.5L, row.primes);
  row.probablePrimes = primality.probableRow;
  survey.rows = {row};
  // No format has been set yet, so this also checks that the default is the table.
  const std::string table = SurveyReport(arguments, survey);
  // The newline in front makes the match a whole line, not just the tail of a longer one.
  EXPECT_TRUE(table.ends_with(std::string("\n") + primality.line + "\n")) << table;
  arguments.format = ReportFormat::Json;
  const std::string json = SurveyReport(arguments, survey);
  // Running on to "rows" ties the match to the survey's own field. The row has a primality too,
  // and in ProbableElsewhere the two differ.
  EXPECT_NE(json.find(std::string("\"partial\": false, \"primality\": \"") + primality.json +
                      "\", \"rows\""),
            std::string::npos)
      << json;
  arguments.format = ReportFormat::Csv;
  const std::string csv = SurveyReport(arguments, survey);
  EXPECT_TRUE(
      csv.starts_with("rank,offset,a,b,c,primes,expected,ratio,constant,digits,exact,"
                      "primality\n"))
      << csv;
  // With a single row kept, the end of the text is the end of that row.
  EXPECT_TRUE(csv.ends_with(std::string(",false,") + primality.rowPrimality + "\n")) << csv;
  EXPECT_TRUE(json.ends_with(std::string("\"exact\": false, \"primality\": \"") +
                             primality.rowPrimality + "\"}]}\n"))
      << json;
}

INSTANTIATE_TEST_SUITE_P(
    Survey, SurveyPrimality,
    testing::Values(PrimalityCase{"Sieved", false, false, "primality: sieved", "sieved", "sieved"},
                    // Another offset, not kept, had probable primes: the survey says so.
                    PrimalityCase{"ProbableElsewhere", false, true,
                                  "primality: BPSW probable primes", "BPSW probable primes",
                                  "sieved"},
                    PrimalityCase{"ProbableInTheRow", true, true, "primality: BPSW probable primes",
                                  "BPSW probable primes", "BPSW probable primes"}),
    [](const testing::TestParamInfo<PrimalityCase>& info) { return info.param.name; });

// Offsets past ten characters widen their column, so every line's curve starts where the
// heading's does.
TEST(SurveyReport, WideOffsetsKeepTheColumnsAligned) {
  CurvesArguments arguments;
  arguments.command = CurvesCommand::Survey;
  arguments.family = "square+";
  arguments.survey.firstOffset = 2'500'000'000'003;
  arguments.survey.lastOffset = 2'500'000'000'003;
  SurveyResult survey;
  survey.countedRotations = {0, 1001};
  survey.countedOffsets = 1;
  SurveyRow row;
  row.offset = 2'500'000'000'003;
  row.curve = {1, 0, row.offset};
  row.primes = 80;
  row.constant = {2.32182L, 14, false};
  row.expectation = ExpectationOf(row.constant.value, 35.0L, row.primes);
  survey.rows = {row};
  const std::string table = SurveyReport(arguments, survey);
  // The heading is the table's second line and the row its third, so a line added above the
  // heading would need another step here.
  const std::size_t heading = table.find('\n') + 1;
  const std::size_t first = table.find('\n', heading) + 1;
  // Each side is a distance from the start of its own line, that is, a column. If neither word
  // were found, npos less two different starts would still give different numbers and fail.
  EXPECT_EQ(table.find("curve", heading) - heading, table.find("r^2", first) - first) << table;
}

}  // namespace
}  // namespace wendulix
