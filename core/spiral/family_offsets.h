// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>

namespace wendulix {

// The curves of the scan's two bases that pass the number n (n >= 1) within its own rotation
// k = floor(sqrt(n)), given by their offsets: n = k(k + 1) + pronic, n = k^2 + square and
// n = (k + 1)^2 - nextSquare. So 1763, on rotation 41, lies on pronic + 41, square + 82 and
// square - 1, the square curves met at both ends of the rotation.
struct FamilyOffsets {
  std::int64_t rotation = 0;
  std::int64_t pronic = 0;      // either sign: below the pronic number it is negative
  std::int64_t square = 0;      // 0 .. 2k
  std::int64_t nextSquare = 0;  // 1 .. 2k + 1

  friend bool operator==(const FamilyOffsets&, const FamilyOffsets&) = default;
};

FamilyOffsets FamilyOffsetsOf(std::int64_t n);

}  // namespace wendulix
