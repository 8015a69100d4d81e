// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <cstdint>

namespace wendulix {

// What hovering a number of the spiral tells: the number, prime or its factors, its rotation,
// and the curves of the four families that pass it in its own rotation, e.g.
//   1763 = 41 x 43, rotation 41
//   Pronic + 41; Square + 82; Square - 1
QString NumberTip(std::int64_t n);

}  // namespace wendulix
