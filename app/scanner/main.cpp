// SPDX-License-Identifier: GPL-3.0-or-later
// wendulix-scan: runs one scan of the spiral from command-line arguments, for a terminal or a
// script, through the same core and the same window inputs as the Test button.
#include <iostream>
#include <string>
#include <string_view>
#include <vector>

#include "app/command_line/exit_status.h"
#include "app/command_line/option_refusal.h"
#include "app/command_line/standard_output.h"
#include "app/scanner/json_report.h"
#include "app/scanner/plain_report.h"
#include "app/scanner/reading_notes.h"
#include "app/scanner/scan_arguments.h"
#include "core/scan/scan_rotations.h"
#include "core/scan/standalone_output.h"
#include "wendulix/version.h"

namespace {

constexpr std::string_view kProgram = "wendulix-scan";

int ExitStatus(wendulix::ScanEnd end) {
  switch (end) {
    case wendulix::ScanEnd::Done:
    case wendulix::ScanEnd::NothingToList:
      return wendulix::kExitDone;
    case wendulix::ScanEnd::Refused:
      return wendulix::kExitRefused;
    case wendulix::ScanEnd::Failed:
      return wendulix::kExitFailed;
  }
  return wendulix::kExitFailed;
}

// The report's text, then its message; a lost output overrides the scan's own status.
int Print(const wendulix::ScanReport& report, int status) {
  const int written = wendulix::WriteOutput(kProgram, report.out, report.err);
  return written != wendulix::kExitDone ? written : status;
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string_view> args(argv + 1, argv + argc);
  const auto reading = wendulix::ReadScanArguments(args);
  if (!reading.error.empty()) {
    return wendulix::RefuseCommandLine(kProgram, reading.error);
  }
  if (reading.arguments.help) {
    return Print({std::string(wendulix::ScanHelpText()), ""}, wendulix::kExitDone);
  }
  if (reading.arguments.version) {
    return Print({wendulix::VersionText(kProgram), ""}, wendulix::kExitDone);
  }

  // Before the scan, so that a note stands ahead of everything the scan prints.
  for (const std::string& note : wendulix::ReadingNotes(reading.arguments)) {
    std::cerr << note << '\n';
  }
  wendulix::StandaloneOutput window;
  wendulix::FillScanInputs(reading.arguments, window);
  const auto outcome = wendulix::ScanRotations(window, window.series);

  const wendulix::ScanReport report =
      reading.arguments.json
          ? wendulix::ScanReport{wendulix::JsonReport(outcome, window) + '\n', ""}
          : wendulix::PlainReport(outcome, window);
  return Print(report, ExitStatus(outcome.end));
}
