// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <compare>
#include <cstdint>
#include <string_view>

namespace wendulix {

// An exact base-10 number: a 96-bit unsigned mantissa, a sign and a scale of 0 to 28 (the number
// of decimal places). Results that fit are exact; others are rounded, ties to even, to the most
// decimal places that still fit: 2 / 3 is 0.6666666666666666666666666667. A magnitude beyond
// 79,228,162,514,264,337,593,543,950,335 throws ScanFailure(Overflow), a zero divisor
// ScanFailure(DivisionByZero).
//
// There are no implicit conversions: every change of number kind is spelled out at its call site,
// because the listed digits depend on which kind each step of the scan runs in.
class DecimalValue {
 public:
  static constexpr int kMaxScale = 28;
  static constexpr int kMaxDigits = 29;  // 2^96 - 1 has 29 decimal digits

  constexpr DecimalValue() noexcept = default;

  // Exact.
  static DecimalValue FromInteger(std::int64_t value) noexcept;
  // The double rounded to 15 significant digits first: 1.0 / 3 gives 0.333333333333333, 0.1 gives
  // 0.1. Throws Overflow for a magnitude beyond the largest, an infinity or a NaN.
  static DecimalValue FromDouble(double value);
  // digits (a nonempty run of '0'..'9', any length) times 10^exponent, rounded by the fitting rule
  // above; throws Overflow when even the whole number does not fit.
  static DecimalValue FromDecimalDigits(bool negative, std::string_view digits, int exponent);
  // A value with exactly this representation; mantissaHigh holds bits 64..95. scale is 0..28.
  static DecimalValue FromParts(std::uint32_t mantissaHigh, std::uint64_t mantissaLow,
                                bool negative, int scale) noexcept;

  // The nearest double (correctly rounded).
  double ToDouble() const noexcept;
  // Nearest whole number, ties to even; throws Overflow outside the 32-bit range.
  std::int32_t ToInt32() const;

  // The largest whole number not above the value (-1.5 gives -2).
  DecimalValue Floor() const;
  // Rounded to the nearest multiple of 10^-places, ties to even; places is 0..28.
  DecimalValue RoundToPlaces(int places) const;

  bool IsZero() const noexcept { return mantissaLow_ == 0 && mantissaHigh_ == 0; }
  bool IsNegative() const noexcept { return negative_ && !IsZero(); }
  int Scale() const noexcept { return scale_; }
  std::uint32_t MantissaHigh() const noexcept { return mantissaHigh_; }
  std::uint64_t MantissaLow() const noexcept { return mantissaLow_; }
  // Writes the mantissa's decimal digits (no sign, no point, no leading zeros; "0" for zero) and
  // returns how many were written.
  int WriteMantissaDigits(char (&out)[kMaxDigits]) const noexcept;

  DecimalValue operator-() const noexcept;
  friend DecimalValue operator+(const DecimalValue& a, const DecimalValue& b);
  friend DecimalValue operator-(const DecimalValue& a, const DecimalValue& b);
  friend DecimalValue operator*(const DecimalValue& a, const DecimalValue& b);
  friend DecimalValue operator/(const DecimalValue& a, const DecimalValue& b);

  // By value: 1.50 == 1.5, and -0 == 0.
  friend bool operator==(const DecimalValue& a, const DecimalValue& b) noexcept;
  friend std::strong_ordering operator<=>(const DecimalValue& a, const DecimalValue& b) noexcept;

 private:
  std::uint64_t mantissaLow_ = 0;
  std::uint32_t mantissaHigh_ = 0;
  std::uint8_t scale_ = 0;
  bool negative_ = false;
};

}  // namespace wendulix
