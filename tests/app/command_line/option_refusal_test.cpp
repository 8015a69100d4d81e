// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/command_line/option_refusal.h"

#include <getopt.h>
#include <gtest/gtest.h>

#include <array>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "app/command_line/argument_vector.h"
#include "app/command_line/exit_status.h"

namespace wendulix {
namespace {

// A small table with the traps of both tools' own: a name that is the beginning of others (--to,
// --top), names that share a beginning (--angle, --auto), a letter with a value (-t) and one
// without (-h).
constexpr std::array<option, 8> kOptions{{
    {"to", required_argument, nullptr, 256},
    {"top", required_argument, nullptr, 257},
    {"angle", required_argument, nullptr, 258},
    {"auto", required_argument, nullptr, 259},
    {"json", no_argument, nullptr, 260},
    {"threads", required_argument, nullptr, 't'},
    {"help", no_argument, nullptr, 'h'},
    {nullptr, 0, nullptr, 0},
}};

// What the refusal of the command line says, or "" when getopt_long takes every word.
std::string RefusalOf(const std::vector<std::string>& args) {
  // Owns the words that argv points to, so it has to live until the refusal has been made.
  ArgumentVector words("program", args);
  char** const argv = words.Words();
  // In glibc, 0 rather than 1 makes getopt start afresh, dropping its place inside a cluster of
  // letters. Each case scans a new vector in the same process, so state left from the case before
  // would spoil it.
  optind = 0;
  // Keeps getopt from printing its own message to stderr.
  opterr = 0;
  for (;;) {
    // The leading colon makes a missing value come back as ':' instead of '?', so that it can be
    // told from an unknown option.
    const int answer = getopt_long(words.Count(), argv, ":ht:", kOptions.data(), nullptr);
    if (answer == -1) return "";
    if (answer == '?' || answer == ':') {
      // By now optind has moved past a long option or the last letter of a cluster, so the word
      // before it is the refused one. For -hx, h is taken on the first pass and x refused on the
      // second, with the word still "-hx".
      return GetoptRefusal(kOptions, answer, argv[optind - 1]);
    }
  }
}

struct RefusalCase {
  std::string_view name;
  std::vector<std::string> words;
  std::string_view reason;
};

void PrintTo(const RefusalCase& c, std::ostream* os) {
  *os << c.name;
}

class GetoptRefusalTest : public testing::TestWithParam<RefusalCase> {};

// An accepted command line gives an empty reason, so the same comparison covers it.
TEST_P(GetoptRefusalTest, SaysWhatWasWrongWithTheOption) {
  EXPECT_EQ(RefusalOf(GetParam().words), GetParam().reason);
}

// An exact name wins over longer ones, so --to is taken although --top begins with it. An
// abbreviation that fits several is refused with the candidates in table order: --t lists --to,
// --top and --threads.
INSTANTIATE_TEST_SUITE_P(
    CommandLines, GetoptRefusalTest,
    testing::Values(
        RefusalCase{"FullNameInsideLongerOnesIsTaken", {"--to", "5"}, ""},
        RefusalCase{"UnknownName", {"--frob"}, "unknown option '--frob'"},
        RefusalCase{"UnknownNameWithValue", {"--frob=5"}, "unknown option '--frob'"},
        RefusalCase{"LongerThanAnyName", {"--topx"}, "unknown option '--topx'"},
        RefusalCase{"AmbiguousBetweenTwo",
                    {"--a", "1"},
                    "ambiguous option '--a' (could be --angle or --auto)"},
        RefusalCase{"AmbiguousBetweenThree",
                    {"--t=5"},
                    "ambiguous option '--t' (could be --to, --top or --threads)"},
        RefusalCase{"MissingValueNamedInFull", {"--ang"}, "option --angle needs a value"},
        RefusalCase{"LetterMissingItsValue", {"-t"}, "option --threads needs a value"},
        RefusalCase{"SwitchGivenAValue", {"--js=yes"}, "option --json takes no value"},
        RefusalCase{"LetteredSwitchGivenAValue", {"--help=yes"}, "option --help takes no value"},
        RefusalCase{"UnknownLetter", {"-x"}, "unknown option '-x'"},
        RefusalCase{"UnknownLetterInACluster", {"-hx"}, "unknown option '-x'"},
        RefusalCase{"EscapeInAName", {"--\x1b[2J"}, "unknown option '--\\x1b[2J'"},
        RefusalCase{"ControlAsALetter", {"-\x07"}, "unknown option '-\\x07'"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(OptionRefusalTest, ValuesAndArgumentsAreQuotedForTheTerminal) {
  // The newline must come out as a backslash and an n, which keeps the message on one line; the
  // hint in brackets follows as given.
  EXPECT_EQ(InvalidValue("side\nways", "--mode", "choose curves or lines"),
            "invalid value 'side\\nways' for --mode (choose curves or lines)");
  EXPECT_EQ(UnexpectedArgument("it's"), "unexpected argument 'it\\'s'");
}

TEST(OptionRefusalTest, ChoicesReadAsASentence) {
  const std::array<std::string_view, 3> words{"count", "ratio", "constant"};
  // The first(n) slices try one, two and three words: no joining word, "or" alone, then a comma
  // before the final "or".
  EXPECT_EQ(EitherOf(std::span(words).first(1)), "count");
  EXPECT_EQ(EitherOf(std::span(words).first(2)), "count or ratio");
  EXPECT_EQ(EitherOf(words), "count, ratio or constant");
}

TEST(OptionRefusalTest, RefusalPointsToTheHelp) {
  // Capturing has to start before the call, because the message goes straight to stderr. The
  // function returns the status instead of ending the process, so the test can check both.
  testing::internal::CaptureStderr();
  const int status = RefuseCommandLine("wendulix-curves", "unknown option '--frob'");
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "wendulix-curves: unknown option '--frob'\n"
            "Try 'wendulix-curves --help' for the options.\n");
  EXPECT_EQ(status, kExitBadCommandLine);
}

}  // namespace
}  // namespace wendulix
