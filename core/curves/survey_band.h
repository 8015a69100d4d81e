// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>

#include "core/curves/curve_expectation.h"

namespace wendulix {

// The counts chance would give a curve: the expectation plus or minus two standard deviations,
// the deviation of a count of rare events being the square root of what is expected.
struct ExpectationBand {
  long double low = 0;
  long double high = 0;
};

ExpectationBand BandOf(const CurveExpectation& expectation);

// Whether the count lies outside its band: a curve richer or poorer in primes than its constant
// says.
bool OutsideBand(std::int64_t primes, const CurveExpectation& expectation);

}  // namespace wendulix
