// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <vector>

#include "core/spiral/spiral_geometry.h"

namespace wendulix {

// How many prime factors a number has: told apart (omega) and with their multiplicity (Omega).
// 1 has none; a semiprime has two with multiplicity; a prime power p^e has one distinct, e in all.
struct FactorCount {
  std::uint8_t distinct = 0;
  std::uint8_t withMultiplicity = 0;

  friend bool operator==(const FactorCount&, const FactorCount&) = default;
};

// Counts the prime factors of whole runs of numbers, as the dot picture asks for them: a run of
// consecutive numbers at a time, sieved by the primes up to the square root of the largest number
// the counter was made for, so the work is the run's length times a few steps, not a division
// per candidate factor.
class FactorCounter {
 public:
  // For numbers from 1 to lastNumber.
  explicit FactorCounter(std::int64_t lastNumber);

  std::int64_t LastNumber() const { return lastNumber_; }
  // The counts of span's numbers in order; span within 1..LastNumber().
  std::vector<FactorCount> CountsOf(IntegerSpan span) const;

 private:
  std::int64_t lastNumber_;
  std::vector<std::uint32_t> sievingPrimes_;  // every prime up to the square root of lastNumber_
};

}  // namespace wendulix
