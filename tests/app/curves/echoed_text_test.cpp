// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/curves/echoed_text.h"

#include <gtest/gtest.h>

#include <string_view>

namespace wendulix {
namespace {

// What a terminal would obey is shown as text; what it merely prints passes as typed.
TEST(EchoedText, ShowsControlsAndBrokenBytesAsEscapes) {
  struct Case {
    std::string_view typed;
    std::string_view shown;
  };
  const Case cases[] = {
      {"1e6", "1e6"},
      {"r\xc2\xb2 + 41", "r\xc2\xb2 + 41"},  // UTF-8 passes
      {"\x1b[2J", "\\x1b[2J"},               // clears the screen
      {"a\nb\tc\rd", "a\\nb\\tc\\rd"},       // new line, tab, carriage return
      {"\x7f", "\\x7f"},                     // DEL
      {"\xc2\x9b"
       "31m",
       "\\xc2\\x9b31m"},  // C1 CSI, well-formed UTF-8
      {"\x9b"
       "31m",
       "\\x9b31m"},                         // C1 CSI as a lone byte
      {"\xc0\xaf", "\\xc0\\xaf"},           // overlong
      {"\xed\xa0\x80", "\\xed\\xa0\\x80"},  // surrogate
      {"\xe2\x82", "\\xe2\\x82"},           // cut short
      {std::string_view("a\0b", 3), "a\\x00b"},
  };
  for (const Case& c : cases) EXPECT_EQ(EchoedText(c.typed), c.shown) << c.shown;
}

}  // namespace
}  // namespace wendulix
