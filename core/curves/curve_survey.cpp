// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/curves/curve_survey.h"

#include <algorithm>
#include <atomic>
#include <mutex>
#include <optional>
#include <vector>

#include "core/curves/offset_sieve.h"
#include "core/curves/prime_count.h"
#include "core/curves/work_estimate.h"

namespace wendulix {
namespace {

// Offsets are rated one at a time, taken in order, and every offset taken is finished: the
// offsets rated when a survey is cancelled are always the first ones, and a cancel waits for one
// constant at most. A constant costs more than starting a thread.
constexpr std::int64_t kOffsetsPerThread = 1;
// Offsets counted side by side are taken this many at a time, whose rows wait for the first
// ones to finish: enough to keep every thread busy, few enough to hold.
constexpr std::int64_t kOffsetsSideBySide = 4096;
// The rotations a count's thread takes at a time (its sieve's segment).
constexpr std::int64_t kRotationsPerCountThread = std::int64_t{1} << 18;

// One band: its offsets are taken in order, so what is done is always its first offsets over the
// rotations asked (or, when its first offsets are cut short, over fewer rotations).
class BandSurvey {
 public:
  BandSurvey(const SurveyRequest& request, SurveyBand band, const WorkControl& control)
      : request_(request),
        band_(band),
        control_(control),
        best_(request.top, request.order),
        countedOffsets_(band.offsets.begin),
        countedEnd_(request.rotations.end) {}

  BandRows Run() && {
    if (band_.neverPrime) {
      RateNeverPrime(band_.offsets);
    } else {
      Count(band_.offsets);
    }
    BandRows rows;
    rows.countedOffsets = countedOffsets_ - band_.offsets.begin;
    rows.countedEnd = countedEnd_;
    rows.probablePrimes = probablePrimes_;
    rows.rows = std::move(best_).Best();
    return rows;
  }

 private:
  QuadraticCurve CurveAt(std::int64_t k) const {
    return request_.CurveOfOffset(request_.firstOffset + k);
  }

  SurveyRow RowAt(std::int64_t k, std::int64_t primes, long double inverseLogSum,
                  const CurveConstant& constant, bool probablePrimes = false) const {
    return RowOfOffset(request_, request_.firstOffset + k, primes, inverseLogSum, constant,
                       probablePrimes);
  }

  // The control for one step of the work on the offsets of span: the step is the part of span's
  // progress from `from` on, `share` of it.
  WorkControl PartControl(OffsetSpan span, double from = 0, double share = 1) const {
    WorkControl part = control_;
    if (control_.progress) {
      part.progress = [this, span, from, share](double fraction) {
        control_.progress((static_cast<double>(span.begin - band_.offsets.begin) +
                           (from + share * fraction) * static_cast<double>(span.size())) /
                          static_cast<double>(band_.offsets.size()));
      };
    }
    return part;
  }

  // Calls rate(k, best) for each k of span on the threads, each with rows of its own that are
  // merged into the band's at the end; returns how many of span's first offsets were rated.
  template <typename Rate>
  std::int64_t RateOffsets(OffsetSpan span, const WorkControl& control, const Rate& rate) {
    std::atomic<std::int64_t> next{span.begin};
    std::mutex merging;
    const auto work = [&] {
      TopRows best(request_.top, request_.order);
      while (!control.Cancelled()) {
        const std::int64_t k = next++;
        if (k >= span.end) break;
        rate(k, best);
      }
      const std::lock_guard lock(merging);
      best_.Merge(best);
    };
    RunInParallel(ThreadsFor(control, span.size(), kOffsetsPerThread), work, control, [&] {
      return static_cast<double>(std::min(next.load(), span.end) - span.begin) / span.size();
    });
    return std::min(next.load(), span.end) - span.begin;
  }

  // Whether the band goes on after the offsets of span.
  bool Count(OffsetSpan span) {
    if (span.empty()) return true;
    if (ColumnsArePaying(span)) {
      const std::int64_t bands = (span.size() + kMostSievedOffsets - 1) / kMostSievedOffsets;
      for (std::int64_t band = 0; band < bands; ++band) {
        // In 128 bits: a band can have nearly 2^63 offsets.
        const auto begin =
            static_cast<std::int64_t>(span.begin + Int128{span.size()} * band / bands);
        const auto end =
            static_cast<std::int64_t>(span.begin + Int128{span.size()} * (band + 1) / bands);
        if (!SieveColumns({begin, end})) return false;
      }
      return true;
    }
    if (span.size() > 1 &&
        request_.rotations.size() < kRotationsPerCountThread * ThreadsFor(control_, 1LL << 40, 1)) {
      return CountSideBySide(span);
    }
    for (std::int64_t k = span.begin; k < span.end; ++k) {
      if (!CountAlone(k)) return false;
    }
    return true;
  }

  // The cheaper way for the threads at hand.
  bool ColumnsArePaying(OffsetSpan span) const {
    const QuadraticCurve highest = CurveAt(request_.offsetSign > 0 ? span.end - 1 : span.begin);
    const double offsets = static_cast<double>(std::min(span.size(), kMostSievedOffsets));
    const SurveyCountSeconds cost = EstimatedSurveyCountSeconds(
        highest, offsets, request_.rotations, ThreadsFor(control_, 1LL << 40, 1));
    return cost.byColumns < cost.oneByOne;
  }

  // The constants come first, so columns cut short by a cancel still have their offsets' rows
  // over the rotations they counted.
  bool SieveColumns(OffsetSpan columns) {
    std::vector<CurveConstant> constants(static_cast<std::size_t>(columns.size()));
    // Half of the columns' progress each, as in the 20,001-offset survey.
    const std::int64_t rated =
        RateOffsets(columns, PartControl(columns, 0, 0.5), [&](std::int64_t k, TopRows&) {
          constants[static_cast<std::size_t>(k - columns.begin)] = ConstantOfCurve(CurveAt(k));
        });
    if (rated < columns.size()) return false;

    // c runs over one interval, upwards or downwards from the first offset.
    const std::int64_t firstC = CurveAt(columns.begin).c;
    const std::int64_t lastC = CurveAt(columns.end - 1).c;
    const OffsetTallies tallies =
        SieveOffsets(request_.a, request_.b, std::min(firstC, lastC), std::max(firstC, lastC),
                     request_.rotations, PartControl(columns, 0.5, 0.5));
    if (!KeepsCutShort(tallies.countedEnd)) return false;
    for (std::int64_t k = columns.begin; k < columns.end; ++k) {
      const auto i = static_cast<std::size_t>(request_.offsetSign > 0 ? k - columns.begin
                                                                      : columns.end - 1 - k);
      best_.Offer(RowAt(k, tallies.primes[i], tallies.inverseLogSums[i],
                        constants[static_cast<std::size_t>(k - columns.begin)]));
    }
    countedOffsets_ = columns.end;
    return countedEnd_ == request_.rotations.end;
  }

  // An offset's count of fewer rotations than the threads have segments leaves threads idle,
  // so the offsets are counted side by side, a thread each. An offset cut short by a cancel is
  // left out, and with it every later one: the rows are always those of the first offsets.
  bool CountSideBySide(OffsetSpan span) {
    WorkControl alone = control_;
    alone.threads = 1;
    alone.progress = nullptr;
    for (std::int64_t first = span.begin; first < span.end; first += kOffsetsSideBySide) {
      const OffsetSpan part{first, std::min(span.end, first + kOffsetsSideBySide)};
      std::vector<std::optional<SurveyRow>> rows(static_cast<std::size_t>(part.size()));
      RateOffsets(part, PartControl(part), [&](std::int64_t k, TopRows&) {
        const CurveCount count = CountCurvePrimes(CurveAt(k), request_.rotations, alone);
        if (count.partial()) return;
        rows[static_cast<std::size_t>(k - part.begin)] =
            RowAt(k, count.primes, count.inverseLogSum, ConstantOfCurve(CurveAt(k)),
                  count.probablePrimes);
      });
      for (std::size_t i = 0; i < rows.size(); ++i) {
        if (!rows[i]) return false;
        best_.Offer(*rows[i]);
        probablePrimes_ = probablePrimes_ || rows[i]->probablePrimes;
        countedOffsets_ = part.begin + static_cast<std::int64_t>(i) + 1;
      }
    }
    return true;
  }

  bool CountAlone(std::int64_t k) {
    if (control_.Cancelled()) return false;
    const CurveCount count =
        CountCurvePrimes(CurveAt(k), request_.rotations, PartControl({k, k + 1}));
    if (!KeepsCutShort(count.countedEnd)) return false;
    best_.Offer(RowAt(k, count.primes, count.inverseLogSum, ConstantOfCurve(CurveAt(k)),
                      count.probablePrimes));
    probablePrimes_ = probablePrimes_ || count.probablePrimes;
    countedOffsets_ = k + 1;
    return countedEnd_ == request_.rotations.end;
  }

  // Whether offsets whose rotations were counted to countedEnd make rows: all rotations always;
  // fewer only for the band's first offsets, which then set the rotations its rows cover.
  bool KeepsCutShort(std::int64_t countedEnd) {
    if (countedEnd == request_.rotations.end) return true;
    if (countedOffsets_ > band_.offsets.begin || countedEnd == request_.rotations.first) {
      return false;
    }
    countedEnd_ = countedEnd;
    return true;
  }

  // Rows with no prime and nothing expected tie on count and ratio, so unless the survey ranks by
  // constant only the first `top` of these offsets can be among the best: the rest cost nothing.
  void RateNeverPrime(OffsetSpan span) {
    const std::int64_t top = static_cast<std::int64_t>(
        std::min<std::uint64_t>(request_.top, static_cast<std::uint64_t>(span.size())));
    const OffsetSpan rated{span.begin,
                           request_.order == SurveyOrder::Constant ? span.end : span.begin + top};
    const std::int64_t done =
        RateOffsets(rated, PartControl(rated), [this](std::int64_t k, TopRows& best) {
          best.Offer(RowAt(k, 0, 0, ConstantOfCurve(CurveAt(k))));
        });
    countedOffsets_ = done < rated.size() ? span.begin + done : span.end;
  }

  const SurveyRequest& request_;
  const SurveyBand band_;
  const WorkControl& control_;
  TopRows best_;
  std::int64_t countedOffsets_;  // the band's first offsets done: up to this place
  std::int64_t countedEnd_;      // the rotations they cover: rotations.first .. countedEnd_ - 1
  bool probablePrimes_ = false;
};

}  // namespace

std::optional<std::string> SurveyProblem(const SurveyRequest& request) {
  if (request.firstOffset > request.lastOffset) return "the range of offsets is empty";
  if (request.top == 0) return "the survey must keep at least one row";
  for (const std::int64_t offset : {request.firstOffset, request.lastOffset}) {
    if (auto problem = CountRangeProblem(request.CurveOfOffset(offset), request.rotations)) {
      return problem;
    }
  }
  return std::nullopt;
}

BandRows RateSurveyBand(const SurveyPlan& plan, std::int64_t band, const WorkControl& control) {
  return BandSurvey(plan.request, plan.bands[static_cast<std::size_t>(band)], control).Run();
}

SurveyResult SurveyByBands(SurveyLedger& ledger, const WorkControl& control,
                           const std::function<void(const SurveyLedger&)>& finished) {
  const SurveyPlan& plan = ledger.Plan();
  const std::int64_t count = plan.BandCount();
  // Progress is the share of the offsets rated, the finished bands included.
  const auto whole = static_cast<double>(plan.request.Offsets());
  std::int64_t offsetsDone = 0;
  for (std::int64_t band = 0; band < count; ++band) {
    if (ledger.Finished(band)) offsetsDone += plan.bands[band].offsets.size();
  }
  for (std::int64_t band = ledger.NextUnfinished(0); band < count;
       band = ledger.NextUnfinished(band + 1)) {
    const OffsetSpan offsets = plan.bands[band].offsets;
    WorkControl bandControl = control;
    if (control.progress) {
      const auto before = static_cast<double>(offsetsDone);
      const auto share = static_cast<double>(offsets.size());
      bandControl.progress = [&control, whole, before, share](double fraction) {
        control.progress((before + share * fraction) / whole);
      };
    }
    const BandRows rows = RateSurveyBand(plan, band, bandControl);
    if (rows.countedOffsets < offsets.size() || rows.countedEnd < plan.request.rotations.end) {
      return ledger.Total(&rows);
    }
    ledger.Record(band, band + 1, rows);
    offsetsDone += offsets.size();
    if (finished) finished(ledger);
  }
  return ledger.Total();
}

SurveyResult RunSurvey(const SurveyRequest& request, const WorkControl& control) {
  SurveyLedger ledger(PlanSurvey(request));
  return SurveyByBands(ledger, control);
}

}  // namespace wendulix
