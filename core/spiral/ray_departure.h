// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <vector>

#include "core/spiral/prime_share_raster.h"
#include "core/spiral/spiral_viewport.h"

namespace wendulix {

// The share of primes among the numbers around n, 1 / ln n by the prime number theorem. Near the
// centre, where that means nothing, the share at 16 stands for it; a picture's pixels there hold
// single numbers anyway.
double ExpectedPrimeShare(double n);

// How far the primes of each pixel's stretch of its ray depart from chance, in standard
// deviations of their count: 0 as expected, positive richer, negative poorer. The stretch is the
// pixel's tally pooled with those of the pixels within reach of it on the line from the centre
// of the spiral through it, each against the share expected at its own radius. Measured so, a
// pixel of a handful of numbers cannot look as rich as a long run of a prime-rich curve does,
// and the same scale reads at every zoom. Zoomed out, a pixel holds a few arms of many curves,
// and a prime-rich curve adds too few primes to lift it out of the chance spread of its thousand
// numbers; but far out every quadratic of the spiral runs straight, nearly along its ray, so the
// pooled stretch gathers one curve's excess pixel after pixel while the chance spread grows only
// as its square root. Row by row from the top; 0 for a pixel that holds no numbers.
std::vector<float> RayDepartures(const PrimeShareRaster& raster, const SpiralViewport& view,
                                 int reach, int threadCount);

}  // namespace wendulix
