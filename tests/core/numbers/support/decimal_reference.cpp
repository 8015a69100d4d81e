#include "tests/core/numbers/support/decimal_reference.h"

#include <algorithm>

namespace wendulix::test {

namespace {

constexpr int kMaxScale = 28;

// numerator / denominator with a sign, exactly.
struct Rational {
  BigNatural numerator;
  BigNatural denominator;
  bool negative = false;
};

// value * 10^scale rounded half to even, and whether it was exact, a tie or rounded.
std::pair<BigNatural, ReferenceKind> RoundedAtScale(const Rational& value, int scale) {
  auto [quotient, remainder] =
      DivMod(value.numerator * BigNatural::PowerOfTen(scale), value.denominator);
  if (remainder.IsZero()) return {quotient, ReferenceKind::Exact};
  const BigNatural twice = remainder + remainder;
  const bool tie = twice == value.denominator;
  if (twice > value.denominator || (tie && quotient.IsOdd())) quotient = quotient + BigNatural(1);
  return {quotient, tie ? ReferenceKind::Tie : ReferenceKind::Rounded};
}

ReferenceResult Fit(const Rational& value) {
  const BigNatural limit = BigNatural::FromParts(std::uint64_t{1} << 32, 0);  // 2^96
  const auto fitsAt = [&](int scale) { return RoundedAtScale(value, scale).first < limit; };
  // Fitting is monotone in the scale, so the largest fitting scale is found by bisection.
  int low = 0;
  int high = kMaxScale;
  if (fitsAt(kMaxScale)) {
    low = kMaxScale;
  } else if (!fitsAt(0)) {
    return {ReferenceKind::Overflow, {}};
  } else {
    high = kMaxScale - 1;
  }
  while (low < high) {
    const int middle = (low + high + 1) / 2;
    if (fitsAt(middle)) {
      low = middle;
    } else {
      high = middle - 1;
    }
  }
  const auto [mantissa, kind] = RoundedAtScale(value, low);
  return {kind, {mantissa, low, value.negative && !mantissa.IsZero()}};
}

// The signed sum of two signed magnitudes.
std::pair<BigNatural, bool> SignedSum(const BigNatural& a, bool aNegative, const BigNatural& b,
                                      bool bNegative) {
  if (aNegative == bNegative) return {a + b, aNegative};
  if (a >= b) return {a - b, aNegative};
  return {b - a, bNegative};
}

}  // namespace

ReferenceResult ReferenceOperation(const ReferenceDecimal& a, char operation,
                                   const ReferenceDecimal& b) {
  const BigNatural aUnit = BigNatural::PowerOfTen(a.scale);
  const BigNatural bUnit = BigNatural::PowerOfTen(b.scale);
  Rational exact;
  switch (operation) {
    case '+':
    case '-': {
      // Both over the finer unit: a / 10^sa + b / 10^sb = (a * 10^(s-sa) + b * 10^(s-sb)) / 10^s
      const int scale = std::max(a.scale, b.scale);
      const bool bNegative = b.negative != (operation == '-');
      auto [numerator, negative] =
          SignedSum(a.mantissa * BigNatural::PowerOfTen(scale - a.scale), a.negative,
                    b.mantissa * BigNatural::PowerOfTen(scale - b.scale), bNegative);
      exact = {numerator, BigNatural::PowerOfTen(scale), negative};
      break;
    }
    case '*':
      exact = {a.mantissa * b.mantissa, aUnit * bUnit, a.negative != b.negative};
      break;
    default:
      if (b.mantissa.IsZero()) return {ReferenceKind::DivisionByZero, {}};
      exact = {a.mantissa * bUnit, b.mantissa * aUnit, a.negative != b.negative};
      break;
  }
  return Fit(exact);
}

bool SameValue(const ReferenceDecimal& a, const ReferenceDecimal& b) {
  if (a.mantissa.IsZero() || b.mantissa.IsZero()) return a.mantissa.IsZero() && b.mantissa.IsZero();
  return a.negative == b.negative && a.mantissa * BigNatural::PowerOfTen(b.scale) ==
                                         b.mantissa * BigNatural::PowerOfTen(a.scale);
}

}  // namespace wendulix::test
