// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/curves/curve_survey.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <mutex>
#include <optional>

#include "core/curves/offset_sieve.h"
#include "core/curves/prime_count.h"
#include "core/curves/sieving_primes.h"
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

// Whether row x ranks above row y.
bool RanksAbove(const SurveyRow& x, const SurveyRow& y, SurveyOrder order) {
  switch (order) {
    case SurveyOrder::Count:
      if (x.primes != y.primes) return x.primes > y.primes;
      break;
    case SurveyOrder::Ratio: {
      const long double rx = x.expectation.ratio.value_or(-1);
      const long double ry = y.expectation.ratio.value_or(-1);
      if (rx != ry) return rx > ry;
      break;
    }
    case SurveyOrder::Constant:
      if (x.constant.value != y.constant.value) return x.constant.value > y.constant.value;
      break;
  }
  return x.offset < y.offset;
}

// The best rows offered so far, at most `top` of them: a heap whose front is the worst one kept,
// so a survey of any number of offsets holds no more than its top rows.
class TopRows {
 public:
  TopRows(std::size_t top, SurveyOrder order) : top_(top), ranking_{order} {}

  void Offer(const SurveyRow& row) {
    if (rows_.size() < top_) {
      rows_.push_back(row);
      std::ranges::push_heap(rows_, ranking_);
    } else if (ranking_(row, rows_.front())) {
      std::ranges::pop_heap(rows_, ranking_);
      rows_.back() = row;
      std::ranges::push_heap(rows_, ranking_);
    }
  }

  void Merge(const TopRows& other) {
    for (const SurveyRow& row : other.rows_) Offer(row);
  }

  // Best first.
  std::vector<SurveyRow> Best() && {
    std::ranges::sort_heap(rows_, ranking_);
    return std::move(rows_);
  }

 private:
  struct Ranking {
    SurveyOrder order;
    bool operator()(const SurveyRow& x, const SurveyRow& y) const {
      return RanksAbove(x, y, order);
    }
  };

  std::size_t top_;
  Ranking ranking_;
  std::vector<SurveyRow> rows_;
};

// Offsets by their place k in the survey: the offset firstOffset + k.
struct OffsetSpan {
  std::int64_t begin = 0;
  std::int64_t end = 0;

  std::int64_t size() const { return end - begin; }
  bool empty() const { return end <= begin; }
};

// One survey: the offsets are taken in order, so what is done is always the first offsets
// over the rotations asked (or, when the first offsets are cut short, over fewer rotations).
class FamilySurvey {
 public:
  FamilySurvey(const SurveyRequest& request, const WorkControl& control)
      : request_(request),
        control_(control),
        offsets_(request.lastOffset - request.firstOffset + 1),
        best_(request.top, request.order),
        countedEnd_(request.rotations.end) {}

  SurveyResult Run() && {
    const OffsetSpan never = NeverPrimeOffsets();
    // Only one side of the never-prime offsets has any: they lie at the small end of c.
    if (Count({0, never.begin}) && RateNeverPrime(never)) Count({never.end, offsets_});
    SurveyResult result;
    result.countedRotations = {request_.rotations.first, countedEnd_};
    result.countedOffsets = countedOffsets_;
    result.partial = countedEnd_ < request_.rotations.end || countedOffsets_ < offsets_;
    result.probablePrimes = probablePrimes_;
    result.rows = std::move(best_).Best();
    return result;
  }

 private:
  QuadraticCurve CurveAt(std::int64_t k) const {
    return request_.CurveOfOffset(request_.firstOffset + k);
  }

  SurveyRow RowAt(std::int64_t k, std::int64_t primes, long double inverseLogSum,
                  const CurveConstant& constant, bool probablePrimes = false) const {
    SurveyRow row;
    row.offset = request_.firstOffset + k;
    row.curve = CurveAt(k);
    row.primes = primes;
    row.constant = constant;
    row.expectation = ExpectationOf(constant.value, inverseLogSum, primes);
    row.probablePrimes = probablePrimes;
    return row;
  }

  // The offsets whose every value is below 2: c <= 1 - max h(r), where h(r) = a*r^2 + b*r.
  OffsetSpan NeverPrimeOffsets() const {
    const Int128 highest = LargestValue({request_.a, request_.b, 0}, request_.rotations);
    const Int128 first = request_.firstOffset;
    if (request_.offsetSign > 0) {
      return {0,
              static_cast<std::int64_t>(std::clamp<Int128>(1 - highest - first + 1, 0, offsets_))};
    }
    return {static_cast<std::int64_t>(std::clamp<Int128>(highest - 1 - first, 0, offsets_)),
            offsets_};
  }

  // The control for one step of the work on the offsets of span: the step is the part of span's
  // progress from `from` on, `share` of it.
  WorkControl PartControl(OffsetSpan span, double from = 0, double share = 1) const {
    WorkControl part = control_;
    if (control_.progress) {
      part.progress = [this, span, from, share](double fraction) {
        control_.progress((span.begin + (from + share * fraction) * span.size()) / offsets_);
      };
    }
    return part;
  }

  // Calls rate(k, best) for each k of span on the threads, each with rows of its own that are
  // merged into the survey's at the end; returns how many of span's first offsets were rated.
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

  // Whether the survey goes on after the offsets of span.
  bool Count(OffsetSpan span) {
    if (span.empty()) return true;
    if (ColumnsArePaying(span)) {
      const std::int64_t bands = (span.size() + kMostSievedOffsets - 1) / kMostSievedOffsets;
      for (std::int64_t band = 0; band < bands; ++band) {
        // In 128 bits: a family can have nearly 2^63 offsets.
        const auto begin =
            static_cast<std::int64_t>(span.begin + Int128{span.size()} * band / bands);
        const auto end =
            static_cast<std::int64_t>(span.begin + Int128{span.size()} * (band + 1) / bands);
        if (!SieveBand({begin, end})) return false;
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

  // The cheaper way for the threads at hand.
  bool ColumnsArePaying(OffsetSpan span) const {
    const QuadraticCurve highest = CurveAt(request_.offsetSign > 0 ? span.end - 1 : span.begin);
    const double offsets = static_cast<double>(std::min(span.size(), kMostSievedOffsets));
    const SurveyCountSeconds cost = EstimatedSurveyCountSeconds(
        highest, offsets, request_.rotations, ThreadsFor(control_, 1LL << 40, 1));
    return cost.byColumns < cost.oneByOne;
  }

  // The constants come first, so a band cut short by a cancel still has its offsets' rows over
  // the rotations it counted.
  bool SieveBand(OffsetSpan band) {
    std::vector<CurveConstant> constants(static_cast<std::size_t>(band.size()));
    // Half of the band's progress each, as in the 20,001-offset survey.
    const std::int64_t rated =
        RateOffsets(band, PartControl(band, 0, 0.5), [&](std::int64_t k, TopRows&) {
          constants[static_cast<std::size_t>(k - band.begin)] = ConstantOfCurve(CurveAt(k));
        });
    if (rated < band.size()) return false;

    // c runs over one interval, upwards or downwards from the band's first offset.
    const std::int64_t firstC = CurveAt(band.begin).c;
    const std::int64_t lastC = CurveAt(band.end - 1).c;
    const OffsetTallies tallies =
        SieveOffsets(request_.a, request_.b, std::min(firstC, lastC), std::max(firstC, lastC),
                     request_.rotations, PartControl(band, 0.5, 0.5));
    if (!KeepsCutShort(tallies.countedEnd)) return false;
    for (std::int64_t k = band.begin; k < band.end; ++k) {
      const auto i =
          static_cast<std::size_t>(request_.offsetSign > 0 ? k - band.begin : band.end - 1 - k);
      best_.Offer(RowAt(k, tallies.primes[i], tallies.inverseLogSums[i],
                        constants[static_cast<std::size_t>(k - band.begin)]));
    }
    countedOffsets_ = band.end;
    return countedEnd_ == request_.rotations.end;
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
  // fewer only for the first offsets, which then set the rotations the survey covers.
  bool KeepsCutShort(std::int64_t countedEnd) {
    if (countedEnd == request_.rotations.end) return true;
    if (countedOffsets_ > 0 || countedEnd == request_.rotations.first) return false;
    countedEnd_ = countedEnd;
    return true;
  }

  // Rows with no prime and nothing expected tie on count and ratio, so unless the survey ranks by
  // constant only the first `top` of these offsets can be among the best: the rest cost nothing.
  bool RateNeverPrime(OffsetSpan span) {
    if (span.empty()) return true;
    const std::int64_t top = static_cast<std::int64_t>(
        std::min<std::uint64_t>(request_.top, static_cast<std::uint64_t>(span.size())));
    const OffsetSpan rated{span.begin,
                           request_.order == SurveyOrder::Constant ? span.end : span.begin + top};
    const std::int64_t done =
        RateOffsets(rated, PartControl(rated), [this](std::int64_t k, TopRows& best) {
          best.Offer(RowAt(k, 0, 0, ConstantOfCurve(CurveAt(k))));
        });
    countedOffsets_ = done < rated.size() ? span.begin + done : span.end;
    return countedOffsets_ == span.end;
  }

  const SurveyRequest& request_;
  const WorkControl& control_;
  const std::int64_t offsets_;
  TopRows best_;
  std::int64_t countedOffsets_ = 0;  // the first offsets done, by place
  std::int64_t countedEnd_;          // the rotations they cover: rotations.first .. countedEnd_ - 1
  bool probablePrimes_ = false;
};

}  // namespace

std::optional<std::string> SurveyProblem(const SurveyRequest& request) {
  if (request.firstOffset > request.lastOffset) return "the range of offsets is empty";
  if (request.top == 0) return "the survey must keep at least one row";
  for (const std::int64_t offset : {request.firstOffset, request.lastOffset}) {
    const QuadraticCurve curve = request.CurveOfOffset(offset);
    if (auto problem = CountRangeProblem(curve, request.rotations)) return problem;
  }
  return std::nullopt;
}

SurveyResult RunSurvey(const SurveyRequest& request, const WorkControl& control) {
  return FamilySurvey(request, control).Run();
}

}  // namespace wendulix
