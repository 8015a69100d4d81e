// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/curves/primality64.h"

#include <array>

#include "core/curves/quadratic_curve.h"
#include "core/modular/modular_arithmetic.h"

namespace wendulix {
namespace {

// Miller-Rabin with the first twelve primes as bases decides every number below 2^64 exactly
// (the smallest strong pseudoprime to all of them is above 3.18 * 10^23).
constexpr std::array<std::uint64_t, 12> kBases = {2, 3, 5, 7, 11, 13, 17, 19, 23, 29, 31, 37};

// n odd, greater than every base.
bool IsStrongProbablePrime(std::uint64_t n, std::uint64_t base, std::uint64_t odd, int twos) {
  std::uint64_t x = PowerModulo<Uint128>(base, odd, n);
  if (x == 1 || x == n - 1) return true;
  for (int k = 1; k < twos; ++k) {
    x = MultiplyModulo<Uint128>(x, x, n);
    if (x == n - 1) return true;
  }
  return false;
}

}  // namespace

bool IsPrime64(std::uint64_t n) {
  if (n < 2) return false;
  for (const std::uint64_t p : kBases) {
    if (n % p == 0) return n == p;
  }
  if (n < kBases.back() * kBases.back()) return true;
  std::uint64_t odd = n - 1;
  int twos = 0;
  while ((odd & 1u) == 0) {
    odd >>= 1;
    ++twos;
  }
  for (const std::uint64_t base : kBases) {
    if (!IsStrongProbablePrime(n, base, odd, twos)) return false;
  }
  return true;
}

}  // namespace wendulix
