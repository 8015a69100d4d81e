// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>

namespace wendulix {

// True for 1, 2 and every prime; false for 0, every even number and every odd composite.
// Throws InvalidArgument for a negative odd number (it has no square root to bound the divisors).
bool IsPrime(std::int32_t n);

}  // namespace wendulix
