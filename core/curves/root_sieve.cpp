// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/curves/root_sieve.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <limits>
#include <memory>
#include <mutex>
#include <primesieve.hpp>
#include <span>
#include <vector>

#include "core/curves/inverse_log_sum.h"
#include "core/curves/kept_roots.h"
#include "core/curves/modular_roots.h"
#include "core/curves/primality128.h"
#include "core/curves/sieving_primes.h"

namespace wendulix {
namespace {

// A large prime strikes a stretch far apart. Its marks go first into the thread's bucket for the
// region of the stretch (2^21 rotations) they fall in, and a bucket lands in its region under
// the region's lock: no atomic writes, and never two threads in one region. A half-full bucket
// lands when its region is free; only a full one waits for it.
constexpr int kRegionShift = 21;
constexpr std::uint64_t kRegionMask = (std::uint64_t{1} << kRegionShift) - 1;
constexpr std::uint32_t kBucketMarks = 512;
// Segments are handed out up to this many at a time, so a thread carries its small primes' next
// marks from one segment to the next instead of dividing for them afresh; fewer when that
// leaves each thread less than a few claims.
constexpr std::int64_t kMostSegmentsPerClaim = 16;
// Large primes check for a stop this often: one block can take long over a whole stretch.
constexpr unsigned kPrimesBetweenStopChecks = 64;

// The rotations that have a mark: every one, or, when 2 is a sieving prime that divides the
// values of one parity of r and no others, only the other parity's. Those then need half the
// marks and no strike by 2, and twice as many rotations fit in a stretch. Mark i stands for
// rotation parity + step * i.
struct MarkedRotations {
  std::int64_t parity = 0;
  std::int64_t step = 1;

  // The first mark of a rotation r or later, r >= 0.
  std::int64_t MarkAtOrAfter(std::int64_t r) const { return (r - parity + step - 1) / step; }
  std::int64_t RotationOf(std::int64_t mark) const { return parity + step * mark; }

  // The marks on the rotations r = root (mod p), as a root modulo p (odd when step is 2).
  std::uint64_t MarkRoot(std::uint64_t root, std::uint64_t p) const {
    if (step == 1) return root;
    const std::uint64_t shifted =
        root >= static_cast<std::uint64_t>(parity) ? root - parity : p - 1;
    // shifted / 2 modulo p; for odd shifted, (shifted + p) / 2 without the sum.
    return (shifted & 1u) ? (shifted >> 1) + (p >> 1) + 1 : shifted >> 1;
  }
};

struct PrimeRoots {
  std::uint32_t p;
  CurveRoots roots;  // as marks (MarkedRotations::MarkRoot)
};

// The layout asked for, within what the sieve can work with: segments whose marks are whole
// words even when only every other rotation has one, stretches of at least a segment, 2 among
// the small primes, blocks of at least one number.
SieveLayout Workable(SieveLayout layout) {
  layout.segmentRotations = std::max<std::int64_t>(128, layout.segmentRotations / 128 * 128);
  layout.stretchMarks = std::max(layout.stretchMarks, layout.segmentRotations);
  layout.smallPrimeBound = std::max(2u, layout.smallPrimeBound);
  layout.primeBlock = std::max<std::uint64_t>(1, layout.primeBlock);
  return layout;
}

// The least prime sieved as a large one; the large primes' blocks are numbered from it.
std::uint64_t LargePrimesFrom(SievingPrimes primes, const SieveLayout& layout) {
  return std::max<std::uint64_t>(primes.least, std::uint64_t{layout.smallPrimeBound} + 1);
}

// The primes from low to high, and their roots.
void FindBlock(const QuadraticCurve& curve, std::uint64_t low, std::uint64_t high,
               const SieveLayout& layout, std::vector<std::uint64_t>& primes,
               std::vector<CurveRoots>& roots) {
  primes.clear();
  primesieve::generate_primes(low, high, &primes);
  roots.resize(primes.size());
  CurveRootsModuloEach(curve, primes, roots,
                       layout.wideArithmetic ? RootArithmetic::Wide : RootArithmetic::Fitting);
}

class Stretch {
 public:
  Stretch(const QuadraticCurve& curve, RotationRange run, MarkedRotations marked,
          SievingPrimes primes, bool sieveDecides, const std::vector<PrimeRoots>& small,
          bool everyValueStruck, KeptRoots* kept, const WorkControl& control,
          const SieveLayout& layout)
      : curve_(curve),
        run_(run),
        marked_(marked),
        firstMark_(marked.MarkAtOrAfter(run.first)),
        segmentMarks_(static_cast<std::uint64_t>(layout.segmentRotations / marked.step)),
        primes_(primes),
        layout_(layout),
        sieveDecides_(sieveDecides),
        small_(small),
        kept_(kept),
        control_(control),
        length_(static_cast<std::uint64_t>(marked.MarkAtOrAfter(run.end) - firstMark_)),
        marks_((length_ + 63) / 64),
        regions_(static_cast<std::size_t>((length_ >> kRegionShift) + 1)),
        regionLocks_(std::make_unique<std::mutex[]>(regions_)),
        segments_((run.size() + layout.segmentRotations - 1) / layout.segmentRotations),
        segmentTallies_(static_cast<std::size_t>(segments_)),
        everyValueStruck_(everyValueStruck) {}

  // The tallies of the stretch's pieces of pieceSegments segments each, in order, up to the one
  // a cancel stopped in.
  std::vector<RotationTally> Tally(std::int64_t pieceSegments) {
    largeBlocks_ =
        primes_.bound >= LargeFirst() ? (primes_.bound - LargeFirst()) / layout_.primeBlock + 1 : 0;
    // A large prime's roots cost about as much as sieving a hundred rotations.
    const double largeWork =
        100.0 * (static_cast<double>(primes_.bound) / std::log(primes_.bound + 2.0));
    largeShare_ = largeWork / (largeWork + static_cast<double>(run_.size()));
    if (kept_ != nullptr) kept_->Reserve(static_cast<std::size_t>(largeBlocks_));

    Run(ThreadsFor(control_, static_cast<long long>(largeBlocks_), 1),
        [this] { MarkByLargePrimes(); });
    const unsigned segmentThreads = ThreadsFor(control_, segments_, 2);
    segmentsPerClaim_ =
        std::clamp<std::int64_t>(segments_ / (4 * segmentThreads), 1, kMostSegmentsPerClaim);
    Run(segmentThreads, [this] { TallySegments(); });

    std::vector<RotationTally> pieces;
    for (std::int64_t segment = 0; segment < segments_; ++segment) {
      if (segment % pieceSegments == 0) {
        pieces.push_back({0, 0, run_.first + segment * layout_.segmentRotations});
      }
      const SegmentTally& done = segmentTallies_[static_cast<std::size_t>(segment)];
      if (!done.done) break;
      RotationTally& tally = pieces.back();
      tally.primes += done.primes;
      tally.inverseLogSum += done.inverseLogSum;
      tally.doneEnd = std::min(run_.end, tally.doneEnd + layout_.segmentRotations);
    }
    return pieces;
  }

 private:
  struct SegmentTally {
    std::int64_t primes = 0;
    long double inverseLogSum = 0;
    bool done = false;
  };

  // Runs the work on the threads; what a worker throws (no memory for its buckets) reaches the
  // caller once all have stopped.
  template <typename Work>
  void Run(unsigned threads, Work work) {
    RunInParallel(threads, work, control_, [this] { return FractionDone(); });
  }

  std::uint64_t LargeFirst() const { return LargePrimesFrom(primes_, layout_); }

  double FractionDone() const {
    const double large =
        largeBlocks_ == 0 ? 1.0 : static_cast<double>(blocksDone_.load()) / largeBlocks_;
    const double segments = static_cast<double>(segmentsDone_.load()) / segments_;
    return largeShare_ * large + (1 - largeShare_) * segments;
  }

  // One thread's buckets of marks, one per region of the stretch.
  class Buckets {
   public:
    explicit Buckets(Stretch& stretch)
        : stretch_(stretch),
          marks_(stretch.regions_ * kBucketMarks),
          filled_(stretch.regions_, 0) {}

    void Add(std::uint64_t index) {
      const std::size_t region = index >> kRegionShift;
      std::uint32_t& filled = filled_[region];
      // A mark's place within its region: 32 bits hold it for a stretch of any length.
      marks_[region * kBucketMarks + filled] = static_cast<std::uint32_t>(index & kRegionMask);
      ++filled;
      if (filled >= kBucketMarks / 2) {
        std::unique_lock lock(stretch_.regionLocks_[region], std::defer_lock);
        if (filled == kBucketMarks) {
          lock.lock();
        } else if (!lock.try_lock()) {
          return;
        }
        Land(region);
      }
    }

    void LandAll() {
      for (std::size_t region = 0; region < filled_.size(); ++region) {
        const std::lock_guard lock(stretch_.regionLocks_[region]);
        Land(region);
      }
    }

   private:
    // The region's lock is held.
    void Land(std::size_t region) {
      const std::uint32_t* first = marks_.data() + region * kBucketMarks;
      const std::uint64_t regionFirst = std::uint64_t{region} << kRegionShift;
      for (std::uint32_t k = 0; k < filled_[region]; ++k) stretch_.Mark(regionFirst + first[k]);
      filled_[region] = 0;
    }

    Stretch& stretch_;
    std::vector<std::uint32_t> marks_;
    std::vector<std::uint32_t> filled_;
  };

  void Mark(std::uint64_t index) { marks_[index >> 6] |= std::uint64_t{1} << (index & 63); }

  void MarkByLargePrimes() {
    Buckets buckets(*this);
    std::vector<std::uint64_t> primes;
    std::vector<CurveRoots> rootsOfBlock;
    for (std::uint64_t block = nextBlock_++; block < largeBlocks_; block = nextBlock_++) {
      const std::uint64_t low = LargeFirst() + block * layout_.primeBlock;
      const std::uint64_t blockEnd = low + layout_.primeBlock - 1;
      if (kept_ != nullptr && kept_->Has(block)) {
        if (!MarkByKeptBlock(kept_->Block(block), buckets)) return;
        ++blocksDone_;
        continue;
      }
      // A block that can be kept is found whole, past this stretch's bound too, for the later
      // stretches whose bound is higher.
      const bool keep = kept_ != nullptr && blockEnd <= UINT32_MAX;
      const std::uint64_t high = keep ? blockEnd : std::min(blockEnd, primes_.bound);
      FindBlock(curve_, low, high, layout_, primes, rootsOfBlock);
      if (keep && kept_->Keep(block, primes, rootsOfBlock)) {
        if (!MarkByKeptBlock(kept_->Block(block), buckets)) return;
        ++blocksDone_;
        continue;
      }
      for (std::size_t k = 0; k < primes.size() && primes[k] <= primes_.bound; ++k) {
        if (k % kPrimesBetweenStopChecks == 0 && control_.Cancelled()) return;
        const std::uint64_t p = primes[k];
        const CurveRoots& roots = rootsOfBlock[k];
        // Every value is above every sieving prime, so a prime dividing them all leaves none.
        if (roots.everyRotation) everyValueStruck_ = true;
        if (roots.everyRotation || roots.count == 0) continue;
        const std::uint64_t firstResidue = static_cast<std::uint64_t>(firstMark_) % p;
        for (int j = 0; j < roots.count; ++j) MarkRoot(roots.roots[j], p, firstResidue, buckets);
      }
      ++blocksDone_;
    }
    buckets.LandAll();
  }

  // The kept primes of a block up to this stretch's bound; false when cancelled.
  bool MarkByKeptBlock(std::span<const KeptPrime> block, Buckets& buckets) {
    for (std::size_t k = 0; k < block.size() && block[k].p <= primes_.bound; ++k) {
      if (k % kPrimesBetweenStopChecks == 0 && control_.Cancelled()) return false;
      const KeptPrime& kept = block[k];
      if (kept.root == KeptPrime::kEveryRotation) {
        everyValueStruck_ = true;
        continue;
      }
      const std::uint64_t firstResidue = static_cast<std::uint64_t>(firstMark_) % kept.p;
      MarkRoot(kept.root, kept.p, firstResidue, buckets);
      if (kept.otherRoot != kept.root) MarkRoot(kept.otherRoot, kept.p, firstResidue, buckets);
    }
    return true;
  }

  // Every rotation of the stretch on the root; firstResidue is the stretch's first mark modulo p.
  void MarkRoot(std::uint64_t root, std::uint64_t p, std::uint64_t firstResidue, Buckets& buckets) {
    const std::uint64_t rootMark = marked_.MarkRoot(root, p);
    for (std::uint64_t i = StepsFromResidue(firstResidue, rootMark, p); i < length_; i += p) {
      buckets.Add(i);
    }
  }

  void TallySegments() {
    // Where each small prime's root strikes next, from the start of the next segment.
    // Each below its prime, so 32 bits hold it.
    std::vector<std::uint32_t> next;
    for (std::int64_t claim = nextClaim_++; claim * segmentsPerClaim_ < segments_;
         claim = nextClaim_++) {
      const std::int64_t first = claim * segmentsPerClaim_;
      const std::int64_t end = std::min(segments_, first + segmentsPerClaim_);
      StartSmallPrimes(first, next);
      for (std::int64_t segment = first; segment < end; ++segment) {
        if (control_.Cancelled()) return;
        TallySegment(segment, next);
        ++segmentsDone_;
      }
    }
  }

  void StartSmallPrimes(std::int64_t segment, std::vector<std::uint32_t>& next) const {
    next.clear();
    const std::int64_t first = firstMark_ + segment * static_cast<std::int64_t>(segmentMarks_);
    for (const PrimeRoots& prime : small_) {
      for (int j = 0; j < prime.roots.count; ++j) {
        next.push_back(
            static_cast<std::uint32_t>(StepsToRoot(first, prime.roots.roots[j], prime.p)));
      }
    }
  }

  void MarkBySmallPrimes(std::uint64_t first, std::uint64_t end, std::vector<std::uint32_t>& next) {
    std::size_t k = 0;
    for (const PrimeRoots& prime : small_) {
      for (int j = 0; j < prime.roots.count; ++j, ++k) {
        std::uint64_t i = first + next[k];
        for (; i < end; i += prime.p) Mark(i);
        next[k] = static_cast<std::uint32_t>(i - end);
      }
    }
  }

  // A segment's rotations, every one summed for the expectation, and the marks among them.
  void TallySegment(std::int64_t segment, std::vector<std::uint32_t>& next) {
    const auto first = static_cast<std::uint64_t>(segment) * segmentMarks_;
    const std::uint64_t end = std::min<std::uint64_t>(first + segmentMarks_, length_);
    MarkBySmallPrimes(first, end, next);

    SegmentTally& tally = segmentTallies_[static_cast<std::size_t>(segment)];
    const std::int64_t r = run_.first + segment * layout_.segmentRotations;
    tally.inverseLogSum =
        InverseLogSum(curve_, r, std::min(layout_.segmentRotations, run_.end - r));
    if (!everyValueStruck_) tally.primes = PrimesLeft(first, end);
    tally.done = true;
  }

  // The primes among the values the sieve left between first and end.
  std::int64_t PrimesLeft(std::uint64_t first, std::uint64_t end) const {
    std::int64_t primes = 0;
    for (std::uint64_t i = first; i < end; i += 64) {
      std::uint64_t left = ~marks_[i >> 6];
      if (end - i < 64) left &= ~(~std::uint64_t{0} << (end - i));  // past the run: no rotation
      if (sieveDecides_) {
        primes += __builtin_popcountll(left);
        continue;
      }
      for (; left != 0; left &= left - 1) {
        const std::int64_t r =
            marked_.RotationOf(firstMark_ + static_cast<std::int64_t>(i) + __builtin_ctzll(left));
        const auto value = static_cast<Uint128>(CurveValue(curve_, r));
        if (layout_.wideArithmetic ? PassesBailliePsw(value) : IsProbablePrime128(value)) ++primes;
      }
    }
    return primes;
  }

  const QuadraticCurve& curve_;
  const RotationRange run_;
  const MarkedRotations marked_;
  const std::int64_t firstMark_;
  const std::uint64_t segmentMarks_;
  const SievingPrimes primes_;
  const SieveLayout& layout_;
  const bool sieveDecides_;
  const std::vector<PrimeRoots>& small_;
  KeptRoots* const kept_;
  const WorkControl& control_;
  const std::uint64_t length_;
  std::vector<std::uint64_t> marks_;
  const std::size_t regions_;
  std::unique_ptr<std::mutex[]> regionLocks_;
  const std::int64_t segments_;
  std::vector<SegmentTally> segmentTallies_;
  std::atomic<bool> everyValueStruck_;
  std::uint64_t largeBlocks_ = 0;
  double largeShare_ = 0;
  std::int64_t segmentsPerClaim_ = 1;
  std::atomic<std::uint64_t> nextBlock_{0};
  std::atomic<std::uint64_t> blocksDone_{0};
  std::atomic<std::int64_t> nextClaim_{0};
  std::atomic<std::int64_t> segmentsDone_{0};
};

// Every value is above the bound, so where 2 is a sieving prime the even ones are struck
// without a mark.
MarkedRotations MarkedRotationsOf(const QuadraticCurve& curve, SievingPrimes primes) {
  const CurveRoots two = CurveRootsModulo(curve, 2);
  if (primes.least <= 2 && primes.bound >= 2 && two.count == 1) {
    return {1 - static_cast<std::int64_t>(two.roots[0]), 2};
  }
  return {};
}

// What every stretch of one run shares: which rotations have marks, the small primes' roots as
// marks, and whether the sieve's word settles a value.
struct RunSieve {
  RunSieve(const QuadraticCurve& curve, SievingPrimes primes, bool valuesBelowBoundSquared,
           const SieveLayout& layout)
      : marked(MarkedRotationsOf(curve, primes)),
        // A value is prime on the sieve's word only when every prime up to its square root was
        // tried.
        sieveDecides(valuesBelowBoundSquared && primes.least <= 2) {
    const auto smallBound =
        static_cast<std::uint32_t>(std::min<std::uint64_t>(primes.bound, layout.smallPrimeBound));
    for (const std::uint32_t p : PrimesUpTo(smallBound)) {
      if (p < primes.least || (p == 2 && marked.step == 2)) continue;
      PrimeRoots prime{p, CurveRootsModulo(curve, p)};
      everyValueStruck = everyValueStruck || prime.roots.everyRotation;
      if (prime.roots.count == 0 || prime.roots.everyRotation) continue;
      for (int j = 0; j < prime.roots.count; ++j) {
        prime.roots.roots[j] = marked.MarkRoot(prime.roots.roots[j], p);
      }
      small.push_back(prime);
    }
  }

  MarkedRotations marked;
  bool sieveDecides;
  std::vector<PrimeRoots> small;
  bool everyValueStruck = false;
};

}  // namespace

void FindKeptRoots(const QuadraticCurve& curve, std::uint64_t bound, std::size_t first,
                   std::size_t step, std::size_t within, KeptRoots& kept,
                   const WorkControl& control, const SieveLayout& requested) {
  const SieveLayout layout = Workable(requested);
  const std::uint64_t low = LargePrimesFrom({2, bound}, layout);
  if (bound < low) return;
  const auto blocks = static_cast<std::size_t>((bound - low) / layout.primeBlock + 1);
  kept.Reserve(blocks);
  std::atomic<std::size_t> next{first};
  std::atomic<bool> full{false};
  const auto work = [&] {
    std::vector<std::uint64_t> primes;
    std::vector<CurveRoots> roots;
    for (std::size_t block = next.fetch_add(step); block < blocks && !full;
         block = next.fetch_add(step)) {
      if (control.Cancelled()) return;
      const std::uint64_t blockLow = low + block * layout.primeBlock;
      const std::uint64_t blockEnd = blockLow + layout.primeBlock - 1;
      // Blocks are kept whole and below 2^32, as the sieve keeps them.
      if (blockEnd > UINT32_MAX) return;
      FindBlock(curve, blockLow, blockEnd, layout, primes, roots);
      if (!kept.Keep(block, primes, roots, within)) full = true;
    }
  };
  RunInParallel(ThreadsFor(control, static_cast<long long>(blocks / step), 1), work, control,
                [&] { return static_cast<double>(next.load()) / static_cast<double>(blocks); });
}

std::int64_t RotationsPerStretch(const QuadraticCurve& curve, const SieveLayout& requested) {
  return Workable(requested).stretchMarks * MarkedRotationsOf(curve, {2, 2}).step;
}

std::vector<RotationTally> SieveRotationsInPieces(const QuadraticCurve& curve, RotationRange run,
                                                  std::int64_t pieceRotations, SievingPrimes primes,
                                                  bool valuesBelowBoundSquared, KeptRoots* kept,
                                                  const WorkControl& control,
                                                  const SieveLayout& requested) {
  const SieveLayout layout = Workable(requested);
  if (pieceRotations <= 0 || pieceRotations % layout.segmentRotations != 0) return {};
  const RunSieve sieve(curve, primes, valuesBelowBoundSquared, layout);
  if (run.size() > layout.stretchMarks * sieve.marked.step) return {};
  return Stretch(curve, run, sieve.marked, primes, sieve.sieveDecides, sieve.small,
                 sieve.everyValueStruck, kept, control, layout)
      .Tally(pieceRotations / layout.segmentRotations);
}

RotationTally SieveRotations(const QuadraticCurve& curve, RotationRange run, SievingPrimes primes,
                             bool valuesBelowBoundSquared, KeptRoots* kept,
                             const WorkControl& control, const SieveLayout& requested) {
  const SieveLayout layout = Workable(requested);
  const RunSieve sieve(curve, primes, valuesBelowBoundSquared, layout);
  RotationTally total{0, 0, run.first};
  const std::int64_t stretchRotations = layout.stretchMarks * sieve.marked.step;
  for (std::int64_t first = run.first; first < run.end; first += stretchRotations) {
    const RotationRange stretch{first, std::min(run.end, first + stretchRotations)};
    // Each stretch reports the fraction of the whole run.
    WorkControl stretchControl = control;
    if (control.progress) {
      const double before = static_cast<double>(first - run.first) / run.size();
      const double share = static_cast<double>(stretch.size()) / run.size();
      stretchControl.progress = [&control, before, share](double fraction) {
        control.progress(before + share * fraction);
      };
    }
    // One piece: the whole stretch.
    const RotationTally part =
        Stretch(curve, stretch, sieve.marked, primes, sieve.sieveDecides, sieve.small,
                sieve.everyValueStruck, kept, stretchControl, layout)
            .Tally(std::numeric_limits<std::int64_t>::max())
            .front();
    total.primes += part.primes;
    total.inverseLogSum += part.inverseLogSum;
    total.doneEnd = part.doneEnd;
    if (part.doneEnd < stretch.end) break;
  }
  return total;
}

}  // namespace wendulix
