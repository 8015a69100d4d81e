// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/curves/factorization.h"

#include <algorithm>
#include <numeric>

#include "core/curves/primality64.h"
#include "core/curves/quadratic_curve.h"
#include "core/modular/modular_arithmetic.h"

namespace wendulix {
namespace {

constexpr std::uint64_t kTrialDivisorBound = 1000;

// A proper factor of the odd composite n (Pollard's rho with Floyd's cycle finding, restarted
// with the next constant should a walk close without one).
std::uint64_t ProperFactor(std::uint64_t n) {
  for (std::uint64_t increment = 1;; ++increment) {
    const auto next = [&](std::uint64_t x) {
      return (MultiplyModulo<Uint128>(x, x, n) + increment) % n;
    };
    std::uint64_t x = 2;
    std::uint64_t y = 2;
    std::uint64_t factor = 1;
    while (factor == 1) {
      x = next(x);
      y = next(next(y));
      factor = std::gcd(x > y ? x - y : y - x, n);
    }
    if (factor != n) return factor;
  }
}

void CollectPrimes(std::uint64_t n, std::vector<std::uint64_t>& primes) {
  if (n == 1) return;
  if (IsPrime64(n)) {
    primes.push_back(n);
    return;
  }
  const std::uint64_t factor = ProperFactor(n);
  CollectPrimes(factor, primes);
  CollectPrimes(n / factor, primes);
}

}  // namespace

std::vector<PrimePower> PrimeFactors(std::uint64_t n) {
  if (n == 0) return {};  // no factors to find, and a walk modulo 0 would divide by zero
  std::vector<std::uint64_t> primes;
  for (std::uint64_t d = 2; d < kTrialDivisorBound && d * d <= n; ++d) {
    while (n % d == 0) {
      primes.push_back(d);
      n /= d;
    }
  }
  CollectPrimes(n, primes);
  std::ranges::sort(primes);
  std::vector<PrimePower> factors;
  for (const std::uint64_t p : primes) {
    if (!factors.empty() && factors.back().prime == p) {
      ++factors.back().exponent;
    } else {
      factors.push_back({p, 1});
    }
  }
  return factors;
}

}  // namespace wendulix
