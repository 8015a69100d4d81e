// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/curves/survey_plan.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <vector>

#include "core/curves/curve_survey.h"
#include "core/curves/work_estimate.h"

namespace wendulix {
namespace {

SurveyRequest Survey(std::int64_t b, int sign, std::int64_t first, std::int64_t last,
                     std::int64_t rotations, SurveyOrder order = SurveyOrder::Count) {
  SurveyRequest request;
  request.b = b;
  request.offsetSign = sign;
  request.firstOffset = first;
  request.lastOffset = last;
  request.rotations = {0, rotations + 1};
  request.top = 9;
  request.order = order;
  return request;
}

void ExpectSameRows(const SurveyResult& result, const SurveyResult& straight) {
  EXPECT_EQ(result.countedOffsets, straight.countedOffsets);
  EXPECT_EQ(result.probablePrimes, straight.probablePrimes);
  ASSERT_EQ(result.rows.size(), straight.rows.size());
  for (std::size_t i = 0; i < result.rows.size(); ++i) {
    EXPECT_EQ(result.rows[i].offset, straight.rows[i].offset) << "row " << i;
    EXPECT_EQ(result.rows[i].primes, straight.rows[i].primes) << "row " << i;
    EXPECT_EQ(result.rows[i].constant.value, straight.rows[i].constant.value) << "row " << i;
  }
}

// Bands of a few offsets each, rated in reverse order (as ranks of an MPI job may finish them)
// and recorded one by one, keep the rows of one run straight through, and never more than `top`
// rows a run of bands.
struct BandsCase {
  const char* name;
  SurveyRequest request;
  std::int64_t bandOffsets;
};

class SurveyBands : public testing::TestWithParam<BandsCase> {};

TEST_P(SurveyBands, RatedInAnyOrderKeepTheRowsOfOneRun) {
  const BandsCase& bands = GetParam();
  const SurveyPlan plan = PlanSurvey(bands.request, bands.bandOffsets);
  ASSERT_GT(plan.BandCount(), 3);
  // The bands cover the offsets in place order, each once.
  std::int64_t next = 0;
  for (const SurveyBand& band : plan.bands) {
    EXPECT_EQ(band.offsets.begin, next);
    EXPECT_FALSE(band.offsets.empty());
    next = band.offsets.end;
  }
  EXPECT_EQ(next, bands.request.Offsets());

  const SurveyResult straight = RunSurvey(bands.request);
  SurveyLedger ledger(plan);
  for (std::int64_t band = plan.BandCount() - 1; band >= 0; --band) {
    EXPECT_EQ(ledger.Total().countedOffsets, 0);
    ledger.Record(band, band + 1, RateSurveyBand(plan, band));
    for (const SurveyLedger::Run& run : ledger.Runs()) {
      EXPECT_LE(run.rows.rows.size(), bands.request.top);
    }
  }
  ASSERT_EQ(ledger.Runs().size(), 1u);
  EXPECT_FALSE(ledger.Total().partial);
  ExpectSameRows(ledger.Total(), straight);
}

INSTANTIATE_TEST_SUITE_P(
    Survey, SurveyBands,
    testing::Values(BandsCase{"ByColumns", Survey(1, 1, -300, 300, 2000), 100},
                    BandsCase{"SideBySide", Survey(0, 1, 0, 40, 3000), 6},
                    // Values below 2 for the first (pronic+) or the last (pronic-) offsets: one
                    // band of them, or bands of them when every one is ranked by its constant.
                    BandsCase{"NeverPrimeFirst", Survey(1, 1, -3000, 50, 40), 500},
                    BandsCase{"NeverPrimeLast", Survey(1, -1, -50, 3000, 40), 500},
                    BandsCase{"NeverPrimeByConstant",
                              Survey(1, 1, -3000, 50, 40, SurveyOrder::Constant), 500}),
    [](const testing::TestParamInfo<BandsCase>& info) { return info.param.name; });

// With a band missing, the total is what the bands before it found: the offsets up to that band.
TEST(SurveyLedger, TotalStopsAtTheFirstUnfinishedBand) {
  const SurveyRequest request = Survey(1, 1, 0, 599, 2000);
  const SurveyPlan plan = PlanSurvey(request, 100);
  ASSERT_EQ(plan.BandCount(), 6);
  SurveyLedger ledger(plan);
  for (const std::int64_t band : {0, 1, 3, 4}) {
    ledger.Record(band, band + 1, RateSurveyBand(plan, band));
  }
  EXPECT_FALSE(ledger.Finished(2));
  EXPECT_TRUE(ledger.Finished(4));
  EXPECT_EQ(ledger.NextUnfinished(0), 2);
  EXPECT_EQ(ledger.NextUnfinished(3), 5);
  const SurveyResult total = ledger.Total();
  EXPECT_TRUE(total.partial);
  EXPECT_EQ(total.countedOffsets, 200);
  SurveyRequest first = request;
  first.lastOffset = 199;
  ExpectSameRows(total, RunSurvey(first));
}

// A plan is made of the survey alone; a width given is kept, and a survey of more bands than a
// checkpoint holds gets wider ones.
TEST(PlanSurvey, IsMadeOfTheSurveyAlone) {
  const SurveyRequest window = Survey(1, 1, -10'000, 10'000, 29'999);
  const SurveyPlan plan = PlanSurvey(window);
  EXPECT_EQ(plan.BandCount(), 1);  // one column sieve
  EXPECT_EQ(PlanSurvey(window, 777).bandOffsets, 777);
  const SurveyRequest wide = Survey(1, 1, 0, 4'000'000'000, 10);
  EXPECT_LE(PlanSurvey(wide, 1).BandCount(), 1 << 16);
  // Long counts make bands of a few offsets.
  const SurveyPlan longCounts = PlanSurvey(Survey(0, -1, 0, 9, 3'000'000'000));
  EXPECT_LT(longCounts.bandOffsets, 10);
  EXPECT_GT(longCounts.BandCount(), 1);
}

// Over these rotations the column sieve pays on several threads, not on one: the plan, made the
// same on every machine, keeps the offsets in one band for it rather than cutting them narrow.
TEST(PlanSurvey, KeepsTheColumnSievesWidthWhereItPaysOnMoreThreads) {
  const SurveyRequest request = Survey(1, 1, 0, 5119, 3'324'586);
  const SurveyCountSeconds one =
      EstimatedSurveyCountSeconds({1, 1, 5119}, 5120, request.rotations, 1);
  const SurveyCountSeconds many =
      EstimatedSurveyCountSeconds({1, 1, 5119}, 5120, request.rotations, 15);
  ASSERT_GT(one.byColumns, one.oneByOne);
  ASSERT_LT(many.byColumns, many.oneByOne);
  EXPECT_EQ(PlanSurvey(request).BandCount(), 1);
}

}  // namespace
}  // namespace wendulix
