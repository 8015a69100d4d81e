// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>

namespace wendulix {

// The steps of the scan that run in 32-bit integers or take a square root. Each fails with a
// ScanFailure instead of wrapping around or producing a NaN.

// Nearest whole number, ties to even (2.5 gives 2, 3.5 gives 4); Overflow outside the 32-bit range.
std::int32_t RoundToInt32(double value);
// Overflow when the exact result leaves the 32-bit range.
std::int32_t CheckedAdd(std::int32_t a, std::int32_t b);
std::int32_t CheckedSubtract(std::int32_t a, std::int32_t b);
std::int32_t CheckedMultiply(std::int32_t a, std::int32_t b);
// Correctly rounded; InvalidArgument for a negative value.
double CheckedSquareRoot(double value);

}  // namespace wendulix
