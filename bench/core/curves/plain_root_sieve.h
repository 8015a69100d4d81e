// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>

namespace wendulix::reference {

// The primes among r^2 + b*r + c for 0 <= r < rotations (b, c >= 1, values below 2^63), by the
// plainest sieve that is still fast: primesieve for the primes up to the square root of the
// largest value, each prime's roots by Montgomery Tonelli-Shanks, one bitset over every
// rotation, the primes shared among `threads` threads that mark the bitset with atomic ORs. No
// sum of logarithms. The yardstick the curve engine's counts are measured against.
std::int64_t PlainRootSieveCount(std::int64_t b, std::int64_t c, std::int64_t rotations,
                                 unsigned threads);

}  // namespace wendulix::reference
