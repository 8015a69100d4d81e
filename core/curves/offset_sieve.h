// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <vector>

#include "core/curves/parallel_work.h"
#include "core/curves/quadratic_curve.h"

namespace wendulix {

// Counts for every offset c of [firstC, lastC] over the same rotations at once: at rotation r
// the values h(r) + c of a*r^2 + b*r + c are consecutive integers, so one segment of the sieve
// of Eratosthenes judges the whole column. With a few thousand offsets this needs neither roots
// nor primality tests.
struct OffsetTallies {
  std::vector<std::int64_t> primes;         // by c - firstC
  std::vector<long double> inverseLogSums;  // the same, to the last bit on any threads
  std::int64_t countedEnd = 0;  // the rotations counted: rotations.first .. countedEnd - 1
};

// The widest column sieved at once: each thread keeps a tally per offset, so a wider family is
// surveyed band by band.
inline constexpr std::int64_t kMostSievedOffsets = std::int64_t{1} << 15;
// It also holds every sieving prime: past this bound (values beyond 2^52) a survey counts its
// offsets one by one, whose sieve takes its large primes a block at a time.
inline constexpr std::uint64_t kMostColumnSieveBound = std::uint64_t{1} << 26;

// At most kMostSievedOffsets offsets; every value must be below 2^63. A worker's failure (a
// refused allocation) is thrown here.
OffsetTallies SieveOffsets(std::int64_t a, std::int64_t b, std::int64_t firstC, std::int64_t lastC,
                           RotationRange rotations, const WorkControl& control);

}  // namespace wendulix
