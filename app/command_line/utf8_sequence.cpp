// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/command_line/utf8_sequence.h"

#include <cstdint>

namespace wendulix {

// Checks the one sequence at the front of the text. The lead byte sets the length and narrows the
// range of the second byte; the loop then stops at the first byte that is absent or out of range.
// The text must not be empty, since its first byte is read unchecked, and *consumed is written
// only when the result is 0.
std::size_t WellFormedLength(std::string_view text, std::size_t* consumed) {
  const auto byte = [&](std::size_t i) { return static_cast<std::uint8_t>(text[i]); };
  const std::uint8_t lead = byte(0);
  std::size_t length = 0;
  std::uint8_t secondLow = 0x80;
  std::uint8_t secondHigh = 0xBF;
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    if (lead == 0xE0) secondLow = 0xA0;   // no overlong forms
    if (lead == 0xED) secondHigh = 0x9F;  // no surrogates
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    if (lead == 0xF0) secondLow = 0x90;   // no overlong forms
    if (lead == 0xF4) secondHigh = 0x8F;  // nothing beyond U+10FFFF
  } else {
    *consumed = 1;
    return 0;
  }
  for (std::size_t i = 1; i < length; ++i) {
    const std::uint8_t low = i == 1 ? secondLow : 0x80;
    const std::uint8_t high = i == 1 ? secondHigh : 0xBF;
    // The size is tested before the byte is read. E2 82 at the end of a text consumes 2; E0 80
    // fails at i = 1, consumes 1 and leaves 80 for the next call.
    if (i >= text.size() || byte(i) < low || byte(i) > high) {
      *consumed = i;
      return 0;
    }
  }
  return length;
}

}  // namespace wendulix
