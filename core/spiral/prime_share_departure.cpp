// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/spiral/prime_share_departure.h"

#include <algorithm>
#include <cmath>

namespace wendulix {
namespace {

// Turns a pixel's prime count into a score against a binomial count at the expected share.
constexpr double kSmallestExpected = 16;

}  // namespace

double ExpectedPrimeShare(double n) {
  return 1 / std::log(std::max(n, kSmallestExpected));
}

double PrimeShareDeparture(std::uint32_t integers, std::uint32_t primes, double expectedShare) {
  if (integers == 0) return 0;
  const double count = integers;
  const double expected = count * expectedShare;
  // For 100 numbers at a share of 0.2, 20 are expected with spread 4, so 28 primes score 2.
  const double spread = std::sqrt(expected * (1 - expectedShare));
  return (primes - expected) / spread;
}

}  // namespace wendulix
