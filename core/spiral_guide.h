#pragma once

#include <cstdint>
#include <variant>
#include <vector>

#include "spiral_geometry.h"

namespace wendulix {

// The ray a Lines scan follows: its angle as the fraction of a full turn the scan reads.
struct SpiralRay {
  double turnFraction = 0;

  friend bool operator==(const SpiralRay&, const SpiralRay&) = default;
};

// The curve a Curves scan follows, in the order of the family list: a whole-number offset from
// the pronic k(k + 1) or the square k² of every rotation number k.
enum class CurveFamily { PronicPlus, PronicMinus, SquarePlus, SquareMinus };

struct SpiralCurve {
  CurveFamily family = CurveFamily::PronicPlus;
  double offset = 0;  // already rounded down to a whole number, as the scan does

  friend bool operator==(const SpiralCurve&, const SpiralCurve&) = default;
};

// What the picture draws as the current ray or curve; nothing when the angle cannot be read.
using SpiralGuide = std::variant<std::monostate, SpiralRay, SpiralCurve>;

// The guide as a line through the plane for a range of the given rotations: the ray from the
// centre out past the last rotation, or the curve through the candidates n(k) = k² (+ k) ±
// offset of the rotation numbers k from 0 to rotations that are not below 0. Neighbouring
// candidates are joined the short way round, their radius and angle changing evenly, so that
// the curve bends with the spiral instead of cutting across it. Empty for no guide.
std::vector<SpiralPoint> GuidePath(const SpiralGuide& guide, std::int64_t rotations);

}  // namespace wendulix
