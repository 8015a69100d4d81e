// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/numbers/decimal_value.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "core/numbers/scan_failure.h"
#include "core/numbers/wide_natural.h"

namespace wendulix {

namespace {

Uint128 MantissaOf(const DecimalValue& value) noexcept {
  return (static_cast<Uint128>(value.MantissaHigh()) << 64) | value.MantissaLow();
}

// A zero result is never negative, so -0 and 0 behave alike everywhere.
DecimalValue MakeDecimal(Uint128 mantissa, int scale, bool negative) noexcept {
  return DecimalValue::FromParts(static_cast<std::uint32_t>(mantissa >> 64),
                                 static_cast<std::uint64_t>(mantissa), negative && mantissa != 0,
                                 scale);
}

[[noreturn]] void ThrowOverflow() {
  throw ScanFailure(FailureKind::Overflow);
}

// An exact number with some of its last decimal digits dropped: what is kept, the last digit
// dropped and whether anything nonzero lies below that digit. That is all ties-to-even needs.
class Truncation {
 public:
  // exact's nonzero tail lies below its last digit when tailBelow is set.
  Truncation(const WideNatural& exact, bool tailBelow) noexcept
      : kept_(exact), tailBelow_(tailBelow) {}

  void Drop(int digits) noexcept {
    droppedCount_ += digits;
    while (digits > 0) {
      const int step = std::min(digits, 19);
      const std::uint64_t lowerPower = PowerOfTen64(step - 1);
      const std::uint64_t removed = kept_.DivideBy(PowerOfTen64(step));
      tailBelow_ = tailBelow_ || lastDropped_ != 0 || removed % lowerPower != 0;
      lastDropped_ = static_cast<int>(removed / lowerPower);
      digits -= step;
    }
  }

  int DroppedCount() const noexcept { return droppedCount_; }
  const WideNatural& Kept() const noexcept { return kept_; }
  bool Inexact() const noexcept { return lastDropped_ != 0 || tailBelow_; }

  WideNatural RoundedHalfEven() const noexcept {
    WideNatural rounded = kept_;
    const bool aboveHalf = lastDropped_ > 5 || (lastDropped_ == 5 && tailBelow_);
    const bool tieToOdd = lastDropped_ == 5 && !tailBelow_ && kept_.IsOdd();
    if (aboveHalf || tieToOdd) rounded.Increment();
    return rounded;
  }

 private:
  WideNatural kept_;
  int droppedCount_ = 0;
  int lastDropped_ = 0;
  bool tailBelow_;
};

// The exact value exact * 10^-scale, rounded ties to even to the most decimal places (at most
// 28) at which the mantissa fits in 96 bits; Overflow when not even the whole number fits.
// A nonzero tail below exact's last digit (tailBelow) is allowed only for a scale beyond 28,
// where at least that last digit is dropped and the tail can only break ties.
DecimalValue FitToMantissa(const WideNatural& exact, int scale, bool tailBelow, bool negative) {
  Truncation truncation(exact, tailBelow);
  int drop = std::max(0, scale - DecimalValue::kMaxScale);
  // A number of b bits is at least 2^(b-1); with at most (b - 97) * log10(2) digits dropped it is
  // still at least 2^96, so the first scale worth trying drops one digit more.
  const int bits = exact.BitLength();
  if (bits > 96) drop = std::max(drop, (bits - 97) * 30102 / 100000 + 1);
  if (drop > scale) ThrowOverflow();
  if (drop > 0) truncation.Drop(drop);
  for (;;) {
    const WideNatural rounded = truncation.RoundedHalfEven();
    if (rounded.FitsInMantissa()) {
      return MakeDecimal(rounded.Low128(), scale - truncation.DroppedCount(), negative);
    }
    if (truncation.DroppedCount() == scale) ThrowOverflow();
    truncation.Drop(1);
  }
}

// The same value with as few decimal places as it exactly needs: 10 / 4 is 2.5, not
// 2.5000000000000000000000000000.
void DropTrailingZeros(Uint128& mantissa, int& scale) noexcept {
  if (mantissa == 0) {
    scale = 0;
    return;
  }
  // Binary steps remove any count of zeros up to 31 with one trial division per step.
  for (const int step : {16, 8, 4, 2, 1}) {
    const Uint128 power = PowerOfTen128(step);
    if (scale >= step && mantissa % power == 0) {
      mantissa /= power;
      scale -= step;
    }
  }
}

// The magnitude of a sum or difference of two magnitudes, with its sign.
template <typename Magnitude>
std::pair<Magnitude, bool> SignedSum(const Magnitude& a, bool aNegative, const Magnitude& b,
                                     bool bNegative) noexcept {
  if (aNegative == bNegative) return {a + b, aNegative};
  if (a >= b) return {a - b, aNegative};
  return {b - a, bNegative};
}

DecimalValue Add(const DecimalValue& a, const DecimalValue& b, bool negateB) {
  const int scale = std::max(a.Scale(), b.Scale());
  WideNatural aligned[2] = {WideNatural(MantissaOf(a)), WideNatural(MantissaOf(b))};
  aligned[0].MultiplyByPowerOfTen(scale - a.Scale());
  aligned[1].MultiplyByPowerOfTen(scale - b.Scale());
  const auto [magnitude, negative] =
      SignedSum(aligned[0], a.IsNegative(), aligned[1], b.IsNegative() != negateB);
  return FitToMantissa(magnitude, scale, false, negative);
}

std::strong_ordering CompareMagnitudes(const DecimalValue& a, const DecimalValue& b) noexcept {
  if (a.Scale() == b.Scale()) return MantissaOf(a) <=> MantissaOf(b);
  const int scale = std::max(a.Scale(), b.Scale());
  WideNatural aAligned(MantissaOf(a));
  WideNatural bAligned(MantissaOf(b));
  aAligned.MultiplyByPowerOfTen(scale - a.Scale());
  bAligned.MultiplyByPowerOfTen(scale - b.Scale());
  return aAligned <=> bAligned;
}

// The decimal digits of a mantissa below 2^96 into out (room for 29), without leading zeros.
int WriteDigits(Uint128 mantissa, char* out) noexcept {
  constexpr int kLowDigits = 19;
  char* const limit = out + DecimalValue::kMaxDigits;
  if ((mantissa >> 64) == 0) {
    return static_cast<int>(std::to_chars(out, limit, static_cast<std::uint64_t>(mantissa)).ptr -
                            out);
  }
  // Above 2^64 the mantissa has 20 to 29 digits: the leading ones, then exactly 19 more.
  const Uint128 lowPower = PowerOfTen128(kLowDigits);
  const int leading = static_cast<int>(
      std::to_chars(out, limit, static_cast<std::uint64_t>(mantissa / lowPower)).ptr - out);
  auto low = static_cast<std::uint64_t>(mantissa % lowPower);
  for (int i = leading + kLowDigits - 1; i >= leading; --i) {
    out[i] = static_cast<char>('0' + low % 10);
    low /= 10;
  }
  return leading + kLowDigits;
}

constexpr int kDoubleDigits = 15;

}  // namespace

DecimalValue DecimalValue::FromInteger(std::int64_t value) noexcept {
  const std::uint64_t magnitude =
      value < 0 ? 0 - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
  return MakeDecimal(magnitude, 0, value < 0);
}

DecimalValue DecimalValue::FromDouble(double value) {
  if (!std::isfinite(value)) ThrowOverflow();
  // "d.dddddddddddddde+xx": the double rounded to 15 significant digits.
  char text[32];
  const char* end = std::to_chars(text, text + sizeof text, value, std::chars_format::scientific,
                                  kDoubleDigits - 1)
                        .ptr;
  const char* cursor = text;
  const bool negative = *cursor == '-';
  if (negative) ++cursor;
  char digits[kDoubleDigits];
  digits[0] = cursor[0];
  std::copy(cursor + 2, cursor + 1 + kDoubleDigits, digits + 1);
  cursor += 2 + kDoubleDigits;  // at the exponent's sign
  int digitsExponent = 0;
  std::from_chars(cursor + 1, end, digitsExponent);
  if (*cursor == '-') digitsExponent = -digitsExponent;
  digitsExponent -= kDoubleDigits - 1;

  std::uint64_t mantissa = 0;
  for (const char digit : digits) mantissa = mantissa * 10 + static_cast<unsigned>(digit - '0');
  if (mantissa == 0) return DecimalValue();
  int exponent = digitsExponent;
  while (mantissa % 10 == 0) {
    mantissa /= 10;
    ++exponent;
  }
  // Most doubles of a scan land here: a few places, nothing to round.
  if (exponent <= 0 && exponent >= -kMaxScale) return MakeDecimal(mantissa, -exponent, negative);
  return FromDecimalDigits(negative, std::string_view(digits, kDoubleDigits), digitsExponent);
}

DecimalValue DecimalValue::FromDecimalDigits(bool negative, std::string_view digits, int exponent) {
  digits.remove_prefix(std::min(digits.find_first_not_of('0'), digits.size()));
  if (digits.empty()) return DecimalValue();
  std::int64_t places = -static_cast<std::int64_t>(exponent);
  // At 10^29 and above even the whole number cannot fit.
  if (static_cast<std::int64_t>(digits.size()) - places > kMaxDigits) ThrowOverflow();

  // Digits below the 29th place can only break a tie at the 28th, so they count only as a
  // nonzero tail; what is kept stays below 10^58.
  bool tailBelow = false;
  if (places > kMaxScale + 1) {
    const std::int64_t excess = places - (kMaxScale + 1);
    const std::size_t kept =
        digits.size() - static_cast<std::size_t>(std::min<std::int64_t>(excess, digits.size()));
    tailBelow = digits.find_first_not_of('0', kept) != std::string_view::npos;
    digits = digits.substr(0, kept);
    places = kMaxScale + 1;
  }

  WideNatural exact;
  while (!digits.empty()) {
    const std::size_t chunk = std::min<std::size_t>(digits.size(), 19);
    std::uint64_t part = 0;
    for (const char digit : digits.substr(0, chunk)) {
      part = part * 10 + static_cast<unsigned>(digit - '0');
    }
    exact.MultiplyAdd(PowerOfTen64(static_cast<int>(chunk)), part);
    digits.remove_prefix(chunk);
  }
  if (places < 0) {
    exact.MultiplyByPowerOfTen(static_cast<int>(-places));
    places = 0;
  }
  return FitToMantissa(exact, static_cast<int>(places), tailBelow, negative);
}

DecimalValue DecimalValue::FromParts(std::uint32_t mantissaHigh, std::uint64_t mantissaLow,
                                     bool negative, int scale) noexcept {
  DecimalValue value;
  value.mantissaHigh_ = mantissaHigh;
  value.mantissaLow_ = mantissaLow;
  value.negative_ = negative;
  value.scale_ = static_cast<std::uint8_t>(scale);
  return value;
}

double DecimalValue::ToDouble() const noexcept {
  constexpr int kExactPowerOfTen = 22;  // 10^22 is the largest power of ten a double holds
  const Uint128 mantissa = MantissaOf(*this);
  double magnitude;
  if (mantissa < (static_cast<Uint128>(1) << 53) && scale_ <= kExactPowerOfTen) {
    // Both operands exact, so the one division rounds correctly.
    magnitude = static_cast<double>(static_cast<std::uint64_t>(mantissa)) /
                static_cast<double>(PowerOfTen128(scale_));
  } else {
    char text[kMaxDigits + 4];  // the digits, then "e-" and the scale
    int length = WriteDigits(mantissa, text);
    text[length++] = 'e';
    text[length++] = '-';
    length = static_cast<int>(std::to_chars(text + length, text + sizeof text, +scale_).ptr - text);
    std::from_chars(text, text + length, magnitude);
  }
  return IsNegative() ? -magnitude : magnitude;
}

std::int32_t DecimalValue::ToInt32() const {
  const Uint128 whole = MantissaOf(RoundToPlaces(0));
  const Uint128 limit = IsNegative() ? Uint128{1} << 31 : (Uint128{1} << 31) - 1;
  if (whole > limit) ThrowOverflow();
  const auto magnitude = static_cast<std::int64_t>(whole);
  return static_cast<std::int32_t>(IsNegative() ? -magnitude : magnitude);
}

DecimalValue DecimalValue::Floor() const {
  if (scale_ == 0) return *this;
  Truncation truncation(WideNatural(MantissaOf(*this)), false);
  truncation.Drop(scale_);
  WideNatural whole = truncation.Kept();
  if (IsNegative() && truncation.Inexact()) whole.Increment();
  return MakeDecimal(whole.Low128(), 0, negative_);
}

DecimalValue DecimalValue::RoundToPlaces(int places) const {
  if (scale_ <= places) return *this;
  Truncation truncation(WideNatural(MantissaOf(*this)), false);
  truncation.Drop(scale_ - places);
  return MakeDecimal(truncation.RoundedHalfEven().Low128(), places, negative_);
}

int DecimalValue::WriteMantissaDigits(char (&out)[kMaxDigits]) const noexcept {
  return WriteDigits(MantissaOf(*this), out);
}

DecimalValue DecimalValue::operator-() const noexcept {
  DecimalValue negated = *this;
  negated.negative_ = !negative_ && !IsZero();
  return negated;
}

DecimalValue operator+(const DecimalValue& a, const DecimalValue& b) {
  return Add(a, b, false);
}

DecimalValue operator-(const DecimalValue& a, const DecimalValue& b) {
  return Add(a, b, true);
}

DecimalValue operator*(const DecimalValue& a, const DecimalValue& b) {
  return FitToMantissa(WideNatural::Product(MantissaOf(a), MantissaOf(b)), a.Scale() + b.Scale(),
                       false, a.IsNegative() != b.IsNegative());
}

DecimalValue operator/(const DecimalValue& a, const DecimalValue& b) {
  if (b.IsZero()) throw ScanFailure(FailureKind::DivisionByZero);
  // The quotient to one place beyond the finest scale, and whether a remainder is left below it.
  constexpr int kQuotientScale = DecimalValue::kMaxScale + 1;
  WideNatural quotient(MantissaOf(a));
  quotient.MultiplyByPowerOfTen(kQuotientScale + b.Scale() - a.Scale());
  const bool remainder = quotient.DivideBy(MantissaOf(b)) != 0;
  const DecimalValue rounded =
      FitToMantissa(quotient, kQuotientScale, remainder, a.IsNegative() != b.IsNegative());
  Uint128 mantissa = MantissaOf(rounded);
  int scale = rounded.Scale();
  DropTrailingZeros(mantissa, scale);
  return MakeDecimal(mantissa, scale, rounded.IsNegative());
}

bool operator==(const DecimalValue& a, const DecimalValue& b) noexcept {
  return (a <=> b) == 0;
}

std::strong_ordering operator<=>(const DecimalValue& a, const DecimalValue& b) noexcept {
  if (a.IsNegative() != b.IsNegative()) {
    return a.IsNegative() ? std::strong_ordering::less : std::strong_ordering::greater;
  }
  const std::strong_ordering magnitudes = CompareMagnitudes(a, b);
  return a.IsNegative() ? 0 <=> magnitudes : magnitudes;
}

}  // namespace wendulix
