// SPDX-License-Identifier: GPL-3.0-or-later
// A count kept in a checkpoint, stopped and resumed by the built wendulix-curves.
#include <gtest/gtest.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/app/program_run.h"

namespace {

using wendulix::testing::Ending;
using wendulix::testing::ProgramRun;

ProgramRun RunCurves(const std::vector<std::string>& args, const Ending& ending = {}) {
  return wendulix::testing::RunProgram(WENDULIX_CURVES_PROGRAM, args, {}, ending);
}

std::string ReadFile(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  std::ostringstream text;
  text << file.rdbuf();
  return text.str();
}

// Four stretches of a count that takes well under a second.
std::vector<std::string> Count(const std::string& checkpoint) {
  std::vector<std::string> args = {"count", "1",         "0",      "1",  "--to",
                                   "5e7",   "--stretch", "1.25e7", "-t", "2"};
  if (!checkpoint.empty()) args.insert(args.end(), {"--checkpoint", checkpoint});
  return args;
}

class ResumedCount : public ::testing::Test {
 protected:
  const std::string checkpoint =
      ::testing::TempDir() + "wendulix_resume_" + std::to_string(getpid()) + ".checkpoint";
  void TearDown() override { std::remove(checkpoint.c_str()); }
};

// Stopped again and again at points spread over the run, by either signal, and resumed each
// time with the same command: the last run prints what one run straight through prints.
TEST_F(ResumedCount, PrintsWhatAnUninterruptedRunPrints) {
  const ProgramRun straight = RunCurves(Count(""));
  ASSERT_EQ(straight.exitStatus, 0) << straight.err;

  const double stops[] = {0.05, 0.31, 0.12, 0.47, 0.23, 0.38};
  int stopped = 0;
  for (std::size_t k = 0; k < std::size(stops); ++k) {
    const int signal = k % 2 == 0 ? SIGINT : SIGTERM;
    const ProgramRun run = RunCurves(Count(checkpoint), Ending{{signal}, stops[k]});
    if (run.exitStatus == 0) {
      EXPECT_EQ(run.out, straight.out);
      break;
    }
    ++stopped;
    ASSERT_EQ(run.exitStatus, 128 + signal) << run.err;
    // A signal that comes after the last stretch still ends the run by its status, but the
    // count it prints is whole.
    if (run.out == straight.out) break;
    EXPECT_NE(run.out.find("partial"), std::string::npos) << run.out;
  }
  EXPECT_GT(stopped, 0);
  const ProgramRun resumed = RunCurves(Count(checkpoint));
  ASSERT_EQ(resumed.exitStatus, 0) << resumed.err;
  EXPECT_EQ(resumed.out, straight.out);  // byte for byte
  EXPECT_EQ(resumed.err, "");
  // The finished checkpoint holds every stretch, so running it again prints the same at once.
  EXPECT_NE(ReadFile(checkpoint).find("\nstretch 3 "), std::string::npos) << ReadFile(checkpoint);
  EXPECT_EQ(RunCurves(Count(checkpoint)).out, straight.out);
}

// Another count's checkpoint, or a damaged one, is refused with one line before any work, and
// left as it was.
TEST_F(ResumedCount, RefusesAnotherCountsOrADamagedCheckpoint) {
  ASSERT_EQ(RunCurves(Count(checkpoint)).exitStatus, 0);
  const std::string kept = ReadFile(checkpoint);
  std::vector<std::string> other = Count(checkpoint);
  other[5] = "4e7";
  const ProgramRun refused = RunCurves(other);
  EXPECT_EQ(refused.exitStatus, 64);
  EXPECT_EQ(refused.out, "");
  EXPECT_EQ(refused.err, "wendulix-curves: the checkpoint '" + checkpoint +
                             "' holds another count ('count 1 0 1 0 50000000 12500000'); give the "
                             "same count or another file\n");
  EXPECT_EQ(ReadFile(checkpoint), kept);

  std::ofstream(checkpoint) << kept.substr(0, kept.size() / 2);
  const ProgramRun damaged = RunCurves(Count(checkpoint));
  EXPECT_EQ(damaged.exitStatus, 64);
  EXPECT_EQ(damaged.err, "wendulix-curves: the checkpoint '" + checkpoint +
                             "' is no checkpoint of wendulix-curves, or a damaged one\n");
}

// A checkpoint that cannot be written is said at once, before the work, with status 74.
TEST_F(ResumedCount, SaysAtOnceWhenTheCheckpointCannotBeWritten) {
  const ProgramRun run = RunCurves(Count(::testing::TempDir() + "no/such/folder/checkpoint"));
  EXPECT_EQ(run.exitStatus, 74);
  EXPECT_EQ(run.out, "");
  EXPECT_NE(run.err.find("cannot write the checkpoint"), std::string::npos) << run.err;
}

// Surveys of several bands that take about a second on two threads: offsets counted by columns,
// and offsets counted one at a time over long runs.
struct SurveyCase {
  const char* name;
  std::vector<std::string> args;
};

class ResumedSurvey : public ResumedCount, public ::testing::WithParamInterface<SurveyCase> {
 protected:
  std::vector<std::string> Survey(bool kept) const {
    std::vector<std::string> args = GetParam().args;
    args.insert(args.end(), {"--top", "7", "-t", "2"});
    if (kept) args.insert(args.end(), {"--checkpoint", checkpoint});
    return args;
  }
};

// Stopped again and again, by either signal, and resumed each time with the same command: the
// last run prints what one run straight through prints, and so does a run of the finished file.
TEST_P(ResumedSurvey, PrintsWhatAnUninterruptedRunPrints) {
  const ProgramRun straight = RunCurves(Survey(false));
  ASSERT_EQ(straight.exitStatus, 0) << straight.err;

  const double stops[] = {0.05, 0.31, 0.12, 0.47, 0.23};
  int stopped = 0;
  for (std::size_t k = 0; k < std::size(stops); ++k) {
    const int signal = k % 2 == 0 ? SIGINT : SIGTERM;
    const ProgramRun run = RunCurves(Survey(true), Ending{{signal}, stops[k]});
    if (run.exitStatus == 0) {
      EXPECT_EQ(run.out, straight.out);
      break;
    }
    ++stopped;
    ASSERT_EQ(run.exitStatus, 128 + signal) << run.err;
    if (run.out == straight.out) break;
    EXPECT_NE(run.out.find("partial"), std::string::npos) << run.out;
  }
  EXPECT_GT(stopped, 0);
  const ProgramRun resumed = RunCurves(Survey(true));
  ASSERT_EQ(resumed.exitStatus, 0) << resumed.err;
  EXPECT_EQ(resumed.out, straight.out);  // byte for byte
  EXPECT_EQ(resumed.err, "");
  EXPECT_EQ(RunCurves(Survey(true)).out, straight.out);
}

INSTANTIATE_TEST_SUITE_P(
    Surveys, ResumedSurvey,
    ::testing::Values(SurveyCase{"ByColumns",
                                 {"survey", "--family", "pronic+", "--offsets", "0..20000",
                                  "--rotations", "2000", "--band", "2000"}},
                      SurveyCase{"OneByOne",
                                 {"survey", "--family", "square-", "--offsets", "0..15",
                                  "--rotations", "5e6", "--band", "2"}}),
    [](const auto& info) { return std::string(info.param.name); });

// A count's checkpoint given to a survey, and a survey's to a count, is refused with one line
// before any work, and left as it was.
TEST_F(ResumedCount, RefusesTheCheckpointOfAnotherCommand) {
  ASSERT_EQ(RunCurves(Count(checkpoint)).exitStatus, 0);
  const std::string kept = ReadFile(checkpoint);
  const ProgramRun survey = RunCurves({"survey", "--family", "pronic+", "--offsets", "0..9",
                                       "--rotations", "100", "--checkpoint", checkpoint});
  EXPECT_EQ(survey.exitStatus, 64);
  EXPECT_EQ(survey.out, "");
  EXPECT_EQ(survey.err, "wendulix-curves: the checkpoint '" + checkpoint +
                            "' holds a count ('count 1 0 1 0 50000000 12500000'); give the same "
                            "survey or another file\n");
  EXPECT_EQ(ReadFile(checkpoint), kept);

  std::remove(checkpoint.c_str());
  ASSERT_EQ(RunCurves({"survey", "--family", "pronic+", "--offsets", "0..9", "--rotations", "100",
                       "--checkpoint", checkpoint})
                .exitStatus,
            0);
  const ProgramRun count = RunCurves(Count(checkpoint));
  EXPECT_EQ(count.exitStatus, 64);
  EXPECT_EQ(count.out, "");
  EXPECT_TRUE(count.err.starts_with("wendulix-curves: the checkpoint '" + checkpoint +
                                    "' holds a survey ('survey 1 1 1 0 9 0 101 10 count "))
      << count.err;
}

}  // namespace
