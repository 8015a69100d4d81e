// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>

#include "core/curves/quadratic_curve.h"

namespace wendulix {

// The sum of 1 / ln f(r) over the rotations first .. first + count - 1, whose values must all be
// at least 2 and below 2^127 - 1; within about 1e-15 of the sum of the exact terms.
long double InverseLogSum(const QuadraticCurve& curve, std::int64_t first, std::int64_t count);

}  // namespace wendulix
