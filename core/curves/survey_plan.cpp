// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/curves/survey_plan.h"

#include <algorithm>
#include <cmath>
#include <iterator>

#include "core/curves/offset_sieve.h"
#include "core/curves/work_estimate.h"

namespace wendulix {
namespace {

// 24 s of one thread's work, as a count's stretch, and no more bands than a checkpoint of a count
// has stretches.
constexpr double kBandThreadSeconds = 24;
constexpr std::int64_t kMostBands = 1 << 16;
// The most threads a run is given (-t).
constexpr unsigned kMostThreads = 1024;

std::int64_t CeilDiv(std::int64_t a, std::int64_t b) {
  return a / b + (a % b != 0 ? 1 : 0);
}

// The width that makes a band of the counted offsets 24 s of work on one thread, or the
// column sieve's whole width where it counts them.
std::int64_t CountedBandOffsets(const SurveyRequest& request, OffsetSpan counted) {
  if (counted.empty()) return kMostSievedOffsets;
  const QuadraticCurve highest = request.CurveOfOffset(
      request.firstOffset + (request.offsetSign > 0 ? counted.end - 1 : counted.begin));
  const double width = static_cast<double>(std::min(counted.size(), kMostSievedOffsets));
  // The plan may not depend on the machine, yet the column sieve may pay on many threads where
  // it does not on one: bands stay as wide as it takes wherever it pays on any number of them.
  for (const unsigned threads : {1u, kMostThreads}) {
    const SurveyCountSeconds cost =
        EstimatedSurveyCountSeconds(highest, width, request.rotations, threads);
    if (cost.byColumns <= cost.oneByOne) return kMostSievedOffsets;
  }
  // Each offset also takes its constant, which past the column sieve may cost more than its count.
  const double perOffset =
      EstimatedSurveyCountSeconds(highest, width, request.rotations, 1).oneByOne / width +
      EstimatedConstantSeconds(highest);
  return static_cast<std::int64_t>(
      std::clamp(std::floor(kBandThreadSeconds / perOffset), 1.0, width));
}

// Cuts span into bands of `width` offsets, the last shorter.
void AddBands(OffsetSpan span, std::int64_t width, bool neverPrime,
              std::vector<SurveyBand>& bands) {
  for (std::int64_t begin = span.begin; begin < span.end;) {
    const std::int64_t end = span.end - begin > width ? begin + width : span.end;
    bands.push_back({{begin, end}, neverPrime});
    begin = end;
  }
}

}  // namespace

// c <= 1 - max h(r), where h(r) = a*r^2 + b*r: the small end of c, so one end of the places.
OffsetSpan NeverPrimeOffsets(const SurveyRequest& request) {
  const std::int64_t offsets = request.Offsets();
  if (request.rotations.empty()) return {0, offsets};
  const Int128 highest = LargestValue({request.a, request.b, 0}, request.rotations);
  const Int128 first = request.firstOffset;
  if (request.offsetSign > 0) {
    return {0, static_cast<std::int64_t>(std::clamp<Int128>(1 - highest - first + 1, 0, offsets))};
  }
  return {static_cast<std::int64_t>(std::clamp<Int128>(highest - 1 - first, 0, offsets)), offsets};
}

SurveyPlan PlanSurvey(const SurveyRequest& request, std::int64_t bandOffsets) {
  SurveyPlan plan{request, 1, {}};
  const std::int64_t offsets = request.Offsets();
  if (offsets <= 0) return plan;
  const OffsetSpan never = NeverPrimeOffsets(request);
  const OffsetSpan counted =
      never.begin == 0 ? OffsetSpan{never.end, offsets} : OffsetSpan{0, never.begin};
  const bool neverPrimeBands = request.order == SurveyOrder::Constant;
  plan.bandOffsets = bandOffsets > 0 ? bandOffsets : CountedBandOffsets(request, counted);
  // A width that would make more bands than a checkpoint holds is widened.
  plan.bandOffsets = std::max(plan.bandOffsets, CeilDiv(counted.size(), kMostBands));
  if (neverPrimeBands)
    plan.bandOffsets = std::max(plan.bandOffsets, CeilDiv(never.size(), kMostBands));
  const auto addNever = [&] {
    AddBands(never, neverPrimeBands ? plan.bandOffsets : never.size(), true, plan.bands);
  };
  if (never.begin == 0) addNever();
  AddBands(counted, plan.bandOffsets, false, plan.bands);
  if (never.begin != 0) addNever();
  return plan;
}

bool SurveyLedger::Finished(std::int64_t band) const {
  auto after = runs_.upper_bound(band);
  if (after == runs_.begin()) return false;
  return std::prev(after)->second.end > band;
}

std::int64_t SurveyLedger::NextUnfinished(std::int64_t band) const {
  const std::int64_t count = plan_.BandCount();
  while (band < count && Finished(band)) {
    band = std::prev(runs_.upper_bound(band))->second.end;
  }
  return std::min(band, count);
}

void SurveyLedger::Record(std::int64_t first, std::int64_t end, const BandRows& rows) {
  auto at = runs_.emplace(first, Run{first, end, rows}).first;
  // Neighbours become one run with the best rows of both.
  const auto join = [this](std::map<std::int64_t, Run>::iterator left) {
    const auto right = std::next(left);
    if (right == runs_.end() || left->second.end != right->first) return;
    TopRows best(plan_.request.top, plan_.request.order);
    best.Merge(left->second.rows.rows);
    best.Merge(right->second.rows.rows);
    BandRows& joined = left->second.rows;
    joined.rows = std::move(best).Best();
    joined.countedOffsets += right->second.rows.countedOffsets;
    joined.probablePrimes = joined.probablePrimes || right->second.rows.probablePrimes;
    left->second.end = right->second.end;
    runs_.erase(right);
  };
  join(at);
  if (at != runs_.begin()) join(std::prev(at));
}

std::vector<SurveyLedger::Run> SurveyLedger::Runs() const {
  std::vector<Run> runs;
  for (const auto& [first, run] : runs_) runs.push_back(run);
  return runs;
}

SurveyResult SurveyLedger::Total(const BandRows* unfinished) const {
  const SurveyRequest& request = plan_.request;
  const std::int64_t gap = NextUnfinished(0);
  TopRows best(request.top, request.order);
  SurveyResult result;
  result.countedRotations = request.rotations;
  result.countedOffsets = gap < plan_.BandCount() ? plan_.bands[gap].offsets.begin
                                                  : std::max<std::int64_t>(0, request.Offsets());
  if (gap > 0) {
    const BandRows& done = runs_.begin()->second.rows;
    best.Merge(done.rows);
    result.probablePrimes = done.probablePrimes;
  }
  if (unfinished != nullptr && gap < plan_.BandCount() && unfinished->countedOffsets > 0) {
    if (unfinished->countedEnd == request.rotations.end) {
      best.Merge(unfinished->rows);
      result.countedOffsets += unfinished->countedOffsets;
      result.probablePrimes = result.probablePrimes || unfinished->probablePrimes;
    } else if (result.countedOffsets == 0 && unfinished->countedEnd > request.rotations.first) {
      // The first offsets over fewer rotations: those set the rotations the survey covers.
      best.Merge(unfinished->rows);
      result.countedOffsets = unfinished->countedOffsets;
      result.countedRotations.end = unfinished->countedEnd;
      result.probablePrimes = unfinished->probablePrimes;
    }
  }
  result.rows = std::move(best).Best();
  result.partial = result.countedOffsets < request.Offsets() ||
                   result.countedRotations.end < request.rotations.end;
  return result;
}

}  // namespace wendulix
