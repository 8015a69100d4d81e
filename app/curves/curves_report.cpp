// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/curves/curves_report.h"

#include <cstdio>
#include <vector>

namespace wendulix {
namespace {

// Expectations and ratios to 10 significant digits, constants to 15; the tables shorter.
constexpr int kDigits = 10;
constexpr int kConstantDigits = 15;
constexpr int kTableDigits = 7;

std::string Number(long double value, int digits) {
  char text[64];
  std::snprintf(text, sizeof text, "%.*Lg", digits, value);
  return text;
}

std::string Ratio(const CurveExpectation& expectation, int digits, const std::string& none) {
  return expectation.ratio ? Number(*expectation.ratio, digits) : none;
}

// A JSON string: the texts here are plain ASCII curve texts and names, but quote them properly.
std::string Quoted(const std::string& text) {
  std::string quoted = "\"";
  for (const char c : text) {
    if (c == '"' || c == '\\') quoted += '\\';
    quoted += c;
  }
  return quoted + "\"";
}

std::string CurveJson(const QuadraticCurve& curve) {
  return "\"a\": " + std::to_string(curve.a) + ", \"b\": " + std::to_string(curve.b) +
         ", \"c\": " + std::to_string(curve.c) + ", \"curve\": " + Quoted(CurveText(curve));
}

std::string Coefficients(const QuadraticCurve& curve) {
  return std::to_string(curve.a) + "," + std::to_string(curve.b) + "," + std::to_string(curve.c);
}

const char* Bool(bool value) {
  return value ? "true" : "false";
}

}  // namespace

std::string CountReport(const CurvesArguments& arguments, const CurveCount& count,
                        const CurveConstant& constant) {
  const CurveExpectation expectation =
      ExpectationOf(constant.value, count.inverseLogSum, count.primes);
  const QuadraticCurve& curve = arguments.curve;
  const std::string first = std::to_string(count.range.first);
  const std::string end = std::to_string(count.countedEnd);
  switch (arguments.format) {
    case ReportFormat::Json:
      return "{" + CurveJson(curve) + ", \"from\": " + first +
             ", \"to\": " + std::to_string(count.range.end) + ", \"counted_to\": " + end +
             ", \"partial\": " + Bool(count.partial()) +
             ", \"primes\": " + std::to_string(count.primes) +
             ", \"expected\": " + Number(expectation.expected, 17) +
             ", \"ratio\": " + Ratio(expectation, 17, "null") +
             ", \"constant\": " + Number(constant.value, 17) + "}\n";
    case ReportFormat::Csv:
      return "a,b,c,from,to,counted_to,partial,primes,expected,ratio,constant\n" +
             Coefficients(curve) + "," + first + "," + std::to_string(count.range.end) + "," + end +
             "," + Bool(count.partial()) + "," + std::to_string(count.primes) + "," +
             Number(expectation.expected, kDigits) + "," + Ratio(expectation, kDigits, "") + "," +
             Number(constant.value, kConstantDigits) + "\n";
    case ReportFormat::Plain:
      break;
  }
  std::string text = "curve:     " + CurveText(curve) + "\n";
  text += "rotations: " + first + " .. " + std::to_string(count.countedEnd - 1);
  if (count.partial()) {
    text += " (partial: interrupted before " + std::to_string(count.range.end - 1) + ")";
  }
  text += "\nprimes:    " + std::to_string(count.primes) + "\n";
  text += "expected:  " + Number(expectation.expected, kDigits) + "\n";
  text += "ratio:     " + Ratio(expectation, kDigits, "none (nothing expected)") + "\n";
  text += "constant:  " + Number(constant.value, kConstantDigits) + "\n";
  return text;
}

std::string ConstantReport(const CurvesArguments& arguments, const CurveConstant& constant) {
  const QuadraticCurve& curve = arguments.curve;
  const std::string whole = Number(constant.value, kConstantDigits);
  const std::string half = Number(constant.value / 2, kConstantDigits);
  switch (arguments.format) {
    case ReportFormat::Json:
      return "{" + CurveJson(curve) + ", \"constant\": " + Number(constant.value, 17) +
             ", \"half_constant\": " + Number(constant.value / 2, 17) +
             ", \"digits\": " + std::to_string(constant.digits) + "}\n";
    case ReportFormat::Csv:
      return "a,b,c,constant,half_constant,digits\n" + Coefficients(curve) + "," + whole + "," +
             half + "," + std::to_string(constant.digits) + "\n";
    case ReportFormat::Plain:
      break;
  }
  std::string text = "curve:    " + CurveText(curve) + "\n";
  text += "C(f):     " + whole + "\n";
  text += "C(f)/2:   " + half + "\n";
  text += "accurate: " + std::to_string(constant.digits) + " significant digits\n";
  return text;
}

std::string SurveyReport(const CurvesArguments& arguments, const SurveyResult& survey) {
  const SurveyRequest& request = arguments.survey;
  const std::string rotations = std::to_string(survey.countedRotations.end - 1);
  const std::string offsets = std::to_string(request.firstOffset) + ".." +
                              std::to_string(request.firstOffset + survey.countedOffsets - 1);
  std::string text;
  switch (arguments.format) {
    case ReportFormat::Json: {
      text = "{\"family\": " + Quoted(arguments.family) + ", \"a\": " + std::to_string(request.a) +
             ", \"b\": " + std::to_string(request.b) + ", \"rotations\": " + rotations +
             ", \"first_offset\": " + std::to_string(request.firstOffset) + ", \"last_offset\": " +
             std::to_string(request.firstOffset + survey.countedOffsets - 1) +
             ", \"partial\": " + Bool(survey.partial) + ", \"rows\": [";
      for (std::size_t i = 0; i < survey.rows.size(); ++i) {
        const SurveyRow& row = survey.rows[i];
        text += std::string(i == 0 ? "" : ", ") + "{\"rank\": " + std::to_string(i + 1) +
                ", \"offset\": " + std::to_string(row.offset) + ", " + CurveJson(row.curve) +
                ", \"primes\": " + std::to_string(row.primes) +
                ", \"expected\": " + Number(row.expectation.expected, 17) +
                ", \"ratio\": " + Ratio(row.expectation, 17, "null") +
                ", \"constant\": " + Number(row.constant.value, 17) + "}";
      }
      return text + "]}\n";
    }
    case ReportFormat::Csv:
      text = "rank,offset,a,b,c,primes,expected,ratio,constant\n";
      for (std::size_t i = 0; i < survey.rows.size(); ++i) {
        const SurveyRow& row = survey.rows[i];
        text += std::to_string(i + 1) + "," + std::to_string(row.offset) + "," +
                Coefficients(row.curve) + "," + std::to_string(row.primes) + "," +
                Number(row.expectation.expected, kDigits) + "," +
                Ratio(row.expectation, kDigits, "") + "," +
                Number(row.constant.value, kTableDigits + 3) + "\n";
      }
      return text;
    case ReportFormat::Plain:
      break;
  }
  text = "family " + arguments.family + ", offsets " + offsets + ", rotations 0.." + rotations;
  if (survey.partial) text += " (partial: interrupted)";
  text += "\n";
  char line[256];
  std::snprintf(line, sizeof line, "%4s  %10s  %-28s  %9s  %12s  %9s  %9s\n", "rank", "offset",
                "curve", "primes", "expected", "ratio", "C(f)");
  text += line;
  for (std::size_t i = 0; i < survey.rows.size(); ++i) {
    const SurveyRow& row = survey.rows[i];
    std::snprintf(
        line, sizeof line, "%4zu  %10lld  %-28s  %9lld  %12s  %9s  %9s\n", i + 1,
        static_cast<long long>(row.offset), CurveText(row.curve).c_str(),
        static_cast<long long>(row.primes), Number(row.expectation.expected, kTableDigits).c_str(),
        Ratio(row.expectation, 6, "-").c_str(), Number(row.constant.value, kTableDigits).c_str());
    text += line;
  }
  return text;
}

}  // namespace wendulix
