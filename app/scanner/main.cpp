// SPDX-License-Identifier: GPL-3.0-or-later
// wendulix-scan: runs one scan of the spiral from command-line arguments, for a terminal or a
// script, through the same core and the same window inputs as the Test button.
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <iostream>
#include <string>
#include <string_view>
#include <vector>

#include "app/scanner/json_report.h"
#include "app/scanner/plain_report.h"
#include "app/scanner/reading_notes.h"
#include "app/scanner/scan_arguments.h"
#include "core/scan/scan_rotations.h"
#include "core/scan/standalone_output.h"
#include "wendulix/version.h"

namespace {

constexpr int kExitFinished = 0;
constexpr int kExitFailed = 1;
constexpr int kExitRefused = 2;
constexpr int kExitBadCommandLine = 64;  // EX_USAGE
constexpr int kExitOutputLost = 74;      // EX_IOERR

int ExitStatus(wendulix::ScanEnd end) {
  switch (end) {
    case wendulix::ScanEnd::Done:
    case wendulix::ScanEnd::NothingToList:
      return kExitFinished;
    case wendulix::ScanEnd::Refused:
      return kExitRefused;
    case wendulix::ScanEnd::Failed:
      return kExitFailed;
  }
  return kExitFailed;
}

// Writes the whole text to standard output at once, so that a full disk or a closed output is
// noticed with the system's reason while that reason is still at hand. Gives the reason, or
// nothing when every byte was written.
std::string WriteStandardOutput(std::string_view text) {
  while (!text.empty()) {
    const ssize_t written = ::write(STDOUT_FILENO, text.data(), text.size());
    if (written < 0) {
      if (errno == EINTR) continue;
      return std::strerror(errno);
    }
    text.remove_prefix(static_cast<std::size_t>(written));
  }
  return {};
}

int Print(const wendulix::ScanReport& report, int status) {
  const std::string lost = WriteStandardOutput(report.out);
  std::cerr << report.err;
  if (!lost.empty()) {
    std::cerr << "wendulix-scan: cannot write the output: " << lost << '\n';
    return kExitOutputLost;
  }
  return status;
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string_view> args(argv + 1, argv + argc);
  const auto reading = wendulix::ReadScanArguments(args);
  if (!reading.error.empty()) {
    std::cerr << "wendulix-scan: " << reading.error << "\n"
              << "Try 'wendulix-scan --help' for the options.\n";
    return kExitBadCommandLine;
  }
  if (reading.arguments.help) {
    return Print({std::string(wendulix::ScanHelpText()), ""}, kExitFinished);
  }
  if (reading.arguments.version) {
    return Print({wendulix::VersionText("wendulix-scan"), ""}, kExitFinished);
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
