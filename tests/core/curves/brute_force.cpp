// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/core/curves/brute_force.h"

#include <gmp.h>

#include <cmath>
#include <limits>

#include "core/curves/primality64.h"
#include "core/scan/primality.h"

namespace wendulix {

// Gives slow, plain answers to check the fast counting of curve primes against. IsPrimeValue picks
// a test by the size of the value, and the two loops walk the half-open range one rotation at a
// time through CurveValue, so an empty range gives 0.
bool IsPrimeValue(Int128 v) {
  if (v < 2) return false;  // the scan's IsPrime counts 1 as prime; the curves do not
  if (v <= std::numeric_limits<std::int32_t>::max()) return IsPrime(static_cast<std::int32_t>(v));
  if (v <= std::numeric_limits<std::uint64_t>::max()) {
    return IsPrime64(static_cast<std::uint64_t>(v));
  }
  // GMP's own probable-prime test, with many rounds of Miller-Rabin past its Baillie-PSW.
  const auto wide = static_cast<Uint128>(v);
  mpz_t value;
  // GMP has no 128-bit setter, so the value is built as high half times 2^64 plus low half.
  mpz_init_set_ui(value, static_cast<unsigned long>(wide >> 64));
  mpz_mul_2exp(value, value, 64);
  mpz_add_ui(value, value, static_cast<unsigned long>(wide));
  const bool prime = mpz_probab_prime_p(value, 40) > 0;
  mpz_clear(value);
  return prime;
}

std::int64_t CountOneByOne(const QuadraticCurve& curve, RotationRange range) {
  std::int64_t primes = 0;
  for (std::int64_t r = range.first; r < range.end; ++r) {
    if (IsPrimeValue(CurveValue(curve, r))) ++primes;
  }
  return primes;
}

long double InverseLogSumOneByOne(const QuadraticCurve& curve, RotationRange range) {
  long double sum = 0;
  for (std::int64_t r = range.first; r < range.end; ++r) {
    const Int128 v = CurveValue(curve, r);
    // Skips 1, whose logarithm is 0, and values that have none.
    if (v >= 2) sum += 1.0L / std::log(static_cast<long double>(v));
  }
  return sum;
}

}  // namespace wendulix
