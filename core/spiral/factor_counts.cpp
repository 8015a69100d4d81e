// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/spiral/factor_counts.h"

#include <algorithm>
#include <cmath>

namespace wendulix {
namespace {

// Counts prime factors over a run of numbers with a segmented sieve. The constructor finds the
// primes up to the square root of the last number once; CountsOf then steps through each prime's
// multiples in the span, divides the prime out of a working copy, and counts whatever remains
// above 1 as one more prime.
std::int64_t FloorSquareRoot(std::int64_t n) {
  auto root = static_cast<std::int64_t>(std::sqrt(static_cast<double>(n)));
  while (root * root > n) --root;
  while ((root + 1) * (root + 1) <= n) ++root;
  return root;
}

std::vector<std::uint32_t> PrimesUpTo(std::int64_t limit) {
  std::vector<bool> composite(static_cast<std::size_t>(limit + 1), false);
  std::vector<std::uint32_t> primes;
  for (std::int64_t p = 2; p <= limit; ++p) {
    if (composite[static_cast<std::size_t>(p)]) continue;
    primes.push_back(static_cast<std::uint32_t>(p));
    // Smaller multiples of p have a smaller prime factor and are already marked.
    for (std::int64_t multiple = p * p; multiple <= limit; multiple += p) {
      composite[static_cast<std::size_t>(multiple)] = true;
    }
  }
  return primes;
}

}  // namespace

FactorCounter::FactorCounter(std::int64_t lastNumber)
    : lastNumber_(lastNumber),
      sievingPrimes_(PrimesUpTo(FloorSquareRoot(std::max<std::int64_t>(lastNumber, 1)))) {}

std::vector<FactorCount> FactorCounter::CountsOf(IntegerSpan span) const {
  if (span.last < span.first) return {};
  const auto size = static_cast<std::size_t>(span.last - span.first + 1);
  std::vector<FactorCount> counts(size);
  // What is left of each number once the sieving primes are divided out: 1, or the one prime
  // factor above the square root of the largest number.
  std::vector<std::uint64_t> unfactored(size);
  for (std::size_t i = 0; i < size; ++i) {
    unfactored[i] = static_cast<std::uint64_t>(span.first) + i;
  }
  for (const std::uint32_t p : sievingPrimes_) {
    // Rounds span.first up to a multiple of p: from 50 with p = 7 this gives 56. The span must
    // start at 1 or above, since 0 stays divisible by p and would never leave the do loop.
    const std::int64_t firstMultiple = (span.first + p - 1) / p * p;
    for (std::int64_t multiple = firstMultiple; multiple <= span.last; multiple += p) {
      const auto at = static_cast<std::size_t>(multiple - span.first);
      FactorCount& count = counts[at];
      ++count.distinct;
      do {
        unfactored[at] /= p;
        ++count.withMultiplicity;
      } while (unfactored[at] % p == 0);
    }
  }
  for (std::size_t i = 0; i < size; ++i) {
    // With 10 as the last number the sieving primes are 2 and 3, so 10 leaves 5 to be counted
    // here.
    if (unfactored[i] > 1) {
      ++counts[i].distinct;
      ++counts[i].withMultiplicity;
    }
  }
  return counts;
}

}  // namespace wendulix
