// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "core/curves/quadratic_curve.h"

namespace wendulix {

// C(f) = the product over all primes p of (1 - w(p)/p) / (1 - 1/p), w(p) the number of roots of
// f modulo p: the factor by which f's values are richer in primes than random numbers of their
// size. Hardy and Littlewood's constant for a monic quadratic is C(f) / 2.
struct CurveConstant {
  long double value = 0;
  // The significant digits the value is good to (every digit when it is exactly 0).
  int digits = 0;
};

// The primes ConstantOfCurve takes its product over for a single curve: every prime up to 3 * 10^6,
// generated on the first call.
std::span<const std::uint32_t> ConstantPrimes();

// C(f), from the primes given (ascending, from 2 on, the more the better; a survey of thousands
// of curves can afford fewer). 0 when f factors over the integers or one prime divides every
// value. For |b^2 - 4ac| up to 10^13 the product is accelerated by L(1, chi) and L(2, chi), which
// leaves factors 1 + O(1/p^3) and 14 digits from ConstantPrimes; beyond that it is the plain
// product, good to a few digits, and `digits` says so.
CurveConstant ConstantOfCurve(const QuadraticCurve& curve, std::span<const std::uint32_t> primes);

}  // namespace wendulix
