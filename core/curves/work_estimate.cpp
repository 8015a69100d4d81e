// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/curves/work_estimate.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>

#include "core/curves/curve_constant.h"
#include "core/curves/offset_sieve.h"
#include "core/curves/survey_plan.h"

namespace wendulix {
namespace {

// One thread's rates, measured on counts from 10^6 rotations to 10^10 and from values near 10^16
// to 10^24, each within 1.4 times: the sieve passes about 175 million rotations a second;
// finding a prime's roots modulo p costs about 0.2 us; a value the sieve cannot settle costs a
// primality test of about a microsecond.
constexpr double kSievedRotationSeconds = 1 / 175e6;
constexpr double kPrimeRootsSeconds = 0.2e-6;
constexpr double kPrimalityTestSeconds = 1e-6;
// A constant's L-series has about sqrt|D| terms: 0.25 us each up to |D| = 10^10, and past it,
// where the Euler product runs longer (about 0.08 s) and only two L-values are needed, 0.08 us.
// Past the L-series' limit the product alone, about 0.05 s. Thread-seconds, measured.
constexpr double kConstantSetUpSeconds = 30e-6;
constexpr double kConstantTermSeconds = 0.25e-6;
constexpr double kLongProductFrom = 1e10;
constexpr double kLongProductSeconds = 0.08;
constexpr double kLongProductTermSeconds = 0.08e-6;
constexpr double kProductAloneSeconds = 0.05;
// The shares the engine hands its threads: a count's segments, and a survey's offsets, one at a
// time.
constexpr double kSegmentRotations = 1 << 18;
constexpr double kConstantsPerThread = 1;

double PrimesUpTo(double bound) {
  return bound < 3 ? 1 : bound / std::log(bound);
}

// Work that spreads over at most `shares` threads of `threads`.
double Spread(double seconds, double shares, unsigned threads) {
  return seconds / std::clamp(shares, 1.0, static_cast<double>(std::max(1u, threads)));
}

// The constants of the offsets at places span.begin .. span.end - 1, from a sample of them: the
// cost grows with the discriminant.
double SurveyConstantsSeconds(const SurveyRequest& request, OffsetSpan span) {
  if (span.empty()) return 0;
  const double offsets = static_cast<double>(span.size());
  constexpr int kSamples = 64;
  double sampled = 0;
  for (int k = 0; k < kSamples; ++k) {
    const double at =
        static_cast<double>(request.firstOffset + span.begin) + (offsets - 1) * k / (kSamples - 1);
    sampled += EstimatedConstantSeconds(request.CurveOfOffset(static_cast<std::int64_t>(at)));
  }
  return offsets * sampled / kSamples;
}

}  // namespace

double EstimatedConstantSeconds(const QuadraticCurve& curve) {
  const double d = std::abs(static_cast<double>(Discriminant(curve)));
  if (d > static_cast<double>(kLSeriesLimit)) return kProductAloneSeconds;
  if (d > kLongProductFrom) return kLongProductSeconds + kLongProductTermSeconds * std::sqrt(d);
  return kConstantSetUpSeconds + kConstantTermSeconds * std::sqrt(d);
}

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

SurveyCountSeconds EstimatedSurveyCountSeconds(const QuadraticCurve& highest, double offsets,
                                               RotationRange rotations, unsigned threads) {
  // Rough nanoseconds, measured on the 20,001-offset survey and its neighbours. The column sieve
  // costs each sieving prime and each offset a little at every rotation, and its threads share
  // blocks of 256 rotations. Counting offset by offset costs each offset a setting up, each
  // sieving prime's roots and each rotation's sieving, the last shared among threads by segments
  // of 2^18 rotations, a thread for two.
  const double values = static_cast<double>(rotations.size());
  const double largest = std::max(1.0, static_cast<double>(LargestValue(highest, rotations)));
  const double sievingPrimes = PrimesUpTo(std::sqrt(largest));
  const double crew = std::max(1u, threads);
  const auto sharedBy = [crew](double pieces) { return std::clamp(pieces, 1.0, crew); };
  const double byColumns =
      std::sqrt(largest) > static_cast<double>(kMostColumnSieveBound)
          ? std::numeric_limits<double>::infinity()
          : values * (1.5 * sievingPrimes + 8 * offsets) / sharedBy(values / 256);
  if (std::isinf(byColumns)) {
    // Past the column sieve each offset costs what a count of its own costs; a run too short to
    // keep the threads busy has its offsets counted side by side, a thread each.
    const double alone = std::min(EstimatedCountSeconds(highest, rotations, threads),
                                  EstimatedCountSeconds(highest, rotations, 1) / sharedBy(offsets));
    return {byColumns, offsets * (1e-4 + alone)};
  }
  const double oneByOne = offsets * (1e5 + 300 * sievingPrimes / crew +
                                     30 * values / sharedBy(values / (2 * kSegmentRotations)));
  return {byColumns * 1e-9, oneByOne * 1e-9};
}

double EstimatedSurveySeconds(const SurveyRequest& request, unsigned threads) {
  // Offsets whose every value is below 2 are not counted, and unless the survey ranks by
  // constant only their first `top` rows are rated.
  const OffsetSpan never = NeverPrimeOffsets(request);
  const OffsetSpan counted =
      never.begin == 0 ? OffsetSpan{never.end, request.Offsets()} : OffsetSpan{0, never.begin};
  OffsetSpan rated = never;
  if (request.order != SurveyOrder::Constant) {
    rated.end = rated.begin + static_cast<std::int64_t>(std::min<std::uint64_t>(
                                  request.top, static_cast<std::uint64_t>(never.size())));
  }
  const double constants =
      SurveyConstantsSeconds(request, counted) + SurveyConstantsSeconds(request, rated);
  const double constantShares =
      static_cast<double>(counted.size() + rated.size()) / kConstantsPerThread;
  double counting = 0;
  if (!counted.empty()) {
    const double offsets = static_cast<double>(counted.size());
    const QuadraticCurve highest =
        request.CurveOfOffset(request.offsetSign > 0 ? request.lastOffset : request.firstOffset);
    // Offsets are counted in bands of at most kMostSievedOffsets.
    const double band = std::min(offsets, static_cast<double>(kMostSievedOffsets));
    const SurveyCountSeconds perBand =
        EstimatedSurveyCountSeconds(highest, band, request.rotations, threads);
    counting = offsets / band * std::min(perBand.byColumns, perBand.oneByOne);
  }
  return counting + Spread(constants, constantShares, threads);
}

}  // namespace wendulix
