// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>

#include "core/curves/quadratic_curve.h"

namespace wendulix {

// Whether v is prime, by the scan's primality for 32-bit values and the 64-bit test above.
bool IsPrimeValue(Int128 v);

// The r in range with f(r) prime, one value at a time.
std::int64_t CountOneByOne(const QuadraticCurve& curve, RotationRange range);

// The sum of 1 / ln f(r) over the r in range with f(r) >= 2, one value at a time.
long double InverseLogSumOneByOne(const QuadraticCurve& curve, RotationRange range);

}  // namespace wendulix
