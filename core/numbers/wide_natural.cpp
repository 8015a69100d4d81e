// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/numbers/wide_natural.h"

#include <bit>

namespace wendulix {

namespace {

// Carries out multi-limb unsigned arithmetic, with a table of powers of ten for decimal scaling.
// Multiplication and addition widen each step to 128 bits, keep the low 64 as the result limb and
// hand the high 64 on as carry. Division runs the other way, from the highest nonzero limb down,
// handing on the remainder. A carry or borrow out of the last limb is dropped, so a result that
// does not fit wraps silently.
constexpr int kMaxPower64 = 19;

// The table ends at 10^19, the largest power of ten below 2^64. The multiplication after the last
// entry wraps, but that product is never stored.
constexpr std::array<std::uint64_t, kMaxPower64 + 1> kPowersOfTen64 = [] {
  std::array<std::uint64_t, kMaxPower64 + 1> powers{};
  std::uint64_t power = 1;
  for (std::uint64_t& entry : powers) {
    entry = power;
    power *= 10;
  }
  return powers;
}();

}  // namespace

std::uint64_t PowerOfTen64(int exponent) noexcept {
  return kPowersOfTen64[exponent];
}

int WideNatural::TopLimb() const noexcept {
  int top = kLimbs - 1;
  while (top >= 0 && limbs_[top] == 0) --top;
  return top;
}

bool WideNatural::IsZero() const noexcept {
  return TopLimb() < 0;
}

int WideNatural::BitLength() const noexcept {
  const int top = TopLimb();
  if (top < 0) return 0;
  // 2^64 has top limb 1 holding 1, which gives 64 + 1 = 65 bits.
  return top * 64 + std::bit_width(limbs_[top]);
}

bool WideNatural::FitsInMantissa() const noexcept {
  return TopLimb() <= 1 && (limbs_[1] >> 32) == 0;
}

void WideNatural::MultiplyAdd(std::uint64_t factor, std::uint64_t addend) noexcept {
  std::uint64_t carry = addend;
  for (std::uint64_t& limb : limbs_) {
    // Cannot overflow: (2^64 - 1)^2 plus a carry of at most 2^64 - 1 stays below 2^128.
    const Uint128 step = static_cast<Uint128>(limb) * factor + carry;
    limb = static_cast<std::uint64_t>(step);
    carry = static_cast<std::uint64_t>(step >> 64);
  }
}

void WideNatural::MultiplyByPowerOfTen(int exponent) noexcept {
  // An exponent of 45 multiplies by 10^19 twice and leaves 7 for the last step; zero or less
  // changes nothing.
  for (; exponent > kMaxPower64; exponent -= kMaxPower64) {
    MultiplyAdd(kPowersOfTen64[kMaxPower64], 0);
  }
  if (exponent > 0) MultiplyAdd(kPowersOfTen64[exponent], 0);
}

std::uint64_t WideNatural::DivideBy(std::uint64_t divisor) noexcept {
  std::uint64_t remainder = 0;
  for (int i = TopLimb(); i >= 0; --i) {
    // The remainder is below the divisor, so each quotient fits in one limb.
    const Uint128 part = (static_cast<Uint128>(remainder) << 64) | limbs_[i];
    limbs_[i] = static_cast<std::uint64_t>(part / divisor);
    remainder = static_cast<std::uint64_t>(part % divisor);
  }
  return remainder;
}

Uint128 WideNatural::DivideBy(Uint128 divisor) noexcept {
  if ((divisor >> 64) == 0) return DivideBy(static_cast<std::uint64_t>(divisor));
  // The remainder stays below the divisor, under 2^96, so bringing down 32 bits at a time keeps
  // every partial dividend within 128 bits.
  Uint128 remainder = 0;
  for (int i = TopLimb(); i >= 0; --i) {
    std::uint64_t quotient = 0;
    // The upper half goes first, as in long division. Each partial quotient is below 2^32, so the
    // two halves join without overlapping.
    for (const int shift : {32, 0}) {
      const Uint128 part = (remainder << 32) | ((limbs_[i] >> shift) & 0xFFFFFFFFu);
      quotient |= static_cast<std::uint64_t>(part / divisor) << shift;
      remainder = part % divisor;
    }
    limbs_[i] = quotient;
  }
  return remainder;
}

void WideNatural::Increment() noexcept {
  for (std::uint64_t& limb : limbs_) {
    // Only a limb that wraps to zero passes the one on to the next.
    if (++limb != 0) return;
  }
}

WideNatural WideNatural::Product(Uint128 a, Uint128 b) noexcept {
  const std::uint64_t aLimbs[2] = {static_cast<std::uint64_t>(a),
                                   static_cast<std::uint64_t>(a >> 64)};
  const std::uint64_t bLimbs[2] = {static_cast<std::uint64_t>(b),
                                   static_cast<std::uint64_t>(b >> 64)};
  WideNatural product;
  for (int i = 0; i < 2; ++i) {
    std::uint64_t carry = 0;
    for (int j = 0; j < 2; ++j) {
      // Even with the largest limbs, the product plus both addends comes to exactly 2^128 - 1.
      const Uint128 step =
          static_cast<Uint128>(aLimbs[i]) * bLimbs[j] + product.limbs_[i + j] + carry;
      product.limbs_[i + j] = static_cast<std::uint64_t>(step);
      carry = static_cast<std::uint64_t>(step >> 64);
    }
    // No earlier row has reached this limb, so the carry is assigned, not added.
    product.limbs_[i + 2] = carry;
  }
  return product;
}

WideNatural operator+(const WideNatural& a, const WideNatural& b) noexcept {
  WideNatural sum;
  std::uint64_t carry = 0;
  for (int i = 0; i < WideNatural::kLimbs; ++i) {
    const Uint128 step = static_cast<Uint128>(a.limbs_[i]) + b.limbs_[i] + carry;
    sum.limbs_[i] = static_cast<std::uint64_t>(step);
    carry = static_cast<std::uint64_t>(step >> 64);
  }
  return sum;
}

WideNatural operator-(const WideNatural& a, const WideNatural& b) noexcept {
  WideNatural difference;
  std::uint64_t borrow = 0;
  for (int i = 0; i < WideNatural::kLimbs; ++i) {
    const std::uint64_t subtrahend = b.limbs_[i] + borrow;
    // A wrapped subtrahend (b's limb all ones plus a borrow) always borrows again.
    const bool borrows = subtrahend < borrow || a.limbs_[i] < subtrahend;
    difference.limbs_[i] = a.limbs_[i] - subtrahend;
    borrow = borrows ? 1 : 0;
  }
  return difference;
}

std::strong_ordering operator<=>(const WideNatural& a, const WideNatural& b) noexcept {
  for (int i = WideNatural::kLimbs - 1; i >= 0; --i) {
    // The highest limb that differs decides, whatever the lower ones hold.
    if (a.limbs_[i] != b.limbs_[i]) return a.limbs_[i] <=> b.limbs_[i];
  }
  return std::strong_ordering::equal;
}

}  // namespace wendulix
