// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/curves/curve_expectation.h"

namespace wendulix {

CurveExpectation ExpectationOf(long double constant, long double inverseLogSum,
                               std::int64_t primes) {
  CurveExpectation expectation;
  expectation.expected = constant * inverseLogSum;
  // A zero constant or a zero sum leaves the ratio empty instead of dividing by zero; 6 primes
  // against 4 expected give 1.5.
  if (expectation.expected > 0) expectation.ratio = primes / expectation.expected;
  return expectation;
}

}  // namespace wendulix
