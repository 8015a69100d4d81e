// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <vector>

namespace wendulix {

struct PrimePower {
  std::uint64_t prime;
  int exponent;

  friend bool operator==(const PrimePower&, const PrimePower&) = default;
};

// The prime factors of n, the smallest first, each with how often it divides n: 1763 gives 41
// and 43, 12 gives 2^2 and 3. A prime gives itself alone; 0 and 1 have none. Trial division by
// the small primes, then Pollard's rho on what is left, so even two primes near 2^32 part in a
// few milliseconds.
std::vector<PrimePower> PrimeFactors(std::uint64_t n);

}  // namespace wendulix
