// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>

namespace wendulix {

// The share of primes among the numbers around n, 1 / ln n by the prime number theorem. Near the
// centre, where that means nothing, the share at 16 stands for it; a picture's pixels there hold
// single numbers anyway.
double ExpectedPrimeShare(double n);

// How far the primes among a pixel's numbers depart from what chance gives at the expected
// share, in standard deviations of that count: 0 as expected, positive richer, negative poorer.
// Measured so, a pixel of a handful of numbers cannot look as rich as a long run of a prime-rich
// curve does, and the same scale reads at every zoom. 0 for an empty pixel.
double PrimeShareDeparture(std::uint32_t integers, std::uint32_t primes, double expectedShare);

}  // namespace wendulix
