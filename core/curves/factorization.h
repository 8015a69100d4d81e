// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <vector>

namespace wendulix {

struct PrimePower {
  std::uint64_t prime;
  int exponent;
};

// n's prime factors, ascending, n >= 1 (trial division, then Pollard's rho on what is left).
std::vector<PrimePower> PrimeFactors(std::uint64_t n);

}  // namespace wendulix
