// SPDX-License-Identifier: GPL-3.0-or-later
// Feeds arbitrary command lines through wendulix-scan's argument reader, its reading notes, the
// scan and the JSON report. Whatever the arguments hold, the reader must refuse them with a reason
// or read them, neither a refusal nor a note may hold anything a terminal would act on, the scan
// must end soundly, and the report must be JSON that any reader accepts.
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

#include "app/scanner/json_report.h"
#include "app/scanner/reading_notes.h"
#include "app/scanner/scan_arguments.h"
#include "tests/app/json_syntax.h"
#include "tests/fuzz/scan_checks.h"
#include "tests/fuzz/terminal_safety.h"

namespace {

// Longer scans than the field fuzzer's, so the numbers grow past the first few digits, still
// short enough for many command lines a second.
constexpr int kFuzzRotations = 400;

[[noreturn]] void Unsound(const char* what, std::string_view detail) {
  std::fprintf(stderr, "%s: %.*s\n", what, static_cast<int>(detail.size()), detail.data());
  std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  std::vector<std::string_view> args;
  for (std::size_t start = 0; start < input.size();) {
    const std::size_t end = std::min(input.find('\0', start), input.size());
    args.push_back(input.substr(start, end - start));
    start = end + 1;
  }

  auto reading = wendulix::ReadScanArguments(args);
  if (!reading.error.empty()) {
    if (!wendulix::fuzzing::IsTerminalSafe(reading.error))
      Unsound("a refusal holds what a terminal would act on", reading.error);
    return 0;
  }
  if (reading.arguments.help || reading.arguments.version) return 0;

  wendulix::ScanArguments& arguments = reading.arguments;
  for (const std::string& note : wendulix::ReadingNotes(arguments)) {
    if (!wendulix::fuzzing::IsTerminalSafe(note))
      Unsound("a note holds what a terminal would act on", note);
  }
  arguments.rotationsText =
      wendulix::fuzzing::ShortRotationsText(arguments.rotationsText, kFuzzRotations);
  wendulix::StandaloneOutput window;
  wendulix::FillScanInputs(arguments, window);
  const auto outcome = wendulix::ScanRotations(window, window.series);
  if (!wendulix::fuzzing::OutcomeIsSound(outcome, window)) {
    Unsound("unsound scan outcome", outcome.message);
  }
  const std::string json = wendulix::JsonReport(outcome, window);
  if (!wendulix::testing::JsonSyntax::IsJson(json)) Unsound("the report is no JSON", json);
  return 0;
}
