// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/spiral/view_limits.h"

#include <algorithm>
#include <cmath>

namespace wendulix {

// Limits the scale first, then the centre, each on its own; the picture's size stays as given.
SpiralViewport KeptToRange(const SpiralViewport& view, double rangeRadius,
                           double largestPixelsPerUnit) {
  SpiralViewport kept = view;
  const double whole = FittingViewport(rangeRadius, view.width, view.height).pixelsPerUnit;
  kept.pixelsPerUnit = std::clamp(view.pixelsPerUnit, whole, std::max(whole, largestPixelsPerUnit));
  const double distance = std::hypot(view.centre.x, view.centre.y);
  if (distance > rangeRadius) {
    // Shrinks both coordinates alike, keeping the direction: with radius 5, centre (6, 8) at
    // distance 10 becomes (3, 4).
    const double share = rangeRadius / distance;
    kept.centre = {view.centre.x * share, view.centre.y * share};
  }
  return kept;
}

}  // namespace wendulix
