// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/spiral/spiral_viewport.h"

#include <gtest/gtest.h>

namespace wendulix {
namespace {

// The mapping between the spiral's plane and a picture's pixels is checked in both directions,
// then under zooming, dragging and fitting a whole disc. Points are compared within 1e-9, since a
// round trip through the scale need not be exact.
void ExpectSamePoint(SpiralPoint a, SpiralPoint b) {
  EXPECT_NEAR(a.x, b.x, 1e-9);
  EXPECT_NEAR(a.y, b.y, 1e-9);
}

void ExpectSamePixel(PixelPoint a, PixelPoint b) {
  EXPECT_NEAR(a.x, b.x, 1e-9);
  EXPECT_NEAR(a.y, b.y, 1e-9);
}

const SpiralViewport kOffCentre{{12.5, -3}, 4, 200, 100};

TEST(SpiralViewport, PutsItsCentreMidPictureWithUpPointingUp) {
  ExpectSamePixel(kOffCentre.ToPixel({12.5, -3}), {100, 50});
  // One unit right and one up at 4 pixels per unit moves the pixel from (100, 50) to (104, 46), as
  // pixel rows count downwards.
  ExpectSamePixel(kOffCentre.ToPixel({13.5, -2}), {104, 46});
  ExpectSamePoint(kOffCentre.ToPlane({0, 0}), {-12.5, 9.5});
  ExpectSamePoint(kOffCentre.ToPlane(kOffCentre.ToPixel({-7.25, 40})), {-7.25, 40});
}

TEST(SpiralViewport, ZoomKeepsThePointUnderThePointer) {
  const PixelPoint pointer{37, 81};
  for (const double factor : {1.25, 0.8, 40.0, 1e-3}) {
    const SpiralViewport zoomed = kOffCentre.ZoomedAround(pointer, factor);
    EXPECT_DOUBLE_EQ(zoomed.pixelsPerUnit, kOffCentre.pixelsPerUnit * factor);
    ExpectSamePoint(zoomed.ToPlane(pointer), kOffCentre.ToPlane(pointer));
  }
}

TEST(SpiralViewport, PanMovesTheContentWithTheDrag) {
  const SpiralPoint point{20, 1};
  const SpiralViewport panned = kOffCentre.PannedBy(15, -6);
  const PixelPoint before = kOffCentre.ToPixel(point);
  // The drag is given in pixels, so the content moves by the same amount at any scale, with a
  // negative second value moving it up.
  ExpectSamePixel(panned.ToPixel(point), {before.x + 15, before.y - 6});
}

TEST(FittingViewport, ShowsTheWholeDiscInTheShorterSide) {
  const SpiralViewport fit = FittingViewport(30000, 490, 300);
  ExpectSamePixel(fit.ToPixel({0, 0}), {245, 150});
  for (const SpiralPoint edge : {SpiralPoint{30000, 0}, SpiralPoint{0, 30000},
                                 SpiralPoint{-30000, 0}, SpiralPoint{0, -30000}}) {
    const PixelPoint at = fit.ToPixel(edge);
    EXPECT_GE(at.y, 0);
    EXPECT_LT(at.y, 300);
    EXPECT_GT(at.x, 245 - 150);
    EXPECT_LT(at.x, 245 + 150);
  }
  // With more than 3 pixels left above the disc, its radius takes up less than 147 of the 150
  // pixels available.
  EXPECT_GT(fit.ToPixel({0, 30000}).y, 0 + 3) << "a small margin";
}

}  // namespace
}  // namespace wendulix
