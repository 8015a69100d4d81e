// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/curves/work_notice.h"

#include <gtest/gtest.h>

#include <limits>

namespace wendulix {
namespace {

// Pins the wording of durations, from seconds up to years, and of the notice that adds a thread
// count to one.
TEST(DurationText, ChoosesTheUnitAPersonPlansWith) {
  struct Case {
    double seconds;
    const char* text;
  };
  // Cases sit on the edges: 89 s stays in seconds, while 90 s is 1.5 min and rounds to 2, and
  // infinity must still give a finite figure.
  const Case cases[] = {
      {0.2, "about 1 s"},
      {45, "about 45 s"},
      {89, "about 89 s"},
      {90, "about 2 min"},
      {40 * 60, "about 40 min"},
      {5 * 3600, "about 5 h"},
      {3 * 86400, "about 3 days"},
      {1e9, "about 32 years"},
      {1e20, "about 3.2e+12 years"},
      {std::numeric_limits<double>::infinity(), "about 3.2e+292 years"},
  };
  for (const Case& c : cases) EXPECT_EQ(DurationText(c.seconds), c.text) << c.seconds;
  EXPECT_EQ(WorkNotice(2400, 1), "about 40 min on 1 thread");
  EXPECT_EQ(WorkNotice(2400, 15), "about 40 min on 15 threads");
}

}  // namespace
}  // namespace wendulix
