// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/curves/offset_sieve.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <mutex>

#include "core/curves/sieving_primes.h"

namespace wendulix {
namespace {

// Rotations are handed to the threads in blocks; every block taken is finished, so the blocks
// done when a survey is cancelled are always the first ones.
constexpr std::int64_t kColumnBlock = 64;

// A column's logarithms are taken a run of values at a time: ln v = ln m + log1p(u) with m the
// run's middle and u = (v - m) / m. From m = 2^20 on, |u| <= 2^-15 in a run of 64, and three
// terms of the series leave under 10^-19 of ln v: one logarithm per run instead of per value.
constexpr std::size_t kLogRun = 64;
constexpr std::int64_t kLeastSeriesMiddle = std::int64_t{1} << 20;

// A block's sums (each below 64 * 1.45) are added up as whole multiples of 2^-56, so they come
// to the same last bit whichever threads took which blocks: a survey resumed or shared out keeps
// the sums of one run. Each block rounds away less than 2^-56.
constexpr double kSumScale = 0x1p56;

// n mod p, the quotient estimated in double (n / p within 1 while n < 2^52) and then put right;
// beyond 2^52 by division. At every rotation each sieving prime needs one.
std::uint64_t PastMultiple(std::uint64_t n, std::uint64_t p, double inverseP) {
  constexpr std::uint64_t kExactInDouble = std::uint64_t{1} << 52;
  if (n >= kExactInDouble) return n % p;
  const auto quotient = static_cast<std::int64_t>(static_cast<double>(n) * inverseP);
  std::int64_t remainder = static_cast<std::int64_t>(n) - quotient * static_cast<std::int64_t>(p);
  if (remainder < 0) remainder += static_cast<std::int64_t>(p);
  if (remainder >= static_cast<std::int64_t>(p)) remainder -= static_cast<std::int64_t>(p);
  return static_cast<std::uint64_t>(remainder);
}

// Adds 1 / ln(low + i) to sums[i] for every i >= first; every such value is at least 2.
void AddInverseLogs(std::int64_t low, std::size_t first, std::vector<double>& sums) {
  for (std::size_t run = first; run < sums.size(); run += kLogRun) {
    const std::size_t end = std::min(sums.size(), run + kLogRun);
    const std::size_t middleIndex = run + (end - run) / 2;
    const std::int64_t middle = low + static_cast<std::int64_t>(middleIndex);
    if (middle < kLeastSeriesMiddle) {
      for (std::size_t i = run; i < end; ++i) {
        sums[i] += 1.0 / std::log(static_cast<double>(low + static_cast<std::int64_t>(i)));
      }
      continue;
    }
    // In double: the values' distances from the middle are small whole numbers, held exactly.
    const double logMiddle = std::log(static_cast<double>(middle));
    const double inverseMiddle = 1.0 / static_cast<double>(middle);
    double* const runSums = sums.data() + run;
    const int length = static_cast<int>(end - run);
    const int middleDistance = static_cast<int>(middleIndex - run);
    for (int d = 0; d < length; ++d) {
      const double u = static_cast<double>(d - middleDistance) * inverseMiddle;
      runSums[d] += 1.0 / (logMiddle + u * (1.0 + u * (-0.5 + u * (1.0 / 3))));
    }
  }
}

class OffsetColumns {
 public:
  OffsetColumns(std::int64_t a, std::int64_t b, std::int64_t firstC, std::int64_t lastC,
                RotationRange rotations, const WorkControl& control)
      : curve_{a, b, firstC},
        width_(static_cast<std::size_t>(lastC - firstC + 1)),
        rotations_(rotations),
        control_(control),
        blocks_((rotations.size() + kColumnBlock - 1) / kColumnBlock) {
    const QuadraticCurve top{a, b, lastC};
    primes_ = PrimesUpTo(static_cast<std::uint32_t>(IntegerSquareRoot(
        static_cast<std::uint64_t>(std::max<Int128>(0, LargestValue(top, rotations))))));
    inversePrimes_.reserve(primes_.size());
    for (const std::uint32_t p : primes_) inversePrimes_.push_back(1.0 / p);
    tallies_.primes.assign(width_, 0);
    tallies_.inverseLogSums.assign(width_, 0);
    wholeSums_.assign(width_, 0);
  }

  OffsetTallies Tally() {
    const unsigned threads = ThreadsFor(control_, blocks_, 4);
    RunInParallel(
        threads, [this] { Work(); }, control_,
        [this] { return static_cast<double>(nextBlock_.load()) / blocks_; });
    tallies_.countedEnd = std::min(
        rotations_.end, rotations_.first + std::min(nextBlock_.load(), blocks_) * kColumnBlock);
    for (std::size_t i = 0; i < width_; ++i) {
      tallies_.inverseLogSums[i] = static_cast<long double>(wholeSums_[i]) / kSumScale;
    }
    return std::move(tallies_);
  }

 private:
  void Work() {
    std::vector<std::int64_t> primes(width_, 0);
    std::vector<Int128> sums(width_, 0);  // in units of 2^-56
    // A block's primes in narrow counters, which the compiler adds many at a time.
    std::vector<std::uint32_t> blockPrimes(width_, 0);
    std::vector<double> blockSums(width_, 0);
    std::vector<std::uint8_t> composite(width_);
    while (!control_.Cancelled()) {
      const std::int64_t block = nextBlock_++;
      if (block >= blocks_) break;
      const std::int64_t first = rotations_.first + block * kColumnBlock;
      const std::int64_t end = std::min(rotations_.end, first + kColumnBlock);
      for (std::int64_t r = first; r < end; ++r) TallyColumn(r, composite, blockPrimes, blockSums);
      for (std::size_t i = 0; i < width_; ++i) {
        primes[i] += blockPrimes[i];
        blockPrimes[i] = 0;
        sums[i] += static_cast<std::int64_t>(blockSums[i] * kSumScale);
        blockSums[i] = 0;
      }
    }
    const std::lock_guard lock(mutex_);
    for (std::size_t i = 0; i < width_; ++i) {
      tallies_.primes[i] += primes[i];
      wholeSums_[i] += sums[i];
    }
  }

  // The values low .. low + width - 1 of rotation r, one per offset.
  void TallyColumn(std::int64_t r, std::vector<std::uint8_t>& composite,
                   std::vector<std::uint32_t>& primes, std::vector<double>& sums) const {
    const auto low = static_cast<std::int64_t>(CurveValue(curve_, r));
    const std::int64_t high = low + static_cast<std::int64_t>(width_) - 1;
    if (high < 2) return;
    // Offsets whose values are below 2 are never prime and add nothing to the sum.
    const auto skip = static_cast<std::size_t>(std::max<std::int64_t>(0, 2 - low));
    std::fill(composite.begin() + static_cast<std::ptrdiff_t>(skip), composite.end(), 0);
    const auto top = static_cast<std::uint64_t>(high);
    const std::uint64_t start = static_cast<std::uint64_t>(std::max<std::int64_t>(low, 2));
    for (std::size_t k = 0; k < primes_.size(); ++k) {
      const std::uint64_t p = primes_[k];
      if (p * p > top) break;
      // Composites only: p itself is never crossed off, nor any number below p^2.
      const std::uint64_t past = PastMultiple(start, p, inversePrimes_[k]);
      std::uint64_t multiple = std::max(p * p, past == 0 ? start : start + p - past);
      for (; multiple <= top; multiple += p) {
        composite[static_cast<std::size_t>(static_cast<std::int64_t>(multiple) - low)] = 1;
      }
    }
    AddInverseLogs(low, skip, sums);
    for (std::size_t i = skip; i < width_; ++i) primes[i] += 1u - composite[i];
  }

  const QuadraticCurve curve_;
  const std::size_t width_;
  const RotationRange rotations_;
  const WorkControl& control_;
  const std::int64_t blocks_;
  std::vector<std::uint32_t> primes_;
  std::vector<double> inversePrimes_;  // 1 / p for each, to find n mod p without dividing
  OffsetTallies tallies_;
  std::vector<Int128> wholeSums_;  // the sums in units of 2^-56
  std::mutex mutex_;
  std::atomic<std::int64_t> nextBlock_{0};
};

}  // namespace

OffsetTallies SieveOffsets(std::int64_t a, std::int64_t b, std::int64_t firstC, std::int64_t lastC,
                           RotationRange rotations, const WorkControl& control) {
  return OffsetColumns(a, b, firstC, lastC, rotations, control).Tally();
}

}  // namespace wendulix
