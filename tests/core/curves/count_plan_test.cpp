// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/curves/count_plan.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <vector>

#include "tests/core/curves/brute_force.h"

namespace wendulix {
namespace {

struct PlanCase {
  RotationRange range;
  std::int64_t stretchRotations;
  std::int64_t stretches;
  std::int64_t lastSize;
};

class PlanCuts : public ::testing::TestWithParam<PlanCase> {};

// The stretches tile the range in order, with no gap and no overlap, the last one shorter.
TEST_P(PlanCuts, TileTheRange) {
  const PlanCase& c = GetParam();
  const CountPlan plan = PlanCount({1, 1, 41}, c.range, c.stretchRotations);
  ASSERT_EQ(plan.StretchCount(), c.stretches);
  std::int64_t next = c.range.first;
  for (std::int64_t index = 0; index < plan.StretchCount(); ++index) {
    const RotationRange stretch = plan.Stretch(index);
    EXPECT_EQ(stretch.first, next);
    EXPECT_FALSE(stretch.empty());
    next = stretch.end;
  }
  if (c.stretches > 0) {
    EXPECT_EQ(next, c.range.end);
    EXPECT_EQ(plan.Stretch(c.stretches - 1).size(), c.lastSize);
  }
}

INSTANTIATE_TEST_SUITE_P(Ranges, PlanCuts,
                         ::testing::Values(PlanCase{{0, 0}, 10, 0, 0}, PlanCase{{5, 4}, 10, 0, 0},
                                           PlanCase{{0, 100}, 10, 10, 10},
                                           PlanCase{{0, 101}, 10, 11, 1},
                                           PlanCase{{7, 17}, 3, 4, 1}, PlanCase{{0, 5}, 1000, 1, 5},
                                           // More stretches than a checkpoint holds: lengthened.
                                           PlanCase{{0, 1 << 20}, 1, 1 << 16, 16}));

// A count of a few minutes' work stays one stretch, so it costs what one count costs.
// A default plan of several stretches cuts them on the sieve's segments, so runs of them can be
// counted in one pass.
TEST(PlanCount, LongCountIsCutOnTheSegments) {
  const CountPlan plan = PlanCount({1, 0, 1}, {0, 10'000'000'000});
  EXPECT_GT(plan.StretchCount(), 1);
  EXPECT_EQ(plan.stretchRotations % SieveLayout{}.segmentRotations, 0);
  EXPECT_GT(StretchesPerPass(plan), 1);
  EXPECT_EQ(StretchesPerPass(PlanCount({1, 0, 1}, {0, 10'000'000'000}, 1'000'000)), 1);
}

// Stretches counted in passes of several add, stretch by stretch, what each counted alone adds,
// to the last bit: the first stretch, whose lowest values the sieve cannot judge, alone.
TEST(CountByStretches, PassesOfSeveralStretchesCountAsEachAlone) {
  const CountPlan plan = PlanCount({1, 1, 41}, {0, 3'000'000}, std::int64_t{1} << 18);
  ASSERT_GT(StretchesPerPass(plan), 4);
  CountLedger passes(plan);
  std::vector<std::int64_t> told;
  const CurveCount total = CountByStretches(
      passes, {}, [&told](const CountLedger& l) { told.push_back(l.NextUnfinished(0)); });
  KeptRoots none(0);
  CountLedger alone(plan);
  for (std::int64_t index = 0; index < plan.StretchCount(); ++index) {
    const CurveCount part = CountStretch(plan, index, none, {});
    alone.Record(index, {part.primes, part.inverseLogSum});
    EXPECT_EQ(passes.TallyOf(index)->primes, part.primes) << "stretch " << index;
    EXPECT_EQ(passes.TallyOf(index)->inverseLogSum, part.inverseLogSum) << "stretch " << index;
  }
  EXPECT_EQ(total.inverseLogSum, alone.Total().inverseLogSum);
  EXPECT_EQ(total.primes, CountCurvePrimes(plan.curve, plan.range).primes);
  EXPECT_EQ(static_cast<std::int64_t>(told.size()), plan.StretchCount());
}

TEST(PlanCount, ShortCountIsOneStretch) {
  EXPECT_EQ(PlanCount({1, 1, 41}, {0, 1'000'000'000}).StretchCount(), 1);
  EXPECT_EQ(PlanCount({1, 0, 1}, {0, 1000}).StretchCount(), 1);
}

// Stretch by stretch, in any order of finishing, the total is the brute-force count; the sum
// is the one a run straight through the same stretches adds, to the last bit.
TEST(CountByStretches, AddsUpToBruteForceInAnyOrder) {
  const QuadraticCurve curve{2, -3, -1000};
  const RotationRange range{0, 3000};
  const CountPlan plan = PlanCount(curve, range, 97);
  CountLedger straight(plan);
  const CurveCount whole = CountByStretches(straight, {});
  EXPECT_FALSE(whole.partial());
  EXPECT_EQ(whole.primes, CountOneByOne(curve, range));
  EXPECT_NEAR(static_cast<double>(whole.inverseLogSum),
              static_cast<double>(InverseLogSumOneByOne(curve, range)), 1e-9);

  CountLedger shuffled(plan);
  for (std::int64_t index = plan.StretchCount() - 1; index >= 0; index -= 2) {
    const CurveCount part = CountCurvePrimes(curve, plan.Stretch(index));
    shuffled.Record(index, {part.primes, part.inverseLogSum});
  }
  const CurveCount gapped = shuffled.Total();
  EXPECT_TRUE(gapped.partial());
  EXPECT_LT(gapped.countedEnd, range.end);
  const CurveCount resumed = CountByStretches(shuffled, {});
  EXPECT_EQ(resumed.primes, whole.primes);
  EXPECT_EQ(resumed.inverseLogSum, whole.inverseLogSum);  // bit for bit
  EXPECT_EQ(resumed.countedEnd, range.end);
}

// A count cut into stretches says how its primes were judged as the same count in one piece
// does: Baillie-PSW where a short run leaves values past 2^64 unsieved, the sieve elsewhere.
TEST(CountByStretches, SaysHowItsPrimesWereJudged) {
  struct Case {
    QuadraticCurve curve;
    RotationRange range;
    bool probablePrimes;
  };
  const Case cases[] = {
      {{1, 0, 1}, {1'000'000'000'000, 1'000'000'002'000}, true},  // values near 10^24
      {{1, 0, 1}, {4'294'967'000, 4'294'968'000}, true},          // across 2^64
      {{1, 0, 1}, {4'000'000'000, 4'000'001'000}, false},         // below 2^64: deterministic
      {{2, -3, -1000}, {0, 3000}, false},                         // sieved to the square root
  };
  for (const Case& c : cases) {
    const CurveCount alone = CountCurvePrimes(c.curve, c.range);
    EXPECT_EQ(alone.probablePrimes, c.probablePrimes) << c.range.first;
    CountLedger ledger(PlanCount(c.curve, c.range, 97));
    const CurveCount stretched = CountByStretches(ledger, {});
    EXPECT_EQ(stretched.primes, alone.primes) << c.range.first;
    EXPECT_EQ(stretched.probablePrimes, c.probablePrimes) << c.range.first;
  }
}

// Cancelled before it starts, the count covers nothing and records nothing; the finished
// stretches are told as they finish.
TEST(CountByStretches, CancelledCountsNothingMore) {
  const CountPlan plan = PlanCount({1, 1, 41}, {0, 5000}, 1000);
  std::atomic<bool> cancel{true};
  WorkControl control;
  control.cancel = &cancel;
  CountLedger ledger(plan);
  const CurveCount count = CountByStretches(ledger, control);
  EXPECT_TRUE(count.partial());
  EXPECT_EQ(count.countedEnd, 0);
  EXPECT_EQ(count.primes, 0);
  EXPECT_FALSE(ledger.Finished(0));

  cancel = false;
  std::vector<std::int64_t> told;
  const CurveCount done = CountByStretches(
      ledger, control, [&told](const CountLedger& l) { told.push_back(l.NextUnfinished(0)); });
  EXPECT_EQ(told, (std::vector<std::int64_t>{1, 2, 3, 4, 5}));
  EXPECT_EQ(done.primes, CountOneByOne({1, 1, 41}, {0, 5000}));
}

// Three processes that each find a share of the kept roots and hand it to the others all hold
// what one process finds alone, every block once, and their stretches count what a run
// straight through counts, to the last bit.
TEST(FindKeptRootsShare, SharesSwappedHoldEveryBlockAndCountAlike) {
  const CountPlan plan = PlanCount({1, 1, 41}, {0, 3'000'000}, 100'000);
  ASSERT_GT(KeptRootsBound(plan), std::uint64_t{1} << 21);  // several blocks of large primes
  WorkControl control;
  control.threads = 2;
  KeptRoots alone(KeptRootsBudget(plan));
  FindKeptRootsShare(plan, 0, 1, alone, control);
  std::vector<std::unique_ptr<KeptRoots>> team;
  std::vector<std::vector<std::uint32_t>> shares;
  for (int share = 0; share < 3; ++share) {
    team.push_back(std::make_unique<KeptRoots>(KeptRootsBudget(plan)));
    FindKeptRootsShare(plan, share, 3, *team.back(), control);
    shares.push_back(team.back()->Packed());
    EXPECT_FALSE(shares.back().empty());
  }
  for (int to = 0; to < 3; ++to) {
    for (int from = 0; from < 3; ++from) {
      if (from != to) team[to]->Unpack(shares[from]);
    }
    EXPECT_EQ(team[to]->Packed(), alone.Packed()) << "process " << to;
  }

  CountLedger straight(plan);
  const CurveCount whole = CountByStretches(straight, {});
  std::int64_t primes = 0;
  long double sum = 0;
  for (std::int64_t index = 0; index < plan.StretchCount(); ++index) {
    const CurveCount part = CountStretch(plan, index, *team[index % 3], control);
    primes += part.primes;
    sum += part.inverseLogSum;
  }
  EXPECT_EQ(primes, whole.primes);
  EXPECT_EQ(sum, whole.inverseLogSum);
}

}  // namespace
}  // namespace wendulix
