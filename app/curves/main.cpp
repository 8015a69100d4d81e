// SPDX-License-Identifier: GPL-3.0-or-later
// wendulix-curves: counts the primes on any quadratic curve of the spiral, rates the count
// against the Hardy-Littlewood expectation, and surveys a family's offsets.

#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <new>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "app/command_line/exit_status.h"
#include "app/command_line/option_refusal.h"
#include "app/command_line/standard_output.h"
#include "app/curves/count_checkpoint.h"
#include "app/curves/curves_arguments.h"
#include "app/curves/curves_report.h"
#include "app/curves/process_team.h"
#include "app/curves/progress_line.h"
#include "app/curves/survey_checkpoint.h"
#include "app/curves/work_notice.h"
#include "core/curves/count_plan.h"
#include "core/curves/curve_survey.h"
#include "core/curves/parallel_work.h"
#include "core/curves/survey_plan.h"
#include "core/curves/work_estimate.h"
#include "wendulix/version.h"

namespace {

using wendulix::kExitBadCommandLine;
using wendulix::kExitCannotWrite;
using wendulix::kExitDone;
using wendulix::kExitOutOfMemory;

constexpr std::string_view kProgram = "wendulix-curves";

// Set by the first SIGINT or SIGTERM: the work stops where it is and what is done is printed.
std::atomic<bool> stopped{false};
std::atomic<int> stopSignal{0};
static_assert(std::atomic<bool>::is_always_lock_free && std::atomic<int>::is_always_lock_free,
              "set from the signal handler");

void EndAtOnceOn(int signal) {
  struct sigaction fallback {};
  fallback.sa_handler = SIG_DFL;
  sigemptyset(&fallback.sa_mask);
  sigaction(signal, &fallback, nullptr);
}

extern "C" void OnStopSignal(int signal) {
  // A second signal, of either kind, ends the program at once: whoever sends it will not wait
  // for the partial result. Two signals may reach two threads together, so the first is told
  // apart by the exchange, not by the order the handlers run in.
  int first = 0;
  if (!stopSignal.compare_exchange_strong(first, signal)) {
    EndAtOnceOn(signal);
    raise(signal);  // blocked while this handler runs; delivered, and fatal, as it returns
    return;
  }
  stopped.store(true);
  EndAtOnceOn(SIGINT);
  EndAtOnceOn(SIGTERM);
}

void CatchStopSignals() {
  struct sigaction action {};
  action.sa_handler = OnStopSignal;
  sigemptyset(&action.sa_mask);
  sigaddset(&action.sa_mask, SIGINT);
  sigaddset(&action.sa_mask, SIGTERM);
  sigaction(SIGINT, &action, nullptr);
  sigaction(SIGTERM, &action, nullptr);
}

int Write(std::string_view text) {
  return wendulix::WriteOutput(kProgram, text);
}

// Roughly how long the command takes on the threads it is given; constants are instant.
double EstimatedSeconds(const wendulix::CurvesArguments& arguments, unsigned threads) {
  switch (arguments.command) {
    case wendulix::CurvesCommand::Count:
      return wendulix::EstimatedCountSeconds(arguments.curve, arguments.range, threads);
    case wendulix::CurvesCommand::Survey:
      return wendulix::EstimatedSurveySeconds(arguments.survey, threads);
    case wendulix::CurvesCommand::Constant:
      break;
  }
  return 0;
}

// A count's finished stretches or a survey's finished bands, kept across tries on fewer threads,
// their checkpoint, and the processes that share them.
struct KeptWork {
  using Clock = std::chrono::steady_clock;
  // Short stretches, or many processes, finish more often than a file is worth writing and
  // flushing to the disk; a crash then loses no more than this besides the stretches under way.
  static constexpr Clock::duration kKeptEvery = std::chrono::seconds(10);

  const wendulix::ProcessTeam& team;
  wendulix::CountLedger ledger;
  wendulix::SurveyLedger surveyLedger;
  bool survey = false;     // the run is a survey's, kept in surveyLedger
  std::string checkpoint;  // the file, or empty for none
  bool checkpointLost = false;
  Clock::time_point kept{};

  // Writes the checkpoint, if one is kept, when it was last written long enough ago or `now`; a
  // failure is told once and ends the run with an error status, for a run the user means to
  // resume must not seem safe when it is not.
  void Keep(bool now) {
    if (checkpoint.empty() || checkpointLost) return;
    if (!now && Clock::now() - kept < kKeptEvery) return;
    const std::string error = survey ? wendulix::SaveSurveyCheckpoint(checkpoint, surveyLedger)
                                     : wendulix::SaveCheckpoint(checkpoint, ledger);
    if (!error.empty()) {
      std::fprintf(stderr, "wendulix-curves: %s\n", error.c_str());
      checkpointLost = true;
    }
    kept = Clock::now();
  }
};

std::string Run(const wendulix::CurvesArguments& arguments, KeptWork& counted, unsigned threads,
                wendulix::ProgressLine& progress) {
  wendulix::WorkControl control;
  control.cancel = &stopped;
  control.threads = threads;
  if (progress.Shown() && counted.team.Leads()) {
    control.progress = [&progress](double fraction) { progress.Show(fraction); };
    // Seen at once, before the engine's first report, which may be a while in coming.
    progress.Show(0);
  }
  switch (arguments.command) {
    case wendulix::CurvesCommand::Count: {
      const wendulix::CurveCount count = counted.team.ShareCount(
          counted.ledger, control,
          [&counted](const wendulix::CountLedger&) { counted.Keep(false); });
      if (!counted.team.Leads()) return {};
      const auto constant = wendulix::ConstantOfCurve(arguments.curve, wendulix::ConstantPrimes());
      return wendulix::CountReport(arguments, count, constant);
    }
    case wendulix::CurvesCommand::Constant:
      return wendulix::ConstantReport(
          arguments, wendulix::ConstantOfCurve(arguments.curve, wendulix::ConstantPrimes()));
    case wendulix::CurvesCommand::Survey: {
      const wendulix::SurveyResult survey = counted.team.ShareSurvey(
          counted.surveyLedger, control,
          [&counted](const wendulix::SurveyLedger&) { counted.Keep(false); });
      if (!counted.team.Leads()) return {};
      return wendulix::SurveyReport(arguments, survey);
    }
  }
  return {};
}

// Runs the command, on fewer threads each time a worker runs out of memory (each holds a share
// of its own); false when even one thread cannot have what it needs, or the command itself
// cannot.
bool RunWithinMemory(const wendulix::CurvesArguments& arguments, KeptWork& counted,
                     std::string& report) {
  unsigned threads = arguments.threads != 0 ? arguments.threads : wendulix::DefaultThreads();
  const double seconds = EstimatedSeconds(arguments, threads);
  if (seconds > wendulix::kAnnouncedSeconds && counted.team.Leads()) {
    std::fprintf(stderr, "wendulix-curves: this will take %s\n",
                 wendulix::WorkNotice(seconds, threads).c_str());
  }
  for (;;) {
    try {
      wendulix::ProgressLine progress(arguments.progress);
      report = Run(arguments, counted, threads, progress);
      return true;
    } catch (const wendulix::WorkerOutOfMemory&) {
    } catch (const std::bad_alloc&) {
      return false;
    } catch (const std::length_error&) {  // more than a vector can hold: as short of memory
      return false;
    }
    if (threads <= 1 || stopped.load()) return false;
    threads /= 2;
  }
}

}  // namespace

int main(int argc, char** argv) {
  // Caught from the start: under MPI the start alone may take a while, and a stop sent then
  // still ends the work before it begins, with what is done (nothing) printed.
  CatchStopSignals();
  const wendulix::ProcessTeam team(argc, argv);
  const std::vector<std::string> args(argv + 1, argv + argc);
  const wendulix::CurvesReading reading = wendulix::ReadCurvesArguments(args);
  // Every process reads the same command line; the leader alone speaks, and only a count or a
  // survey is shared: the others have nothing more to do with any other command.
  if (!reading.error.empty()) {
    if (team.Leads()) return wendulix::RefuseCommandLine(kProgram, reading.error);
    return kExitBadCommandLine;
  }
  const wendulix::CurvesArguments& arguments = reading.arguments;
  const bool shared = arguments.command == wendulix::CurvesCommand::Count ||
                      arguments.command == wendulix::CurvesCommand::Survey;
  if (!team.Leads() && (arguments.help || arguments.version || !shared)) return kExitDone;
  if (arguments.help) return Write(wendulix::CurvesHelpText());
  if (arguments.version) return Write(wendulix::VersionText(kProgram));

  const bool survey = arguments.command == wendulix::CurvesCommand::Survey;
  KeptWork counted{
      team,
      wendulix::CountLedger(
          wendulix::PlanCount(arguments.curve, arguments.range, arguments.stretchRotations)),
      wendulix::SurveyLedger(survey ? wendulix::PlanSurvey(arguments.survey, arguments.bandOffsets)
                                    : wendulix::SurveyPlan{}),
      survey, team.Leads() ? arguments.checkpoint : std::string()};
  int refusal = kExitDone;
  if (!counted.checkpoint.empty()) {
    std::string error;
    if (survey) {
      wendulix::SurveyCheckpointReading kept =
          wendulix::LoadSurveyCheckpoint(counted.checkpoint, counted.surveyLedger.Plan());
      error = kept.error;
      if (kept.ledger) counted.surveyLedger = std::move(*kept.ledger);
    } else {
      wendulix::CheckpointReading kept =
          wendulix::LoadCheckpoint(counted.checkpoint, counted.ledger.Plan());
      error = kept.error;
      if (kept.ledger) counted.ledger = std::move(*kept.ledger);
    }
    if (!error.empty()) {
      std::fprintf(stderr, "wendulix-curves: %s\n", error.c_str());
      refusal = kExitBadCommandLine;
    } else {
      // Written at once, so a checkpoint that cannot be kept is known before the work starts.
      counted.Keep(true);
      if (counted.checkpointLost) refusal = kExitCannotWrite;
    }
  }
  if (shared && !team.Agree(refusal == kExitDone)) return team.Leads() ? refusal : kExitDone;
  if (refusal != kExitDone) return refusal;

  std::string report;
  const bool ran = RunWithinMemory(arguments, counted, report);
  // Finished, stopped or short of memory, the checkpoint holds every stretch that was finished.
  counted.Keep(true);
  if (!ran) {
    std::fputs("wendulix-curves: not enough memory for this run\n", stderr);
    return kExitOutOfMemory;
  }
  if (team.Leads()) {
    const int written = Write(report);
    if (written != kExitDone) return written;
    if (counted.checkpointLost) return kExitCannotWrite;
  }
  // Stopped by a signal: the status says which, as a shell reports a program it ended.
  return stopped.load() ? 128 + stopSignal.load() : kExitDone;
}
