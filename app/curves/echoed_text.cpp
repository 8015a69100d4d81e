// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/curves/echoed_text.h"

#include <cstdint>

namespace wendulix {
namespace {

// Turns typed text into a form that shows on one line of a terminal. EchoedText works from the
// front: it copies printable ASCII, lets a UTF-8 sequence through whole if PrintableSequence
// accepts it, and writes any other byte as an escape. Each round removes at least one byte, so
// malformed input ends the loop too.
void AppendHex(std::string& text, unsigned char byte) {
  constexpr char kDigits[] = "0123456789abcdef";
  text += "\\x";
  text += kDigits[byte >> 4];
  text += kDigits[byte & 15];
}

// The length of the well-formed UTF-8 sequence at the front of text that is neither a C1
// control (U+0080..U+009F) nor a surrogate; 0 when there is none.
std::size_t PrintableSequence(std::string_view text) {
  const auto byte = [&text](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  const unsigned char lead = byte(0);
  std::size_t length = 0;
  std::uint32_t code = 0;
  // 0xc0 and 0xc1 are left out because they could only begin overlong forms.
  if (lead >= 0xc2 && lead <= 0xdf) {
    length = 2;
    code = lead & 0x1fu;
  } else if (lead >= 0xe0 && lead <= 0xef) {
    length = 3;
    code = lead & 0x0fu;
  } else if (lead >= 0xf0 && lead <= 0xf4) {
    length = 4;
    code = lead & 0x07u;
  } else {
    return 0;
  }
  if (text.size() < length) return 0;
  for (std::size_t i = 1; i < length; ++i) {
    if ((byte(i) & 0xc0) != 0x80) return 0;
    // Each further byte adds six bits: c3 a9 gives 3, then 3 << 6 | 0x29 = 0xe9.
    code = code << 6 | (byte(i) & 0x3fu);
  }
  const std::uint32_t least[] = {0, 0, 0x80, 0x800, 0x10000};
  if (code < least[length] || code > 0x10ffff) return 0;             // overlong or beyond Unicode
  if (code <= 0x9f || (code >= 0xd800 && code <= 0xdfff)) return 0;  // C1 control, surrogate
  return length;
}

}  // namespace

std::string EchoedText(std::string_view typed) {
  std::string text;
  while (!typed.empty()) {
    const auto byte = static_cast<unsigned char>(typed.front());
    if (byte >= 0x20 && byte < 0x7f) {
      text += typed.front();
      typed.remove_prefix(1);
      continue;
    }
    if (const std::size_t length = byte >= 0x80 ? PrintableSequence(typed) : 0; length != 0) {
      text += typed.substr(0, length);
      typed.remove_prefix(length);
      continue;
    }
    switch (byte) {
      case '\n':
        text += "\\n";
        break;
      case '\t':
        text += "\\t";
        break;
      case '\r':
        text += "\\r";
        break;
      default:
        // Only one byte of a broken sequence is escaped, so well-formed text right after it is
        // still recognised.
        AppendHex(text, byte);
    }
    typed.remove_prefix(1);
  }
  return text;
}

}  // namespace wendulix
