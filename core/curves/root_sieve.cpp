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

// A segment's marks (one bit per rotation, set when a prime divides the value) fit in the
// level-two cache. Primes up to the segment's length hit every segment and are sieved segment by
// segment; larger primes hit a segment at most once per root, so they are instead spread over
// the threads by prime and mark the whole stretch at once.
constexpr std::int64_t kSegmentRotations = std::int64_t{1} << 18;
constexpr std::uint32_t kSmallPrimeBound = 1u << 18;
// Longer runs are taken in stretches, so the marks stay below 256 MB.
constexpr std::int64_t kStretchRotations = std::int64_t{1} << 31;
// Large primes are handed out in blocks of this many numbers.
constexpr std::uint64_t kPrimeBlock = std::uint64_t{1} << 18;

struct PrimeRoots {
  std::uint32_t p;
  CurveRoots roots;
};

// The distance from `first` to the next rotation r >= first with r = root (mod p).
std::uint64_t StepsToRoot(std::int64_t first, std::uint32_t root, std::uint32_t p) {
  const std::uint64_t firstResidue = static_cast<std::uint64_t>(first) % p;
  return (root + p - firstResidue) % p;
}

class Stretch {
 public:
  Stretch(const QuadraticCurve& curve, RotationRange run, std::uint32_t bound, bool sieveDecides,
          const std::vector<PrimeRoots>& small, const WorkControl& control)
      : curve_(curve),
        run_(run),
        bound_(bound),
        sieveDecides_(sieveDecides),
        small_(small),
        control_(control),
        marks_(static_cast<std::size_t>((run.size() + 63) / 64)),
        segments_((run.size() + kSegmentRotations - 1) / kSegmentRotations),
        segmentTallies_(static_cast<std::size_t>(segments_)) {}

  RotationTally Tally() {
    const std::uint64_t largeFirst = std::uint64_t{kSmallPrimeBound} + 1;
    largeBlocks_ = bound_ >= largeFirst ? (bound_ - largeFirst) / kPrimeBlock + 1 : 0;
    // A large prime's roots cost about as much as sieving a hundred rotations.
    const double largeWork = 100.0 * (static_cast<double>(bound_) / std::log(bound_ + 2.0));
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
      tally.doneEnd = std::min(run_.end, tally.doneEnd + kSegmentRotations);
    }
    return tally;
  }

 private:
  struct SegmentTally {
    std::int64_t primes = 0;
    long double inverseLogSum = 0;
    bool done = false;
  };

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
      const std::uint64_t low = kSmallPrimeBound + 1 + block * kPrimeBlock;
      const std::uint64_t high = std::min<std::uint64_t>(low + kPrimeBlock - 1, bound_);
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
    const auto first = static_cast<std::uint64_t>(segment * kSegmentRotations);
    const std::uint64_t end =
        std::min(first + kSegmentRotations, static_cast<std::uint64_t>(run_.size()));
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
  const std::uint32_t bound_;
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

RotationTally SieveRotations(const QuadraticCurve& curve, RotationRange run, std::uint32_t bound,
                             bool valuesBelowBoundSquared, const WorkControl& control) {
  std::vector<PrimeRoots> small;
  for (const std::uint32_t p : PrimesUpTo(std::min(bound, kSmallPrimeBound))) {
    small.push_back({p, CurveRootsModulo(curve, p)});
  }
  RotationTally total{0, 0, run.first};
  for (std::int64_t first = run.first; first < run.end; first += kStretchRotations) {
    const RotationRange stretch{first, std::min(run.end, first + kStretchRotations)};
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
        Stretch(curve, stretch, bound, valuesBelowBoundSquared, small, stretchControl).Tally();
    total.primes += part.primes;
    total.inverseLogSum += part.inverseLogSum;
    total.doneEnd = part.doneEnd;
    if (part.doneEnd < stretch.end) break;
  }
  return total;
}

}  // namespace wendulix
