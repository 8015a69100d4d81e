// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>

#include "core/curves/quadratic_curve.h"

namespace wendulix {

// The curves a*r^2 + b*r + sign*k of one family for the offsets k = firstOffset .. lastOffset,
// each over the same rotations: what a survey rates and a curve map draws.
struct FamilyOffsets {
  std::int64_t a = 1;
  std::int64_t b = 0;
  int offsetSign = 1;  // -1 for the minus families: pronic - k is r^2 + r - k
  std::int64_t firstOffset = 0;
  std::int64_t lastOffset = 0;
  RotationRange rotations;

  std::int64_t Offsets() const { return lastOffset - firstOffset + 1; }
  QuadraticCurve CurveOfOffset(std::int64_t offset) const { return {a, b, offsetSign * offset}; }
};

}  // namespace wendulix
