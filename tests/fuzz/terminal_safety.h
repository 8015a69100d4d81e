// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <string_view>

#include "app/command_line/utf8_sequence.h"

namespace wendulix::fuzzing {

// Well-formed UTF-8 without a control character, C0 or C1: what every refusal and note of the
// command-line programs must be, whatever was typed.
inline bool IsTerminalSafe(std::string_view text) {
  for (std::size_t i = 0; i < text.size();) {
    const auto byte = static_cast<unsigned char>(text[i]);
    if (byte < 0x20 || byte == 0x7F) return false;
    if (byte < 0x80) {
      ++i;
      continue;
    }
    std::size_t consumed = 0;
    const std::size_t length = WellFormedLength(text.substr(i), &consumed);
    if (length == 0 || (byte == 0xC2 && static_cast<unsigned char>(text[i + 1]) < 0xA0)) {
      return false;
    }
    i += length;
  }
  return true;
}

}  // namespace wendulix::fuzzing
