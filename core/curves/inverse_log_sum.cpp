// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/curves/inverse_log_sum.h"

#include <algorithm>
#include <cmath>

namespace wendulix {
namespace {

// Over a short run of rotations f barely changes: with q = f(r) / f(r0) - 1 small, 1 / ln f(r) =
// 1 / (ln f(r0) + ln(1 + q)) is a polynomial in q whose terms past q^5 are below q^6, under
// 4e-15 of the term for |q| <= 2^-8. One logarithm serves a run: a long one where f changes
// that little over it, else a short one, else each value takes its own.
constexpr int kLongRun = 256;
constexpr int kShortRun = 64;
constexpr double kLargestRatio = 1.0 / 256;

// Whether f(r0 + k) = first + k * step + a * k * (k - 1) stays within kLargestRatio of first
// for every k < count.
bool BarelyChanges(double first, double step, double a, int count) {
  return (count * std::abs(step) + a * count * count) <= kLargestRatio * first;
}

// The coefficients in q of 1 / (logOfFirst + ln(1 + q)) up to q^5: with y = 1 / logOfFirst, the
// sum of (-y ln(1 + q))^m over m, times y.
struct InverseLogSeries {
  explicit InverseLogSeries(double logOfFirst) {
    const double y = 1 / logOfFirst;
    const double y2 = y * y;
    const double y3 = y2 * y;
    const double y4 = y3 * y;
    c0 = y;
    c1 = -y2;
    c2 = y * (y / 2 + y2);
    c3 = -y * (y / 3 + y2 + y3);
    c4 = y * (y / 4 + 11 * y2 / 12 + 3 * y3 / 2 + y4);
    c5 = -y * (y / 5 + 5 * y2 / 6 + 7 * y3 / 4 + 2 * y4 + y4 * y);
  }

  template <typename Real>
  Real At(Real q) const {
    return ((((c5 * q + c4) * q + c3) * q + c2) * q + c1) * q + c0;
  }

  double c0, c1, c2, c3, c4, c5;
};

// The run of `count` rotations from the one whose value is `first` and whose step to the next
// is `step`: f(r0 + k) = first + k * step + a * k * (k - 1).
double RunSum(Uint128 first, Int128 step, std::int64_t a, int count) {
  const double firstValue = static_cast<double>(first);  // a double: the logarithm needs one
  const double stepValue = static_cast<double>(step);
  const double leading = static_cast<double>(a);
  const double inverseFirst = 1 / firstValue;
  if (BarelyChanges(firstValue, stepValue, leading, count)) {
    // Two rotations at a time, one in each half of a vector register.
    using Pair = double __attribute__((vector_size(16)));
    const InverseLogSeries g(std::log(firstValue));
    Pair k = {0, 1};
    Pair sum = {0, 0};
    for (int done = 0; done + 1 < count; done += 2, k += 2) {
      sum += g.At(k * (stepValue + leading * (k - 1)) * inverseFirst);
    }
    double total = sum[0] + sum[1];
    if (count & 1) {
      const double last = count - 1;
      total += g.At(last * (stepValue + leading * (last - 1)) * inverseFirst);
    }
    return total;
  }
  // Values past 2^128 wrap, but those counted are below 2^127, so the wrapped sums are exact.
  double total = 0;
  const auto stepWide = static_cast<Uint128>(step);
  const auto leadingWide = static_cast<Uint128>(a);
  for (int k = 0; k < count; ++k) {
    const auto steps = static_cast<Uint128>(k);
    const Uint128 value = first + steps * stepWide + leadingWide * steps * (steps - 1);
    total += 1 / std::log(static_cast<double>(value));
  }
  return total;
}

}  // namespace

long double InverseLogSum(const QuadraticCurve& curve, std::int64_t first, std::int64_t count) {
  // Unsigned, so the step past the last run may wrap past 2^127 without harm: every value
  // summed is below 2^127 and at least 2.
  auto value = static_cast<Uint128>(CurveValue(curve, first));
  Int128 step = static_cast<Int128>(curve.a) * (2 * static_cast<Int128>(first) + 1) + curve.b;
  long double sum = 0;
  for (std::int64_t done = 0; done < count;) {
    int run = static_cast<int>(std::min<std::int64_t>(kLongRun, count - done));
    if (!BarelyChanges(static_cast<double>(value), static_cast<double>(step),
                       static_cast<double>(curve.a), run)) {
      run = std::min(run, kShortRun);
    }
    done += run;
    sum += RunSum(value, step, curve.a, run);
    value += static_cast<Uint128>(run * step + static_cast<Int128>(curve.a) * run * (run - 1));
    step += 2 * static_cast<Int128>(curve.a) * run;
  }
  return sum;
}

}  // namespace wendulix
