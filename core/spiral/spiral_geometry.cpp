// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/spiral/spiral_geometry.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace wendulix {
namespace {

double SquaredDistance(SpiralPoint a, SpiralPoint b) {
  const double dx = a.x - b.x;
  const double dy = a.y - b.y;
  return dx * dx + dy * dy;
}

}  // namespace

SpiralPoint SpiralPosition(double n) {
  const double radius = std::sqrt(n);
  const double angle = 2 * std::numbers::pi * (radius - std::floor(radius));
  return {radius * std::cos(angle), radius * std::sin(angle)};
}

std::int64_t RotationOf(std::int64_t n) {
  // The double square root can land a hair above or below a whole number; settle it exactly.
  auto k = static_cast<std::int64_t>(std::sqrt(static_cast<double>(n)));
  while (k * k > n) --k;
  while ((k + 1) * (k + 1) <= n) ++k;
  return k;
}

IntegerSpan NumbersOfRotations(std::int64_t rotations) {
  const std::int64_t end = std::max<std::int64_t>(rotations, 0) + 1;
  return {1, end * end};
}

std::int64_t NearestInteger(SpiralPoint point) {
  std::int64_t nearest = 0;
  double nearestDistance = SquaredDistance(point, {});
  const auto consider = [&](std::int64_t n) {
    const double distance = SquaredDistance(point, SpiralPosition(static_cast<double>(n)));
    if (distance < nearestDistance || (distance == nearestDistance && n < nearest)) {
      nearest = n;
      nearestDistance = distance;
    }
  };

  // Every point has a number within about 1.7 units (neighbours lie π apart along an arm, arms
  // one unit apart), so the nearest number's root differs from the point's radius by less than
  // 2. The arms passing the point's angle φ do so at the radii k + φ; on each, the numbers near
  // (k + φ)² are the ones to compare. Near the centre the arms bend too sharply for that
  // estimate, so the first numbers are all compared.
  const double radius = std::hypot(point.x, point.y);
  constexpr double kCentre = 4;
  if (radius < kCentre) {
    for (std::int64_t n = 1; n <= 36; ++n) consider(n);
    return nearest;
  }
  double turns = std::atan2(point.y, point.x) / (2 * std::numbers::pi);
  if (turns < 0) turns += 1;
  const auto arm = static_cast<std::int64_t>(std::floor(radius - turns));
  for (std::int64_t k = std::max<std::int64_t>(0, arm - 2); k <= arm + 2; ++k) {
    const double root = static_cast<double>(k) + turns;
    const auto middle = static_cast<std::int64_t>(std::llround(root * root));
    for (std::int64_t n = std::max<std::int64_t>(1, middle - 3); n <= middle + 3; ++n) consider(n);
  }
  return nearest;
}

double NeighbourDistanceBound(std::int64_t from) {
  return std::sqrt(std::numbers::pi * std::numbers::pi + 0.25 / static_cast<double>(from));
}

}  // namespace wendulix
