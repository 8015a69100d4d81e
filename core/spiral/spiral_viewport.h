// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/spiral/spiral_geometry.h"

namespace wendulix {

// A position in a picture, in pixels: x to the right, y down from the top-left corner. Pixel
// (i, j) covers [i, i + 1) x [j, j + 1).
struct PixelPoint {
  double x = 0;
  double y = 0;
};

// Which part of the spiral's plane a picture of width x height pixels shows, and how large.
struct SpiralViewport {
  SpiralPoint centre;        // the plane's point at the middle of the picture
  double pixelsPerUnit = 1;  // the picture's scale: pixels per unit of radius
  int width = 0;
  int height = 0;

  PixelPoint ToPixel(SpiralPoint point) const {
    return {0.5 * width + (point.x - centre.x) * pixelsPerUnit,
            0.5 * height - (point.y - centre.y) * pixelsPerUnit};
  }
  SpiralPoint ToPlane(PixelPoint pixel) const {
    return {centre.x + (pixel.x - 0.5 * width) / pixelsPerUnit,
            centre.y - (pixel.y - 0.5 * height) / pixelsPerUnit};
  }

  // The same picture enlarged by factor (below 1: reduced), the plane's point under pixel staying
  // where it is: what the mouse wheel does around the pointer.
  SpiralViewport ZoomedAround(PixelPoint pixel, double factor) const;
  // The picture's content moved by (dx, dy) pixels, as when it is dragged.
  SpiralViewport PannedBy(double dx, double dy) const;

  friend bool operator==(const SpiralViewport&, const SpiralViewport&) = default;
};

// The picture of the given size that shows the whole disc of the given radius around the centre,
// with a small margin.
SpiralViewport FittingViewport(double radius, int width, int height);

}  // namespace wendulix
