// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>

#include "core/curves/curve_survey.h"

namespace wendulix {
namespace {

using std::chrono::steady_clock;

// A survey cancelled from another thread once its progress passes `cancelAt`, each far too long
// to finish first.
struct CancelCase {
  const char* name;
  SurveyRequest request;
  double cancelAt;
  // What was counted when the cancel came: the first offsets over fewer rotations (cut short),
  // some of the offsets over every rotation (the rest left out), or either, as the timing falls.
  enum class Counted { CutShort, LeftOut, Either } counted;
};

SurveyRequest Family(std::int64_t b, int sign, std::int64_t first, std::int64_t last,
                     std::int64_t rotationsEnd, SurveyOrder order) {
  SurveyRequest request;
  request.b = b;
  request.offsetSign = sign;
  request.firstOffset = first;
  request.lastOffset = last;
  request.rotations = {0, rotationsEnd};
  request.top = 50;
  request.order = order;
  return request;
}

class SurveyCancel : public testing::TestWithParam<CancelCase> {};

TEST_P(SurveyCancel, EndsSoonWithExactlyWhatItCounted) {
  const CancelCase& cancelled = GetParam();
  std::atomic<bool> cancel{false};
  std::atomic<bool> due{false};
  WorkControl control;
  control.cancel = &cancel;
  control.progress = [&](double fraction) {
    if (fraction >= cancelled.cancelAt) due = true;
  };
  std::future<SurveyResult> running =
      std::async(std::launch::async, [&] { return RunSurvey(cancelled.request, control); });
  // Progress comes about ten times a second; a machine without threads gives none, and then the
  // survey is cancelled after a while all the same.
  const auto started = steady_clock::now();
  while (!due && steady_clock::now() - started < std::chrono::seconds(20) &&
         running.wait_for(std::chrono::milliseconds(5)) != std::future_status::ready) {
  }
  const auto cancelTime = steady_clock::now();
  cancel = true;
  const SurveyResult result = running.get();
  const std::chrono::duration<double> stopping = steady_clock::now() - cancelTime;
  EXPECT_LT(stopping.count(), 2.0);

  const SurveyRequest& request = cancelled.request;
  ASSERT_TRUE(result.partial);
  EXPECT_EQ(result.countedRotations.first, request.rotations.first);
  const bool cutShort = result.countedRotations.end < request.rotations.end;
  if (cancelled.counted != CancelCase::Counted::Either) {
    EXPECT_EQ(cutShort, cancelled.counted == CancelCase::Counted::CutShort);
  }
  if (cutShort) {
    EXPECT_GT(result.countedRotations.end, request.rotations.first);
  } else {
    EXPECT_LT(result.countedOffsets, request.lastOffset - request.firstOffset + 1);
  }
  ASSERT_GT(result.countedOffsets, 0);

  // The rows are those of a survey of just what was counted.
  SurveyRequest counted = request;
  counted.lastOffset = request.firstOffset + result.countedOffsets - 1;
  counted.rotations = result.countedRotations;
  const SurveyResult fresh = RunSurvey(counted);
  ASSERT_FALSE(fresh.partial);
  ASSERT_EQ(result.rows.size(), fresh.rows.size());
  for (std::size_t i = 0; i < fresh.rows.size(); ++i) {
    EXPECT_EQ(result.rows[i].offset, fresh.rows[i].offset) << "row " << i;
    EXPECT_EQ(result.rows[i].primes, fresh.rows[i].primes) << "row " << i;
    EXPECT_EQ(result.rows[i].constant.value, fresh.rows[i].constant.value) << "row " << i;
    // The threads add their shares of the sums in another order.
    const auto expected = static_cast<double>(fresh.rows[i].expectation.expected);
    EXPECT_NEAR(static_cast<double>(result.rows[i].expectation.expected), expected,
                1e-12 * expected)
        << "row " << i;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Survey, SurveyCancel,
    testing::Values(
        // 8,001 offsets over 600,001 rotations, by columns on any number of threads, cancelled
        // a tenth into the sieve (the second half of the progress, after the constants), long
        // before it could end: cut short in the rotations.
        CancelCase{"ByColumns", Family(1, 1, -4000, 4000, 600'001, SurveyOrder::Count), 0.55,
                   CancelCase::Counted::CutShort},
        // Two offsets of six hundred million rotations each, counted one at a time: the first
        // cut short, or the second left out.
        CancelCase{"OneByOne", Family(0, -1, 0, 1, 600'000'000, SurveyOrder::Count), 0.0,
                   CancelCase::Counted::Either},
        // A million offsets whose every value is below 2, ranked by constant, so every one of
        // them is rated.
        CancelCase{"NeverPrime", Family(1, 1, -1'000'000, -1, 11, SurveyOrder::Constant), 0.0,
                   CancelCase::Counted::LeftOut}),
    [](const testing::TestParamInfo<CancelCase>& info) { return info.param.name; });

}  // namespace
}  // namespace wendulix
