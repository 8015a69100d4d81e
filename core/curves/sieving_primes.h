// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <vector>

#include "core/curves/quadratic_curve.h"

namespace wendulix {

// The primes p <= bound, ascending (from primesieve).
std::vector<std::uint32_t> PrimesUpTo(std::uint32_t bound);

// The largest s with s * s <= n, for n below 2^127.
std::uint64_t IntegerSquareRoot(Uint128 n);

}  // namespace wendulix
