// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>

namespace wendulix {

// A run of consecutive whole numbers, both ends included; empty when last < first.
struct IntegerSpan {
  std::int64_t first = 1;
  std::int64_t last = 0;

  friend bool operator==(const IntegerSpan&, const IntegerSpan&) = default;
};

// A point of the spiral's plane, in units of radius: x along the 0° ray to the right, y up, so
// that angles grow counterclockwise.
struct SpiralPoint {
  double x = 0;
  double y = 0;

  friend bool operator==(const SpiralPoint&, const SpiralPoint&) = default;
};

// Where the number n sits: radius √n at √n full turns. Perfect squares land on the 0° ray, the
// pronic numbers k(k + 1) just short of the opposite ray, and (k + 1/4)² a quarter turn round.
// Whole numbers are given as doubles (exact up to 2^53) so that points between them, such as the
// curves through the candidates, follow the same formula.
SpiralPoint SpiralPosition(double n);

// The rotation a whole number lies on: the turn that begins at the square k², k = ⌊√n⌋.
std::int64_t RotationOf(std::int64_t n);

// The numbers a scan of the given rotations passes: rotation numbers 0 to rotations, each from
// its square to the next, so 1 to (rotations + 1)²; the spiral closes on the 0° ray.
IntegerSpan NumbersOfRotations(std::int64_t rotations);

// The number n >= 0 whose position is nearest to the point, the smaller one on a tie. Hovering
// and clicking use it to tell which number lies under the pointer.
std::int64_t NearestInteger(SpiralPoint point);

// How far apart, at most, the positions of two neighbouring numbers n and n + 1 lie, for every
// n >= from (from >= 1): the spiral's speed, √(π² + 1 / 4n) units per number, falls as n grows.
double NeighbourDistanceBound(std::int64_t from);

}  // namespace wendulix
