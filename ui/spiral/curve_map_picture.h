// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QImage>
#include <cstdint>
#include <vector>

#include "core/curves/curve_map.h"
#include "ui/spiral/departure_shading.h"

namespace wendulix {

// The curve map as pictures, one pixel a cell: a column per offset, a row per band from the
// first rotations at the top, each cell in the departure scale's colour, the bands not counted
// in the neutral colour. Zoomed out, many columns share a pixel; averaging their colours would
// wash a rich curve out into its neighbours, so each further level pools the primes and the
// expectations of pairs of columns, as the spiral picture pools a ray's pixels, and colours the
// pooled count by its own departure: a curve's excess stays while the chance spread of its
// neighbours grows only as the square root of their count. Level k shows 2^k columns a pixel;
// the levels stop at one column.
struct CurveMapPicture {
  std::vector<QImage> levels;

  // The level to draw at that many columns a pixel: the finest whose columns are no narrower
  // than a pixel, so that every one of them is drawn.
  int LevelFor(double columnsPerPixel) const;
};

CurveMapPicture DrawCurveMapPicture(const CurveMap& map, MapMeasure measure,
                                    const DepartureScale& scale);

}  // namespace wendulix
