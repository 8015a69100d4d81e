// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <vector>

namespace wendulix {

// The primes p <= bound, ascending (from primesieve).
std::vector<std::uint32_t> PrimesUpTo(std::uint32_t bound);

// The largest s with s * s <= n.
std::uint64_t IntegerSquareRoot(std::uint64_t n);

}  // namespace wendulix
