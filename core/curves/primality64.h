// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>

namespace wendulix {

// Whether n is prime, exactly, for every 64-bit n (0 and 1 are not). The counts use it for the
// values the sieve cannot judge and the tests use it as their reference above 2^32.
bool IsPrime64(std::uint64_t n);

}  // namespace wendulix
