// SPDX-License-Identifier: GPL-3.0-or-later
// Runs the built window program with command lines a person might type, on the offscreen
// platform, and checks what the terminal sees.
#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "tests/app/program_run.h"
#include "wendulix/version.h"

namespace {

using wendulix::testing::ProgramRun;

// Qt warns on standard error when the session has no runtime folder; the tests give it one, so
// that standard error holds only what the program itself says.
class WindowCommandLine : public testing::Test {
 protected:
  // GoogleTest calls this once before the first test of each suite, and the derived fixtures
  // inherit it, so it runs several times in one process. It must come before any run, because the
  // programs started later take their environment from this one.
  static void SetUpTestSuite() {
    const std::string runtime = testing::TempDir() + "wendulix_window_runtime";
    // Qt wants a runtime folder that only its owner can enter. When the folder is already there,
    // mkdir fails and leaves it alone, so the result is not looked at.
    mkdir(runtime.c_str(), 0700);
    setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1);
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
  }

  // Here the ending comes before the output, the other way round from RunProgram, so a test can
  // name an ending and leave the output at its default.
  static ProgramRun RunWindowProgram(const std::vector<std::string>& args,
                                     const wendulix::testing::Ending& ending = {},
                                     const wendulix::testing::OutputTarget& output = {}) {
    return wendulix::testing::RunProgram(WENDULIX_WINDOW_PROGRAM, args, output, ending);
  }
};

struct RefusedCase {
  std::string_view name;
  std::vector<std::string> args;
  std::string_view complaint;  // the first line, after "wendulix: "
};

void PrintTo(const RefusedCase& c, std::ostream* os) {
  *os << c.name;
}

// WithParamInterface adds only the parameter; TestWithParam would bring in a second testing::Test
// base beside the one from WindowCommandLine.
class RefusedCommandLine : public WindowCommandLine,
                           public testing::WithParamInterface<RefusedCase> {};

TEST_P(RefusedCommandLine, SaysWhyOnStandardErrorAndEndsWithStatus64) {
  const auto& c = GetParam();
  const ProgramRun run = RunWindowProgram(c.args);
  EXPECT_EQ(run.exitStatus, 64);
  EXPECT_EQ(run.out, "");
  // The whole stream is compared, so a stray warning from Qt would fail the test as well as a
  // wrong complaint.
  EXPECT_EQ(run.err,
            "wendulix: " + std::string(c.complaint) + "\nTry 'wendulix --help' for the options.\n");
}

// The pair -platform offscreen is accepted as a Qt option with its value, so only foo is
// complained about. After -- even --version is a plain argument. Control bytes come back as
// visible text: the single byte 0x1b as the four characters \x1b, and the two-byte UTF-8 control
// character c2 9b as \xc2\x9b.
INSTANTIATE_TEST_SUITE_P(
    Refusals, RefusedCommandLine,
    testing::Values(
        RefusedCase{"StrayArgument", {"foo"}, "unexpected argument 'foo'"},
        RefusedCase{"UnknownLongOption", {"--foo"}, "unknown option '--foo'"},
        RefusedCase{"UnknownShortOption", {"-x"}, "unknown option '-x'"},
        RefusedCase{"ArgumentAfterAQtOption",
                    {"-platform", "offscreen", "foo"},
                    "unexpected argument 'foo'"},
        RefusedCase{
            "VersionAfterTheEndOfOptions", {"--", "--version"}, "unexpected argument '--version'"},
        RefusedCase{"HelpWithAValue", {"--help=all"}, "unexpected value after '--help'"},
        // What was typed cannot clear the screen or recolour the message.
        RefusedCase{"ArgumentWithControlCharacters",
                    {"a\x1b[2J\xc2\x9b\nb"},
                    "unexpected argument 'a\\x1b[2J\\xc2\\x9b\\nb'"},
        RefusedCase{"OptionWithAnEscape", {"--\x1b[31m"}, "unknown option '--\\x1b[31m'"}),
    [](const testing::TestParamInfo<RefusedCase>& info) { return std::string(info.param.name); });

struct AnsweredCase {
  std::string_view name;
  std::vector<std::string> args;
};

void PrintTo(const AnsweredCase& c, std::ostream* os) {
  *os << c.name;
}

// A TEST_P runs for each case of its own fixture, so version and help need separate classes
// although they share AnsweredCase.
class VersionCommandLine : public WindowCommandLine,
                           public testing::WithParamInterface<AnsweredCase> {};

TEST_P(VersionCommandLine, PrintsTheVersionAsTheToolsDoAndEnds) {
  const ProgramRun run = RunWindowProgram(GetParam().args);
  EXPECT_EQ(run.exitStatus, 0);
  EXPECT_EQ(run.out, wendulix::VersionText("wendulix"));
  EXPECT_EQ(run.err, "");
}

INSTANTIATE_TEST_SUITE_P(
    Versions, VersionCommandLine,
    testing::Values(AnsweredCase{"Long", {"--version"}}, AnsweredCase{"Short", {"-v"}},
                    AnsweredCase{"AfterAQtOption", {"-platform", "offscreen", "--version"}}),
    [](const testing::TestParamInfo<AnsweredCase>& info) { return std::string(info.param.name); });

// The version on a full disk is a lost output, said as the tools say it, not a success.
TEST_F(WindowCommandLine, VersionThatCannotBeWrittenIsAFailure) {
  const ProgramRun run =
      RunWindowProgram({"--version"}, {}, {wendulix::testing::OutputTarget::Device, "/dev/full"});
  EXPECT_EQ(run.exitStatus, 74);
  EXPECT_EQ(run.err, "wendulix: cannot write the output: No space left on device\n");
}

class HelpCommandLine : public WindowCommandLine,
                        public testing::WithParamInterface<AnsweredCase> {};

TEST_P(HelpCommandLine, PrintsTheOptionsAndEnds) {
  const ProgramRun run = RunWindowProgram(GetParam().args);
  EXPECT_EQ(run.exitStatus, 0);
  // Searching backwards from position 0 can match only at the very start, so this asks whether the
  // text begins with Usage.
  EXPECT_EQ(run.out.rfind("Usage: ", 0), 0u) << run.out;
  // The line breaks at both ends require the sentence to stand on a line of its own.
  EXPECT_NE(run.out.find("\nExplore the primes along rays and curves of the square-root number "
                         "spiral.\n"),
            std::string::npos)
      << run.out;
  EXPECT_NE(run.out.find("  -h, --help"), std::string::npos) << run.out;
  EXPECT_NE(run.out.find("  -v, --version"), std::string::npos) << run.out;
  EXPECT_EQ(run.err, "");
}

INSTANTIATE_TEST_SUITE_P(Helps, HelpCommandLine,
                         testing::Values(AnsweredCase{"Long", {"--help"}},
                                         AnsweredCase{"Short", {"-h"}},
                                         AnsweredCase{"WithQtOptions", {"--help-all"}}),
                         [](const testing::TestParamInfo<AnsweredCase>& info) {
                           return std::string(info.param.name);
                         });

// The shared help checks would pass for --help-all even if it printed no more than --help; this
// one looks for an option that Qt adds.
TEST_F(WindowCommandLine, HelpAllAddsQtsOwnOptions) {
  const ProgramRun run = RunWindowProgram({"--help-all"});
  EXPECT_NE(run.out.find("  --platform <platformName[:options]>"), std::string::npos) << run.out;
}

// Without arguments the window opens and stays until it is told to end.
TEST_F(WindowCommandLine, NoArgumentOpensTheWindow) {
  // SIGTERM is sent after one second. Had the program ended by itself before that, the ending
  // signal below would not be SIGTERM.
  const ProgramRun run = RunWindowProgram({}, {.signals = {SIGTERM}, .secondsBefore = 1.0});
  EXPECT_EQ(run.endingSignal, SIGTERM);
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(run.err, "");
}

}  // namespace
