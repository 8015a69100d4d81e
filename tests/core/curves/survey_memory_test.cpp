// SPDX-License-Identifier: GPL-3.0-or-later
// A program of its own: refused_memory.cpp replaces the allocation operators so the survey's
// worker threads can be refused memory.
#include <gtest/gtest.h>

#include <new>
#include <thread>

#include "core/curves/curve_survey.h"
#include "tests/core/curves/refused_memory.h"

namespace wendulix {
namespace {

// Refused memory in a worker reaches the caller as std::bad_alloc, never ending the program nor
// giving a survey with a worker's share missing: when the constants are rated (every
// allocation refused) and when the columns are sieved (only the tallies' few kilobytes).
struct RefusalCase {
  const char* name;
  std::size_t refusedFrom;
};

class SurveyRefusedMemory : public testing::TestWithParam<RefusalCase> {};

TEST_P(SurveyRefusedMemory, ThrowsOnTheCallingThread) {
  if (std::thread::hardware_concurrency() < 2) GTEST_SKIP() << "the survey runs on this thread";
  SurveyRequest request;
  request.b = 1;
  request.firstOffset = -300;
  request.lastOffset = 300;
  request.rotations = {0, 2001};
  request.top = 10;
  test::RefuseMemoryOffThisThread(GetParam().refusedFrom);
  EXPECT_THROW(RunSurvey(request), std::bad_alloc);
  test::RefuseMemoryOffThisThread(0);
  EXPECT_EQ(RunSurvey(request).rows.size(), 10u);
}

INSTANTIATE_TEST_SUITE_P(Survey, SurveyRefusedMemory,
                         testing::Values(RefusalCase{"RatingConstants", 1},
                                         RefusalCase{"SievingColumns", 601 * 8}),
                         [](const testing::TestParamInfo<RefusalCase>& info) {
                           return info.param.name;
                         });

}  // namespace
}  // namespace wendulix
