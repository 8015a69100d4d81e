// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <vector>

namespace wendulix {

// The prime factors of n from the smallest up, each as often as it divides n: 1763 gives 41, 43
// and 12 gives 2, 2, 3. A prime gives itself alone; 0 and 1 have none. Trial division, which is
// quick for the numbers a picture of the spiral shows (below 10^12 it tries at most 10^6
// divisors).
std::vector<std::int64_t> PrimeFactors(std::int64_t n);

}  // namespace wendulix
