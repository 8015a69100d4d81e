// SPDX-License-Identifier: GPL-3.0-or-later
// wendulix-curves: counts the primes on any quadratic curve of the spiral, rates the count
// against the Hardy-Littlewood expectation, and surveys a family's offsets.
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "app/curves/curves_arguments.h"
#include "app/curves/curves_report.h"
#include "wendulix/version.h"

namespace {

constexpr int kExitDone = 0;
constexpr int kExitBadCommandLine = 64;  // EX_USAGE
constexpr int kExitCannotWrite = 74;     // EX_IOERR
constexpr int kExitInterrupted = 130;    // 128 + SIGINT

std::atomic<bool> interrupted{false};
static_assert(std::atomic<bool>::is_always_lock_free, "set from the signal handler");

extern "C" void OnInterrupt(int) {
  interrupted.store(true);
}

void CatchInterrupt() {
  struct sigaction action {};
  action.sa_handler = OnInterrupt;
  sigemptyset(&action.sa_mask);
  sigaction(SIGINT, &action, nullptr);
}

// Progress as a percentage on one line of standard error, only for a person watching it.
class ProgressLine {
 public:
  ProgressLine() : shown_(isatty(STDERR_FILENO) == 1) {}
  ~ProgressLine() {
    if (drawn_) std::fputs("\r\033[K", stderr);
  }
  void Show(double fraction) {
    if (!shown_) return;
    std::fprintf(stderr, "\rwendulix-curves: %5.1f%%", 100 * fraction);
    drawn_ = true;
  }

 private:
  bool shown_;
  bool drawn_ = false;
};

int Write(const std::string& text) {
  errno = 0;
  const bool written =
      std::fwrite(text.data(), 1, text.size(), stdout) == text.size() && std::fflush(stdout) == 0;
  if (written) return kExitDone;
  std::fprintf(stderr, "wendulix-curves: cannot write the output: %s\n",
               std::strerror(errno != 0 ? errno : EIO));
  return kExitCannotWrite;
}

std::string Run(const wendulix::CurvesArguments& arguments, bool& partial) {
  wendulix::WorkControl control;
  control.cancel = &interrupted;
  ProgressLine progress;
  control.progress = [&progress](double fraction) { progress.Show(fraction); };
  switch (arguments.command) {
    case wendulix::CurvesCommand::Count: {
      const wendulix::CurveCount count =
          wendulix::CountCurvePrimes(arguments.curve, arguments.range, control);
      partial = count.partial();
      const auto constant = wendulix::ConstantOfCurve(arguments.curve, wendulix::ConstantPrimes());
      return wendulix::CountReport(arguments, count, constant);
    }
    case wendulix::CurvesCommand::Constant:
      return wendulix::ConstantReport(
          arguments, wendulix::ConstantOfCurve(arguments.curve, wendulix::ConstantPrimes()));
    case wendulix::CurvesCommand::Survey: {
      const wendulix::SurveyResult survey = wendulix::RunSurvey(arguments.survey, control);
      partial = survey.partial;
      return wendulix::SurveyReport(arguments, survey);
    }
  }
  return {};
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  const wendulix::CurvesReading reading = wendulix::ReadCurvesArguments(args);
  if (!reading.error.empty()) {
    std::fprintf(stderr, "wendulix-curves: %s\n", reading.error.c_str());
    return kExitBadCommandLine;
  }
  if (reading.arguments.help) return Write(std::string(wendulix::CurvesHelpText()));
  if (reading.arguments.version) return Write(wendulix::VersionText("wendulix-curves"));

  CatchInterrupt();
  bool partial = false;
  const std::string report = Run(reading.arguments, partial);
  const int written = Write(report);
  if (written != kExitDone) return written;
  return partial ? kExitInterrupted : kExitDone;
}
