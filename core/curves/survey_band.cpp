// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/curves/survey_band.h"

#include <cmath>

namespace wendulix {

// Turns an expected count into a band around it and tests actual counts against that.
ExpectationBand BandOf(const CurveExpectation& expectation) {
  const long double spread = 2 * std::sqrt(expectation.expected);
  // With under 4 expected, low is negative, so even zero primes fits.
  return {expectation.expected - spread, expectation.expected + spread};
}

bool OutsideBand(std::int64_t primes, const CurveExpectation& expectation) {
  const ExpectationBand band = BandOf(expectation);
  const auto count = static_cast<long double>(primes);
  // Both ends are inside: with 100 expected, 80 and 120 still fit.
  return count < band.low || count > band.high;
}

}  // namespace wendulix
