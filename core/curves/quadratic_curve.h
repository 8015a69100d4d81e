// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "core/curve/curve_family.h"
#include "core/curve/quadratic_curve.h"

// The engine's arithmetic on the one curve type: values, bounds and the reader's text. The
// families come with it: the engine's users name their curves by them.
namespace wendulix {

// Values and discriminants of curves need more than 64 bits on the way.
__extension__ typedef __int128 Int128;
__extension__ typedef unsigned __int128 Uint128;

// The rotations r with first <= r < end.
struct RotationRange {
  std::int64_t first = 0;
  std::int64_t end = 0;

  std::int64_t size() const { return end - first; }
  bool empty() const { return end <= first; }
};

// Values that fit in a signed 64-bit word: what the surveys and the constant's discriminant
// accept.
inline constexpr Int128 kValueLimit = static_cast<Int128>(1) << 63;

// 2^127 - 1, the largest Int128: the counts accept values below it, and CurveValue reports every
// value from it up as it.
inline constexpr Int128 kCountValueLimit = ~static_cast<Uint128>(0) >> 1;

// Coefficients are kept below 2^62 in magnitude so the discriminant b^2 - 4ac fits in 128 bits.
inline constexpr std::int64_t kCoefficientLimit = std::int64_t{1} << 62;

// f(r) exactly while f(r) < kCountValueLimit, else kCountValueLimit. (With the coefficients'
// limits f(r) never falls below -2^123.)
Int128 CurveValue(const QuadraticCurve& curve, std::int64_t r);

// b^2 - 4ac.
Int128 Discriminant(const QuadraticCurve& curve);

// Why the curve cannot be worked with (a < 1, a coefficient too large); nullopt when it can.
std::optional<std::string> CurveProblem(const QuadraticCurve& curve);

// Why the rotations cannot be counted on the curve (a range that ends before it starts, r < 0, a
// value reaching 2^127 - 1); nullopt when they can. An empty range can: it holds no prime, so any
// slice of a split count may be counted.
std::optional<std::string> CountRangeProblem(const QuadraticCurve& curve, RotationRange range);

// The largest value over a non-empty range: a parabola opening upwards peaks at an end.
Int128 LargestValue(const QuadraticCurve& curve, RotationRange range);

// The rotations of range where f(r) <= ceiling. They form one run, since f falls to its lowest
// point and rises after it; empty when there are none.
RotationRange RotationsAtOrBelow(const QuadraticCurve& curve, RotationRange range, Int128 ceiling);

// "r^2 + r + 41", "2r^2 - 3r - 1", "r^2": the curve as a reader writes it.
std::string CurveText(const QuadraticCurve& curve);

}  // namespace wendulix
