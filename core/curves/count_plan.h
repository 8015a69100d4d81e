// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "core/curves/kept_roots.h"
#include "core/curves/prime_count.h"
#include "core/curves/quadratic_curve.h"

namespace wendulix {

// A count cut into a fixed list of stretches of rotations, each counted on its own and added in
// stretch order. The list depends on the count alone, never on who counts it or in what order,
// so a count resumed from its finished stretches, or shared out among processes, adds the same
// numbers in the same order as one run straight through, to the last bit of the sum.
struct CountPlan {
  QuadraticCurve curve;
  RotationRange range;
  std::int64_t stretchRotations = 1;  // every stretch but the last has this many

  std::int64_t StretchCount() const;
  RotationRange Stretch(std::int64_t index) const;
};

// Each stretch costs its own sieving primes and their roots, so a count is cut only where that
// is small beside the stretch's work: a count of a few minutes' work is one stretch. A nonzero
// `stretchRotations` is the length the caller chose; the length chosen for a count of several
// stretches is a whole number of the sieve's segments, so that consecutive stretches can be
// counted in one pass (CountByStretches).
CountPlan PlanCount(const QuadraticCurve& curve, RotationRange range,
                    std::int64_t stretchRotations = 0);

// How many consecutive stretches of the plan one pass of the sieve holds (1: each is counted on
// its own): as many as one stretch of marks takes, when the stretch length is a whole number of
// the sieve's segments.
std::int64_t StretchesPerPass(const CountPlan& plan);

// The memory a process may give to the roots it keeps for a plan's stretches (KeptRoots),
// counting `together` of them in each pass: none when one pass holds them all, else what their
// marks leave of the count's memory.
std::size_t KeptRootsBudget(const CountPlan& plan, std::int64_t together = 1);

// The largest prime whose roots the stretches of the plan keep: 0 when none are kept.
std::uint64_t KeptRootsBound(const CountPlan& plan);

// Finds share `share` of `shares` (0 <= share < shares) of the roots the plan's stretches keep,
// within that share of the budget: each of `shares` processes that count the plan finds one
// and hands it to the others (KeptRoots::Packed).
void FindKeptRootsShare(const CountPlan& plan, int share, int shares, KeptRoots& kept,
                        const WorkControl& control);

// Counts the plan's stretch `index` as a part of the plan's count, sharing `kept` with the
// others this process counts.
CurveCount CountStretch(const CountPlan& plan, std::int64_t index, KeptRoots& kept,
                        const WorkControl& control);

// What one stretch gave.
struct StretchTally {
  std::int64_t primes = 0;
  long double inverseLogSum = 0;
};

// The stretches of a plan finished so far, in any order, and their sum.
class CountLedger {
 public:
  explicit CountLedger(const CountPlan& plan);

  const CountPlan& Plan() const { return plan_; }
  bool Finished(std::int64_t index) const { return tallies_[index].has_value(); }
  const std::optional<StretchTally>& TallyOf(std::int64_t index) const { return tallies_[index]; }
  void Record(std::int64_t index, const StretchTally& tally) { tallies_[index] = tally; }
  // The first unfinished stretch at or after `index`; StretchCount() when there is none.
  std::int64_t NextUnfinished(std::int64_t index) const;

  // The stretches added in order as far as they are finished without a gap, and the part of
  // the next one in `unfinished` when it was counted from its start (a cancelled count's part);
  // the whole range once every stretch is finished.
  CurveCount Total(const CurveCount* unfinished = nullptr) const;

 private:
  CountPlan plan_;
  std::vector<std::optional<StretchTally>> tallies_;
};

// Counts the stretches the ledger lacks, in order, consecutive ones in one pass as far as
// StretchesPerPass allows (CountCurvePrimesInPieces), else each alone, recording each as it is
// finished; `finished` is told of each (to keep a checkpoint). Cancelled, it returns
// the total so far, the stopped stretch's part included.
CurveCount CountByStretches(CountLedger& ledger, const WorkControl& control,
                            const std::function<void(const CountLedger&)>& finished = {});

}  // namespace wendulix
