// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/curve/curve_family.h"
#include "core/curves/family_offsets.h"

class QComboBox;
class QSpinBox;

namespace wendulix {

// The family inputs the survey and the curve map share: a box of the scan's four families, then
// any a r² + b r + k, and the a and b fields beside it.
inline constexpr int kAnyQuadraticChoice = kCurveFamilyCount;

// Fills the box, gives a and b their ranges, and keeps them greyed, showing the family's own
// coefficients, unless any quadratic is chosen.
void SetUpFamilyChoice(QComboBox& family, QSpinBox& a, QSpinBox& b);

// The curves the inputs choose: the family's a r² + b r + offsetSign k, for the offsets from the
// smaller field to the larger, over rotation 0 and every one after it up to `rotations`, as a
// scan of that many rotations walks them.
FamilyOffsets ReadFamilyOffsets(const QComboBox& family, const QSpinBox& a, const QSpinBox& b,
                                const QSpinBox& firstOffset, const QSpinBox& lastOffset,
                                const QSpinBox& rotations);

}  // namespace wendulix
