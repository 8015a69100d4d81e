// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/scan/primality.h"

#include <array>

#include "core/modular/modular_arithmetic.h"
#include "core/numbers/scan_failure.h"

namespace wendulix {
namespace {

// The classification is defined as trial division by every whole divisor up to the square root.
// Doing that literally costs up to 46,339 decimal divisions per candidate, which would dominate
// a long scan, so the answer is reached faster: small primes by division, larger numbers by
// Miller-Rabin with the bases 2, 7 and 61, which decide every number below 4,759,123,141 exactly.

constexpr std::array<std::uint32_t, 15> kSmallPrimes = {2,  3,  5,  7,  11, 13, 17, 19,
                                                        23, 29, 31, 37, 41, 43, 47};

// n odd and greater than the largest small prime.
bool PassesMillerRabin(std::uint32_t n, std::uint32_t base) {
  std::uint32_t odd = n - 1;
  int twos = 0;
  while ((odd & 1u) == 0) {
    odd >>= 1;
    ++twos;
  }
  // Every candidate is below 2^32, so 64 bits hold the products.
  std::uint64_t x = PowerModulo<std::uint64_t>(base, odd, n);
  if (x == 1 || x == n - 1) return true;
  for (int k = 1; k < twos; ++k) {
    x = MultiplyModulo<std::uint64_t>(x, x, n);
    if (x == n - 1) return true;
  }
  return false;
}

}  // namespace

bool IsPrime(std::int32_t n) {
  if (n == 2) return true;
  if (n % 2 == 0) return false;  // 0 and the negative even numbers too
  if (n < 0) throw ScanFailure(FailureKind::InvalidArgument);
  if (n == 1) return true;  // unity counts as prime: the summary names it apart

  const auto candidate = static_cast<std::uint32_t>(n);
  for (const std::uint32_t p : kSmallPrimes) {
    if (candidate == p) return true;
    if (candidate % p == 0) return false;
  }
  if (candidate < kSmallPrimes.back() * kSmallPrimes.back()) return true;
  for (const std::uint32_t base : {2u, 7u, 61u}) {
    if (!PassesMillerRabin(candidate, base)) return false;
  }
  return true;
}

}  // namespace wendulix
