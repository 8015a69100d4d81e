// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// A strict reader of JSON text (RFC 8259) that only tells whether the text is one well-formed
// JSON value in UTF-8, so the tests and the fuzz targets can hold both tools' JSON to what any
// JSON reader accepts.

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace wendulix::testing {

// Walks once through the text by recursive descent, with at_ as the single reading position that
// the methods share and move forward. Value looks at one character to choose the rule for what
// follows; Object and Array call it again for their members, one level deeper. A rule that fails
// returns false without putting at_ back, so a failure has to end the whole reading. The reader
// keeps a view, so the text must outlive it.
class JsonSyntax {
 public:
  static bool IsJson(std::string_view text) {
    JsonSyntax reader(text);
    reader.SkipBlanks();
    if (!reader.Value(0)) return false;
    reader.SkipBlanks();
    // Anything left after the value refuses the text. This also catches a leading zero: in "01"
    // Number stops after the 0 and the 1 remains.
    return reader.at_ == text.size();
  }

 private:
  // Deeper nesting than the report ever writes is refused rather than recursed into.
  static constexpr int kDeepest = 64;

  explicit JsonSyntax(std::string_view text) : text_(text) {}

  bool AtEnd() const { return at_ >= text_.size(); }
  // The '\0' at the end matches no rule, so callers may look ahead without a bounds check; Take
  // asks AtEnd as well, to tell it from a real NUL in the text.
  char Next() const { return AtEnd() ? '\0' : text_[at_]; }
  bool Take(char c) {
    if (Next() != c || AtEnd()) return false;
    ++at_;
    return true;
  }
  bool TakeWord(std::string_view word) {
    if (text_.substr(at_, word.size()) != word) return false;
    at_ += word.size();
    return true;
  }
  void SkipBlanks() {
    while (!AtEnd() && (Next() == ' ' || Next() == '\t' || Next() == '\n' || Next() == '\r')) ++at_;
  }
  bool Digits() {
    const std::size_t start = at_;
    while (!AtEnd() && Next() >= '0' && Next() <= '9') ++at_;
    return at_ > start;
  }

  bool Value(int depth) {
    // The outermost value has depth 0, so 65 nested arrays pass if the innermost is empty, and a
    // 66th is refused.
    if (depth > kDeepest) return false;
    switch (Next()) {
      case '{':
        return Object(depth);
      case '[':
        return Array(depth);
      case '"':
        return String();
      case 't':
        return TakeWord("true");
      case 'f':
        return TakeWord("false");
      case 'n':
        return TakeWord("null");
      // Empty text and stray characters land here too, and Number refuses them for want of a
      // digit.
      default:
        return Number();
    }
  }

  bool Object(int depth) {
    Take('{');
    SkipBlanks();
    if (Take('}')) return true;
    // After a comma the loop demands another key, so {"a":1,} fails in String at the closing
    // brace.
    do {
      SkipBlanks();
      if (!String()) return false;
      SkipBlanks();
      if (!Take(':')) return false;
      SkipBlanks();
      if (!Value(depth + 1)) return false;
      SkipBlanks();
    } while (Take(','));
    return Take('}');
  }

  bool Array(int depth) {
    Take('[');
    SkipBlanks();
    if (Take(']')) return true;
    do {
      SkipBlanks();
      if (!Value(depth + 1)) return false;
      SkipBlanks();
    } while (Take(','));
    return Take(']');
  }

  bool Number() {
    Take('-');
    // A number starts with a single 0 or with a digit from 1 to 9; Digits then takes that first
    // digit along with the rest.
    if (!Take('0') && !(Next() >= '1' && Next() <= '9' && Digits())) return false;
    if (Take('.') && !Digits()) return false;
    if (Take('e') || Take('E')) {
      if (!Take('+')) Take('-');
      if (!Digits()) return false;
    }
    return true;
  }

  bool String() {
    if (!Take('"')) return false;
    while (!AtEnd()) {
      const auto byte = static_cast<std::uint8_t>(Next());
      if (byte == '"') {
        ++at_;
        return true;
      }
      // Control characters may stand in a string only as escapes.
      if (byte < 0x20) return false;
      if (byte == '\\') {
        // Stepping past the backslash first lets Escape take an escaped quote, which would
        // otherwise end the string.
        ++at_;
        if (!Escape()) return false;
      } else if (!Character()) {
        return false;
      }
    }
    return false;
  }

  bool Escape() {
    if (Take('u')) {
      for (int i = 0; i < 4; ++i) {
        const char c = Next();
        const bool hex = (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
        if (!hex || AtEnd()) return false;
        ++at_;
      }
      return true;
    }
    for (const char c : std::string_view("\"\\/bfnrt")) {
      if (Take(c)) return true;
    }
    return false;
  }

  // One well-formed UTF-8 character: no overlong form, no surrogate, nothing past U+10FFFF.
  bool Character() {
    const auto byte = [&](std::size_t i) { return static_cast<std::uint8_t>(text_[at_ + i]); };
    const std::uint8_t lead = byte(0);
    std::size_t length = 1;
    std::uint8_t low = 0x80;
    std::uint8_t high = 0xBF;
    if (lead < 0x80) {
      length = 1;
    } else if (lead >= 0xC2 && lead <= 0xDF) {
      length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
      length = 3;
      // The narrower ranges apply to the second byte only: E0 80 80 would be an overlong form, and
      // ED A0 80 would be the surrogate U+D800.
      if (lead == 0xE0) low = 0xA0;
      if (lead == 0xED) high = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
      length = 4;
      if (lead == 0xF0) low = 0x90;
      if (lead == 0xF4) high = 0x8F;
    } else {
      return false;
    }
    // Must come before the loop, since byte() reads without a bounds check.
    if (at_ + length > text_.size()) return false;
    for (std::size_t i = 1; i < length; ++i) {
      if (byte(i) < (i == 1 ? low : 0x80) || byte(i) > (i == 1 ? high : 0xBF)) return false;
    }
    at_ += length;
    return true;
  }

  std::string_view text_;
  std::size_t at_ = 0;
};

}  // namespace wendulix::testing
