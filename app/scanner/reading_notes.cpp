// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/scanner/reading_notes.h"

#include <algorithm>
#include <cstddef>
#include <optional>
#include <string_view>

#include "app/command_line/terminal_text.h"
#include "core/numbers/number_text.h"
#include "core/numbers/scan_failure.h"

namespace wendulix {
namespace {

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

bool IsPlainNumber(std::string_view text) {
  text = TrimBlanks(text);
  std::size_t i = 0;
  const auto take = [&](char c) {
    if (i >= text.size() || text[i] != c) return false;
    ++i;
    return true;
  };
  const auto digits = [&] {
    const std::size_t first = i;
    while (i < text.size() && IsDigit(text[i])) ++i;
    return i - first;
  };
  if (!take('-')) take('+');
  std::size_t mantissaDigits = digits();
  if (take('.')) mantissaDigits += digits();
  if (mantissaDigits == 0) return false;
  if (take('e') || take('E')) {
    if (!take('-')) take('+');
    if (digits() == 0) return false;
  }
  return i == text.size();
}

// The number as a note shows it: "0", "12.5", "1E+20".
std::string Shown(double value) {
  return FormatGeneral(value, ".");
}

// How a lenient text was read, or nothing when it is plain.
struct Reading {
  bool plain = true;
  std::string readAs;
};

Reading NumberReading(std::string_view text) {
  return {IsPlainNumber(text), Shown(ParseLeadingNumber(text))};
}

// Where the character of the given index starts in a UTF-8 text, or its end: the scan looks for
// "pi" by character, so "5×pi" has it as its third and fourth.
std::size_t CharacterOffset(std::string_view text, std::size_t index) {
  std::size_t seen = 0;
  for (std::size_t offset = 0; offset < text.size(); ++offset) {
    const bool startsCharacter = (static_cast<unsigned char>(text[offset]) & 0xC0) != 0x80;
    if (startsCharacter && seen++ == index) return offset;
  }
  return text.size();
}

// "pi" as the first, second or third character, as the scan looks for it: where it starts.
std::optional<std::size_t> PiOffset(std::string_view text) {
  for (std::size_t index = 0; index < 3; ++index) {
    const std::size_t offset = CharacterOffset(text, index);
    const std::size_t end = CharacterOffset(text, index + 2);
    if (text.substr(offset, end - offset) == "pi") return offset;
  }
  return std::nullopt;
}

// A multiple of "pi" and a divisor after the first "/"; without "pi" the angle reads as 0.
Reading RadiansReading(std::string_view text) {
  const std::size_t slash = text.find('/');
  Reading reading;
  if (const std::optional<std::size_t> pi = PiOffset(text); !pi) {
    reading = {false, "0"};
  } else {
    if (*pi == 0) {
      reading.readAs = "pi";
    } else {
      reading = NumberReading(text.substr(0, *pi));
      reading.readAs += "pi";
    }
    // Only blanks belong between "pi" and the "/" of the divisor, or the end.
    const std::size_t afterPi = *pi + 2;
    if (slash < afterPi ||
        !TrimBlanks(text.substr(afterPi, slash - std::min(slash, afterPi))).empty()) {
      reading.plain = false;
    }
  }
  if (slash != std::string_view::npos) {
    const Reading divisor = NumberReading(TrimBlanks(text.substr(slash + 1)));
    reading.plain = reading.plain && divisor.plain;
    reading.readAs += " / " + divisor.readAs;
  }
  return reading;
}

// A numerator, "/" and a denominator; a fraction without "/" fails instead.
std::optional<Reading> FractionReading(std::string_view text) {
  if (text == "1") return Reading{};
  const std::size_t slash = text.find('/');
  if (slash == std::string_view::npos) return std::nullopt;
  const Reading numerator = NumberReading(text.substr(0, slash));
  const Reading denominator = NumberReading(text.substr(slash + 1));
  return Reading{numerator.plain && denominator.plain,
                 numerator.readAs + " / " + denominator.readAs};
}

std::optional<Reading> AngleReading(const ScanArguments& arguments) {
  const std::string_view text = arguments.angleText;
  if (text == "0") return Reading{};  // the straight ray, read without arithmetic
  switch (arguments.unit) {
    case AngleUnit::Degrees:
      return NumberReading(text);
    case AngleUnit::Radians:
      return RadiansReading(text);
    case AngleUnit::Fractions:
      return FractionReading(text);
  }
  return std::nullopt;
}

void AddNote(std::vector<std::string>& notes, std::string_view field, std::string_view text,
             const auto& read) {
  try {
    const std::optional<Reading> reading = read();
    if (!reading || reading->plain) return;
    notes.push_back("note: " + std::string(field) + " " + QuotedForTerminal(text) + " read as " +
                    reading->readAs + ", as the window reads it");
  } catch (const ScanFailure&) {
    // The scan fails on this text too, and says so.
  }
}

}  // namespace

std::vector<std::string> ReadingNotes(const ScanArguments& arguments) {
  std::vector<std::string> notes;
  AddNote(notes, "rotations", arguments.rotationsText,
          [&] { return std::optional(NumberReading(arguments.rotationsText)); });
  if (!arguments.linesMode) {
    AddNote(notes, "offset", arguments.angleText,
            [&] { return std::optional(NumberReading(arguments.angleText)); });
    return notes;
  }
  AddNote(notes, "angle", arguments.angleText, [&] { return AngleReading(arguments); });
  if (!arguments.autoAlignment) {
    AddNote(notes, "tolerance", arguments.toleranceText,
            [&] { return std::optional(NumberReading(arguments.toleranceText)); });
  }
  return notes;
}

}  // namespace wendulix
