// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/command_line/json_text.h"

#include <cstddef>
#include <cstdint>

#include "app/command_line/utf8_sequence.h"

namespace wendulix {
namespace {

// Builds JSON strings out of arbitrary bytes. AppendJsonString walks the text once: plain runs are
// copied whole, other ASCII bytes go to AppendEscaped, and bytes from 0x80 up go to
// WellFormedLength, which decides between copying a sequence and writing the replacement
// character. JsonString does the same into a fresh string.
constexpr std::string_view kReplacementCharacter = "\xEF\xBF\xBD";

void AppendEscaped(std::string& json, char c) {
  static constexpr char kHexDigits[] = "0123456789abcdef";
  switch (c) {
    case '"':
      json += "\\\"";
      return;
    case '\\':
      json += "\\\\";
      return;
    case '\b':
      json += "\\b";
      return;
    case '\f':
      json += "\\f";
      return;
    case '\n':
      json += "\\n";
      return;
    case '\r':
      json += "\\r";
      return;
    case '\t':
      json += "\\t";
      return;
    default:
      break;
  }
  const auto code = static_cast<std::uint8_t>(c);
  if (code < 0x20) {
    json += "\\u00";
    json += kHexDigits[code >> 4];
    json += kHexDigits[code & 0xF];
  } else {
    json += c;
  }
}

}  // namespace

void AppendJsonString(std::string& json, std::string_view text) {
  json += '"';
  std::size_t i = 0;
  while (i < text.size()) {
    // Runs of printable ASCII, most of every line, go in one piece.
    std::size_t plain = i;
    // Where char is signed, bytes from 0x80 up are negative and fail the first comparison; where
    // it is unsigned, the last one stops them.
    while (plain < text.size() && text[plain] >= 0x20 && text[plain] != '"' &&
           text[plain] != '\\' && static_cast<std::uint8_t>(text[plain]) < 0x80) {
      ++plain;
    }
    json.append(text, i, plain - i);
    i = plain;
    if (i == text.size()) break;
    if (static_cast<std::uint8_t>(text[i]) < 0x80) {
      AppendEscaped(json, text[i]);
      ++i;
      continue;
    }
    std::size_t consumed = 0;
    const std::size_t length = WellFormedLength(text.substr(i), &consumed);
    if (length > 0) {
      json += text.substr(i, length);
      i += length;
    } else {
      json += kReplacementCharacter;
      // At least 1, so the loop moves on: E2 82 41 consumes two bytes for one U+FFFD, and 41 is
      // then read as a plain 'A'.
      i += consumed;
    }
  }
  json += '"';
}

std::string JsonString(std::string_view text) {
  std::string json;
  json.reserve(text.size() + 2);
  AppendJsonString(json, text);
  return json;
}

}  // namespace wendulix
