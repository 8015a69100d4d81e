// wendulix-scan: runs one scan of the spiral from command-line arguments, for a terminal or a
// script, through the same core and the same window inputs as the Test button.
#include <iostream>
#include <string_view>
#include <vector>

#include "app/scanner/json_report.h"
#include "app/scanner/scan_arguments.h"
#include "core/scan/scan_rotations.h"
#include "core/scan/standalone_output.h"

namespace {

constexpr int kExitFinished = 0;
constexpr int kExitFailed = 1;
constexpr int kExitRefused = 2;
constexpr int kExitBadCommandLine = 64;  // EX_USAGE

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

void WritePlainReport(const wendulix::ScanOutcome& outcome,
                      const wendulix::StandaloneOutput& window) {
  if (outcome.end == wendulix::ScanEnd::Refused) {
    std::cerr << outcome.message << '\n';
    return;
  }
  for (const auto& line : window.lines) std::cout << line << '\n';
  if (outcome.end == wendulix::ScanEnd::Failed) {
    std::cerr << outcome.message << '\n';
    return;
  }
  std::cout << window.statusText << '\n';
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
    std::cout << wendulix::ScanHelpText();
    return kExitFinished;
  }

  wendulix::StandaloneOutput window;
  wendulix::FillScanInputs(reading.arguments, window);
  const auto outcome = wendulix::ScanRotations(window, window.series);

  if (reading.arguments.json) {
    std::cout << wendulix::JsonReport(outcome, window) << '\n';
  } else {
    WritePlainReport(outcome, window);
  }
  return ExitStatus(outcome.end);
}
