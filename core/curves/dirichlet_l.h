// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <cstdint>

namespace wendulix {

// The fundamental discriminant d0 of the discriminant d (d = d0 * f^2, d not a square), that is,
// of the field Q(sqrt(d)); its Kronecker symbol is the primitive character the constant needs.
std::int64_t FundamentalDiscriminant(std::int64_t d);

// L(s, chi) for s = 1 .. kLOrders and the character chi of a fundamental discriminant d0 != 1.
inline constexpr int kLOrders = 6;
struct CharacterL {
  std::array<long double, kLOrders> value{};  // value[s - 1] = L(s, chi)
  std::array<long double, kLOrders> error{};  // a bound on how far each value may be off
};

// From the theta series of chi split by its functional equation: the n-th term falls off like
// exp(-pi n^2 / |d0|), so about 3.8 sqrt(|d0|) terms give every digit a long double holds; they
// run on several threads once there are enough of them.
CharacterL QuadraticCharacterL(std::int64_t fundamental);

}  // namespace wendulix
