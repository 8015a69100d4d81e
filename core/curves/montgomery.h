// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>

#include "core/curves/quadratic_curve.h"

namespace wendulix {

// Residues modulo an odd m < 2^32 held as x * 2^32 mod m (Montgomery's form), in which a product
// is reduced with two multiplications instead of a division. Sums and differences are the same
// in either form, and a product of one residue in the form with one out of it is out of it.
class Montgomery32 {
 public:
  using Word = std::uint32_t;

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

// The same for an odd m < 2^64, as x * 2^64 mod m: the sieving primes past 2^32.
class Montgomery64 {
 public:
  using Word = std::uint64_t;

  explicit Montgomery64(std::uint64_t m)
      : m_(m),
        inverse_(InverseModuloTwoTo64(m)),
        oneSquared_(static_cast<std::uint64_t>((~Uint128{0} % m + 1) % m)),
        one_(Reduce(oneSquared_)) {}

  std::uint64_t modulus() const { return m_; }
  std::uint64_t One() const { return one_; }
  std::uint64_t Into(std::uint64_t x) const { return Multiply(x, oneSquared_); }
  std::uint64_t OutOf(std::uint64_t x) const { return Reduce(x); }

  std::uint64_t Multiply(std::uint64_t x, std::uint64_t y) const {
    return Reduce(static_cast<Uint128>(x) * y);
  }
  // A sum past 2^64 wraps; then it is past m too, and taking m off lands right.
  std::uint64_t Add(std::uint64_t x, std::uint64_t y) const {
    const std::uint64_t sum = x + y;
    return (sum < x || sum >= m_) ? sum - m_ : sum;
  }
  std::uint64_t Subtract(std::uint64_t x, std::uint64_t y) const {
    return x >= y ? x - y : x + (m_ - y);
  }
  // x / 2: for odd x, (x + m) / 2 without the sum, which can pass 64 bits.
  std::uint64_t Half(std::uint64_t x) const { return (x & 1u) ? (x >> 1) + (m_ >> 1) + 1 : x >> 1; }

  std::uint64_t Power(std::uint64_t base, std::uint64_t exponent) const {
    std::uint64_t result = one_;
    for (; exponent > 0; exponent >>= 1) {
      const std::uint64_t product = Multiply(result, base);
      result = (exponent & 1u) ? product : result;
      base = Multiply(base, base);
    }
    return result;
  }

 private:
  static std::uint64_t InverseModuloTwoTo64(std::uint64_t m) {
    std::uint64_t inverse = m;
    for (int step = 0; step < 5; ++step) inverse *= 2 - m * inverse;
    return inverse;
  }

  // t * 2^-64 mod m for t < m * 2^64, as Montgomery32::Reduce.
  std::uint64_t Reduce(Uint128 t) const {
    const std::uint64_t q = static_cast<std::uint64_t>(t) * inverse_;
    const auto high = static_cast<std::uint64_t>(t >> 64);
    const auto qmHigh = static_cast<std::uint64_t>((static_cast<Uint128>(q) * m_) >> 64);
    return high >= qmHigh ? high - qmHigh : high - qmHigh + m_;
  }

  std::uint64_t m_;
  std::uint64_t inverse_;
  std::uint64_t oneSquared_;
  std::uint64_t one_;
};

// The same for an odd m < 2^127, as x * 2^128 mod m: the values past 2^64 that the probable-prime
// test takes. Below 2^127 a sum of two residues stays below 2^128.
class Montgomery128 {
 public:
  using Word = Uint128;

  explicit Montgomery128(Uint128 m) : m_(m), inverse_(InverseModuloTwoTo128(m)) {
    // 2^128 mod m, then doubled 128 times: 2^256 mod m, the factor into the form.
    Uint128 twoTo128 = (~m + 1) % m;
    one_ = twoTo128;
    for (int k = 0; k < 128; ++k) twoTo128 = Add(twoTo128, twoTo128);
    oneSquared_ = twoTo128;
  }

  Uint128 modulus() const { return m_; }
  Uint128 One() const { return one_; }
  Uint128 Into(Uint128 x) const { return Multiply(x, oneSquared_); }
  Uint128 OutOf(Uint128 x) const { return Reduce(0, x); }

  Uint128 Multiply(Uint128 x, Uint128 y) const {
    Uint128 high;
    const Uint128 low = FullProduct(x, y, high);
    return Reduce(high, low);
  }
  Uint128 Add(Uint128 x, Uint128 y) const {
    const Uint128 sum = x + y;
    return sum >= m_ ? sum - m_ : sum;
  }
  Uint128 Subtract(Uint128 x, Uint128 y) const { return x >= y ? x - y : x + (m_ - y); }
  Uint128 Half(Uint128 x) const { return ((x & 1u) ? x + m_ : x) >> 1; }

  Uint128 Power(Uint128 base, Uint128 exponent) const {
    Uint128 result = one_;
    for (; exponent > 0; exponent >>= 1) {
      if (exponent & 1u) result = Multiply(result, base);
      base = Multiply(base, base);
    }
    return result;
  }

 private:
  static Uint128 InverseModuloTwoTo128(Uint128 m) {
    Uint128 inverse = m;
    for (int step = 0; step < 6; ++step) inverse *= 2 - m * inverse;
    return inverse;
  }

  // x * y as high * 2^128 + the low half returned, from four 64-bit products.
  static Uint128 FullProduct(Uint128 x, Uint128 y, Uint128& high) {
    constexpr Uint128 kLow = ~std::uint64_t{0};
    const Uint128 x0 = x & kLow, x1 = x >> 64, y0 = y & kLow, y1 = y >> 64;
    const Uint128 p00 = x0 * y0, p01 = x0 * y1, p10 = x1 * y0, p11 = x1 * y1;
    const Uint128 middle = (p00 >> 64) + (p01 & kLow) + (p10 & kLow);
    high = p11 + (p01 >> 64) + (p10 >> 64) + (middle >> 64);
    return (middle << 64) | (p00 & kLow);
  }

  // (high * 2^128 + low) * 2^-128 mod m for a product below m * 2^128, as Montgomery32::Reduce.
  Uint128 Reduce(Uint128 high, Uint128 low) const {
    const Uint128 q = low * inverse_;
    Uint128 qmHigh;
    FullProduct(q, m_, qmHigh);
    return high >= qmHigh ? high - qmHigh : high - qmHigh + m_;
  }

  Uint128 m_;
  Uint128 inverse_;
  Uint128 one_ = 0;
  Uint128 oneSquared_ = 0;
};

}  // namespace wendulix
