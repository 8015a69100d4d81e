// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/spiral/prime_sieve.h"

#include <algorithm>
#include <atomic>
#include <bit>
#include <stdexcept>

#include "core/spiral/counting_workers.h"
#include "core/spiral/spiral_geometry.h"

namespace wendulix {
namespace {

constexpr std::int64_t kWordBits = 64;
// A segment of 2^18 odd numbers is 32 KB of bits: it stays in the first-level cache while every
// sieving prime crosses it out.
constexpr std::int64_t kSegmentBits = std::int64_t{1} << 18;

// The smallest odd primes cross out the most, but their odd multiples repeat every
// 3 * 5 * 7 * 11 * 13 = 15,015 bits, and so every 15,015 words: the sieve starts from that
// pattern, copied, and sieves with the larger primes only.
constexpr std::int64_t kPatternPrimes[] = {3, 5, 7, 11, 13};
constexpr std::int64_t kPatternWords = 3 * 5 * 7 * 11 * 13;
constexpr std::int64_t kFirstSievingPrime = 17;

std::vector<std::uint64_t> SmallPrimePattern() {
  std::vector<std::uint64_t> pattern(static_cast<std::size_t>(kPatternWords), ~std::uint64_t{0});
  for (const std::int64_t p : kPatternPrimes) {
    for (std::int64_t bit = p / 2; bit < kPatternWords * kWordBits; bit += p) {
      pattern[static_cast<std::size_t>(bit / kWordBits)] &=
          ~(std::uint64_t{1} << (bit % kWordBits));
    }
  }
  return pattern;
}

// The odd primes from kFirstSievingPrime up to limit, by a plain sieve: they are few (3,240
// below 30,000).
std::vector<std::int64_t> SievingPrimesUpTo(std::int64_t limit) {
  std::vector<bool> composite(static_cast<std::size_t>(limit + 1), false);
  std::vector<std::int64_t> primes;
  for (std::int64_t p = 3; p <= limit; p += 2) {
    if (composite[static_cast<std::size_t>(p)]) continue;
    if (p >= kFirstSievingPrime) primes.push_back(p);
    for (std::int64_t multiple = p * p; multiple <= limit; multiple += 2 * p) {
      composite[static_cast<std::size_t>(multiple)] = true;
    }
  }
  return primes;
}

// Lays the small primes' pattern over the bits [firstBit, endBit), whole words, and crosses out
// the odd multiples of every sieving prime from its square on.
void SieveSegment(std::vector<std::uint64_t>& bits, std::int64_t firstBit, std::int64_t endBit,
                  const std::vector<std::uint64_t>& pattern,
                  const std::vector<std::int64_t>& sievingPrimes) {
  for (std::int64_t word = firstBit / kWordBits; word < endBit / kWordBits; ++word) {
    bits[static_cast<std::size_t>(word)] = pattern[static_cast<std::size_t>(word % kPatternWords)];
  }
  const std::int64_t firstOdd = 2 * firstBit + 1;
  for (const std::int64_t p : sievingPrimes) {
    std::int64_t multiple = p * p;
    if (multiple < firstOdd) {
      // The first odd multiple of p at or above firstOdd.
      multiple = (firstOdd + p - 1) / p * p;
      if (multiple % 2 == 0) multiple += p;
    }
    // Odd multiples of p lie p bits apart.
    for (std::int64_t bit = multiple / 2; bit < endBit; bit += p) {
      bits[static_cast<std::size_t>(bit / kWordBits)] &= ~(std::uint64_t{1} << (bit % kWordBits));
    }
  }
}

// The bits of [firstBit, lastBit] that are set, both ends included.
std::int64_t CountBits(const std::vector<std::uint64_t>& bits, std::int64_t firstBit,
                       std::int64_t lastBit) {
  const auto firstWord = static_cast<std::size_t>(firstBit / kWordBits);
  const auto lastWord = static_cast<std::size_t>(lastBit / kWordBits);
  const std::uint64_t fromFirst = ~std::uint64_t{0} << (firstBit % kWordBits);
  const std::uint64_t toLast = ~std::uint64_t{0} >> (kWordBits - 1 - lastBit % kWordBits);
  if (firstWord == lastWord) return std::popcount(bits[firstWord] & fromFirst & toLast);
  std::int64_t count = std::popcount(bits[firstWord] & fromFirst);
  for (std::size_t word = firstWord + 1; word < lastWord; ++word)
    count += std::popcount(bits[word]);
  return count + std::popcount(bits[lastWord] & toLast);
}

}  // namespace

PrimeSieve::PrimeSieve(std::int64_t lastNumber, int threadCount)
    : lastNumber_(std::max<std::int64_t>(lastNumber, 1)) {
  const std::int64_t bitCount = lastNumber_ / 2 + 1;  // the odd numbers 1..lastNumber_ (or + 1)
  const std::int64_t wordCount = (bitCount + kWordBits - 1) / kWordBits;
  oddIsPrime_.resize(static_cast<std::size_t>(wordCount));

  const std::vector<std::uint64_t> pattern = SmallPrimePattern();
  const std::vector<std::int64_t> sievingPrimes = SievingPrimesUpTo(RotationOf(lastNumber_));
  const std::int64_t endBit = wordCount * kWordBits;
  const std::int64_t segmentCount = (endBit + kSegmentBits - 1) / kSegmentBits;
  const std::int64_t workers = std::clamp<std::int64_t>(threadCount, 1, segmentCount);
  // Each worker takes the next segment not yet taken; segments end on word boundaries, so no
  // two workers ever write the same word.
  std::atomic<std::int64_t> nextSegment = 0;
  const auto sieveSegments = [&](std::size_t /*worker*/) {
    for (std::int64_t segment = nextSegment++; segment < segmentCount; segment = nextSegment++) {
      const std::int64_t first = segment * kSegmentBits;
      SieveSegment(oddIsPrime_, first, std::min(first + kSegmentBits, endBit), pattern,
                   sievingPrimes);
    }
  };
  RunCountingWorkers(static_cast<std::size_t>(workers), sieveSegments);
  // The pattern crossed out the small primes themselves, and left 1 standing.
  oddIsPrime_[0] &= ~std::uint64_t{1};
  for (const std::int64_t p : kPatternPrimes) oddIsPrime_[0] |= std::uint64_t{1} << (p / 2);
}

bool PrimeSieve::IsPrime(std::int64_t n) const {
  if (n < 0 || n > lastNumber_) throw std::out_of_range("PrimeSieve::IsPrime");
  if (n % 2 == 0) return n == 2;
  return (oddIsPrime_[static_cast<std::size_t>(n / 2 / kWordBits)] >> (n / 2 % kWordBits)) & 1u;
}

std::int64_t PrimeSieve::CountPrimes(std::int64_t first, std::int64_t last) const {
  first = std::max<std::int64_t>(first, 0);
  if (last > lastNumber_) throw std::out_of_range("PrimeSieve::CountPrimes");
  if (last < first || last < 2) return 0;
  const std::int64_t two = first <= 2 ? 1 : 0;
  // The odd numbers of the range are the bits first / 2 .. (last - 1) / 2.
  const std::int64_t firstBit = first / 2;
  const std::int64_t lastBit = (last - 1) / 2;
  if (lastBit < firstBit) return two;
  return two + CountBits(oddIsPrime_, firstBit, lastBit);
}

}  // namespace wendulix
