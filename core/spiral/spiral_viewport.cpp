// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/spiral/spiral_viewport.h"

#include <algorithm>

namespace wendulix {

// Each function returns a new viewport. Zooming and panning change a copy and keep the picture's
// size.
SpiralViewport SpiralViewport::ZoomedAround(PixelPoint pixel, double factor) const {
  const SpiralPoint held = ToPlane(pixel);
  SpiralViewport zoomed = *this;
  zoomed.pixelsPerUnit = pixelsPerUnit * factor;
  // Choose the new centre so that ToPlane(pixel) is still the held point.
  zoomed.centre = {held.x - (pixel.x - 0.5 * width) / zoomed.pixelsPerUnit,
                   held.y + (pixel.y - 0.5 * height) / zoomed.pixelsPerUnit};
  return zoomed;
}

SpiralViewport SpiralViewport::PannedBy(double dx, double dy) const {
  SpiralViewport panned = *this;
  // Content dragged right moves the centre left; y takes the opposite sign because pixels count
  // downwards.
  panned.centre = {centre.x - dx / pixelsPerUnit, centre.y + dy / pixelsPerUnit};
  return panned;
}

SpiralViewport FittingViewport(double radius, int width, int height) {
  constexpr double kMargin = 1.04;
  // The shorter side decides: 800 x 600 with radius 100 gives 300 / 104, about 2.88 pixels per
  // unit.
  const double halfSide = 0.5 * std::max(1, std::min(width, height));
  return {{0, 0}, halfSide / (kMargin * std::max(radius, 1.0)), width, height};
}

}  // namespace wendulix
