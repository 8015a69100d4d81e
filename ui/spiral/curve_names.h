// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <cstdint>

#include "core/curve/quadratic_curve.h"

namespace wendulix {

// The explorer's names of curves and rays, as the main window's inputs would give them:
// "Pronic + 41", "Square - 1", "Ray 90°".
QString PronicCurveName(std::int64_t offset);
QString SquareCurveName(std::int64_t offset);
QString RayName(double turnFraction);
// A curve of the four families by its family's name, any other as a reader writes it:
// "Pronic - 3", "2r^2 - 3r - 1".
QString ExplorerCurveName(const QuadraticCurve& curve);

}  // namespace wendulix
