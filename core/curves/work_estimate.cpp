// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/curves/work_estimate.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace wendulix {
namespace {

// One thread's rates. The sieve passes about 35 million rotations a second; finding a prime's
// roots modulo p costs about a microsecond; a value the sieve cannot settle costs a primality
// test of a few microseconds.
constexpr double kSievedRotationSeconds = 1 / 35e6;
constexpr double kPrimeRootsSeconds = 1e-6;
constexpr double kPrimalityTestSeconds = 5e-6;
// A survey's constant sums its curve's character over about sqrt|D| terms, plus the primes to
// 5000 (below 10^13 in size; beyond, those primes alone).
constexpr double kConstantTermSeconds = 0.65e-6;
constexpr double kConstantPrimesSeconds = 50e-6;
constexpr double kLargestSummedDiscriminant = 1e13;
// The shares the engine hands its threads: a count's segments and a survey's constants.
constexpr double kSegmentRotations = 1 << 18;
constexpr double kConstantsPerThread = 64;
constexpr double kRotationsPerColumnThread = 256;
// Surveys of more offsets than this are counted offset by offset.
constexpr double kMostColumnOffsets = 1 << 20;

double PrimesUpTo(double bound) {
  return bound < 3 ? 1 : bound / std::log(bound);
}

// Work that spreads over at most `shares` threads of `threads`.
double Spread(double seconds, double shares, unsigned threads) {
  return seconds / std::clamp(shares, 1.0, static_cast<double>(std::max(1u, threads)));
}

double ConstantSeconds(const QuadraticCurve& curve) {
  const double d = std::abs(static_cast<double>(Discriminant(curve)));
  if (d > kLargestSummedDiscriminant) return kConstantPrimesSeconds;
  return kConstantPrimesSeconds + kConstantTermSeconds * std::sqrt(d);
}

// The constants of every offset, from a sample of them: the cost grows with the discriminant.
double SurveyConstantsSeconds(const SurveyRequest& request) {
  const double offsets = static_cast<double>(request.lastOffset - request.firstOffset) + 1;
  constexpr int kSamples = 64;
  double sampled = 0;
  for (int k = 0; k < kSamples; ++k) {
    const double at = request.firstOffset + (offsets - 1) * k / (kSamples - 1);
    sampled += ConstantSeconds(request.CurveOfOffset(static_cast<std::int64_t>(at)));
  }
  return offsets * sampled / kSamples;
}

}  // namespace

double EstimatedCountSeconds(const QuadraticCurve& curve, RotationRange range, unsigned threads) {
  if (range.empty()) return 0;
  const double rotations = static_cast<double>(range.size());
  const double largest = std::max(1.0, static_cast<double>(LargestValue(curve, range)));
  // A short run is sieved by the primes up to a few times its length and the rest tested.
  const double sqrtLargest = std::sqrt(largest);
  const double sieveBound = std::min(sqrtLargest, std::max(65536.0, 4 * rotations));
  double seconds = rotations * kSievedRotationSeconds + PrimesUpTo(sieveBound) * kPrimeRootsSeconds;
  if (sieveBound < sqrtLargest) {
    // What sieving to the bound leaves: about 2 e^-gamma / ln bound of the rotations.
    seconds += rotations * 1.1 / std::log(sieveBound) * kPrimalityTestSeconds;
  }
  return Spread(seconds, rotations / kSegmentRotations, threads);
}

double EstimatedSurveySeconds(const SurveyRequest& request, unsigned threads) {
  const double offsets = static_cast<double>(request.lastOffset - request.firstOffset) + 1;
  const double rotations = static_cast<double>(request.rotations.size());
  const QuadraticCurve highest =
      request.CurveOfOffset(request.offsetSign > 0 ? request.lastOffset : request.firstOffset);
  const double largest =
      std::max(1.0, static_cast<double>(LargestValue(highest, request.rotations)));
  const double sievingPrimes = PrimesUpTo(std::sqrt(largest));
  // The engine's own choice, by one thread's nanoseconds: a column sieve over all offsets at
  // once, its rotations shared in blocks, or a count per offset, its rotations in segments.
  const double columns = rotations * (5 * sievingPrimes + 3 * offsets) * 1e-9;
  const double oneByOne = offsets * (300 * sievingPrimes + 4 * rotations) * 1e-9;
  const double counting = offsets <= kMostColumnOffsets && columns < oneByOne
                              ? Spread(columns, rotations / kRotationsPerColumnThread, threads)
                              : Spread(oneByOne, rotations / (2 * kSegmentRotations), threads);
  return counting + Spread(SurveyConstantsSeconds(request), offsets / kConstantsPerThread, threads);
}

}  // namespace wendulix
