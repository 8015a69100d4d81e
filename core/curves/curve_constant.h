// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <span>

#include "core/curves/quadratic_curve.h"

namespace wendulix {

// C(f) = the product over all primes p of (1 - w(p)/p) / (1 - 1/p), w(p) the number of roots of
// f modulo p: the factor by which f's values are richer in primes than random numbers of their
// size. Hardy and Littlewood's constant for a monic quadratic is C(f) / 2.
struct CurveConstant {
  long double value = 0;
  // The significant digits the value is certain to: printed to that many, it is within one unit
  // of its last digit. 0 when not even the first is certain (an estimate).
  int digits = 0;
  // The value is exactly 0: f factors over the integers or one prime divides every value.
  bool exact = false;
};

// The most significant digits a constant claims: what a long double holds, less its rounding.
inline constexpr int kMostConstantDigits = 18;
// A constant with no certain digit (an estimate) is shown to this many, said as such.
inline constexpr int kEstimateDigits = 3;

// The significant digits shown of the constant, or of a figure resting on it, at most `most`:
// no more than the constant has certain, an estimate's first kEstimateDigits, and all of `most`
// for an exact 0, whose figures are exact (E is 0 and no ratio is given).
int ShownDigits(const CurveConstant& constant, int most);

// C(f). The Euler product over the primes to 1024, its factors divided by those of L(s, chi) for
// s = 1 .. 6, times those L-values; what is left beyond 1024 is 1 + O(1/p^7). Past |d0| = 10^10
// the product runs to 10^7 instead and needs L(1, chi) and L(2, chi) alone, leaving 1 + O(1/p^3).
// Every |b^2 - 4ac| up to 10^13 gets at least 14 certain digits in some tens of milliseconds on
// every core, up to 10^16 typically 14 (fewer where L(1, chi) is small) in under a second;
// beyond kLSeriesLimit (where L(s, chi) takes too long) the value is the plain product, an
// estimate with no certain digit.
// Thread-safe: the tables it reads are built once.
CurveConstant ConstantOfCurve(const QuadraticCurve& curve);

// The primes ConstantOfCurve's plain product runs over: every prime up to 3 * 10^6, generated on
// the first call.
std::span<const std::uint32_t> ConstantPrimes();

// ConstantOfCurve with the plain product, where it is needed, over the primes given (ascending,
// from 2 on).
CurveConstant ConstantOfCurve(const QuadraticCurve& curve, std::span<const std::uint32_t> primes);

// The fundamental discriminants whose L-values ConstantOfCurve computes: |d0| up to this.
inline constexpr std::int64_t kLSeriesLimit = 10'000'000'000'000'000;

}  // namespace wendulix
