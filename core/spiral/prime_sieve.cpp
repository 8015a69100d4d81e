// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/spiral/prime_sieve.h"

#include <algorithm>
#include <atomic>
#include <bit>
#include <exception>
#include <mutex>
#include <primesieve.hpp>
#include <stdexcept>

#include "core/spiral/counting_workers.h"

namespace wendulix {
namespace {

constexpr std::int64_t kWordBits = 64;
constexpr std::int64_t kNumbersPerWord = 2 * kWordBits;
// The numbers one worker takes at a time: 2^24 of them, a megabyte of bits, so the largest range
// is some fifty stretches to share out and primesieve's own segments fill each one.
constexpr std::int64_t kStretchWords = std::int64_t{1} << 17;

// Sets the bits of the odd primes among the numbers the words [firstWord, endWord) stand for,
// up to lastNumber; 2 needs no bit.
void MarkPrimes(std::uint64_t* bits, std::int64_t firstWord, std::int64_t endWord,
                std::int64_t lastNumber, primesieve::iterator& primes) {
  const auto first =
      static_cast<std::uint64_t>(std::max<std::int64_t>(firstWord * kNumbersPerWord, 3));
  const auto last = static_cast<std::uint64_t>(std::min(endWord * kNumbersPerWord - 1, lastNumber));
  std::fill(bits + firstWord, bits + endWord, std::uint64_t{0});
  primes.jump_to(first, last);
  for (std::uint64_t p = primes.next_prime(); p <= last; p = primes.next_prime()) {
    bits[static_cast<std::size_t>(p / kNumbersPerWord)] |= std::uint64_t{1} << (p / 2 % kWordBits);
  }
}

// The bits of [firstBit, lastBit] that are set, both ends included.
std::int64_t CountBits(const std::uint64_t* bits, std::int64_t firstBit, std::int64_t lastBit) {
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
    : lastNumber_(std::max<std::int64_t>(lastNumber, 1)),
      wordCount_((lastNumber_ / 2 + 1 + kWordBits - 1) / kWordBits),
      oddIsPrime_(
          std::make_unique_for_overwrite<std::uint64_t[]>(static_cast<std::size_t>(wordCount_))) {
  const std::int64_t stretchCount = (wordCount_ + kStretchWords - 1) / kStretchWords;
  const std::int64_t workers = std::clamp<std::int64_t>(threadCount, 1, stretchCount);
  // Each worker takes the next stretch not yet taken; stretches end on word boundaries, so no
  // two workers ever write the same word.
  std::atomic<std::int64_t> nextStretch = 0;
  std::mutex failureLock;
  std::exception_ptr failure;
  const auto markStretches = [&](std::size_t /*worker*/) {
    try {
      primesieve::iterator primes;
      for (std::int64_t stretch = nextStretch++; stretch < stretchCount; stretch = nextStretch++) {
        const std::int64_t first = stretch * kStretchWords;
        MarkPrimes(oddIsPrime_.get(), first, std::min(first + kStretchWords, wordCount_),
                   lastNumber_, primes);
      }
    } catch (...) {
      // primesieve's memory refused on a worker's thread: the sieve fails as a whole, on the
      // caller's thread, and the other workers stop at their next stretch.
      nextStretch = stretchCount;
      const std::scoped_lock lock(failureLock);
      if (!failure) failure = std::current_exception();
    }
  };
  RunCountingWorkers(static_cast<std::size_t>(workers), markStretches);
  if (failure) std::rethrow_exception(failure);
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
  return two + CountBits(oddIsPrime_.get(), firstBit, lastBit);
}

}  // namespace wendulix
