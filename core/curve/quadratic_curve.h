// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>

namespace wendulix {

// f(r) = a*r^2 + b*r + c over the rotations r: the one curve the scan, the picture, the engine
// and both tools speak of. Whole coefficients, since every curve of the program passes through
// whole numbers.
struct QuadraticCurve {
  std::int64_t a = 1;
  std::int64_t b = 0;
  std::int64_t c = 0;

  friend bool operator==(const QuadraticCurve&, const QuadraticCurve&) = default;
};

}  // namespace wendulix
