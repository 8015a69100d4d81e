// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QColor>
#include <QImage>
#include <QPointF>
#include <vector>

#include "core/spiral/spiral_geometry.h"
#include "core/spiral/spiral_viewport.h"

namespace wendulix {

// The values of a curve that are marks (GuideShape) as they fall in a picture of the viewport,
// as the centres of the pixels they fall on, row by row: those within margin pixels of it, one
// per pixel however many share it.
std::vector<QPointF> MarksOnScreen(const std::vector<SpiralPoint>& marks,
                                   const SpiralViewport& viewport, double margin);

// Lays a small disc of the colour, alpha included, at each point (in the image's device
// independent pixels) straight into the image's pixels, which must be premultiplied ARGB32: a
// quarter of a million dots cost a few milliseconds so, where a painter takes a second.
void StampMarks(QImage& image, const std::vector<QPointF>& points, const QColor& colour,
                double radius);

}  // namespace wendulix
