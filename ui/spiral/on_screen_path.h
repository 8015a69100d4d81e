// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QPolygonF>
#include <vector>

#include "core/spiral/spiral_geometry.h"
#include "core/spiral/spiral_viewport.h"

namespace wendulix {

// A ray's or curve's path as the lines to stroke in a picture of the viewport: in pixels, each
// point that lies within half a pixel of the last one kept left out, and the stretches that run
// wholly more than margin pixels outside the picture cut away. A curve over 30,000 rotations has
// a quarter of a million points; zoomed out they fall on a few hundred pixels, zoomed in most of
// them lie off the picture, and stroking them all would cost every frame of a scan or a pan tens
// of milliseconds. No point of the path inside the picture lies farther than half a pixel from
// the lines.
std::vector<QPolygonF> OnScreenPath(const std::vector<SpiralPoint>& path,
                                    const SpiralViewport& viewport, double margin);

}  // namespace wendulix
