// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

namespace wendulix {

// The primes from 1 to a last number, sieved once by primesieve so that the picture can ask about
// hundreds of millions of numbers at little cost: one bit per odd number (56 MB for the 9 x 10^8
// numbers of the largest range).
//
// "Prime" has its usual meaning here: 1 is not prime. The scan counts unity as a prime and the
// summary names it apart, but the picture shades the primes among all numbers, and there 1 is
// just the centre.
class PrimeSieve {
 public:
  // Sieves stretch by stretch, the stretches shared among up to threadCount threads; what fails
  // on any of them (memory refused: std::bad_alloc) is thrown here.
  PrimeSieve(std::int64_t lastNumber, int threadCount);

  std::int64_t LastNumber() const { return lastNumber_; }
  // n from 0 to LastNumber().
  bool IsPrime(std::int64_t n) const;
  // The primes among first..last (both included, within 0..LastNumber()); 0 when last < first.
  std::int64_t CountPrimes(std::int64_t first, std::int64_t last) const;
  std::size_t ByteSize() const {
    return static_cast<std::size_t>(wordCount_) * sizeof(std::uint64_t);
  }

 private:
  std::int64_t lastNumber_;
  std::int64_t wordCount_;
  // Bit i stands for the odd number 2i + 1, for the odd numbers 1..lastNumber_ (or + 1). Each
  // worker clears the words it marks, so the first touch of the memory is shared among them too.
  std::unique_ptr<std::uint64_t[]> oddIsPrime_;
};

}  // namespace wendulix
