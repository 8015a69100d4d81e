// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "core/curve/quadratic_curve.h"
#include "core/spiral/spiral_geometry.h"
#include "core/spiral/spiral_viewport.h"

namespace wendulix {

// The family curves (pronic r(r + 1) + k and square r^2 + k) that pass numbers of span whose
// positions lie within reach pixels of the spot, the nearest numbers' curves first, each once, at
// most mostCurves of them. A number n on rotation k is met by each base's curves at the rotations k
// - 1, k and k + 1 (the values beyond lie a whole turn or more away on the same curve), with the
// offsets n - r(r + 1) and n - r^2: so the spot of 1681 = 40 * 41 + 41 names pronic + 41 among
// them.
std::vector<QuadraticCurve> FamilyCurvesNear(const SpiralViewport& view, IntegerSpan span,
                                             PixelPoint spot, double reach, std::size_t mostCurves);

// The ray from the centre through the spot, as the fraction of a full turn from the 0° ray
// counterclockwise, in [0, 1).
double TurnFractionAt(const SpiralViewport& view, PixelPoint spot);

}  // namespace wendulix
