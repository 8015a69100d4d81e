// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/curves/curves_report.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

namespace wendulix {
namespace {

// Every figure that rests on a constant shows no more digits than the constant has certain
// (ShownDigits): expectations and ratios at most 10, constants all of theirs; the tables shorter.
constexpr int kDigits = 10;
// Used by the plain survey table only. Seven digits in exponent form, such as 1.234567e+10, take
// 12 characters, the width of the "expected" column.
constexpr int kTableDigits = 7;

// The g format drops trailing zeros and turns to exponent form once a number needs more digits
// than allowed: 0.5 stays 0.5 at 10 digits, while 1234567 at 3 digits gives 1.23e+06. Both forms
// are valid JSON numbers.
std::string Number(long double value, int digits) {
  char text[64];
  std::snprintf(text, sizeof text, "%.*Lg", digits, value);
  return text;
}

// C(f)/2 is as good as C(f), but a decade lower it has a digit fewer before that limit.
int HalfDigits(const CurveConstant& constant) {
  const int whole = ShownDigits(constant, kMostConstantDigits);
  // This return comes before the logarithms because an exact constant can be 0, whose log10 is
  // minus infinity and cannot be cast to int. A constant without a certain digit has none to lose.
  if (constant.exact || constant.digits == 0) return whole;
  const auto decade = [](long double v) { return static_cast<int>(std::floor(std::log10(v))); };
  // If 15 digits are shown for 1.2, its half 0.6 lies in decade -1 instead of 0 and gets 14. For
  // 6.6 the half 3.3 is in the same decade and keeps all 15. At least one digit is always left.
  return std::max(1, whole - (decade(constant.value) - decade(constant.value / 2)));
}

// "digits" in JSON: null for an exact 0, which has no digits to count.
std::string DigitsJson(const CurveConstant& constant) {
  return constant.exact ? "null" : std::to_string(constant.digits);
}

// An exact constant leaves the field empty where JSON has null; the callers still write the
// commas, so the columns stay in place.
std::string DigitsCsv(const CurveConstant& constant) {
  return constant.exact ? "" : std::to_string(constant.digits);
}

std::string Ratio(const CurveExpectation& expectation, int digits, const std::string& none) {
  return expectation.ratio ? Number(*expectation.ratio, digits) : none;
}

// A JSON string: the texts here are plain ASCII curve texts and names, but quote them properly.
std::string Quoted(const std::string& text) {
  std::string quoted = "\"";
  for (const char c : text) {
    // Only the quote and the backslash are escaped. JSON wants control characters escaped as well,
    // so callers must not pass texts that contain them.
    if (c == '"' || c == '\\') quoted += '\\';
    quoted += c;
  }
  return quoted + "\"";
}

// Returns members without braces or outer commas, so that the reports can set them inside a larger
// object.
std::string CurveJson(const QuadraticCurve& curve) {
  return "\"a\": " + std::to_string(curve.a) + ", \"b\": " + std::to_string(curve.b) +
         ", \"c\": " + std::to_string(curve.c) + ", \"curve\": " + Quoted(CurveText(curve));
}

// Fills the three columns a,b,c, which the CSV header lines must name in this order.
std::string Coefficients(const QuadraticCurve& curve) {
  return std::to_string(curve.a) + "," + std::to_string(curve.b) + "," + std::to_string(curve.c);
}

// std::to_string would turn a bool into 1 or 0, which a JSON reader takes for a number.
const char* Bool(bool value) {
  return value ? "true" : "false";
}

constexpr const char* kEstimateNote = " (an estimate: no digit certain)";

// How a count's primes were told from composites.
std::string Primality(bool probablePrimes) {
  return probablePrimes ? "BPSW probable primes" : "sieved";
}

}  // namespace

// Works out the expectation and ratio from the constant and the sums of the count, then prepares
// the texts the formats share. JSON and CSV return from inside the switch; plain text leaves it
// and is built line by line below.
std::string CountReport(const CurvesArguments& arguments, const CurveCount& count,
                        const CurveConstant& constant) {
  const CurveExpectation expectation =
      ExpectationOf(constant.value, count.inverseLogSum, count.primes);
  const QuadraticCurve& curve = arguments.curve;
  const std::string first = std::to_string(count.range.first);
  const std::string end = std::to_string(count.countedEnd);
  const int digits = ShownDigits(constant, kDigits);
  const std::string whole = Number(constant.value, ShownDigits(constant, kMostConstantDigits));
  switch (arguments.format) {
    // "to" is the end asked for and "counted_to" the end reached, and neither is itself counted.
    // The missing ratio goes in unquoted, so it reads as a JSON null and not as a string.
    case ReportFormat::Json:
      return "{" + CurveJson(curve) + ", \"from\": " + first +
             ", \"to\": " + std::to_string(count.range.end) + ", \"counted_to\": " + end +
             ", \"partial\": " + Bool(count.partial()) +
             ", \"primes\": " + std::to_string(count.primes) +
             ", \"expected\": " + Number(expectation.expected, digits) +
             ", \"ratio\": " + Ratio(expectation, digits, "null") + ", \"constant\": " + whole +
             ", \"constant_digits\": " + DigitsJson(constant) +
             ", \"constant_exact\": " + Bool(constant.exact) + ", \"primality\": \"" +
             Primality(count.probablePrimes) + "\"}\n";
    case ReportFormat::Csv:
      // The header and the row are written separately, so a column added or moved in one must be
      // changed in the other; both have 12 now.
      return "a,b,c,from,to,counted_to,partial,primes,expected,ratio,constant,primality\n" +
             Coefficients(curve) + "," + first + "," + std::to_string(count.range.end) + "," + end +
             "," + Bool(count.partial()) + "," + std::to_string(count.primes) + "," +
             Number(expectation.expected, digits) + "," + Ratio(expectation, digits, "") + "," +
             whole + "," + Primality(count.probablePrimes) + "\n";
    case ReportFormat::Plain:
      break;
  }
  std::string text = "curve:     " + CurveText(curve) + "\n";
  // An empty slice, or a count stopped before its first rotation, covers no rotations at all.
  const bool none = count.countedEnd <= count.range.first;
  // Plain text names the last rotation counted, not the end after it: a full count of [0, 1000000)
  // prints "0 .. 999999".
  text += "rotations: " + (none ? "none" : first + " .. " + std::to_string(count.countedEnd - 1));
  if (count.partial()) {
    // This names the last rotation asked for: [0, 1000) stopped at a countedEnd of 400 prints "0
    // .. 399 (partial: interrupted before 999)".
    text += " (partial: interrupted before " + std::to_string(count.range.end - 1) + ")";
  }
  text += "\nprimes:    " + std::to_string(count.primes) + "\n";
  text += "primality: " + Primality(count.probablePrimes) + "\n";
  text += "expected:  " + Number(expectation.expected, digits) + "\n";
  text += "ratio:     " + Ratio(expectation, digits, "none (nothing expected)") + "\n";
  // exact is tested beside digits because an exact 0 has no digits to count and yet is no
  // estimate.
  text +=
      "constant:  " + whole + (constant.exact || constant.digits > 0 ? "" : kEstimateNote) + "\n";
  return text;
}

// Half the constant is computed from the full value and rounded once, with its own digit count
// from HalfDigits; halving the printed text would round twice.
std::string ConstantReport(const CurvesArguments& arguments, const CurveConstant& constant) {
  const QuadraticCurve& curve = arguments.curve;
  const std::string whole = Number(constant.value, ShownDigits(constant, kMostConstantDigits));
  const std::string half = Number(constant.value / 2, HalfDigits(constant));
  switch (arguments.format) {
    case ReportFormat::Json:
      return "{" + CurveJson(curve) + ", \"constant\": " + whole + ", \"half_constant\": " + half +
             ", \"digits\": " + DigitsJson(constant) + ", \"exact\": " + Bool(constant.exact) +
             "}\n";
    case ReportFormat::Csv:
      return "a,b,c,constant,half_constant,digits,exact\n" + Coefficients(curve) + "," + whole +
             "," + half + "," + DigitsCsv(constant) + "," + Bool(constant.exact) + "\n";
    case ReportFormat::Plain:
      break;
  }
  std::string text = "curve:    " + CurveText(curve) + "\n";
  text += "C(f):     " + whole + "\n";
  text += "C(f)/2:   " + half + "\n";
  // As in CountReport, exact has to be tested before digits, or an exact constant could be
  // described as an estimate.
  if (constant.exact) {
    text += "accurate: exact (f factors, or one prime divides every value)\n";
  } else if (constant.digits == 0) {
    text += "accurate: no digit certain (an estimate from the Euler product alone)\n";
  } else {
    text += "accurate: " + std::to_string(constant.digits) + " significant digits\n";
  }
  return text;
}

// Prints the rows in the order the survey holds them, so a rank is just the position plus 1;
// nothing is sorted here.
std::string SurveyReport(const CurvesArguments& arguments, const SurveyResult& survey) {
  const SurveyRequest& request = arguments.survey;
  const std::string rotations = std::to_string(survey.countedRotations.end - 1);
  // The last offset shown follows from how many were counted, not from the request: 50 offsets
  // from -100 on end at -51.
  const std::string offsets = std::to_string(request.firstOffset) + ".." +
                              std::to_string(request.firstOffset + survey.countedOffsets - 1);
  std::string text;
  switch (arguments.format) {
    case ReportFormat::Json: {
      text = "{\"family\": " + Quoted(arguments.family) + ", \"a\": " + std::to_string(request.a) +
             ", \"b\": " + std::to_string(request.b) + ", \"rotations\": " + rotations +
             ", \"first_offset\": " + std::to_string(request.firstOffset) + ", \"last_offset\": " +
             std::to_string(request.firstOffset + survey.countedOffsets - 1) +
             ", \"partial\": " + Bool(survey.partial) + ", \"primality\": \"" +
             Primality(survey.probablePrimes) + "\", \"rows\": [";
      for (std::size_t i = 0; i < survey.rows.size(); ++i) {
        const SurveyRow& row = survey.rows[i];
        // Each row has its own constant, known to its own number of digits, so the digits shown
        // are worked out anew for every row.
        const int digits = ShownDigits(row.constant, kDigits);
        // The comma goes before every row but the first, since JSON allows none after the last.
        // The std::string wrapper is needed because two C string pointers cannot be joined with +.
        text += std::string(i == 0 ? "" : ", ") + "{\"rank\": " + std::to_string(i + 1) +
                ", \"offset\": " + std::to_string(row.offset) + ", " + CurveJson(row.curve) +
                ", \"primes\": " + std::to_string(row.primes) +
                ", \"expected\": " + Number(row.expectation.expected, digits) +
                ", \"ratio\": " + Ratio(row.expectation, digits, "null") + ", \"constant\": " +
                Number(row.constant.value, ShownDigits(row.constant, kMostConstantDigits)) +
                ", \"digits\": " + DigitsJson(row.constant) +
                ", \"exact\": " + Bool(row.constant.exact) + ", \"primality\": \"" +
                Primality(row.probablePrimes) + "\"}";
      }
      return text + "]}\n";
    }
    case ReportFormat::Csv:
      // These 12 names must keep the order of the fields written in the loop, where Coefficients
      // supplies a, b and c together.
      text = "rank,offset,a,b,c,primes,expected,ratio,constant,digits,exact,primality\n";
      for (std::size_t i = 0; i < survey.rows.size(); ++i) {
        const SurveyRow& row = survey.rows[i];
        const int digits = ShownDigits(row.constant, kDigits);
        text += std::to_string(i + 1) + "," + std::to_string(row.offset) + "," +
                Coefficients(row.curve) + "," + std::to_string(row.primes) + "," +
                Number(row.expectation.expected, digits) + "," +
                Ratio(row.expectation, digits, "") + "," +
                Number(row.constant.value, ShownDigits(row.constant, kMostConstantDigits)) + "," +
                DigitsCsv(row.constant) + "," + Bool(row.constant.exact) + "," +
                Primality(row.probablePrimes) + "\n";
      }
      return text;
    case ReportFormat::Plain:
      break;
  }
  text = "family " + arguments.family + ", offsets " + offsets + ", rotations 0.." + rotations;
  if (survey.partial) text += " (partial: interrupted)";
  text += "\n";
  // The offset column widens for offsets of more than ten characters, so the rows stay aligned.
  int offsetWidth = 10;
  for (const SurveyRow& row : survey.rows) {
    offsetWidth = std::max(offsetWidth, static_cast<int>(std::to_string(row.offset).size()));
  }
  // The columns at their least widths come to 102 characters with the newline; the rest is room
  // for longer curves and numbers, and snprintf cuts a line that would still not fit.
  char line[256];
  // The widths here must match those of the row format below. Each * takes its width from
  // offsetWidth, which has to be an int placed just before the value.
  std::snprintf(line, sizeof line, "%4s  %*s  %-28s  %9s  %12s  %9s  %9s  %6s\n", "rank",
                offsetWidth, "offset", "curve", "primes", "expected", "ratio", "C(f)", "digits");
  text += line;
  for (std::size_t i = 0; i < survey.rows.size(); ++i) {
    const SurveyRow& row = survey.rows[i];
    const int digits = ShownDigits(row.constant, kTableDigits);
    const std::string certain = row.constant.exact ? "exact" : std::to_string(row.constant.digits);
    // The casts match %lld on platforms where the 64-bit type is not long long. The temporary
    // strings behind c_str() live until the call has finished.
    std::snprintf(line, sizeof line, "%4zu  %*lld  %-28s  %9lld  %12s  %9s  %9s  %6s\n", i + 1,
                  offsetWidth, static_cast<long long>(row.offset), CurveText(row.curve).c_str(),
                  static_cast<long long>(row.primes),
                  Number(row.expectation.expected, digits).c_str(),
                  Ratio(row.expectation, std::min(digits, 6), "-").c_str(),
                  Number(row.constant.value, digits).c_str(), certain.c_str());
    text += line;
  }
  // The table states the primality once for the whole survey, whereas JSON and CSV also give it
  // for each row.
  return text + "primality: " + Primality(survey.probablePrimes) + "\n";
}

}  // namespace wendulix
