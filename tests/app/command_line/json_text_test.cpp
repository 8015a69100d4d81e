// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/command_line/json_text.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <string_view>

#include "tests/app/json_syntax.h"

namespace wendulix {
namespace {

using namespace std::string_literals;

// Checks the JSON string writer in three ways: a table of texts with their exact output, a sweep
// over byte pairs judged only by whether a JSON checker accepts the result, and an append to text
// that is already there. The table pins down which escape or replacement is chosen, which the
// sweep cannot tell. Case names serve both as test names and as the printed form of a case.
struct EscapeCase {
  std::string_view name;
  std::string text;
  std::string json;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// EscapeCase.
void PrintTo(const EscapeCase& c, std::ostream* os) {
  *os << c.name;
}

class JsonStringTest : public ::testing::TestWithParam<EscapeCase> {};

// A sequence cut short gives one replacement character for all its bytes, so \xE2\x82 becomes one;
// overlong forms, surrogates and values past U+10FFFF give one for each byte, so \xED\xA0\x80
// becomes three.
TEST_P(JsonStringTest, EscapesTheText) {
  EXPECT_EQ(JsonString(GetParam().text), GetParam().json);
}

// "\xEF\xBF\xBD" is U+FFFD, the replacement character.
INSTANTIATE_TEST_SUITE_P(
    Texts, JsonStringTest,
    ::testing::Values(
        EscapeCase{"Empty", "", R"("")"},
        EscapeCase{"ResultLineTabs", " 0 , \t 0 - 1 , \t0", R"(" 0 , \t 0 - 1 , \t0")"},
        EscapeCase{"QuoteAndBackslash", R"(a"b\c)", R"("a\"b\\c")"},
        EscapeCase{"ShortEscapes", "\n\r\b\f", R"("\n\r\b\f")"},
        EscapeCase{"OtherControlCharacters", "\x01\x1f\x1b", R"("\u0001\u001f\u001b")"},
        EscapeCase{"NulInside", "a\0b"s, R"("a\u0000b")"},
        EscapeCase{"DeleteNeedsNoEscape", "\x7f", "\"\x7f\""},
        EscapeCase{"WellFormedUtf8Kept", "\xCF\x80 \xE2\x82\xAC \xF0\x9D\x84\x9E",
                   "\"\xCF\x80 \xE2\x82\xAC \xF0\x9D\x84\x9E\""},
        EscapeCase{"LoneByte", "\xff", "\"\xEF\xBF\xBD\""},
        EscapeCase{"StrayContinuation", "a\x80z", "\"a\xEF\xBF\xBDz\""},
        EscapeCase{"TruncatedAtEnd", "\xE2\x82", "\"\xEF\xBF\xBD\""},
        EscapeCase{"TruncatedBeforeQuote", "\xF0\x9D\x84\"", "\"\xEF\xBF\xBD\\\"\""},
        EscapeCase{"OverlongTwoBytes", "\xC0\xAF", "\"\xEF\xBF\xBD\xEF\xBF\xBD\""},
        EscapeCase{"OverlongThreeBytes", "\xE0\x80\xAF",
                   "\"\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\""},
        EscapeCase{"Surrogate", "\xED\xA0\x80", "\"\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\""},
        EscapeCase{"BeyondUnicode", "\xF4\x90\x80\x80",
                   "\"\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\""},
        EscapeCase{"LargestCodePoint", "\xF4\x8F\xBF\xBF", "\"\xF4\x8F\xBF\xBF\""},
        // A family name or a curve text of wendulix-curves, as its reports quote them.
        EscapeCase{"CurveText", "r^2 + r + 41", R"("r^2 + r + 41")"},
        EscapeCase{"C1ControlIsWellFormed", "\xC2\x9B", "\"\xC2\x9B\""}),
    [](const auto& info) { return std::string(info.param.name); });

// Whatever two bytes a text holds, alone or between others, it comes out as JSON any reader takes.
TEST(JsonStringTest, EveryPairOfBytesMakesValidJson) {
  for (int first = 0; first < 256; ++first) {
    for (int second = 0; second < 256; ++second) {
      // The braces build a string of exactly four characters, so a zero byte is kept as content
      // instead of ending the text.
      const std::string text{'a', static_cast<char>(first), static_cast<char>(second), 'z'};
      ASSERT_TRUE(testing::JsonSyntax::IsJson(JsonString(text))) << first << " " << second;
    }
  }
}

TEST(JsonStringTest, AppendsAfterWhatIsThere) {
  std::string json = "{\"family\": ";
  AppendJsonString(json, "pronic\"+");
  // The closing brace of the object is absent on purpose: only the quoted string may be added
  // after the existing text.
  EXPECT_EQ(json, R"({"family": "pronic\"+")");
}

}  // namespace
}  // namespace wendulix
