// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/curves/work_notice.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>

namespace wendulix {

// Words an estimated run time and thread count for a notice, taking the first unit in which the
// amount stays below that unit's limit.
std::string DurationText(double seconds) {
  struct Unit {
    double seconds;
    const char* name;
    double shownBelow;  // in the unit; from there on the next unit reads better
  };
  static constexpr Unit kUnits[] = {{1, "s", 90},
                                    {60, "min", 90},
                                    {3600, "h", 48},
                                    {86400, "days", 730},
                                    {31557600, "years", std::numeric_limits<double>::infinity()}};
  const double finite = std::clamp(seconds, 0.0, 1e300);  // NaN stays NaN and reads as seconds
  // 5400 s is 90 min, which reaches the limit of 90, so it becomes 1.5 h and reads "about 2 h".
  // The infinite limit of years ends the loop.
  const Unit* unit = kUnits;
  while (finite / unit->seconds >= unit->shownBelow) ++unit;
  // At least 1, so zero reads "about 1 s"; NaN does too, because std::max keeps its first argument
  // when the comparison is false.
  const double amount = std::max(1.0, std::round(finite / unit->seconds));
  char text[64];
  std::snprintf(text, sizeof text, amount < 1e6 ? "about %.0f %s" : "about %.1e %s", amount,
                unit->name);
  return text;
}

std::string ThreadsText(unsigned threads) {
  return std::to_string(threads) + (threads == 1 ? " thread" : " threads");
}

std::string WorkNotice(double seconds, unsigned threads) {
  return DurationText(seconds) + " on " + ThreadsText(threads);
}

}  // namespace wendulix
