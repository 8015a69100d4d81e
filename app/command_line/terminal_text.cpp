// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/command_line/terminal_text.h"

#include <cstddef>

#include "app/command_line/utf8_sequence.h"

namespace wendulix {
namespace {

// Puts text between single quotes with its control characters and stray bytes spelled out.
// QuotedForTerminal goes through the text once: from 0x80 up it measures a sequence with
// WellFormedLength and either copies it or spells out each byte with AppendByteEscape, while ASCII
// is escaped or copied one byte at a time.
void AppendByteEscape(std::string& quoted, unsigned char byte) {
  static constexpr char kHexDigits[] = "0123456789abcdef";
  quoted += "\\x";
  quoted += kHexDigits[byte >> 4];
  quoted += kHexDigits[byte & 0xF];
}

}  // namespace

std::string QuotedForTerminal(std::string_view text) {
  std::string quoted = "'";
  for (std::size_t i = 0; i < text.size();) {
    const char c = text[i];
    const auto byte = static_cast<unsigned char>(c);
    if (byte >= 0x80) {
      std::size_t consumed = 0;
      const std::size_t length = WellFormedLength(text.substr(i), &consumed);
      // U+0080 to U+009F are encoded as C2 80 to C2 9F, while C2 A0 and above are printable or
      // spacing. Testing the length first ensures that the second byte exists.
      const bool control =
          length == 2 && byte == 0xC2 && static_cast<unsigned char>(text[i + 1]) < 0xA0;
      const std::size_t bytes = length == 0 ? consumed : length;
      if (length > 0 && !control) {
        quoted += text.substr(i, length);
      } else {
        for (std::size_t k = 0; k < bytes; ++k) {
          AppendByteEscape(quoted, static_cast<unsigned char>(text[i + k]));
        }
      }
      i += bytes;
      continue;
    }
    if (c == '\\' || c == '\'') {
      quoted += '\\';
      quoted += c;
    } else if (c == '\n') {
      quoted += "\\n";
    } else if (c == '\t') {
      quoted += "\\t";
    } else if (c == '\r') {
      quoted += "\\r";
    } else if (byte < 0x20 || byte == 0x7F) {
      AppendByteEscape(quoted, byte);
    } else {
      quoted += c;
    }
    ++i;
  }
  return quoted + "'";
}

}  // namespace wendulix
