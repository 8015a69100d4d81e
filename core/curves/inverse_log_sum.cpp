// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/curves/inverse_log_sum.h"

#include <cmath>

namespace wendulix {

long double InverseLogSum(const QuadraticCurve& curve, std::int64_t first, std::int64_t count) {
  // f(r + 1) = f(r) + step and the step grows by 2a each rotation; the values counted are below
  // 2^63, so the sums wrapped past it stay exact where they are read.
  auto value = static_cast<std::uint64_t>(CurveValue(curve, first));
  auto step = static_cast<std::uint64_t>(
      static_cast<Int128>(curve.a) * (2 * static_cast<Int128>(first) + 1) + curve.b);
  const std::uint64_t stepGrowth = 2 * static_cast<std::uint64_t>(curve.a);
  double sum = 0;
  for (std::int64_t k = 0; k < count; ++k) {
    sum += 1 / std::log(static_cast<double>(value));  // a double: the logarithm needs one
    value += step;
    step += stepGrowth;
  }
  return sum;
}

}  // namespace wendulix
