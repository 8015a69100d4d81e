// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/core/numbers/support/decimal_reference.h"

#include <climits>
#include <utility>

namespace wendulix::test {

namespace {

// Written out rather than taken from DecimalValue, so that the rule under test is stated twice.
constexpr int kMaxScale = 28;

mpz_class PowerOfTen(int exponent) {
  mpz_class power;
  mpz_ui_pow_ui(power.get_mpz_t(), 10, static_cast<unsigned long>(exponent));
  return power;
}

// value * 10^scale rounded half to even, and whether it was exact, a tie or rounded.
std::pair<mpz_class, ReferenceKind> RoundedAtScale(const mpq_class& value, int scale) {
  const mpz_class& denominator = value.get_den();  // positive in GMP's canonical form
  mpz_class quotient;
  mpz_class remainder;
  // Rounding works on the magnitude and the sign returns at the end, so negative values round as
  // their positive counterparts do.
  const mpz_class scaled = abs(value.get_num()) * PowerOfTen(scale);
  mpz_fdiv_qr(quotient.get_mpz_t(), remainder.get_mpz_t(), scaled.get_mpz_t(),
              denominator.get_mpz_t());
  ReferenceKind kind = ReferenceKind::Exact;
  if (remainder != 0) {
    const mpz_class twice = 2 * remainder;
    kind = twice == denominator ? ReferenceKind::Tie : ReferenceKind::Rounded;
    // Comparing twice the remainder with the denominator avoids fractions. At scale 0, 5/2 leaves
    // quotient 2 and a tie, and stays at the even 2; 7/2 leaves 3 and goes up to 4.
    if (twice > denominator || (kind == ReferenceKind::Tie && mpz_odd_p(quotient.get_mpz_t()))) {
      ++quotient;
    }
  }
  if (sgn(value) < 0) quotient = -quotient;
  return {quotient, kind};
}

// Going down from the largest scale makes the first fit the wanted one: 100 needs 10^30 at scale
// 28 and 10^29 at 27, both above 2^96, and settles at 10^28 with scale 26. The limit is tested
// after rounding, so a mantissa rounded up to 2^96 moves on to the next scale. The kind describes
// the accepted scale alone.
ReferenceResult Fit(const mpq_class& exact) {
  const mpz_class limit = mpz_class(1) << 96;
  for (int scale = kMaxScale; scale >= 0; --scale) {
    auto [mantissa, kind] = RoundedAtScale(exact, scale);
    if (abs(mantissa) < limit) return {kind, {std::move(mantissa), scale}};
  }
  return {ReferenceKind::Overflow, {}};
}

}  // namespace

mpq_class ExactValue(const DecimalValue& value) {
  static_assert(sizeof(unsigned long) * CHAR_BIT >= 64, "GMP takes the low half as one limb");
  mpz_class mantissa = mpz_class(value.MantissaHigh()) << 64;
  mantissa += mpz_class(static_cast<unsigned long>(value.MantissaLow()));
  if (value.IsNegative()) mantissa = -mantissa;
  return ExactValue(ReferenceDecimal{std::move(mantissa), value.Scale()});
}

mpq_class ExactValue(const ReferenceDecimal& value) {
  mpq_class exact(value.mantissa, PowerOfTen(value.scale));
  // GMP's rational arithmetic and comparison expect lowest terms; 150/100 becomes 3/2 here.
  exact.canonicalize();
  return exact;
}

ReferenceResult ReferenceOperation(const mpq_class& a, char operation, const mpq_class& b) {
  switch (operation) {
    case '+':
      return Fit(a + b);
    case '-':
      return Fit(a - b);
    case '*':
      return Fit(a * b);
    default:
      // Tested before dividing, because GMP treats a zero divisor as a fatal error rather than
      // returning a result.
      if (b == 0) return {ReferenceKind::DivisionByZero, {}};
      return Fit(a / b);
  }
}

}  // namespace wendulix::test
