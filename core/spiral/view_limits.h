// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/spiral/spiral_viewport.h"

namespace wendulix {

// The viewport kept to a range whose numbers fill the disc of the given radius: never zoomed out
// past the scale that shows the whole disc, never in past largestPixelsPerUnit (or that scale,
// when the disc needs more), and its middle never off the disc, so the picture always shows some
// of the range.
SpiralViewport KeptToRange(const SpiralViewport& view, double rangeRadius,
                           double largestPixelsPerUnit);

}  // namespace wendulix
