// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/curves/quadratic_curve.h"

namespace wendulix {

// Whether n < 2^127 is prime: exactly below 2^64 (IsPrime64); from there on Baillie-PSW (a
// strong test to base 2 and a strong Lucas test), for which no composite is known, though none
// is proven impossible either. The counts use it for the values past 2^64 that a short run
// does not sieve far enough to decide.
bool IsProbablePrime128(Uint128 n);

// The Baillie-PSW test itself, in 128-bit Montgomery arithmetic, for any n < 2^127: what
// IsProbablePrime128 takes past 2^64. Below 2^64, where IsPrime64 knows the answer, the tests
// hold it to that and the benchmarks set it against IsPrime64.
bool PassesBailliePsw(Uint128 n);

}  // namespace wendulix
