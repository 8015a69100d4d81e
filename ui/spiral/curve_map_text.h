// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <cstdint>

#include "core/curves/curve_map.h"

namespace wendulix {

struct ExplorerCurve;

// The map's curve at an offset as the explorer names it: "Pronic + 41", "Square - 1", and
// "2r^2 - 3r + 5" for any other family.
QString MapCurveName(const CurveMapRequest& request, std::int64_t offset);
// The curve as the curves table takes it.
ExplorerCurve MapCurve(const CurveMapRequest& request, std::int64_t offset);

// "against chance", "against C(f)": what the departures are measured from.
QString MeasureName(MapMeasure measure);

// What hovering a cell tells: the curve, its constant, its figures over the rotations counted
// and over the cell's band, in the user's locale:
//   Pronic + 41: r^2 + r + 41, C = 6.639546
//   Rotations 0 to 39: 40 primes, 47.4 expected, 7.1 by chance, +12.3σ against chance
//   Rotations 20 to 39: 20 primes, 19.5 expected, 2.9 by chance, +9.9σ against chance
QString MapCellText(const CurveMap& map, MapMeasure measure, std::int64_t column,
                    std::int64_t band);

}  // namespace wendulix
