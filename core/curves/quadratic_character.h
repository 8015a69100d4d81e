// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "core/curves/quadratic_curve.h"

namespace wendulix {

// The primes below kSmallCharacterBound, whose quadratic residues are tabled once (thread-safe):
// (d / p) for them costs one remainder and one table read.
inline constexpr std::uint32_t kSmallCharacterBound = 4096;
std::span<const std::uint32_t> SmallCharacterPrimes();

// (d / p) for the prime p = SmallCharacterPrimes()[index].
int SmallPrimeCharacter(Int128 d, std::size_t index);

// The Kronecker symbol chi(n) = (d0 / n) of one fundamental discriminant d0 for 1 <= n <= last,
// from its complete multiplicativity: the character of each prime up to `last` is found once.
class CharacterValues {
 public:
  // last < 2^32.
  CharacterValues(std::int64_t fundamental, std::uint64_t last);

  // chi(n) for first <= n < end (end - 1 <= last) into values[n - first]. Thread-safe.
  void Fill(std::uint64_t first, std::uint64_t end, std::vector<std::int8_t>& values) const;

  // chi(p) for a prime p <= last. Thread-safe.
  int PrimeCharacter(std::uint64_t p) const;

 private:
  // chi(p) for a prime kSmallCharacterBound <= p <= last that does not divide d0 (+1 for one
  // that does).
  int LargePrimeCharacter(std::uint64_t p) const;

  std::int64_t fundamental_;
  // For the primes p above kSmallCharacterBound, on a wheel of 30: set when chi(p) = -1.
  std::vector<std::uint64_t> minusOnePrimes_;
  std::vector<std::uint32_t> sievingPrimes_;
  std::vector<std::int8_t> sievingCharacters_;  // chi of each sieving prime
  // The primes of d0 the table of large primes would take for +1.
  std::vector<std::uint64_t> largeFactors_;
};

}  // namespace wendulix
