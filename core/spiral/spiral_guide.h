// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <variant>
#include <vector>

#include "core/curve/quadratic_curve.h"
#include "core/spiral/spiral_geometry.h"

namespace wendulix {

// The ray a Lines scan follows: its angle as the fraction of a full turn the scan reads.
struct SpiralRay {
  double turnFraction = 0;

  friend bool operator==(const SpiralRay&, const SpiralRay&) = default;
};

// What the picture draws as the current ray or curve (through the numbers n(k) = a k² + b k + c
// of the rotation numbers k); nothing when the angle cannot be read.
using SpiralGuide = std::variant<std::monostate, SpiralRay, QuadraticCurve>;

// The guide as a line through the plane for a range of the given rotations: the ray from the
// centre out past the last rotation, or the curve through its numbers n(k) of the rotation
// numbers k from 0 to rotations that are not below 0. Neighbouring
// candidates are joined the short way round, their radius and angle changing evenly, so that
// the curve bends with the spiral instead of cutting across it. Empty for no guide.
std::vector<SpiralPoint> GuidePath(const SpiralGuide& guide, std::int64_t rotations);

// The guide as the picture draws it. Where neighbouring values lie close round the spiral (for
// a = 1, past the first rotations, they turn less and less), the curve is what the eye follows:
// those runs are joined as GuidePath joins them. Elsewhere (a = 2 moves each value 0.41 of a
// turn on from the last) joining them would criss-cross the disc with chords; each value there
// is a mark of its own. A ray is one path.
struct GuideShape {
  std::vector<std::vector<SpiralPoint>> paths;
  std::vector<SpiralPoint> marks;  // the values joined to neither neighbour
};
GuideShape ShapeOfGuide(const SpiralGuide& guide, std::int64_t rotations);

// The most a step from one value to the next may turn round the centre for the two to be joined.
inline constexpr double kJoinedTurns = 1.0 / 8;

}  // namespace wendulix
