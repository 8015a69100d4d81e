// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/curves/quadratic_character.h"

#include <algorithm>
#include <array>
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
constexpr std::uint64_t kPrimesPerThread = 1 << 13;

// (d0 / p) for an odd prime p < 2^32 that does not divide d0: the Jacobi symbol of d0 mod p, by
// Euclid's remainders in 32 bits, which cost a fraction of the 64-bit ones.
int OddPrimeCharacter(std::int64_t d0, std::uint32_t p) {
  const auto bits = static_cast<std::uint64_t>(d0);
  const std::uint64_t magnitude = d0 < 0 ? 0 - bits : bits;
  auto n = static_cast<std::uint32_t>(magnitude % p);
  std::uint32_t m = p;
  // (-1 / p) = -1 exactly when p is 3 modulo 4.
  int sign = d0 < 0 && (p & 3) == 3 ? -1 : 1;
  while (n != 0) {
    // (2 / m) = -1 exactly when m is 3 or 5 modulo 8.
    const int twos = __builtin_ctz(n);
    n >>= twos;
    if ((twos & 1) && ((m & 7) == 3 || (m & 7) == 5)) sign = -sign;
    // Quadratic reciprocity: the swap flips the sign when both are 3 modulo 4.
    if ((n & 3) == 3 && (m & 3) == 3) sign = -sign;
    std::swap(n, m);
    n %= m;
  }
  return m == 1 ? sign : 0;
}

// The large primes are prime to 30, so their bits sit on a wheel of 30, eight to each 30
// numbers: a table of under 2 MB per 10^8 numbers, which the terms read at random.
constexpr std::array<std::int8_t, 30> kWheelSlot = {-1, 0,  -1, -1, -1, -1, -1, 1,  -1, -1,
                                                    -1, 2,  -1, 3,  -1, -1, -1, 4,  -1, 5,
                                                    -1, -1, -1, 6,  -1, -1, -1, -1, -1, 7};
constexpr std::uint64_t kWheelNumbers = 30;

std::uint64_t WheelBit(std::uint64_t p) {
  return p / kWheelNumbers * 8 + static_cast<std::uint64_t>(kWheelSlot[p % kWheelNumbers]);
}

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
  // Past the small primes' tables every one of them sieves, so that what is left of an n is a
  // prime whose character is one bit.
  const std::uint64_t root = IntegerSquareRoot(last);
  if (root < kSmallCharacterBound) {
    for (const std::uint32_t p : SmallCharacterPrimes()) {
      if (p > root && last < kSmallCharacterBound) break;
      sievingPrimes_.push_back(p);
    }
  } else {
    sievingPrimes_ = PrimesUpTo(static_cast<std::uint32_t>(root));
  }
  const auto finish = [&] {
    for (const std::uint32_t p : sievingPrimes_) {
      sievingCharacters_.push_back(static_cast<std::int8_t>(PrimeCharacter(p)));
    }
  };
  if (last < kSmallCharacterBound) {
    finish();
    return;
  }
  const auto magnitude = static_cast<std::uint64_t>(fundamental < 0 ? -fundamental : fundamental);
  for (const PrimePower& factor : PrimeFactors(magnitude)) {
    if (factor.prime >= kSmallCharacterBound) largeFactors_.push_back(factor.prime);
  }
  minusOnePrimes_.assign(WheelBit(last) / 64 + 2, 0);
  // Threads take stretches of the primes; a word of bits is written by one stretch only, as the
  // stretches start and end on multiples of 240, the numbers a word covers.
  constexpr std::uint64_t kStretch = 240 * 1024;
  const std::uint64_t stretches = last / kStretch + 1;
  std::atomic<std::uint64_t> next{0};
  const auto work = [&] {
    for (std::uint64_t s = next++; s < stretches; s = next++) {
      const std::uint64_t low = std::max<std::uint64_t>(s * kStretch, kSmallCharacterBound);
      const std::uint64_t high = std::min(last, (s + 1) * kStretch - 1);
      if (low > high) continue;
      primesieve::iterator it(low, high);
      for (std::uint64_t p = it.next_prime(); p <= high; p = it.next_prime()) {
        if (OddPrimeCharacter(fundamental_, static_cast<std::uint32_t>(p)) < 0) {
          const std::uint64_t bit = WheelBit(p);
          minusOnePrimes_[bit / 64] |= std::uint64_t{1} << (bit % 64);
        }
      }
    }
  };
  const WorkControl control;
  const auto primes = static_cast<long long>(last / 20);
  RunInParallel(ThreadsFor(control, primes, kPrimesPerThread), work, control, [] { return 1.0; });
  finish();
}

int CharacterValues::PrimeCharacter(std::uint64_t p) const {
  if (p < kSmallCharacterBound) {
    const std::span<const std::uint32_t> primes = SmallCharacterPrimes();
    const auto index = static_cast<std::size_t>(std::lower_bound(primes.begin(), primes.end(), p) -
                                                primes.begin());
    return SmallPrimeCharacter(fundamental_, index);
  }
  if (std::ranges::find(largeFactors_, p) != largeFactors_.end()) return 0;
  return LargePrimeCharacter(p);
}

int CharacterValues::LargePrimeCharacter(std::uint64_t p) const {
  const std::uint64_t bit = WheelBit(p);
  const auto minusOne = static_cast<int>((minusOnePrimes_[bit / 64] >> (bit % 64)) & 1);
  return 1 - 2 * minusOne;
}

void CharacterValues::Fill(std::uint64_t first, std::uint64_t end,
                           std::vector<std::int8_t>& values) const {
  const auto size = static_cast<std::size_t>(end - first);
  values.assign(size, 1);
  // The part of each n made of sieving primes, built by multiplying (cheaper than dividing): n
  // over it is 1 or one prime above them.
  std::vector<std::uint32_t> smooth(size, 1);
  for (std::size_t k = 0; k < sievingPrimes_.size(); ++k) {
    const std::uint32_t p = sievingPrimes_[k];
    const std::int8_t chi = sievingCharacters_[k];
    for (std::uint64_t power = p; power < end; power *= p) {
      for (std::size_t i = (power - first % power) % power; i < size; i += power) {
        smooth[i] *= p;  // below 2^32, as n is
        values[i] = static_cast<std::int8_t>(values[i] * chi);
      }
      if (power > end / p) break;
    }
  }
  // The quotient is exact in double: n < 2^32, and a correctly rounded division of two exact
  // integers whose quotient is an integer is that integer. It costs a fraction of a 64-bit one.
  // What is left is a prime, past the small primes' tables once `last` is (every small prime
  // sieves then), its chi(p) one bit read without a branch; the large primes of d0, whose bit
  // says +1, are set to 0 after.
  for (std::size_t i = 0; i < size; ++i) {
    const std::uint64_t n = first + i;
    if (smooth[i] == n) continue;
    const auto p =
        static_cast<std::uint64_t>(static_cast<double>(n) / static_cast<double>(smooth[i]));
    const int chi = p >= kSmallCharacterBound ? LargePrimeCharacter(p) : PrimeCharacter(p);
    values[i] = static_cast<std::int8_t>(values[i] * chi);
  }
  for (const std::uint64_t p : largeFactors_) {
    for (std::uint64_t n = (first + p - 1) / p * p; n < end; n += p) values[n - first] = 0;
  }
}

}  // namespace wendulix
