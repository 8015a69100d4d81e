// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/curves/quadratic_curve.h"

#include <algorithm>

namespace wendulix {
namespace {

// The first r of [first, end) where rising(r) holds, for a predicate false then true; end when
// it never holds.
template <typename Predicate>
std::int64_t FirstWhere(std::int64_t first, std::int64_t end, Predicate rising) {
  while (first < end) {
    const std::int64_t middle = first + (end - first) / 2;
    if (rising(middle)) {
      end = middle;
    } else {
      first = middle + 1;
    }
  }
  return first;
}

// The integer r where f is lowest: the first r with f(r + 1) - f(r) = a(2r + 1) + b >= 0.
Int128 LowestRotation(const QuadraticCurve& curve) {
  const Int128 numerator = -static_cast<Int128>(curve.a) - curve.b;
  const Int128 denominator = 2 * static_cast<Int128>(curve.a);
  // Ceiling of numerator / denominator with a positive denominator.
  Int128 quotient = numerator / denominator;
  if (numerator % denominator != 0 && numerator > 0) ++quotient;
  return quotient;
}

}  // namespace

Int128 CurveValue(const QuadraticCurve& curve, std::int64_t r) {
  // A long double estimate (64-bit mantissa) is off by far less than 2^70 here, so it tells
  // whether the exact value lies in [-2^123, 2^128); if it does, 128-bit arithmetic that wraps
  // (unsigned, so defined) lands on the exact value modulo 2^128, whatever the intermediate
  // products did.
  const long double x = static_cast<long double>(r);
  const long double estimate = (static_cast<long double>(curve.a) * x + curve.b) * x + curve.c;
  if (estimate >= 0x1p128L - 0x1p72L) return kCountValueLimit;
  using Wide = Uint128;
  const Wide wr = static_cast<Wide>(static_cast<Int128>(r));
  const Wide value = static_cast<Wide>(static_cast<Int128>(curve.a)) * wr * wr +
                     static_cast<Wide>(static_cast<Int128>(curve.b)) * wr +
                     static_cast<Wide>(static_cast<Int128>(curve.c));
  // Near 0 the estimate may have the wrong sign, but then the value fits either way.
  if (estimate >= 0x1p100L) return static_cast<Int128>(std::min<Wide>(value, kCountValueLimit));
  return static_cast<Int128>(value);
}

Int128 Discriminant(const QuadraticCurve& curve) {
  return static_cast<Int128>(curve.b) * curve.b - 4 * static_cast<Int128>(curve.a) * curve.c;
}

std::optional<std::string> CurveProblem(const QuadraticCurve& curve) {
  if (curve.a < 1) return "the leading coefficient a must be at least 1";
  const auto tooLarge = [](std::int64_t k) {
    return k <= -kCoefficientLimit || k >= kCoefficientLimit;
  };
  if (tooLarge(curve.a) || tooLarge(curve.b) || tooLarge(curve.c)) {
    return "each coefficient must lie strictly between -2^62 and 2^62";
  }
  return std::nullopt;
}

std::optional<std::string> CountRangeProblem(const QuadraticCurve& curve, RotationRange range) {
  if (auto problem = CurveProblem(curve)) return problem;
  if (range.first < 0) return "the rotations start below 0";
  if (range.end < range.first) return "the range of rotations ends before it starts";
  if (range.empty()) return std::nullopt;
  if (LargestValue(curve, range) >= kCountValueLimit) {
    return "the curve's values reach 2^127 - 1 in this range";
  }
  return std::nullopt;
}

Int128 LargestValue(const QuadraticCurve& curve, RotationRange range) {
  return std::max(CurveValue(curve, range.first), CurveValue(curve, range.end - 1));
}

RotationRange RotationsAtOrBelow(const QuadraticCurve& curve, RotationRange range, Int128 ceiling) {
  if (range.empty()) return range;
  const auto lowest = static_cast<std::int64_t>(
      std::clamp<Int128>(LowestRotation(curve), range.first, range.end - 1));
  if (CurveValue(curve, lowest) > ceiling) return {lowest, lowest};
  // f falls up to lowest and rises after it.
  const std::int64_t first = FirstWhere(
      range.first, lowest, [&](std::int64_t r) { return CurveValue(curve, r) <= ceiling; });
  const std::int64_t end =
      FirstWhere(lowest, range.end, [&](std::int64_t r) { return CurveValue(curve, r) > ceiling; });
  return {first, end};
}

std::string CurveText(const QuadraticCurve& curve) {
  std::string text = curve.a == 1 ? "r^2" : std::to_string(curve.a) + "r^2";
  const auto term = [&text](std::int64_t k, const std::string& unit) {
    if (k == 0) return;
    text += k < 0 ? " - " : " + ";
    const std::string magnitude = k < 0 ? std::to_string(k).substr(1) : std::to_string(k);
    text += (magnitude == "1" && !unit.empty()) ? unit : magnitude + unit;
  };
  term(curve.b, "r");
  term(curve.c, "");
  return text;
}

}  // namespace wendulix
