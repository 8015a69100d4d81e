// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/curves/sieving_primes.h"

#include <cmath>
#include <primesieve.hpp>

namespace wendulix {

std::vector<std::uint32_t> PrimesUpTo(std::uint32_t bound) {
  std::vector<std::uint32_t> primes;
  if (bound >= 2) primesieve::generate_primes(bound, &primes);
  return primes;
}

std::uint64_t IntegerSquareRoot(Uint128 n) {
  // The long double estimate (64-bit mantissa) is within one or two of the truth; the steps make
  // it exact.
  auto s = static_cast<std::uint64_t>(std::sqrt(static_cast<long double>(n)));
  while (s > 0 && static_cast<Uint128>(s) * s > n) --s;
  while (static_cast<Uint128>(s + 1) * (s + 1) <= n) ++s;
  return s;
}

}  // namespace wendulix
