// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/curves/whole_number.h"

#include <limits>

namespace wendulix {
namespace {

constexpr Uint128 kTwoTo127 = static_cast<Uint128>(1) << 127;

// Digits are read into a magnitude up to this: room for the decimals of "2.5e6" or of a
// 2^127 written with a decimal point to come back.
constexpr Uint128 kMostDigitsValue = ~Uint128{0} / 10;

// Reads the digits at the front of text into value; false when there are none or they grow
// past what 128 bits hold.
bool ReadDigits(std::string_view& text, Uint128& value, int& count) {
  count = 0;
  while (!text.empty() && text.front() >= '0' && text.front() <= '9') {
    if (value > kMostDigitsValue) return false;
    value = value * 10 + static_cast<unsigned>(text.front() - '0');
    text.remove_prefix(1);
    ++count;
  }
  return count > 0;
}

struct SignedMagnitude {
  bool negative = false;
  Uint128 magnitude = 0;
};

// The number, when its magnitude is at most `largest` (at most 2^127).
std::optional<SignedMagnitude> ParseWithin(std::string_view text, Uint128 largest) {
  SignedMagnitude number;
  number.negative = text.starts_with('-');
  if (number.negative) text.remove_prefix(1);
  Uint128& value = number.magnitude;
  int digits = 0;
  if (!ReadDigits(text, value, digits)) return std::nullopt;
  if (text.starts_with('^')) {
    text.remove_prefix(1);
    Uint128 exponent = 0;
    if (!ReadDigits(text, exponent, digits) || !text.empty()) return std::nullopt;
    const Uint128 base = value;
    value = 1;
    for (Uint128 k = 0; k < exponent; ++k) {
      if (base > 1 && value > largest / base) return std::nullopt;
      value *= base;
      if (base <= 1) break;
    }
  } else {
    int decimals = 0;
    if (text.starts_with('.')) {
      text.remove_prefix(1);
      if (!ReadDigits(text, value, decimals)) return std::nullopt;
    }
    if (text.starts_with('e') || text.starts_with('E')) {
      text.remove_prefix(1);
      Uint128 exponent = 0;
      if (!ReadDigits(text, exponent, digits) || exponent > 80) return std::nullopt;
      for (Uint128 k = 0; k < exponent; ++k) {
        if (decimals > 0) {
          --decimals;
        } else {
          if (value > largest / 10) return std::nullopt;
          value *= 10;
        }
      }
    }
    if (!text.empty()) return std::nullopt;
    for (; decimals > 0; --decimals) {
      if (value % 10 != 0) return std::nullopt;  // not whole
      value /= 10;
    }
  }
  if (value > largest) return std::nullopt;
  return number;
}

}  // namespace

std::optional<std::int64_t> ParseWholeNumber(std::string_view text) {
  const auto largest = static_cast<Uint128>(std::numeric_limits<std::int64_t>::max());
  const auto number = ParseWithin(text, largest + 1);
  if (!number) return std::nullopt;
  if (!number->negative && number->magnitude > largest) return std::nullopt;
  const auto magnitude = static_cast<Int128>(number->magnitude);
  return static_cast<std::int64_t>(number->negative ? -magnitude : magnitude);
}

std::optional<Int128> ParseLargestValueBelow(std::string_view text) {
  const auto number = ParseWithin(text, kTwoTo127);
  if (!number) return std::nullopt;
  if (number->negative) {
    if (number->magnitude == kTwoTo127) return std::nullopt;  // -2^127 - 1 does not fit
    return -static_cast<Int128>(number->magnitude) - 1;
  }
  // From 2^127 - 1 down: the magnitude less one always fits.
  return static_cast<Int128>(number->magnitude - 1);
}

std::string DecimalText(Int128 n) {
  const bool negative = n < 0;
  // The magnitude in unsigned arithmetic: -(-2^127) fits there.
  Uint128 magnitude = negative ? ~static_cast<Uint128>(n) + 1 : static_cast<Uint128>(n);
  std::string digits;
  do {
    digits.insert(digits.begin(), static_cast<char>('0' + static_cast<int>(magnitude % 10)));
    magnitude /= 10;
  } while (magnitude != 0);
  return negative ? "-" + digits : digits;
}

}  // namespace wendulix
