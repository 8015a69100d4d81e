// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/numbers/number_text.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <iterator>
#include <limits>
#include <optional>
#include <system_error>

#include "core/numbers/scan_failure.h"
#include "core/numbers/wide_natural.h"

namespace wendulix {
namespace {

// --- Reading ---------------------------------------------------------------------------------

// Walks a text as if every blank, tab and line feed had been removed first, so "1 000" reads as
// "1000" without copying the text.
class CompactCursor {
 public:
  explicit CompactCursor(std::string_view text) noexcept : text_(text) { SkipBlanks(); }

  // '\0' at the end: like a '\0' inside the text, it continues no number.
  char Peek() const noexcept { return position_ < text_.size() ? text_[position_] : '\0'; }
  void Advance() noexcept {
    ++position_;
    SkipBlanks();
  }
  bool Take(char wanted) noexcept {
    if (Peek() != wanted) return false;
    Advance();
    return true;
  }

 private:
  void SkipBlanks() noexcept {
    while (position_ < text_.size() &&
           (text_[position_] == ' ' || text_[position_] == '\t' || text_[position_] == '\n')) {
      ++position_;
    }
  }

  std::string_view text_;
  std::size_t position_ = 0;
};

bool IsDigit(char c) noexcept {
  return c >= '0' && c <= '9';
}

// The nearest double to a decimal depends on at most 767 of its significant digits. Any nonzero
// digit past the kept ones can only move the value off a halfway point between two doubles, and
// one sticky '1' after the kept digits does exactly that.
constexpr int kKeptDigits = 800;
// Exponents are clamped far beyond the double range, so a run of thousands of exponent digits
// neither overflows the count nor changes the outcome.
constexpr std::int64_t kExponentClamp = 1'000'000'000'000'000;
// 1.7976931348623157E+308, the largest double, has 309 whole digits.
constexpr std::int64_t kLargestDoubleWholeDigits = 309;

// The decimal number at the start of a text: its significant digits times a power of ten, digits
// past the kept ones summed up by droppedNonzero.
struct ScannedDecimal {
  bool negative = false;
  int digitCount = 0;  // 0 when the number is zero or there is none
  bool droppedNonzero = false;
  std::int64_t exponent = 0;
  char digits[kKeptDigits];

  // Where the leading digit sits: 1 for 1..9, 0 for .1 up to .9, -1 for .01 and so on.
  std::int64_t WholeDigits() const noexcept { return digitCount + exponent; }
  // The digit at 10^place, '0' outside the kept digits.
  char DigitAt(std::int64_t place) const noexcept {
    const std::int64_t index = digitCount - 1 + exponent - place;
    return index >= 0 && index < digitCount ? digits[index] : '0';
  }
};

void AddMantissaDigit(ScannedDecimal& number, char digit, bool afterPoint) noexcept {
  if (digit == '0' && number.digitCount == 0) {
    if (afterPoint) --number.exponent;  // a zero between the point and the first digit
  } else if (number.digitCount < kKeptDigits) {
    number.digits[number.digitCount++] = digit;
    if (afterPoint) --number.exponent;
  } else {
    number.droppedNonzero |= digit != '0';
    if (!afterPoint) ++number.exponent;
  }
}

// An optional sign, digits with at most one '.', then an exponent (E or D, optional sign,
// digits) that "1e" or "1e+" simply lack. No mantissa digit means no number: zero.
ScannedDecimal ScanDecimal(CompactCursor& cursor) noexcept {
  ScannedDecimal number;
  if (cursor.Take('-')) {
    number.negative = true;
  } else {
    cursor.Take('+');
  }
  bool anyDigit = false;
  bool afterPoint = false;
  for (;; cursor.Advance()) {
    const char c = cursor.Peek();
    if (IsDigit(c)) {
      AddMantissaDigit(number, c, afterPoint);
      anyDigit = true;
    } else if (c == '.' && !afterPoint) {
      afterPoint = true;
    } else {
      break;
    }
  }
  if (!anyDigit) number.negative = false;     // "-" alone is no number, not a negative zero
  if (number.digitCount == 0) return number;  // zero whatever exponent follows ("0e500")

  const char marker = cursor.Peek();
  if (marker != 'E' && marker != 'e' && marker != 'D' && marker != 'd') return number;
  cursor.Advance();
  const bool negativeExponent = cursor.Take('-');
  if (!negativeExponent) cursor.Take('+');
  std::int64_t exponent = 0;
  for (; IsDigit(cursor.Peek()); cursor.Advance()) {
    exponent = std::min(exponent * 10 + (cursor.Peek() - '0'), kExponentClamp);
  }
  number.exponent += negativeExponent ? -exponent : exponent;
  return number;
}

// The nearest double; Overflow beyond the largest, zero below the smallest.
double ToDouble(const ScannedDecimal& number) {
  if (number.digitCount == 0) return number.negative ? -0.0 : 0.0;
  char text[kKeptDigits + 32];
  char* end = std::copy_n(number.digits, number.digitCount, text);
  std::int64_t exponent = number.exponent;
  if (number.droppedNonzero) {
    *end++ = '1';
    --exponent;
  }
  *end++ = 'e';
  end =
      std::to_chars(end, std::end(text), std::clamp(exponent, -kExponentClamp, kExponentClamp)).ptr;
  double magnitude = 0;
  if (std::from_chars(text, end, magnitude).ec == std::errc::result_out_of_range) {
    if (number.WholeDigits() > 0) throw ScanFailure(FailureKind::Overflow);
    magnitude = 0;
  }
  return number.negative ? -magnitude : magnitude;
}

int RadixDigitValue(char c, int radix) noexcept {
  int value = radix;
  if (IsDigit(c)) {
    value = c - '0';
  } else if (c >= 'a' && c <= 'f') {
    value = c - 'a' + 10;
  } else if (c >= 'A' && c <= 'F') {
    value = c - 'A' + 10;
  }
  return value < radix ? value : -1;
}

// A hexadecimal or octal whole number, rounded to the nearest double: the leading 61 to 64 bits
// are kept, every later bit only counts as sticky, as in ToDouble's decimal digits.
double ReadPowerOfTwoRadix(CompactCursor& cursor, int bitsPerDigit) {
  const int radix = 1 << bitsPerDigit;
  std::uint64_t leadingBits = 0;
  int droppedBits = 0;
  bool droppedNonzero = false;
  for (int digit = 0; (digit = RadixDigitValue(cursor.Peek(), radix)) >= 0; cursor.Advance()) {
    if (leadingBits >> (64 - bitsPerDigit) == 0) {
      leadingBits = leadingBits << bitsPerDigit | static_cast<std::uint64_t>(digit);
    } else {
      droppedBits += bitsPerDigit;
      droppedNonzero |= digit != 0;
      // The kept bits are worth 2^60 or more, so this is already past the largest double.
      if (droppedBits > 1024) throw ScanFailure(FailureKind::Overflow);
    }
  }
  // At least 8 kept bits lie below the double's 53; the lowest stands for every dropped one,
  // which matters only to break a tie.
  if (droppedNonzero) leadingBits |= 1;
  const double value = std::ldexp(static_cast<double>(leadingBits), droppedBits);
  if (std::isinf(value)) throw ScanFailure(FailureKind::Overflow);
  return value;
}

// --- Writing ---------------------------------------------------------------------------------

// How a number's sign and point are written; the digits are always the same.
struct NumberStyle {
  bool blankBeforePositive;
  bool zeroBeforePoint;
  std::string_view point;
};

constexpr NumberStyle PlainStyle(LeadingBlank blank) noexcept {
  return {blank == LeadingBlank::Kept, false, "."};
}
constexpr NumberStyle GeneralStyle(std::string_view point) noexcept {
  return {false, true, point};
}

// magnitude as std::to_chars writes it: "1000", "0.25", "1.5e+20".
void AppendStyled(std::string& text, bool negative, std::string_view magnitude,
                  const NumberStyle& style) {
  if (!style.zeroBeforePoint && magnitude.starts_with("0.")) magnitude.remove_prefix(1);
  const bool signWritten = negative || style.blankBeforePositive;
  const bool pointed = std::ranges::find(magnitude, '.') != magnitude.end();
  // The text grows once by the whole number: a scan writes hundreds of thousands of them.
  const std::size_t start = text.size();
  text.resize(start + signWritten + magnitude.size() + (pointed ? style.point.size() - 1 : 0));
  char* out = text.data() + start;
  if (signWritten) *out++ = negative ? '-' : ' ';
  for (const char c : magnitude) {
    if (c == '.') {
      out = std::ranges::copy(style.point, out).out;
    } else {
      *out++ = c == 'e' ? 'E' : c;
    }
  }
}

// The magnitude of a double to 15 significant digits with printf's %G choice between plain and
// exponent form (exponent 15 and more or below -4, judged after rounding, so 999999999999999.9
// becomes 1E+15). Gives the end of what was written.
char* WriteDoubleMagnitude(double value, char (&magnitude)[32]) noexcept {
  return std::to_chars(std::begin(magnitude), std::end(magnitude), std::fabs(value),
                       std::chars_format::general, 15)
      .ptr;
}

// A whole number has neither point nor exponent to style: its sign and digits go in at once.
void AppendStyledInteger(std::string& text, std::int64_t value, const NumberStyle& style) {
  char styled[24];
  char* end = styled;
  if (value < 0) {
    *end++ = '-';
  } else if (style.blankBeforePositive) {
    *end++ = ' ';
  }
  const std::uint64_t magnitude =
      value < 0 ? 0 - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
  end = std::to_chars(end, std::end(styled), magnitude).ptr;
  text.append(styled, static_cast<std::size_t>(end - styled));
}

// Below 10^15 a whole double's 15 significant digits are its integer digits, written much faster
// as an integer; the scan's pronic numbers are all such.
constexpr double kWholeDigitsLimit = 1e15;

void AppendStyledDouble(std::string& text, double value, const NumberStyle& style) {
  if (std::fabs(value) < kWholeDigitsLimit && value == std::trunc(value)) {
    AppendStyledInteger(text, static_cast<std::int64_t>(value), style);
    return;
  }
  char magnitude[32];
  const char* end = WriteDoubleMagnitude(value, magnitude);
  // -0.0 is written as zero; a NaN has no sign to show.
  AppendStyled(text, value < 0, std::string_view(magnitude, end - magnitude), style);
}

// Every digit with the scale applied, less the trailing zeros of the fraction.
void AppendStyledDecimal(std::string& text, const DecimalValue& value, const NumberStyle& style) {
  // The scan's candidates are whole numbers of 32 bits or less.
  if (value.Scale() == 0 && value.MantissaHigh() == 0 &&
      value.MantissaLow() <= static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) {
    const auto magnitude = static_cast<std::int64_t>(value.MantissaLow());
    AppendStyledInteger(text, value.IsNegative() ? -magnitude : magnitude, style);
    return;
  }
  char digits[DecimalValue::kMaxDigits];
  int digitCount = value.WriteMantissaDigits(digits);
  // Zero's single digit is no trailing zero of a fraction: 0.00 is written "0".
  int scale = value.IsZero() ? 0 : value.Scale();
  while (scale > 0 && digits[digitCount - 1] == '0') {
    --digitCount;
    --scale;
  }
  // Largest: "0." and 28 places, or 29 digits and a point.
  char magnitude[DecimalValue::kMaxScale + 2];
  char* end = magnitude;
  const int wholeDigits = digitCount - scale;
  if (wholeDigits > 0) {
    end = std::copy_n(digits, wholeDigits, end);
  } else {
    *end++ = '0';
  }
  if (scale > 0) {
    *end++ = '.';
    end = std::fill_n(end, std::max(0, -wholeDigits), '0');
    end = std::copy(digits + std::max(0, wholeDigits), digits + digitCount, end);
  }
  AppendStyled(text, value.IsNegative(), std::string_view(magnitude, end - magnitude), style);
}

// The square roots a scan lists lie from 1 to 46341; for such magnitudes (up to 10^12) the two
// places FormatFixed2 takes from FormatPlain's 15 significant digits are found in integers.
constexpr double kFastFixed2Limit = 1e12;
constexpr auto kPowersOfTen = [] {
  std::array<std::uint64_t, 16> powers{};
  for (int i = 0; i < 16; ++i) powers[i] = static_cast<std::uint64_t>(PowerOfTen128(i));
  return powers;
}();

// The magnitude to 15 significant digits, rounded from its exact binary value to nearest, ties to
// even, as std::to_chars rounds them, and then to hundredths on the thousandths digit alone, half
// away from zero, as FormatFixed2 rounds its text: nothing outside 1 up to 10^12.
std::optional<std::uint64_t> RoundedHundredths(double magnitude) {
  if (!(magnitude >= 1.0 && magnitude < kFastFixed2Limit)) return std::nullopt;
  int wholeDigits = 1;
  while (magnitude >= static_cast<double>(kPowersOfTen[wholeDigits])) ++wholeDigits;
  const int places = 15 - wholeDigits;  // 3 to 14

  // magnitude = mantissa / 2^shift exactly, the mantissa of 53 bits and the shift 13 to 52.
  int exponent = 0;
  const double fraction = std::frexp(magnitude, &exponent);
  const auto mantissa = static_cast<std::uint64_t>(std::ldexp(fraction, 53));
  const int shift = 53 - exponent;
  const Uint128 scaled = Uint128{mantissa} * kPowersOfTen[places];  // below 2^100
  auto digits = static_cast<std::uint64_t>(scaled >> shift);
  const Uint128 rest = scaled & ((Uint128{1} << shift) - 1);
  const Uint128 half = Uint128{1} << (shift - 1);
  if (rest > half || (rest == half && (digits & 1) != 0)) ++digits;

  const std::uint64_t thousandths = digits / kPowersOfTen[places - 3];
  return thousandths / 10 + (thousandths % 10 >= 5 ? 1 : 0);
}

// Writes the whole digits and two places of a number, rounded half away from zero on its
// thousandths digit alone, after a spare leading '0' that a rounding carry can turn into '1'
// ("9.995" gives "10.00"). Gives the digits, less the spare '0' when it stayed.
std::string_view RoundedToTwoPlaces(char* digits, int wholeDigits, auto digitAt) {
  char* const first = digits + 1;
  char* const end = first + wholeDigits + 2;
  digits[0] = '0';
  for (int place = wholeDigits - 1; place >= -2; --place) {
    first[wholeDigits - 1 - place] = digitAt(place);
  }
  if (digitAt(-3) >= '5') {
    char* digit = end - 1;
    for (; *digit == '9'; --digit) *digit = '0';
    ++*digit;
  }
  return std::string_view(digits[0] == '0' ? first : digits, end);
}

// "#0.00" of the rounded digits: a negative that rounds to zero loses its sign.
void AppendTwoPlaces(std::string& text, bool negative, std::string_view shown,
                     std::string_view decimalSeparator) {
  if (negative && shown.find_first_not_of('0') != std::string_view::npos) text += '-';
  text += shown.substr(0, shown.size() - 2);
  text += decimalSeparator;
  text += shown.substr(shown.size() - 2);
}

}  // namespace

double ParseLeadingNumber(std::string_view text) {
  CompactCursor cursor(text);
  if (cursor.Take('&')) {
    if (cursor.Take('H') || cursor.Take('h')) return ReadPowerOfTwoRadix(cursor, 4);
    if (cursor.Take('O') || cursor.Take('o')) return ReadPowerOfTwoRadix(cursor, 3);
    return 0;
  }
  return ToDouble(ScanDecimal(cursor));
}

std::string FormatPlain(double value) {
  std::string text;
  AppendPlain(text, value);
  return text;
}

std::string FormatPlain(const DecimalValue& value) {
  std::string text;
  AppendPlain(text, value);
  return text;
}

std::string FormatPlain(std::int32_t value) {
  std::string text;
  AppendPlain(text, value);
  return text;
}

void AppendPlain(std::string& text, double value, LeadingBlank blank) {
  AppendStyledDouble(text, value, PlainStyle(blank));
}

void AppendPlain(std::string& text, const DecimalValue& value, LeadingBlank blank) {
  AppendStyledDecimal(text, value, PlainStyle(blank));
}

void AppendPlain(std::string& text, std::int32_t value, LeadingBlank blank) {
  AppendStyledInteger(text, std::int64_t{value}, PlainStyle(blank));
}

std::string FormatGeneral(double value, std::string_view decimalSeparator) {
  std::string text;
  AppendStyledDouble(text, value, GeneralStyle(decimalSeparator));
  return text;
}

std::string FormatGeneral(const DecimalValue& value, std::string_view decimalSeparator) {
  std::string text;
  AppendStyledDecimal(text, value, GeneralStyle(decimalSeparator));
  return text;
}

std::string FormatFixed2(std::string_view numberText, std::string_view decimalSeparator) {
  CompactCursor cursor(numberText);
  const ScannedDecimal number = ScanDecimal(cursor);
  // Like every number the program shows, the text's must fit a double; ToDouble says whether
  // one with as many whole digits as the largest double does.
  if (number.WholeDigits() >= kLargestDoubleWholeDigits) static_cast<void>(ToDouble(number));

  const int wholeDigits = static_cast<int>(std::max<std::int64_t>(1, number.WholeDigits()));
  char digits[1 + kLargestDoubleWholeDigits + 2];
  const std::string_view shown = RoundedToTwoPlaces(
      digits, wholeDigits, [&](std::int64_t place) { return number.DigitAt(place); });
  std::string text;
  AppendTwoPlaces(text, number.negative, shown, decimalSeparator);
  return text;
}

void AppendFixed2(std::string& text, double value, std::string_view decimalSeparator) {
  const std::optional<std::uint64_t> hundredths = RoundedHundredths(std::fabs(value));
  if (!hundredths) {
    text += FormatFixed2(FormatPlain(value), decimalSeparator);
    return;
  }
  if (value < 0) text += '-';  // 1 and more never rounds to zero
  AppendStyledInteger(text, static_cast<std::int64_t>(*hundredths / 100),
                      PlainStyle(LeadingBlank::Dropped));
  text += decimalSeparator;
  text += static_cast<char>('0' + *hundredths / 10 % 10);
  text += static_cast<char>('0' + *hundredths % 10);
}

std::string_view TrimBlanks(std::string_view text) noexcept {
  const std::size_t first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

}  // namespace wendulix
