// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <vector>

namespace wendulix::reference {

// The plain way to survey a family: a bitmap of the primes up to the largest value (the sieve of
// Eratosthenes on odd numbers), looked up for every offset and rotation, with the sum of
// 1 / ln v added value by value. On every core, as the survey runs; the yardstick for its speed.
struct BitmapTallies {
  std::vector<std::int64_t> primes;    // by c - firstC
  std::vector<double> inverseLogSums;  // the same, over the values v >= 2
};

// The curves a*r^2 + b*r + c for c in [firstC, lastC] and r in [firstRotation, endRotation); a >=
// 1, every value below 2^40 and at least -2^40.
BitmapTallies BitmapSurvey(std::int64_t a, std::int64_t b, std::int64_t firstC, std::int64_t lastC,
                           std::int64_t firstRotation, std::int64_t endRotation);

}  // namespace wendulix::reference
