// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/command_line/option_reading.h"

#include <getopt.h>
#include <gtest/gtest.h>

#include <array>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace wendulix {
namespace {

// Runs ReadOptions over whole command lines and compares the options handed to the callback, the
// operands left over and the error. The long-only options have keys from 256 up, which no
// single-byte letter can equal, while --threads shares the key 't' with its short form. The table
// cases all read without error; a separate test covers how a refusal ends the reading. The row of
// nulls closes the table, as getopt_long requires.
constexpr std::array<option, 4> kOptions{{
    {"to", required_argument, nullptr, 256},
    {"json", no_argument, nullptr, 257},
    {"threads", required_argument, nullptr, 't'},
    {nullptr, 0, nullptr, 0},
}};

struct ReadingCase {
  std::string_view name;
  // The words after the program name, which the test puts in front itself.
  std::vector<std::string> args;
  bool negativeNumbers;
  std::string taken;  // each option taken, as "key=value;"
  std::vector<std::string> operands;
};

void PrintTo(const ReadingCase& c, std::ostream* os) {
  *os << c.name;
}

class ReadOptionsTest : public testing::TestWithParam<ReadingCase> {};

TEST_P(ReadOptionsTest, TakesTheOptionsAndKeepsTheOperandsInOrder) {
  const ReadingCase& c = GetParam();
  ArgumentVector words("program", c.args);
  std::string taken;
  const OptionsReading reading = ReadOptions(
      words, {kOptions, "t:", c.negativeNumbers}, [&taken](int key, std::string_view value) {
        // Keys are written as numbers, so --threads and -t both appear as 116, the code of 't'. An
        // option without a value leaves nothing after the equals sign: --json gives "257=;".
        taken += std::to_string(key) + "=" + std::string(value) + ";";
        // An empty string accepts the option; other text is a refusal.
        return std::string();
      });
  EXPECT_EQ(reading.error, "");
  EXPECT_EQ(taken, c.taken);
  EXPECT_EQ(reading.operands, c.operands);
}

// Abbreviations must fit one name only: --thr can only be --threads and --j only --json, whereas
// --t would fit both --to and --threads.
INSTANTIATE_TEST_SUITE_P(
    CommandLines, ReadOptionsTest,
    testing::Values(
        ReadingCase{"OptionsAmongOperands",
                    {"count", "--to", "5", "1", "--json", "2"},
                    false,
                    "256=5;257=;",
                    {"count", "1", "2"}},
        ReadingCase{"ValueAfterEquals", {"--to=-5", "-t", "3"}, false, "256=-5;116=3;", {}},
        ReadingCase{"Abbreviated", {"--thr=4", "--j"}, false, "116=4;257=;", {}},
        ReadingCase{
            "DashesEndTheOptions", {"a", "--", "--json", "-t"}, false, "", {"a", "--json", "-t"}},
        ReadingCase{"DashesFirst", {"--", "--to"}, false, "", {"--to"}},
        ReadingCase{"ValueThatReadsLikeDashes",
                    {"--to", "--", "--json", "x"},
                    false,
                    "256=--;257=;",
                    {"x"}},
        ReadingCase{"LoneDashIsAnOperand", {"-", "--json"}, false, "257=;", {"-"}},
        ReadingCase{"NegativeNumbersAsOperands",
                    {"count", "-3", "--json", "-1000"},
                    true,
                    "257=;",
                    {"count", "-3", "-1000"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ReadOptionsTest, FirstRefusalEndsTheReading) {
  const std::vector<std::string> args{"--to", "x", "--bogus", "--json"};
  ArgumentVector words("program", args);
  int taken = 0;
  const OptionsReading refused =
      ReadOptions(words, {kOptions, "t:"}, [&taken](int, std::string_view value) {
        ++taken;
        return value == "x" ? std::string("invalid value 'x' for --to") : std::string();
      });
  EXPECT_EQ(refused.error, "invalid value 'x' for --to");
  // Only --to reached the callback: its refusal stopped the reading before --bogus and --json.
  EXPECT_EQ(taken, 1);

  // A fresh vector keeps the second reading independent of anything the first did to its words.
  ArgumentVector again("program", args);
  // This callback accepts every value, so --to x passes and the unknown name is what ends the
  // reading.
  const OptionsReading unknown =
      ReadOptions(again, {kOptions, "t:"}, [](int, std::string_view) { return std::string(); });
  EXPECT_EQ(unknown.error, "unknown option '--bogus'");
}

}  // namespace
}  // namespace wendulix
