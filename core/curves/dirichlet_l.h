// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <cstdint>

#include "core/curves/quadratic_character.h"
#include "core/curves/theta_weights.h"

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

// L(1, chi) and L(2, chi) alone, for the large |d0| where the constant's Euler product runs far
// enough to need no more, from the same series with as many terms as a long double's last
// digits need, the terms in long double while they are large, in double after.
struct LeadingL {
  std::array<long double, kThetaOrders> value{};  // value[s - 1] = L(s, chi)
  std::array<long double, kThetaOrders> error{};
};

// The last n whose chi(n) LeadingCharacterL reads.
std::uint64_t LeadingLTerms(std::int64_t fundamental);

// `characters` covers n up to at least LeadingLTerms(fundamental).
LeadingL LeadingCharacterL(std::int64_t fundamental, const CharacterValues& characters);

}  // namespace wendulix
