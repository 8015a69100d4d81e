// SPDX-License-Identifier: GPL-3.0-or-later
// Runs the built wendulix-scan and checks what a terminal or a script would see.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "tests/app/program_run.h"

namespace {

using wendulix::testing::OutputTarget;
using wendulix::testing::ProgramRun;

// Starts the scan program with a list of arguments and compares its exit status, standard output
// and standard error with recorded text. Three groups of tests share this helper: a table of whole
// runs, a check of the help text, and a table of runs whose standard output cannot be written. The
// whole runs are matched to the byte, so a change of spacing or wording in the program shows up
// here.
ProgramRun RunScanProgram(const std::vector<std::string>& args, const OutputTarget& output = {}) {
  return wendulix::testing::RunProgram(WENDULIX_SCAN_PROGRAM, args, output);
}

struct CommandCase {
  // Also becomes the last part of the test's name, so it must be unique in its table and hold only
  // letters, digits and underscores.
  std::string_view name;
  std::vector<std::string> args;
  // In the table, 0 goes with a finished scan, even one with nothing to list, 1 with a scan that
  // failed, 2 with a refused number of rotations and 64 with a command line that cannot be used.
  int exitStatus;
  std::string_view out;
  std::string_view err;
};

// GoogleTest finds this overload by argument-dependent lookup, so it must stay in the namespace of
// CommandCase; without it a failure would print the case as raw bytes.
void PrintTo(const CommandCase& c, std::ostream* os) {
  *os << c.name;
}

class ScanCommandTest : public testing::TestWithParam<CommandCase> {};

TEST_P(ScanCommandTest, PrintsTheScanAndEndsWithItsStatus) {
  const auto& c = GetParam();
  const auto run = RunScanProgram(c.args);
  EXPECT_EQ(run.exitStatus, c.exitStatus);
  EXPECT_EQ(run.out, c.out);
  // With --json a failed scan carries its message inside the object on standard output, so this is
  // empty; a bad command line still complains here in plain text.
  EXPECT_EQ(run.err, c.err);
}

// The angle is a single argument, spaces included. The plain, JSON and lost-output cases share
// this list, so a change here reaches all of them.
const std::vector<std::string> kHalfTurnScan{"--rotations", "12",        "--mode",  "lines",
                                             "--unit",      "fractions", "--angle", "1 / 2"};

// Takes the list by value, so the shared constant stays as it is and both forms describe the same
// scan.
std::vector<std::string> WithJson(std::vector<std::string> args) {
  args.push_back("--json");
  return args;
}

INSTANTIATE_TEST_SUITE_P(
    Runs, ScanCommandTest,
    testing::Values(
        CommandCase{"HalfTurnLines", kHalfTurnScan, 0,
                    " 0 , \t 0 - 1 , \t0 , \t2 : P , \t1.41\n"
                    " 1 , \t 1 - 4 , \t2 , \t6 , \t2.45\n"
                    " 2 , \t 4 - 9 , \t6 , \t12 , \t3.46\n"
                    " 3 , \t 9 - 16 , \t12 , \t20 , \t4.47\n"
                    " 4 , \t 16 - 25 , \t20 , \t30 , \t5.48\n"
                    " 5 , \t 25 - 36 , \t30 , \t42 , \t6.48\n"
                    " 6 , \t 36 - 49 , \t42 , \t56 , \t7.48\n"
                    " 7 , \t 49 - 64 , \t56 , \t72 , \t8.49\n"
                    " 8 , \t 64 - 81 , \t72 , \t90 , \t9.49\n"
                    " 9 , \t 81 - 100 , \t90 , \t110 , \t10.49\n"
                    " 10 , \t 100 - 121 , \t110 , \t132 , \t11.49\n"
                    " 11 , \t 121 - 144 , \t132 , \t156 , \t12.49\n"
                    " 12 , \t 144 - 169 , \t156 , \t182 , \t13.49\n"
                    "1 Prime , 12 Composites. (Press Q to copy short integer sequence.)\n",
                    ""},
        CommandCase{
            "HalfTurnLinesAsJson", WithJson(kHalfTurnScan), 0,
            R"({"outcome":"done","message":"","lines":[)"
            R"(" 0 , \t 0 - 1 , \t0 , \t2 : P , \t1.41"," 1 , \t 1 - 4 , \t2 , \t6 , \t2.45",)"
            R"(" 2 , \t 4 - 9 , \t6 , \t12 , \t3.46"," 3 , \t 9 - 16 , \t12 , \t20 , \t4.47",)"
            R"(" 4 , \t 16 - 25 , \t20 , \t30 , \t5.48"," 5 , \t 25 - 36 , \t30 , \t42 , \t6.48",)"
            R"(" 6 , \t 36 - 49 , \t42 , \t56 , \t7.48"," 7 , \t 49 - 64 , \t56 , \t72 , \t8.49",)"
            R"(" 8 , \t 64 - 81 , \t72 , \t90 , \t9.49",)"
            R"(" 9 , \t 81 - 100 , \t90 , \t110 , \t10.49",)"
            R"(" 10 , \t 100 - 121 , \t110 , \t132 , \t11.49",)"
            R"(" 11 , \t 121 - 144 , \t132 , \t156 , \t12.49",)"
            R"(" 12 , \t 144 - 169 , \t156 , \t182 , \t13.49"],)"
            R"json("status":"1 Prime , 12 Composites. (Press Q to copy short integer sequence.)",)json"
            R"("tolerance":"25.00","hint":"1/4",)"
            R"("shortSeries":"2,6,12,20,30,42,56,72,90,110,132,156",)"
            R"("seriesValues":[2,6,12,20,30,42,56,72,90,110,132,156,182],)"
            R"("tally":{"primeCount":1,"compositeCount":12,"alignedCount":13,"unitySeen":false}})"
            "\n",
            ""},
        CommandCase{"SquarePlusOffsetOne",
                    {"--rotations", "4", "--family", "square+", "--offset", "1"},
                    0,
                    " 0 , \t 0 - 1 , \t0 , \t1 , \t1.00\n"
                    " 1 , \t 1 - 4 , \t2 , \t2 : P , \t1.41\n"
                    " 2 , \t 4 - 9 , \t6 , \t5 : P , \t2.24\n"
                    " 3 , \t 9 - 16 , \t12 , \t10 , \t3.16\n"
                    " 4 , \t 16 - 25 , \t20 , \t17 : P , \t4.12\n"
                    "1 (Unity) , 3 Primes , 1 Composite. (Press Q to copy short integer "
                    "sequence.)\n",
                    ""},
        CommandCase{"NothingToList", {"--primes", "off", "--composites", "off"}, 0, "\n", ""},
        CommandCase{"TooManyRotationsRefused",
                    {"--rotations", "30000"},
                    2,
                    "",
                    "Cannot exceed 30,000 rotations.\n"},
        CommandCase{"FractionWithoutSlashFails",
                    {"--mode", "lines", "--unit", "fractions", "--angle", "0.5"},
                    1,
                    "",
                    "Invalid argument.\n"},
        // Rotation 7's candidate 2147483656 is beyond 32 bits: the seven lines before it stay.
        CommandCase{"OverflowKeepsTheLinesWritten",
                    {"--rotations", "10", "--offset", "2147483600"},
                    1,
                    " 0 , \t 0 - 1 , \t0 , \t2147483600 , \t46340.95\n"
                    " 1 , \t 1 - 4 , \t2 , \t2147483602 , \t46340.95\n"
                    " 2 , \t 4 - 9 , \t6 , \t2147483606 , \t46340.95\n"
                    " 3 , \t 9 - 16 , \t12 , \t2147483612 , \t46340.95\n"
                    " 4 , \t 16 - 25 , \t20 , \t2147483620 , \t46340.95\n"
                    " 5 , \t 25 - 36 , \t30 , \t2147483630 , \t46340.95\n"
                    " 6 , \t 36 - 49 , \t42 , \t2147483642 , \t46340.95\n",
                    "Arithmetic overflow.\n"},
        CommandCase{"FailureAsJson",
                    {"--mode", "lines", "--angle", "0.0", "--json"},
                    1,
                    R"({"outcome":"failed","message":"Division by zero.","lines":[],"status":"",)"
                    R"("tolerance":"0.10","hint":"","shortSeries":"","seriesValues":[],)"
                    R"("tally":null})"
                    "\n",
                    ""},
        CommandCase{"BadValue",
                    {"--mode", "sideways"},
                    64,
                    "",
                    "wendulix-scan: invalid value 'sideways' for --mode (choose curves or lines)\n"
                    "Try 'wendulix-scan --help' for the options.\n"},
        CommandCase{"MissingValue",
                    {"--json", "--angle"},
                    64,
                    "",
                    "wendulix-scan: option --angle needs a value\n"
                    "Try 'wendulix-scan --help' for the options.\n"}),
    [](const auto& info) { return std::string(info.param.name); });

// Looks for each word anywhere in the help, so its wording and layout may change freely; 64 and 74
// are exit statuses and seriesValues is a key of the JSON.
TEST(ScanCommandHelpTest, NamesEveryOptionAndExitStatus) {
  const auto run = RunScanProgram({"--help"});
  EXPECT_EQ(run.exitStatus, 0);
  EXPECT_EQ(run.err, "");
  for (const std::string_view word :
       {"--rotations", "--mode", "--family", "--unit", "--angle", "--offset", "--auto",
        "--tolerance", "--primes", "--composites", "--json", "--help", "64", "74",
        "seriesValues"}) {
    EXPECT_NE(run.out.find(word), std::string::npos) << word;
  }
}

struct LostOutputCase {
  std::string_view name;
  std::vector<std::string> args;
  OutputTarget output;
  std::string_view reason;
};

void PrintTo(const LostOutputCase& c, std::ostream* os) {
  *os << c.name;
}

class LostOutputTest : public testing::TestWithParam<LostOutputCase> {};

// A script must learn that its results never arrived, never read success from an empty file.
TEST_P(LostOutputTest, EndsWithTheSystemsReasonAndStatus74) {
  const auto& c = GetParam();
  const auto run = RunScanProgram(c.args, c.output);
  // The same arguments end with 0 when the output can be written, so this status must come from
  // the failed write.
  EXPECT_EQ(run.exitStatus, 74);
  EXPECT_EQ(run.err, "wendulix-scan: cannot write the output: " + std::string(c.reason) + "\n");
}

// Opening this Linux device works, but each write to it fails for lack of space. Buffered output
// may meet that failure only when it is flushed.
const OutputTarget kFullDisk{OutputTarget::Device, "/dev/full"};
const OutputTarget kClosedOutput{OutputTarget::Closed, ""};

// Even a scan with nothing to list prints one newline, so losing that single byte must be reported
// too.
INSTANTIATE_TEST_SUITE_P(
    Runs, LostOutputTest,
    testing::Values(
        LostOutputCase{"LinesOnFullDisk", kHalfTurnScan, kFullDisk, "No space left on device"},
        LostOutputCase{"JsonOnFullDisk", WithJson(kHalfTurnScan), kFullDisk,
                       "No space left on device"},
        LostOutputCase{"HelpOnFullDisk", {"--help"}, kFullDisk, "No space left on device"},
        LostOutputCase{"LinesToClosedOutput", kHalfTurnScan, kClosedOutput, "Bad file descriptor"},
        LostOutputCase{"NothingToListToClosedOutput",
                       {"--primes", "off", "--composites", "off"},
                       kClosedOutput,
                       "Bad file descriptor"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
