// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/curves/quadratic_character.h"

#include <algorithm>
#include <atomic>
#include <primesieve.hpp>

#include "core/curves/factorization.h"
#include "core/curves/modular_roots.h"
#include "core/curves/parallel_work.h"
#include "core/curves/sieving_primes.h"

namespace wendulix {
namespace {

struct ResidueTables {
  std::vector<std::uint32_t> primes;
  // residues[i][r] is 1 when r is a non-zero square modulo primes[i].
  std::vector<std::vector<std::uint8_t>> squares;
};

ResidueTables BuildResidueTables() {
  ResidueTables tables;
  tables.primes = PrimesUpTo(kSmallCharacterBound - 1);
  for (const std::uint32_t p : tables.primes) {
    std::vector<std::uint8_t>& squares = tables.squares.emplace_back(p, 0);
    for (std::uint64_t r = 1; r <= p / 2; ++r) squares[r * r % p] = 1;
  }
  return tables;
}

const ResidueTables& Residues() {
  static const ResidueTables tables = BuildResidueTables();
  return tables;
}

// Characters of the large primes are found in parallel once there are this many of them.
constexpr std::uint64_t kPrimesPerThread = 1 << 16;

}  // namespace

std::span<const std::uint32_t> SmallCharacterPrimes() {
  return Residues().primes;
}

int SmallPrimeCharacter(Int128 d, std::size_t index) {
  const ResidueTables& tables = Residues();
  const std::uint32_t p = tables.primes[index];
  if (p == 2) return KroneckerSymbol(d, 2);
  const std::uint64_t r = Residue(d, p);
  if (r == 0) return 0;
  return tables.squares[index][r] ? 1 : -1;
}

CharacterValues::CharacterValues(std::int64_t fundamental, std::uint64_t last)
    : fundamental_(fundamental) {
  const std::uint64_t root = IntegerSquareRoot(last);
  if (root < kSmallCharacterBound) {
    for (const std::uint32_t p : SmallCharacterPrimes()) {
      if (p > root) break;
      sievingPrimes_.push_back(p);
    }
  } else {
    sievingPrimes_ = PrimesUpTo(static_cast<std::uint32_t>(root));
  }
  if (last < kSmallCharacterBound) return;
  const auto magnitude = static_cast<std::uint64_t>(fundamental < 0 ? -fundamental : fundamental);
  for (const PrimePower& factor : PrimeFactors(magnitude)) {
    if (factor.prime >= kSmallCharacterBound) largeFactors_.push_back(factor.prime);
  }
  minusOnePrimes_.assign((last / 2) / 64 + 1, 0);
  // Threads take stretches of the primes; a word of bits is written by one stretch only, as the
  // stretches start and end on multiples of 128.
  constexpr std::uint64_t kStretch = std::uint64_t{1} << 22;
  const std::uint64_t stretches = last / kStretch + 1;
  std::atomic<std::uint64_t> next{0};
  const auto work = [&] {
    for (std::uint64_t s = next++; s < stretches; s = next++) {
      const std::uint64_t low = std::max<std::uint64_t>(s * kStretch, kSmallCharacterBound);
      const std::uint64_t high = std::min(last, (s + 1) * kStretch - 1);
      if (low > high) continue;
      primesieve::iterator it(low, high);
      for (std::uint64_t p = it.next_prime(); p <= high; p = it.next_prime()) {
        if (KroneckerSymbol(fundamental_, p) < 0) {
          minusOnePrimes_[(p / 2) / 64] |= std::uint64_t{1} << ((p / 2) % 64);
        }
      }
    }
  };
  const WorkControl control;
  const auto primes = static_cast<long long>(last / 20);
  RunInParallel(ThreadsFor(control, primes, kPrimesPerThread), work, control, [] { return 1.0; });
}

int CharacterValues::PrimeCharacter(std::uint64_t p) const {
  if (p < kSmallCharacterBound) {
    const std::span<const std::uint32_t> primes = SmallCharacterPrimes();
    const auto index = static_cast<std::size_t>(std::lower_bound(primes.begin(), primes.end(), p) -
                                                primes.begin());
    return SmallPrimeCharacter(fundamental_, index);
  }
  if (std::ranges::find(largeFactors_, p) != largeFactors_.end()) return 0;
  return (minusOnePrimes_[(p / 2) / 64] >> ((p / 2) % 64)) & 1 ? -1 : 1;
}

void CharacterValues::Fill(std::uint64_t first, std::uint64_t end,
                           std::vector<std::int8_t>& values) const {
  const auto size = static_cast<std::size_t>(end - first);
  values.assign(size, 1);
  // The part of each n made of sieving primes, built by multiplying (cheaper than dividing): n
  // over it is 1 or one prime above them.
  std::vector<std::uint64_t> smooth(size, 1);
  for (const std::uint32_t p : sievingPrimes_) {
    const auto chi = static_cast<std::int8_t>(PrimeCharacter(p));
    for (std::uint64_t power = p; power < end; power *= p) {
      for (std::uint64_t n = (first + power - 1) / power * power; n < end; n += power) {
        const std::size_t i = n - first;
        smooth[i] *= p;
        values[i] = static_cast<std::int8_t>(values[i] * chi);
      }
      if (power > end / p) break;
    }
  }
  for (std::size_t i = 0; i < size; ++i) {
    const std::uint64_t n = first + i;
    if (smooth[i] != n) {
      values[i] = static_cast<std::int8_t>(values[i] * PrimeCharacter(n / smooth[i]));
    }
  }
}

}  // namespace wendulix
