// SPDX-License-Identifier: GPL-3.0-or-later
#include "bench/core/curves/bitmap_survey.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <mutex>
#include <thread>

namespace wendulix::reference {
namespace {

// Bit i stands for the odd number 2i + 1 and is set when that number is composite (or 1).
class OddCompositeBitmap {
 public:
  // A word covers 64 odd numbers, a span of 128, so a largest value of 200 takes 200 / 128 + 1 = 2
  // words. Zero still gives one word, which the last line of the constructor needs.
  explicit OddCompositeBitmap(std::uint64_t largest)
      : words_(static_cast<std::size_t>(largest / 128 + 1)) {
    std::uint64_t root = 1;
    while ((root + 1) * (root + 1) <= largest) ++root;
    const std::vector<std::uint32_t> primes = OddPrimesUpTo(static_cast<std::uint32_t>(root));
    // Threads sieve whole segments of words, so no two write the same word.
    constexpr std::size_t kSegmentWords = 1 << 15;
    const std::size_t segments = (words_.size() + kSegmentWords - 1) / kSegmentWords;
    std::atomic<std::size_t> next{0};
    RunOnEveryCore([&] {
      for (std::size_t segment = next++; segment < segments; segment = next++) {
        const std::uint64_t firstBit = segment * kSegmentWords * 64;
        const std::uint64_t endBit =
            std::min<std::uint64_t>(firstBit + kSegmentWords * 64, words_.size() * 64);
        for (const std::uint32_t p : primes) {
          // The odd multiples of p from p^2: bit (p^2 - 1) / 2, then every p bits.
          std::uint64_t bit = (std::uint64_t{p} * p - 1) / 2;
          // The primes ascend, so once one square lies past the segment, all later ones do too.
          if (bit >= endBit) break;
          // Moves up by whole steps of p to the first multiple in the segment. For p = 3 and
          // firstBit 2097152, bit 4 becomes 4 + 2097150 = 2097154, the number 4194309 = 3 *
          // 1398103.
          if (bit < firstBit) bit += (firstBit - bit + p - 1) / p * p;
          for (; bit < endBit; bit += p) words_[bit >> 6] |= std::uint64_t{1} << (bit & 63);
        }
      }
    });
    words_[0] |= 1;  // 1 is not prime
  }

  bool IsPrime(std::int64_t v) const {
    // Even numbers have no bit, so 2 is answered here, along with everything below it.
    if (v < 3) return v == 2;
    if ((v & 1) == 0) return false;
    const auto bit = static_cast<std::uint64_t>(v) / 2;
    return ((words_[bit >> 6] >> (bit & 63)) & 1) == 0;
  }

  // Runs the work on the calling thread too, hence the count from 1. The jthreads join when the
  // vector is destroyed, so everything has finished on return and the work may refer to the
  // caller's locals.
  template <typename Work>
  static void RunOnEveryCore(const Work& work) {
    std::vector<std::jthread> threads;
    for (unsigned t = 1; t < std::max(1u, std::thread::hardware_concurrency()); ++t) {
      threads.emplace_back(work);
    }
    work();
  }

 private:
  static std::vector<std::uint32_t> OddPrimesUpTo(std::uint32_t bound) {
    std::vector<bool> composite(bound + 1);
    std::vector<std::uint32_t> primes;
    for (std::uint32_t n = 3; n <= bound; n += 2) {
      if (composite[n]) continue;
      primes.push_back(n);
      // The product is taken in 64 bits because n * n can exceed 32.
      for (std::uint64_t m = std::uint64_t{n} * n; m <= bound; m += 2 * n) composite[m] = true;
    }
    return primes;
  }

  std::vector<std::uint64_t> words_;
};

}  // namespace

BitmapTallies BitmapSurvey(std::int64_t a, std::int64_t b, std::int64_t firstC, std::int64_t lastC,
                           std::int64_t firstRotation, std::int64_t endRotation) {
  const auto value = [a, b](std::int64_t r, std::int64_t c) { return a * r * r + b * r + c; };
  // With a >= 1 the curve is convex in r, so its maximum lies at an end of the range. Starting
  // from 0 keeps a wholly negative family from wrapping in the unsigned cast.
  std::int64_t largest = 0;
  for (const std::int64_t r : {firstRotation, endRotation - 1}) {
    largest = std::max(largest, value(r, lastC));
  }
  const OddCompositeBitmap bitmap(static_cast<std::uint64_t>(largest));

  const auto width = static_cast<std::size_t>(lastC - firstC + 1);
  BitmapTallies tallies{std::vector<std::int64_t>(width), std::vector<double>(width)};
  std::mutex adding;
  std::atomic<std::int64_t> next{firstRotation};
  OddCompositeBitmap::RunOnEveryCore([&] {
    std::vector<std::int64_t> primes(width);
    std::vector<double> sums(width);
    // At one rotation the offsets' values are consecutive numbers, read from the bitmap in turn.
    for (std::int64_t r = next++; r < endRotation; r = next++) {
      const std::int64_t low = value(r, firstC);
      for (std::size_t i = 0; i < width; ++i) {
        const std::int64_t v = low + static_cast<std::int64_t>(i);
        // Also keeps the logarithm positive: ln 1 = 0 would divide by zero.
        if (v < 2) continue;
        sums[i] += 1.0 / std::log(static_cast<double>(v));
        primes[i] += bitmap.IsPrime(v);
      }
    }
    // Each thread adds its private tallies once, so the lock is rarely contended. Which rotations
    // a thread got varies, so the sums may differ in their last digits between runs; the prime
    // counts do not.
    const std::lock_guard lock(adding);
    for (std::size_t i = 0; i < width; ++i) {
      tallies.primes[i] += primes[i];
      tallies.inverseLogSums[i] += sums[i];
    }
  });
  return tallies;
}

}  // namespace wendulix::reference
