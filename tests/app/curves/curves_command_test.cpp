// SPDX-License-Identifier: GPL-3.0-or-later
// Runs the built wendulix-curves and checks what a terminal or a script would see.
#include <gtest/gtest.h>
#include <unistd.h>

#include <csignal>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "tests/app/json_syntax.h"
#include "tests/app/program_run.h"

namespace {

using wendulix::testing::Ending;
using wendulix::testing::OutputTarget;
using wendulix::testing::ProgramRun;

ProgramRun RunCurves(const std::vector<std::string>& args, const OutputTarget& output = {},
                     const Ending& ending = {}) {
  return wendulix::testing::RunProgram(WENDULIX_CURVES_PROGRAM, args, output, ending);
}

TEST(CurvesCommand, CountsThePublishedFigures) {
  const ProgramRun run = RunCurves({"count", "1", "1", "41", "--to", "10^6"});
  EXPECT_EQ(run.exitStatus, 0);
  EXPECT_NE(run.out.find("primes:    261081\n"), std::string::npos) << run.out;
  EXPECT_EQ(run.err, "");
  const ProgramRun csv = RunCurves({"count", "1", "0", "1", "--to", "1000001", "--csv"});
  EXPECT_EQ(csv.exitStatus, 0);
  EXPECT_TRUE(csv.out.starts_with(
      "a,b,c,from,to,counted_to,partial,primes,expected,ratio,constant,primality\n"
      "1,0,1,0,1000001,1000001,false,54110,"))
      << csv.out;
}

// A survey whose values pass 2^64 (up to 9 * 10^22) is counted as a count would be, and says
// that its short runs left some values to Baillie-PSW.
TEST(CurvesCommand, SurveysPastTwoToTheSixtyFour) {
  const ProgramRun run = RunCurves({"survey", "--a", "1e18", "--b", "0", "--offsets", "1..20",
                                    "--rotations", "300", "--top", "1"});
  EXPECT_EQ(run.exitStatus, 0) << run.err;
  EXPECT_TRUE(run.out.ends_with("\nprimality: BPSW probable primes\n")) << run.out;
  EXPECT_EQ(run.err, "");
  // So does a count of values near 10^24, whole or in stretches.
  for (const std::string stretch : {"1000000", "999"}) {
    const ProgramRun count = RunCurves(
        {"count", "1", "0", "1", "--from", "1e12", "--to", "1000000003000", "--stretch", stretch});
    EXPECT_EQ(count.exitStatus, 0) << count.err;
    EXPECT_NE(count.out.find("\nprimality: BPSW probable primes\n"), std::string::npos)
        << count.out;
  }
}

// Cut into short stretches, each sieved as deep as the whole count and sharing the large
// primes' roots, or counted several in one pass, a count prints what it prints in one stretch.
TEST(CurvesCommand, ShortStretchesPrintWhatOneStretchPrints) {
  const std::vector<std::string> count = {"count", "1", "1", "41", "--to", "3e6", "--csv"};
  const ProgramRun whole = RunCurves(count);
  ASSERT_EQ(whole.exitStatus, 0) << whole.err;
  EXPECT_TRUE(whole.out.ends_with(",sieved\n")) << whole.out;
  for (const std::string stretch : {"100000", "33333", "262144"}) {
    std::vector<std::string> cut = count;
    cut.insert(cut.end(), {"--stretch", stretch});
    const ProgramRun run = RunCurves(cut);
    EXPECT_EQ(run.exitStatus, 0) << run.err;
    EXPECT_EQ(run.out, whole.out) << "--stretch " << stretch;
  }
}

TEST(CurvesCommand, WritesValidJsonForEveryCommand) {
  const std::vector<std::vector<std::string>> commands = {
      {"--json", "count", "1", "1", "41", "--to", "1000"},
      {"--json", "count", "1", "0", "-49", "--to", "100"},  // nothing expected: ratio null
      {"--json", "constant", "1", "0", "1"},
      {"--json", "survey", "--family", "square-", "--offsets", "-5..5", "--rotations", "300"},
      {"--json", "survey", "--a", "1e18", "--b", "0", "--offsets", "1..3", "--rotations", "300"},
  };
  for (const auto& command : commands) {
    const ProgramRun run = RunCurves(command);
    EXPECT_EQ(run.exitStatus, 0) << command[1];
    EXPECT_TRUE(wendulix::testing::JsonSyntax::IsJson(run.out)) << run.out;
  }
}

TEST(CurvesCommand, ExitStatusesSayHowTheRunEnded) {
  const ProgramRun bad = RunCurves({"count", "4", "0", "0", "--to", "7e18"});
  EXPECT_EQ(bad.exitStatus, 64);
  EXPECT_EQ(bad.err,
            "wendulix-curves: the curve's values reach 2^127 - 1 in this range\n"
            "Try 'wendulix-curves --help' for the options.\n");
  EXPECT_EQ(bad.out, "");

  const ProgramRun full =
      RunCurves({"constant", "1", "1", "41"}, {OutputTarget::Device, "/dev/full"});
  EXPECT_EQ(full.exitStatus, 74);
  EXPECT_EQ(full.err, "wendulix-curves: cannot write the output: No space left on device\n");

  const ProgramRun help = RunCurves({"--help"});
  EXPECT_EQ(help.exitStatus, 0);
  EXPECT_TRUE(help.out.starts_with("Usage: wendulix-curves")) << help.out;
  const ProgramRun version = RunCurves({"--version"});
  EXPECT_EQ(version.exitStatus, 0);
  EXPECT_TRUE(version.out.starts_with("wendulix-curves ")) << version.out;
}

// Each of these runs for minutes unless a signal stops it.
const std::vector<std::string> kLongCount = {"count", "1",         "1", "41",    "--below",
                                             "1e21",  "--threads", "2", "--json"};
const std::vector<std::string> kLongSurvey = {
    "survey",      "--family", "pronic+", "--offsets", "-1000000..1000000",
    "--rotations", "29999",    "--json"};

struct StopCase {
  std::string name;
  std::vector<std::string> command;
  int signal;
  int exitStatus;

  friend void PrintTo(const StopCase& c, std::ostream* os) { *os << c.name; }
};

class StopSignal : public ::testing::TestWithParam<StopCase> {};

// Ctrl+C at the terminal or SIGTERM from a service manager: the program stops within a second or
// two, prints what it did by then marked partial, and its status names the signal.
TEST_P(StopSignal, PrintsWhatIsDoneMarkedPartialAndSaysWhichSignal) {
  const StopCase& c = GetParam();
  const ProgramRun run = RunCurves(c.command, {}, Ending{{c.signal}});
  EXPECT_EQ(run.exitStatus, c.exitStatus) << run.err;
  EXPECT_LT(run.secondsAfterSignal, 2.0);
  EXPECT_NE(run.out.find("\"partial\": true"), std::string::npos) << run.out;
  EXPECT_TRUE(wendulix::testing::JsonSyntax::IsJson(run.out)) << run.out;
  // Minutes of work are announced before they start.
  EXPECT_TRUE(run.err.starts_with("wendulix-curves: this will take about ")) << run.err;
}

INSTANTIATE_TEST_SUITE_P(LongRuns, StopSignal,
                         ::testing::Values(StopCase{"CountCtrlC", kLongCount, SIGINT, 130},
                                           StopCase{"CountTerm", kLongCount, SIGTERM, 143},
                                           StopCase{"SurveyCtrlC", kLongSurvey, SIGINT, 130},
                                           StopCase{"SurveyTerm", kLongSurvey, SIGTERM, 143}),
                         [](const auto& info) { return info.param.name; });

// Whoever signals twice will not wait for the partial result: the second signal ends the
// program as it would have ended it without a handler. Sent together, the two may reach two
// threads at once, and either may be taken for the first.
TEST(CurvesCommand, ASecondSignalEndsItAtOnce) {
  const ProgramRun run = RunCurves(kLongCount, {}, Ending{{SIGINT, SIGTERM}});
  EXPECT_EQ(run.exitStatus, -1);
  EXPECT_TRUE(run.endingSignal == SIGINT || run.endingSignal == SIGTERM) << run.endingSignal;
  EXPECT_LT(run.secondsAfterSignal, 1.0);
}

// On a terminal progress is drawn in place; elsewhere only when asked, a line per percent.
TEST(CurvesCommand, ProgressGoesToALogOnlyWhenAskedFor) {
  std::vector<std::string> watched = kLongCount;
  watched.push_back("--progress");
  const ProgramRun asked = RunCurves(watched, {}, Ending{{SIGINT}});
  EXPECT_NE(asked.err.find("\nwendulix-curves: 0%\n"), std::string::npos) << asked.err;
  const ProgramRun unasked = RunCurves(kLongCount, {}, Ending{{SIGINT}});
  EXPECT_EQ(unasked.err.find('%'), std::string::npos) << unasked.err;
}

// A slicing script may run any slice, the empty one too.
TEST(CurvesCommand, AnEmptySliceCountsNoPrimes) {
  const ProgramRun run = RunCurves({"--csv", "count", "1", "1", "41", "--from", "5", "--to", "5"});
  EXPECT_EQ(run.exitStatus, 0) << run.err;
  EXPECT_EQ(run.out,
            "a,b,c,from,to,counted_to,partial,primes,expected,ratio,constant,primality\n"
            "1,1,41,5,5,5,false,0,0,,6.63954635494284,sieved\n");
  const ProgramRun plain = RunCurves({"count", "1", "1", "41", "--from", "5", "--to", "5"});
  EXPECT_EQ(plain.exitStatus, 0) << plain.err;
  EXPECT_NE(plain.out.find("\nrotations: none\nprimes:    0\n"), std::string::npos) << plain.out;
}

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kAddressSanitizer = true;
#elif defined(__has_feature)
constexpr bool kAddressSanitizer = __has_feature(address_sanitizer);
#else
constexpr bool kAddressSanitizer = false;
#endif

// Under a memory limit the program runs on fewer threads, or ends with one line and status 71:
// never with an abort.
TEST(CurvesCommand, UnderAMemoryLimitRunsOnFewerThreadsOrSaysItCannot) {
  const std::string prlimit = "/usr/bin/prlimit";
  if (access(prlimit.c_str(), X_OK) != 0) GTEST_SKIP() << "needs prlimit (util-linux)";
  if (kAddressSanitizer) GTEST_SKIP() << "AddressSanitizer's shadow memory exceeds any such limit";
  const std::vector<std::vector<std::string>> commands = {
      {"count", "1", "1", "41", "--to", "1e8", "--csv"},
      {"survey", "--family", "pronic+", "--offsets", "-2000..2000", "--rotations", "29999",
       "--csv"},
  };
  for (const int megabytes : {400, 200, 100, 50, 25, 12}) {
    for (const auto& command : commands) {
      std::vector<std::string> limited = {"--as=" + std::to_string(megabytes * 1'000'000),
                                          WENDULIX_CURVES_PROGRAM};
      limited.insert(limited.end(), command.begin(), command.end());
      const ProgramRun run = wendulix::testing::RunProgram(prlimit, limited);
      const std::string what = std::to_string(megabytes) + " MB, " + command[0];
      if (run.exitStatus == 0) {
        EXPECT_TRUE(run.out.starts_with(command[0] == "count" ? "a,b,c," : "rank,")) << what;
      } else {
        EXPECT_EQ(run.exitStatus, 71) << what << ": " << run.err;
        EXPECT_EQ(run.err, "wendulix-curves: not enough memory for this run\n") << what;
      }
    }
  }
}

}  // namespace
