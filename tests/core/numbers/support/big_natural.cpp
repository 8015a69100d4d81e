/*
 * Does schoolbook arithmetic on natural numbers held as base 2^32 limbs, the lowest first. Zero is
 * the empty vector, and the top limb is otherwise nonzero; the comparison, the zero test and the
 * bit length rely on this, so operations that may leave zero limbs on top finish with a trim.
 * Division builds on doubling, comparing and subtracting in place, and decimal output on repeated
 * division by ten.
 */
#include "tests/core/numbers/support/big_natural.h"

#include <algorithm>

namespace wendulix::test {

// Zero never enters the loop and so stays the empty vector; 2^32 + 5 gives the limbs {5, 1}.
BigNatural::BigNatural(std::uint64_t value) {
  for (; value != 0; value >>= 32) limbs_.push_back(static_cast<std::uint32_t>(value));
}

BigNatural BigNatural::FromParts(std::uint64_t high, std::uint64_t low) {
  BigNatural result;
  result.limbs_ = {static_cast<std::uint32_t>(low), static_cast<std::uint32_t>(low >> 32),
                   static_cast<std::uint32_t>(high), static_cast<std::uint32_t>(high >> 32)};
  result.Trim();
  return result;
}

// The exponent must not be negative, as it indexes the table. Above 64 the product goes on from
// 10^64, so 66 costs two more multiplications.
BigNatural BigNatural::PowerOfTen(int exponent) {
  // Every power the decimal reference asks for, worked out once.
  static const std::vector<BigNatural> powers = [] {
    std::vector<BigNatural> table{BigNatural(1)};
    for (int i = 1; i <= 64; ++i) table.push_back(table.back() * BigNatural(10));
    return table;
  }();
  BigNatural power = powers[static_cast<std::size_t>(std::min(exponent, 64))];
  for (int i = 64; i < exponent; ++i) power = power * BigNatural(10);
  return power;
}

void BigNatural::Trim() {
  while (!limbs_.empty() && limbs_.back() == 0) limbs_.pop_back();
}

int BigNatural::BitLength() const {
  if (limbs_.empty()) return 0;
  // Limbs below the top one count in full: 2^32 is {0, 1}, giving 32 + 1 = 33 bits.
  int bits = static_cast<int>(limbs_.size() - 1) * 32;
  for (std::uint32_t top = limbs_.back(); top != 0; top >>= 1) ++bits;
  return bits;
}

bool BigNatural::Bit(int index) const {
  const auto limb = static_cast<std::size_t>(index / 32);
  return limb < limbs_.size() && ((limbs_[limb] >> (index % 32)) & 1) != 0;
}

std::string BigNatural::ToString() const {
  if (IsZero()) return "0";
  std::string digits;
  BigNatural rest = *this;
  const BigNatural ten(10);
  while (!rest.IsZero()) {
    auto [quotient, digit] = DivMod(rest, ten);
    // A zero digit has no limb to read, hence the check; digits come out lowest first and are
    // reversed at the end.
    digits += static_cast<char>('0' + (digit.IsZero() ? 0 : digit.limbs_[0]));
    rest = std::move(quotient);
  }
  std::reverse(digits.begin(), digits.end());
  return digits;
}

BigNatural operator+(const BigNatural& a, const BigNatural& b) {
  BigNatural sum;
  std::uint64_t carry = 0;
  // A carry left after the longer operand runs out still gets its own limb.
  for (std::size_t i = 0; i < std::max(a.limbs_.size(), b.limbs_.size()) || carry != 0; ++i) {
    if (i < a.limbs_.size()) carry += a.limbs_[i];
    if (i < b.limbs_.size()) carry += b.limbs_[i];
    sum.limbs_.push_back(static_cast<std::uint32_t>(carry));
    carry >>= 32;
  }
  sum.Trim();
  return sum;
}

void BigNatural::DoubleAndAdd(bool bit) {
  std::uint32_t carry = bit ? 1 : 0;
  for (std::uint32_t& limb : limbs_) {
    const std::uint32_t top = limb >> 31;
    limb = (limb << 1) | carry;
    carry = top;
  }
  // Zero doubled without a bit pushes nothing and so stays empty.
  if (carry != 0) limbs_.push_back(carry);
}

void BigNatural::Subtract(const BigNatural& other) {
  std::int64_t borrow = 0;
  for (std::size_t i = 0; i < limbs_.size(); ++i) {
    std::int64_t limb = std::int64_t{limbs_[i]} - borrow;
    if (i < other.limbs_.size()) limb -= other.limbs_[i];
    borrow = limb < 0 ? 1 : 0;
    // Adding 2^32 back after a borrow brings the limb into range again; a borrow past the last
    // limb would be lost, hence the need for this >= other.
    limbs_[i] = static_cast<std::uint32_t>(limb + (borrow << 32));
  }
  Trim();
}

BigNatural operator-(const BigNatural& a, const BigNatural& b) {
  BigNatural difference = a;
  difference.Subtract(b);
  return difference;
}

BigNatural operator*(const BigNatural& a, const BigNatural& b) {
  BigNatural product;
  product.limbs_.assign(a.limbs_.size() + b.limbs_.size(), 0);
  for (std::size_t i = 0; i < a.limbs_.size(); ++i) {
    std::uint64_t carry = 0;
    for (std::size_t j = 0; j < b.limbs_.size(); ++j) {
      // This cannot overflow: (2^32 - 1)^2 plus two values of at most 2^32 - 1 is at most 2^64 -
      // 1.
      carry += std::uint64_t{a.limbs_[i]} * b.limbs_[j] + product.limbs_[i + j];
      product.limbs_[i + j] = static_cast<std::uint32_t>(carry);
      carry >>= 32;
    }
    product.limbs_[i + b.limbs_.size()] = static_cast<std::uint32_t>(carry);
  }
  product.Trim();
  return product;
}

std::pair<BigNatural, BigNatural> DivMod(const BigNatural& a, const BigNatural& b) {
  BigNatural quotient;
  quotient.limbs_.assign(a.limbs_.size(), 0);
  BigNatural remainder;
  // Brings down one bit of a at a time, keeping remainder < b after each step, so one subtraction
  // is enough. For 13 / 5 the remainder runs 1, 3, 6 - 5 = 1, 3, which leaves quotient 2 and
  // remainder 3.
  for (int bit = a.BitLength() - 1; bit >= 0; --bit) {
    remainder.DoubleAndAdd(a.Bit(bit));
    if (remainder >= b) {
      remainder.Subtract(b);
      quotient.limbs_[static_cast<std::size_t>(bit / 32)] |= std::uint32_t{1} << (bit % 32);
    }
  }
  quotient.Trim();
  return {std::move(quotient), std::move(remainder)};
}

std::strong_ordering operator<=>(const BigNatural& a, const BigNatural& b) {
  // More limbs means a larger number only because neither side has zero limbs on top.
  if (a.limbs_.size() != b.limbs_.size()) return a.limbs_.size() <=> b.limbs_.size();
  for (std::size_t i = a.limbs_.size(); i-- > 0;) {
    if (a.limbs_[i] != b.limbs_[i]) return a.limbs_[i] <=> b.limbs_[i];
  }
  return std::strong_ordering::equal;
}

}  // namespace wendulix::test
