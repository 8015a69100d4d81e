// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/curves/work_estimate.h"

#include <gtest/gtest.h>

namespace wendulix {
namespace {

const QuadraticCurve kEuler{1, 1, 41};

// Not timings, only the estimate's shape: more work takes longer, more threads less, and the
// figures land where this machine's runs do (a million rotations in well under a second, every
// value below 9e18 in about 45 s on one thread).
TEST(EstimatedCountSeconds, GrowsWithTheWorkAndShrinksWithThreads) {
  EXPECT_EQ(EstimatedCountSeconds(kEuler, {5, 5}, 1), 0);
  EXPECT_LT(EstimatedCountSeconds(kEuler, {0, 1'000'000}, 1), 1);
  double before = 0;
  for (const std::int64_t end : {1'000'000LL, 100'000'000LL, 1'000'000'000LL, 3'000'000'000LL}) {
    const double seconds = EstimatedCountSeconds(kEuler, {0, end}, 1);
    EXPECT_GT(seconds, before) << end;
    before = seconds;
  }
  EXPECT_GT(before, 20);
  EXPECT_LT(before, 120);
  EXPECT_LT(EstimatedCountSeconds(kEuler, {0, 3'000'000'000}, 8), before / 4);
  // The same rotations cost more where the values are larger.
  EXPECT_GT(EstimatedCountSeconds(kEuler, {2'000'000'000, 2'100'000'000}, 1),
            EstimatedCountSeconds(kEuler, {0, 100'000'000}, 1));
}

TEST(EstimatedSurveySeconds, GrowsWithOffsetsAndRotations) {
  SurveyRequest request;
  request.b = 1;
  request.firstOffset = -10'000;
  request.lastOffset = 10'000;
  request.rotations = {0, 30'000};
  const double window = EstimatedSurveySeconds(request, 1);
  EXPECT_GT(window, 1);
  EXPECT_LT(window, 60);
  SurveyRequest wider = request;
  wider.firstOffset = -1'000'000;
  wider.lastOffset = 1'000'000;
  EXPECT_GT(EstimatedSurveySeconds(wider, 1), 60 * window);
  SurveyRequest longer = request;
  longer.rotations = {0, 300'000};
  EXPECT_GT(EstimatedSurveySeconds(longer, 1), window);
  EXPECT_LT(EstimatedSurveySeconds(request, 15), window);
  SurveyRequest everything = request;
  everything.firstOffset = -(std::int64_t{1} << 61);
  everything.lastOffset = std::int64_t{1} << 61;
  everything.rotations = {0, 11};
  EXPECT_GT(EstimatedSurveySeconds(everything, 15), 1e12);
}

// Offsets whose every value is below 2 are neither counted nor, unless the survey ranks by
// constant, given constants beyond the first `top`: a hundred billion of them cost seconds.
TEST(EstimatedSurveySeconds, LeavesOutTheOffsetsWhoseValuesAreAllBelowTwo) {
  SurveyRequest request;
  request.b = 1;
  request.firstOffset = -100'000'000'000;
  request.lastOffset = -1;
  request.rotations = {0, 11};
  EXPECT_LT(EstimatedSurveySeconds(request, 1), 10);
  request.order = SurveyOrder::Constant;
  EXPECT_GT(EstimatedSurveySeconds(request, 15), 1e5);
  // The square- family's offsets count down: its never-prime offsets lie at the other end.
  SurveyRequest square;
  square.b = 0;
  square.offsetSign = -1;
  square.firstOffset = 1;
  square.lastOffset = 100'000'000'000;
  square.rotations = {0, 11};
  EXPECT_LT(EstimatedSurveySeconds(square, 1), 10);
}

}  // namespace
}  // namespace wendulix
