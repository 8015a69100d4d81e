// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <optional>

namespace wendulix {

// What Hardy and Littlewood's conjecture expects of a count, and how the count compares.
struct CurveExpectation {
  long double expected = 0;          // C(f) times the sum of 1 / ln f(r)
  std::optional<long double> ratio;  // count / expected; none when nothing is expected
};

CurveExpectation ExpectationOf(long double constant, long double inverseLogSum,
                               std::int64_t primes);

}  // namespace wendulix
