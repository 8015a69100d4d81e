// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <compare>
#include <cstdint>

namespace wendulix {

__extension__ typedef unsigned __int128 Uint128;

// 10^exponent for exponent 0..38, the powers that fit in 128 bits.
constexpr Uint128 PowerOfTen128(int exponent) noexcept {
  Uint128 power = 1;
  for (int i = 0; i < exponent; ++i) power *= 10;
  return power;
}

// 10^exponent for exponent 0..19, the powers that fit in 64 bits.
std::uint64_t PowerOfTen64(int exponent) noexcept;

// An unsigned integer of up to 320 bits: the room the exact intermediate results of DecimalValue
// need before they are rounded back into 96 bits. The widest is a dividend raised to one decimal
// place beyond 28 for rounding: below 2^96 * 10^57 < 2^286. Every operation assumes its result
// fits; the callers' bounds guarantee it.
class WideNatural {
 public:
  constexpr WideNatural() noexcept = default;
  explicit WideNatural(Uint128 value) noexcept
      : limbs_{static_cast<std::uint64_t>(value), static_cast<std::uint64_t>(value >> 64)} {}

  bool IsZero() const noexcept;
  bool IsOdd() const noexcept { return (limbs_[0] & 1) != 0; }
  int BitLength() const noexcept;
  bool FitsInMantissa() const noexcept;  // below 2^96
  Uint128 Low128() const noexcept { return (static_cast<Uint128>(limbs_[1]) << 64) | limbs_[0]; }

  // this = this * factor + addend.
  void MultiplyAdd(std::uint64_t factor, std::uint64_t addend) noexcept;
  void MultiplyByPowerOfTen(int exponent) noexcept;
  // Divides in place and returns the remainder; divisor is nonzero.
  std::uint64_t DivideBy(std::uint64_t divisor) noexcept;
  // Divides in place and returns the remainder; divisor is nonzero and below 2^96.
  Uint128 DivideBy(Uint128 divisor) noexcept;
  void Increment() noexcept;

  // The product of two numbers below 2^96.
  static WideNatural Product(Uint128 a, Uint128 b) noexcept;

  friend WideNatural operator+(const WideNatural& a, const WideNatural& b) noexcept;
  // a - b for a >= b.
  friend WideNatural operator-(const WideNatural& a, const WideNatural& b) noexcept;
  friend std::strong_ordering operator<=>(const WideNatural& a, const WideNatural& b) noexcept;
  friend bool operator==(const WideNatural& a, const WideNatural& b) noexcept = default;

 private:
  static constexpr int kLimbs = 5;
  int TopLimb() const noexcept;  // index of the highest nonzero limb, -1 for zero

  std::array<std::uint64_t, kLimbs> limbs_{};  // least significant first
};

}  // namespace wendulix
