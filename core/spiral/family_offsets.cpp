// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/spiral/family_offsets.h"

#include "core/spiral/spiral_geometry.h"

namespace wendulix {

// Takes k from RotationOf, then measures n from it: 12 gives 3, 0, 3, 4.
FamilyOffsets FamilyOffsetsOf(std::int64_t n) {
  const std::int64_t k = RotationOf(n);
  return {k, n - k * (k + 1), n - k * k, (k + 1) * (k + 1) - n};
}

}  // namespace wendulix
