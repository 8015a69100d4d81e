#pragma once

#include <compare>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace wendulix::test {

// An unsigned integer of any size, written plainly for the tests' reference arithmetic: 32-bit
// limbs and bit-by-bit long division, so it shares no code or method with the arithmetic under
// test.
class BigNatural {
 public:
  BigNatural() = default;
  explicit BigNatural(std::uint64_t value);
  // high * 2^64 + low.
  static BigNatural FromParts(std::uint64_t high, std::uint64_t low);
  static BigNatural PowerOfTen(int exponent);

  bool IsZero() const { return limbs_.empty(); }
  bool IsOdd() const { return !limbs_.empty() && (limbs_[0] & 1) != 0; }
  int BitLength() const;
  bool Bit(int index) const;
  std::string ToString() const;

  friend BigNatural operator+(const BigNatural& a, const BigNatural& b);
  // a - b for a >= b.
  friend BigNatural operator-(const BigNatural& a, const BigNatural& b);
  friend BigNatural operator*(const BigNatural& a, const BigNatural& b);
  // The quotient and the remainder; b is nonzero.
  friend std::pair<BigNatural, BigNatural> DivMod(const BigNatural& a, const BigNatural& b);
  friend std::strong_ordering operator<=>(const BigNatural& a, const BigNatural& b);
  friend bool operator==(const BigNatural& a, const BigNatural& b) = default;

 private:
  void Trim();
  // this = 2 * this + bit.
  void DoubleAndAdd(bool bit);
  // this -= other for this >= other.
  void Subtract(const BigNatural& other);

  std::vector<std::uint32_t> limbs_;  // least significant first, no zero limbs at the top
};

}  // namespace wendulix::test
