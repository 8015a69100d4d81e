// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "core/curves/parallel_work.h"
#include "core/curves/quadratic_curve.h"

namespace wendulix {

// A curve's primes and its sum of 1 / ln f(r) (over the values f(r) >= 2) from rotation 0
// through `rotation`: how a count grows along the curve.
struct RunningTally {
  std::int64_t rotation = 0;
  std::int64_t primes = 0;
  long double inverseLogSum = 0;
};

// Why the curve cannot be counted from 0 through `last` by CountAlongCurve: what
// CountRangeProblem says, or values past 2^64 - 1.
std::optional<std::string> RunningCountProblem(const QuadraticCurve& curve, std::int64_t last);

// The tallies from 0 through each stop (ascending, distinct, from 0 up), made in one pass along
// the curve rather than one count per stop. The curve must pass RunningCountProblem for the last
// stop. When cancelled it holds the stops reached.
std::vector<RunningTally> CountAlongCurve(const QuadraticCurve& curve,
                                          std::span<const std::int64_t> stops,
                                          const WorkControl& control = {});

// Up to `count` stops (count >= 1) spread evenly over 0 .. last and ending at `last`: every
// rotation when there are no more than `count`.
std::vector<std::int64_t> EvenStops(std::int64_t last, int count);

}  // namespace wendulix
