// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/spiral/curves_near_spot.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "core/curve/curve_family.h"
#include "core/spiral/spiral_traversal.h"

namespace wendulix {

// Finds the family curves through the numbers drawn near a spot, and the angle of the ray through
// it. FamilyCurvesNear lays a small viewport around the spot, sorts the numbers within reach by
// distance and derives curves from each until the cap is met. TurnFractionAt needs only the spot's
// plane position.
std::vector<QuadraticCurve> FamilyCurvesNear(const SpiralViewport& view, IntegerSpan span,
                                             PixelPoint spot, double reach,
                                             std::size_t mostCurves) {
  // A picture of the spot's surroundings alone holds the numbers near it.
  const int side = 2 * static_cast<int>(std::ceil(reach)) + 1;
  const SpiralViewport around{view.ToPlane(spot), view.pixelsPerUnit, side, side};
  struct Near {
    std::int64_t n;
    double distance;
  };
  std::vector<Near> near;
  const PixelPoint middle{0.5 * side, 0.5 * side};
  for (const VisibleInteger& number : VisibleIntegers(around, span, 0)) {
    const double distance = std::hypot(number.at.x - middle.x, number.at.y - middle.y);
    if (distance <= reach) near.push_back({number.n, distance});
  }
  // Numbers at equal distance keep the order in which VisibleIntegers gave them.
  std::ranges::stable_sort(near, {}, &Near::distance);

  std::vector<QuadraticCurve> curves;
  const auto add = [&](const QuadraticCurve& curve) {
    if (curves.size() < mostCurves && std::ranges::find(curves, curve) == curves.end()) {
      curves.push_back(curve);
    }
  };
  for (const Near& number : near) {
    const std::int64_t rotation = RotationOf(number.n);
    for (const std::int64_t r : {rotation, rotation - 1, rotation + 1}) {
      // Rotation 0 has no rotation before it.
      if (r < 0) continue;
      // For n = 12 and r = 3 the offsets are 0 (pronic) and 3 (square).
      add(PronicCurve(number.n - r * (r + 1)));
      add(SquareCurve(number.n - r * r));
    }
    if (curves.size() >= mostCurves) break;
  }
  return curves;
}

double TurnFractionAt(const SpiralViewport& view, PixelPoint spot) {
  const SpiralPoint at = view.ToPlane(spot);
  const double turns = std::atan2(at.y, at.x) / (2 * std::numbers::pi);
  // atan2 covers half a turn either way, so -0.25 becomes 0.75.
  return turns < 0 ? turns + 1 : turns;
}

}  // namespace wendulix
