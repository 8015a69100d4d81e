// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/curves/whole_number.h"

#include <limits>

#include "core/curves/quadratic_curve.h"

namespace wendulix {
namespace {

constexpr Int128 kLargest = std::numeric_limits<std::int64_t>::max();

// Reads the digits at the front of text into value; false when there are none or they grow
// past 64 bits.
bool ReadDigits(std::string_view& text, Int128& value, int& count) {
  count = 0;
  while (!text.empty() && text.front() >= '0' && text.front() <= '9') {
    value = value * 10 + (text.front() - '0');
    if (value > kLargest * 10) return false;  // room for the decimals of "2.5e6" to come back
    text.remove_prefix(1);
    ++count;
  }
  return count > 0;
}

}  // namespace

std::optional<std::int64_t> ParseWholeNumber(std::string_view text) {
  const bool negative = text.starts_with('-');
  if (negative) text.remove_prefix(1);
  Int128 value = 0;
  int digits = 0;
  if (!ReadDigits(text, value, digits)) return std::nullopt;
  if (text.starts_with('^')) {
    text.remove_prefix(1);
    Int128 exponent = 0;
    if (!ReadDigits(text, exponent, digits) || !text.empty()) return std::nullopt;
    const Int128 base = value;
    value = 1;
    for (Int128 k = 0; k < exponent; ++k) {
      value *= base;
      if (value > kLargest + 1) return std::nullopt;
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
      Int128 exponent = 0;
      if (!ReadDigits(text, exponent, digits) || exponent > 40) return std::nullopt;
      for (Int128 k = 0; k < exponent; ++k) {
        if (decimals > 0) {
          --decimals;
        } else {
          value *= 10;
          if (value > kLargest + 1) return std::nullopt;
        }
      }
    }
    if (!text.empty()) return std::nullopt;
    for (; decimals > 0; --decimals) {
      if (value % 10 != 0) return std::nullopt;  // not whole
      value /= 10;
    }
  }
  if (negative) value = -value;
  if (value > kLargest || value < -kLargest - 1) return std::nullopt;
  return static_cast<std::int64_t>(value);
}

}  // namespace wendulix
