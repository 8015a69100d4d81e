// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>

#include "core/curve/curve_family.h"

class QComboBox;
class QSpinBox;

namespace wendulix {

// The family inputs the survey and the curve map share: a box of the scan's four families, then
// any a r² + b r + k, and the a and b fields beside it.
inline constexpr int kAnyQuadraticChoice = kCurveFamilyCount;

// Fills the box, gives a and b their ranges, and keeps them greyed, showing the family's own
// coefficients, unless any quadratic is chosen.
void SetUpFamilyChoice(QComboBox& family, QSpinBox& a, QSpinBox& b);

// The curves a r² + b r + offsetSign k the inputs choose.
struct ChosenFamily {
  std::int64_t a = 1;
  std::int64_t b = 0;
  int offsetSign = 1;
};
ChosenFamily ReadFamilyChoice(const QComboBox& family, const QSpinBox& a, const QSpinBox& b);

}  // namespace wendulix
