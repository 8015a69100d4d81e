// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/spiral/number_factors.h"

namespace wendulix {

// Divides out each factor as it is found, so n shrinks and the search can end early.
std::vector<std::int64_t> PrimeFactors(std::int64_t n) {
  std::vector<std::int64_t> factors;
  if (n < 2) return factors;
  for (const std::int64_t small : {2, 3}) {
    while (n % small == 0) {
      factors.push_back(small);
      n /= small;
    }
  }
  // Past 3 every prime is 6m ± 1.
  for (std::int64_t d = 5; d <= n / d; d += 6) {
    for (const std::int64_t divisor : {d, d + 2}) {
      while (n % divisor == 0) {
        factors.push_back(divisor);
        n /= divisor;
      }
    }
  }
  // No divisor up to its square root is left, so the rest is prime: 14 leaves 7.
  if (n > 1) factors.push_back(n);
  return factors;
}

}  // namespace wendulix
