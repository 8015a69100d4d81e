// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/command_line/terminal_text.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <string_view>

namespace wendulix {
namespace {

struct QuotingCase {
  std::string_view name;
  std::string_view typed;
  std::string_view shown;
};

void PrintTo(const QuotingCase& c, std::ostream* os) {
  *os << c.name;
}

class QuotedForTerminalTest : public testing::TestWithParam<QuotingCase> {};

// What a terminal would obey is shown as text; what it merely prints passes as typed.
TEST_P(QuotedForTerminalTest, ShowsControlsAndBrokenBytesAsEscapes) {
  EXPECT_EQ(QuotedForTerminal(GetParam().typed), GetParam().shown);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, QuotedForTerminalTest,
    testing::Values(
        QuotingCase{"Plain", "1e6", "'1e6'"}, QuotingCase{"Empty", "", "''"},
        QuotingCase{"Utf8Passes", "r\xc2\xb2 + 41", "'r\xc2\xb2 + 41'"},
        QuotingCase{"ClearScreen", "\x1b[2J", "'\\x1b[2J'"},
        QuotingCase{"LineFeedTabReturn", "a\nb\tc\rd", "'a\\nb\\tc\\rd'"},
        QuotingCase{"Delete", "\x7f", "'\\x7f'"},
        // The literals are split to end the hex escape after 9b.
        QuotingCase{"C1ControlWellFormed",
                    "\xc2\x9b"
                    "31m",
                    "'\\xc2\\x9b31m'"},
        QuotingCase{"C1ControlAsALoneByte",
                    "\x9b"
                    "31m",
                    "'\\x9b31m'"},
        QuotingCase{"FirstCharacterPastTheControls", "\xc2\xa0", "'\xc2\xa0'"},
        QuotingCase{"Overlong", "\xc0\xaf", "'\\xc0\\xaf'"},
        QuotingCase{"Surrogate", "\xed\xa0\x80", "'\\xed\\xa0\\x80'"},
        QuotingCase{"CutShort", "\xe2\x82", "'\\xe2\\x82'"},
        QuotingCase{"Nul", std::string_view("a\0b", 3), "'a\\x00b'"},
        // The quote and the backslash are spelled out, so the quoted text ends where it seems to.
        QuotingCase{"QuoteAndBackslash", "it's a\\b", "'it\\'s a\\\\b'"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace wendulix
