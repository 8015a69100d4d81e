// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/curves/root_sieve.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <primesieve.hpp>
#include <vector>

#include "core/curves/modular_roots.h"
#include "core/curves/primality64.h"
#include "core/curves/sieving_primes.h"

namespace wendulix {
namespace {

struct PrimeRoots {
  std::uint32_t p;
  CurveRoots roots;
};

class Stretch {
 public:
  Stretch(const QuadraticCurve& curve, RotationRange run, SievingPrimes primes, bool sieveDecides,
          const std::vector<PrimeRoots>& small, const WorkControl& control,
          const SieveLayout& layout)
      : curve_(curve),
        run_(run),
        primes_(primes),
        layout_(layout),
        sieveDecides_(sieveDecides),
        small_(small),
        control_(control),
        marks_(static_cast<std::size_t>((run.size() + 63) / 64)),
        segments_((run.size() + layout.segmentRotations - 1) / layout.segmentRotations),
        segmentTallies_(static_cast<std::size_t>(segments_)) {}

  RotationTally Tally() {
    largeBlocks_ =
        primes_.bound >= LargeFirst() ? (primes_.bound - LargeFirst()) / layout_.primeBlock + 1 : 0;
    // A large prime's roots cost about as much as sieving a hundred rotations.
    const double largeWork =
        100.0 * (static_cast<double>(primes_.bound) / std::log(primes_.bound + 2.0));
    largeShare_ = largeWork / (largeWork + static_cast<double>(run_.size()));
    const auto fraction = [this] { return FractionDone(); };

    const unsigned blockThreads = ThreadsFor(control_, largeBlocks_, 1);
    RunInParallel(
        blockThreads, [this] { MarkByLargePrimes(); }, control_, fraction);
    const unsigned segmentThreads = ThreadsFor(control_, segments_, 2);
    RunInParallel(
        segmentThreads, [this] { TallySegments(); }, control_, fraction);

    RotationTally tally{0, 0, run_.first};
    for (const auto& segment : segmentTallies_) {
      if (!segment.done) break;
      tally.primes += segment.primes;
      tally.inverseLogSum += segment.inverseLogSum;
      tally.doneEnd = std::min(run_.end, tally.doneEnd + layout_.segmentRotations);
    }
    return tally;
  }

 private:
  struct SegmentTally {
    std::int64_t primes = 0;
    long double inverseLogSum = 0;
    bool done = false;
  };

  // The least prime sieved as a large one.
  std::uint64_t LargeFirst() const {
    return std::max<std::uint64_t>(primes_.least, std::uint64_t{layout_.smallPrimeBound} + 1);
  }

  double FractionDone() const {
    const double large =
        largeBlocks_ == 0 ? 1.0 : static_cast<double>(blocksDone_.load()) / largeBlocks_;
    const double segments = static_cast<double>(segmentsDone_.load()) / segments_;
    return largeShare_ * large + (1 - largeShare_) * segments;
  }

  bool IsMarked(std::uint64_t index) const { return (marks_[index >> 6] >> (index & 63)) & 1u; }

  void Mark(std::uint64_t index, bool shared) {
    const std::uint64_t bit = std::uint64_t{1} << (index & 63);
    if (shared) {
      std::atomic_ref(marks_[index >> 6]).fetch_or(bit, std::memory_order_relaxed);
    } else {
      marks_[index >> 6] |= bit;
    }
  }

  // Marks, from first on and below end, the rotations whose value p divides.
  void MarkRoots(const PrimeRoots& prime, std::uint64_t first, std::uint64_t end, bool shared) {
    const std::uint64_t p = prime.p;
    if (prime.roots.everyRotation) {
      for (std::uint64_t i = first; i < end; ++i) Mark(i, shared);
      return;
    }
    const auto absoluteFirst = static_cast<std::int64_t>(run_.first + first);
    for (int k = 0; k < prime.roots.count; ++k) {
      for (std::uint64_t i = first + StepsToRoot(absoluteFirst, prime.roots.roots[k], prime.p);
           i < end; i += p) {
        Mark(i, shared);
      }
    }
  }

  void MarkByLargePrimes() {
    const auto length = static_cast<std::uint64_t>(run_.size());
    std::vector<std::uint64_t> primes;
    for (std::uint64_t block = nextBlock_++; block < largeBlocks_; block = nextBlock_++) {
      if (control_.Cancelled()) return;
      const std::uint64_t low = LargeFirst() + block * layout_.primeBlock;
      const std::uint64_t high =
          std::min<std::uint64_t>(low + layout_.primeBlock - 1, primes_.bound);
      primes.clear();
      primesieve::generate_primes(low, high, &primes);
      for (const std::uint64_t p : primes) {
        const PrimeRoots prime{static_cast<std::uint32_t>(p),
                               CurveRootsModulo(curve_, static_cast<std::uint32_t>(p))};
        MarkRoots(prime, 0, length, true);
      }
      ++blocksDone_;
    }
  }

  void TallySegments() {
    for (std::int64_t segment = nextSegment_++; segment < segments_; segment = nextSegment_++) {
      if (control_.Cancelled()) return;
      TallySegment(segment);
      ++segmentsDone_;
    }
  }

  void TallySegment(std::int64_t segment) {
    const auto first = static_cast<std::uint64_t>(segment * layout_.segmentRotations);
    const std::uint64_t end =
        std::min(first + layout_.segmentRotations, static_cast<std::uint64_t>(run_.size()));
    for (const PrimeRoots& prime : small_) MarkRoots(prime, first, end, false);

    SegmentTally& tally = segmentTallies_[static_cast<std::size_t>(segment)];
    // f(r + 1) = f(r) + step and the step grows by 2a each rotation; every value is below 2^63.
    const std::int64_t r = run_.first + static_cast<std::int64_t>(first);
    Int128 value = CurveValue(curve_, r);
    Int128 step = static_cast<Int128>(curve_.a) * (2 * static_cast<Int128>(r) + 1) + curve_.b;
    const Int128 stepGrowth = 2 * static_cast<Int128>(curve_.a);
    double inverseLogSum = 0;
    std::int64_t primes = 0;
    for (std::uint64_t i = first; i < end; ++i) {
      inverseLogSum += 1.0 / std::log(static_cast<double>(value));
      if (!sieveDecides_ && !IsMarked(i) && IsPrime64(static_cast<std::uint64_t>(value))) ++primes;
      value += step;
      step += stepGrowth;
    }
    if (sieveDecides_) {
      for (std::uint64_t i = first; i < end; i += 64) {
        std::uint64_t word = marks_[i >> 6];
        if (end - i < 64) word |= ~std::uint64_t{0} << (end - i);  // past the run: no rotation
        primes += __builtin_popcountll(~word);
      }
    }
    tally.primes = primes;
    tally.inverseLogSum = inverseLogSum;
    tally.done = true;
  }

  const QuadraticCurve& curve_;
  const RotationRange run_;
  const SievingPrimes primes_;
  const SieveLayout& layout_;
  const bool sieveDecides_;
  const std::vector<PrimeRoots>& small_;
  const WorkControl& control_;
  std::vector<std::uint64_t> marks_;
  const std::int64_t segments_;
  std::vector<SegmentTally> segmentTallies_;
  std::uint64_t largeBlocks_ = 0;
  double largeShare_ = 0;
  std::atomic<std::uint64_t> nextBlock_{0};
  std::atomic<std::uint64_t> blocksDone_{0};
  std::atomic<std::int64_t> nextSegment_{0};
  std::atomic<std::int64_t> segmentsDone_{0};
};

}  // namespace

RotationTally SieveRotations(const QuadraticCurve& curve, RotationRange run, SievingPrimes primes,
                             bool valuesBelowBoundSquared, const WorkControl& control,
                             const SieveLayout& layout) {
  std::vector<PrimeRoots> small;
  for (const std::uint32_t p : PrimesUpTo(std::min(primes.bound, layout.smallPrimeBound))) {
    if (p >= primes.least) small.push_back({p, CurveRootsModulo(curve, p)});
  }
  // A value is prime on the sieve's word only when every prime up to its square root was tried.
  const bool sieveDecides = valuesBelowBoundSquared && primes.least <= 2;
  RotationTally total{0, 0, run.first};
  for (std::int64_t first = run.first; first < run.end; first += layout.stretchRotations) {
    const RotationRange stretch{first, std::min(run.end, first + layout.stretchRotations)};
    // Each stretch reports the fraction of the whole run.
    WorkControl stretchControl = control;
    if (control.progress) {
      const double before = static_cast<double>(first - run.first) / run.size();
      const double share = static_cast<double>(stretch.size()) / run.size();
      stretchControl.progress = [&control, before, share](double fraction) {
        control.progress(before + share * fraction);
      };
    }
    const RotationTally part =
        Stretch(curve, stretch, primes, sieveDecides, small, stretchControl, layout).Tally();
    total.primes += part.primes;
    total.inverseLogSum += part.inverseLogSum;
    total.doneEnd = part.doneEnd;
    if (part.doneEnd < stretch.end) break;
  }
  return total;
}

}  // namespace wendulix
