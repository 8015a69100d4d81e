// SPDX-License-Identifier: GPL-3.0-or-later
// Feeds arbitrary command lines through wendulix-curves' argument reader and, for what it reads,
// a cut-down run and its report. The reader must refuse with one line holding nothing a terminal
// would act on, or read a run the engine can carry out; the report must be well formed: JSON
// that any reader accepts, CSV with a header and rows of as many fields, plain text in whole
// lines.
//
// Input layout: the arguments after the program name, each ended by a NUL byte; the last one
// takes whatever follows the last NUL.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "app/curves/curves_arguments.h"
#include "app/curves/curves_report.h"
#include "core/curves/curve_constant.h"
#include "tests/app/json_syntax.h"
#include "tests/fuzz/terminal_safety.h"

namespace {

// Runs short enough for many command lines a second.
constexpr std::int64_t kFuzzRotations = 2000;
constexpr std::int64_t kFuzzSurveyRotations = 300;
constexpr std::int64_t kFuzzOffsets = 40;
// The constant's character sum grows with sqrt|D|; beyond this a stand-in keeps inputs fast.
constexpr wendulix::Int128 kFuzzDiscriminant = 100'000'000;

[[noreturn]] void Unsound(const char* what, std::string_view detail) {
  std::fprintf(stderr, "%s: %.*s\n", what, static_cast<int>(detail.size()), detail.data());
  std::abort();
}

wendulix::CurveConstant ConstantFor(const wendulix::QuadraticCurve& curve) {
  const wendulix::Int128 d = wendulix::Discriminant(curve);
  if (d > kFuzzDiscriminant || d < -kFuzzDiscriminant) return {1.5L, 14};
  return wendulix::ConstantOfCurve(curve, wendulix::ConstantPrimes());
}

std::string Report(wendulix::CurvesArguments& arguments) {
  wendulix::WorkControl control;
  control.threads = 1;
  switch (arguments.command) {
    case wendulix::CurvesCommand::Count: {
      wendulix::RotationRange& range = arguments.range;
      range.end = range.first + std::min(range.size(), kFuzzRotations);
      const wendulix::CurveCount count =
          wendulix::CountCurvePrimes(arguments.curve, range, control);
      if (count.partial()) Unsound("an uncancelled count is partial", "");
      return wendulix::CountReport(arguments, count, ConstantFor(arguments.curve));
    }
    case wendulix::CurvesCommand::Constant:
      return wendulix::ConstantReport(arguments, ConstantFor(arguments.curve));
    case wendulix::CurvesCommand::Survey: {
      wendulix::SurveyRequest& survey = arguments.survey;
      survey.rotations.end = std::min(survey.rotations.end, kFuzzSurveyRotations);
      survey.lastOffset =
          survey.firstOffset + std::min(survey.lastOffset - survey.firstOffset, kFuzzOffsets - 1);
      for (const std::int64_t offset : {survey.firstOffset, survey.lastOffset}) {
        if (std::abs(static_cast<double>(wendulix::Discriminant(survey.CurveOfOffset(offset)))) >
            static_cast<double>(kFuzzDiscriminant)) {
          return {};
        }
      }
      return wendulix::SurveyReport(arguments, wendulix::RunSurvey(survey, control));
    }
  }
  return {};
}

std::vector<std::string_view> Lines(std::string_view text) {
  std::vector<std::string_view> lines;
  for (std::size_t start = 0; start < text.size();) {
    const std::size_t end = text.find('\n', start);
    if (end == std::string_view::npos) Unsound("a line without its end", text.substr(start));
    lines.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  return lines;
}

void CheckCsv(std::string_view csv) {
  const std::vector<std::string_view> lines = Lines(csv);
  if (lines.empty() || (!lines[0].starts_with("a,b,c,") && !lines[0].starts_with("rank,")))
    Unsound("CSV without its header", csv);
  const auto fields = std::ranges::count(lines[0], ',');
  for (const std::string_view line : lines) {
    if (std::ranges::count(line, ',') != fields) Unsound("a CSV row of another width", csv);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  std::vector<std::string> args;
  for (std::size_t start = 0; start < input.size();) {
    const std::size_t end = std::min(input.find('\0', start), input.size());
    args.emplace_back(input.substr(start, end - start));
    start = end + 1;
  }

  wendulix::CurvesReading reading = wendulix::ReadCurvesArguments(args);
  if (!reading.error.empty()) {
    if (!wendulix::fuzzing::IsTerminalSafe(reading.error))
      Unsound("a refusal holds what a terminal would act on", reading.error);
    return 0;
  }
  if (reading.arguments.help || reading.arguments.version) return 0;

  const std::string report = Report(reading.arguments);
  if (report.empty()) return 0;
  switch (reading.arguments.format) {
    case wendulix::ReportFormat::Json:
      if (!wendulix::testing::JsonSyntax::IsJson(report)) Unsound("the report is no JSON", report);
      break;
    case wendulix::ReportFormat::Csv:
      CheckCsv(report);
      break;
    case wendulix::ReportFormat::Plain:
      if (Lines(report).size() < 2) Unsound("a plain report of less than two lines", report);
      break;
  }
  return 0;
}
