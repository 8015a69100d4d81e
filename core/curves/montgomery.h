// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>

namespace wendulix {

// Residues modulo an odd m < 2^32 held as x * 2^32 mod m (Montgomery's form), in which a product
// is reduced with two multiplications instead of a division. Sums and differences are the same
// in either form, and a product of one residue in the form with one out of it is out of it.
class Montgomery32 {
 public:
  explicit Montgomery32(std::uint32_t m)
      : m_(m),
        inverse_(InverseModuloTwoTo32(m)),
        // 2^64 mod m, one division; 2^32 mod m is its reduction, which needs none.
        oneSquared_(static_cast<std::uint32_t>((~std::uint64_t{0} % m + 1) % m)),
        one_(Reduce(oneSquared_)) {}

  std::uint32_t modulus() const { return m_; }
  // 1 in the form.
  std::uint32_t One() const { return one_; }
  // x < m into the form, and back out of it.
  std::uint32_t Into(std::uint32_t x) const { return Multiply(x, oneSquared_); }
  std::uint32_t OutOf(std::uint32_t x) const { return Reduce(x); }

  std::uint32_t Multiply(std::uint32_t x, std::uint32_t y) const {
    return Reduce(std::uint64_t{x} * y);
  }
  std::uint32_t Add(std::uint32_t x, std::uint32_t y) const {
    const std::uint64_t sum = std::uint64_t{x} + y;
    return static_cast<std::uint32_t>(sum >= m_ ? sum - m_ : sum);
  }
  std::uint32_t Subtract(std::uint32_t x, std::uint32_t y) const {
    return x >= y ? x - y : x + (m_ - y);
  }
  // x / 2.
  std::uint32_t Half(std::uint32_t x) const {
    return static_cast<std::uint32_t>(((x & 1u) ? std::uint64_t{x} + m_ : x) >> 1);
  }

  // base^exponent, base in the form. The multiplications by the base are chosen without a
  // branch, so no bit of the exponent costs a misprediction.
  std::uint32_t Power(std::uint32_t base, std::uint64_t exponent) const {
    std::uint32_t result = one_;
    for (; exponent > 0; exponent >>= 1) {
      const std::uint32_t product = Multiply(result, base);
      result = (exponent & 1u) ? product : result;
      base = Multiply(base, base);
    }
    return result;
  }

 private:
  // m^-1 modulo 2^32 by Newton's steps, each doubling the bits that are right (m * m = 1 mod 8).
  static std::uint32_t InverseModuloTwoTo32(std::uint32_t m) {
    std::uint32_t inverse = m;
    for (int step = 0; step < 4; ++step) inverse *= 2 - m * inverse;
    return inverse;
  }

  // t * 2^-32 mod m for t < m * 2^32. t and q * m agree in their low 32 bits, so the difference
  // of their high halves is exact and lies in (-m, m); unlike t + q * m it cannot pass 64 bits.
  std::uint32_t Reduce(std::uint64_t t) const {
    const std::uint32_t q = static_cast<std::uint32_t>(t) * inverse_;
    const auto high = static_cast<std::uint32_t>(t >> 32);
    const auto qmHigh = static_cast<std::uint32_t>((std::uint64_t{q} * m_) >> 32);
    return high >= qmHigh ? high - qmHigh : high - qmHigh + m_;
  }

  std::uint32_t m_;
  std::uint32_t inverse_;
  std::uint32_t oneSquared_;
  std::uint32_t one_;
};

}  // namespace wendulix
