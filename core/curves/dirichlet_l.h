// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>

namespace wendulix {

// The fundamental discriminant d0 of the discriminant d (d = d0 * f^2, d not a square), that is,
// of the field Q(sqrt(d)); its Kronecker symbol is the primitive character the constant needs.
std::int64_t FundamentalDiscriminant(std::int64_t d);

// L(1, chi) and L(2, chi) for the character chi of a fundamental discriminant d0 != 1.
struct CharacterL {
  long double atOne = 0;
  long double atTwo = 0;
};

// From the theta series of chi split by its functional equation: the terms fall off like
// exp(-pi n^2 / |d0|), so about 3.8 sqrt(|d0|) of them give every digit of a long double.
CharacterL QuadraticCharacterL(std::int64_t fundamental);

}  // namespace wendulix
