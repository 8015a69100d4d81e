// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/curves/curve_survey.h"

#include <algorithm>
#include <atomic>
#include <cmath>

#include "core/curves/offset_sieve.h"
#include "core/curves/prime_count.h"
#include "core/curves/sieving_primes.h"

namespace wendulix {
namespace {

// The offsets' tallies are kept per thread by the column sieve; beyond this many offsets each
// offset is counted on its own.
constexpr std::int64_t kMostColumnOffsets = std::int64_t{1} << 20;

struct OffsetsCount {
  std::vector<std::int64_t> primes;
  std::vector<long double> inverseLogSums;
  std::int64_t countedEnd = 0;
  std::int64_t countedOffsets = 0;
};

// The column sieve costs a division per sieving prime and rotation; counting offset by offset
// costs finding each sieving prime's roots once per offset. Rough nanoseconds for each.
bool ColumnsArePaying(const SurveyRequest& request, std::uint64_t sieveBound) {
  const double offsets = static_cast<double>(request.lastOffset - request.firstOffset + 1);
  if (offsets > kMostColumnOffsets) return false;
  const double rotations = static_cast<double>(request.rotations.size());
  const double sievingPrimes = static_cast<double>(sieveBound) / std::log(sieveBound + 2.0);
  const double columns = rotations * (5 * sievingPrimes + 3 * offsets);
  const double oneByOne = offsets * (300 * sievingPrimes + 4 * rotations);
  return columns < oneByOne;
}

OffsetsCount CountByColumns(const SurveyRequest& request, const WorkControl& control) {
  // c runs over one interval, upwards or downwards from the first offset.
  const std::int64_t firstC = request.offsetSign * request.firstOffset;
  const std::int64_t lastC = request.offsetSign * request.lastOffset;
  OffsetTallies tallies = SieveOffsets(request.a, request.b, std::min(firstC, lastC),
                                       std::max(firstC, lastC), request.rotations, control);
  if (request.offsetSign < 0) {
    std::ranges::reverse(tallies.primes);
    std::ranges::reverse(tallies.inverseLogSums);
  }
  const auto offsets = static_cast<std::int64_t>(tallies.primes.size());
  return {std::move(tallies.primes), std::move(tallies.inverseLogSums), tallies.countedEnd,
          offsets};
}

OffsetsCount CountOneByOne(const SurveyRequest& request, const WorkControl& control) {
  const std::int64_t offsets = request.lastOffset - request.firstOffset + 1;
  OffsetsCount count{{}, {}, request.rotations.end, 0};
  for (std::int64_t k = 0; k < offsets; ++k) {
    WorkControl offsetControl = control;
    if (control.progress) {
      offsetControl.progress = [&control, k, offsets](double fraction) {
        control.progress((k + fraction) / offsets);
      };
    }
    const CurveCount one = CountCurvePrimes(request.CurveOfOffset(request.firstOffset + k),
                                            request.rotations, offsetControl);
    if (one.partial()) break;
    count.primes.push_back(one.primes);
    count.inverseLogSums.push_back(one.inverseLogSum);
    ++count.countedOffsets;
  }
  return count;
}

std::vector<CurveConstant> ConstantsOf(const SurveyRequest& request, std::int64_t offsets,
                                       const WorkControl& control) {
  std::vector<CurveConstant> constants(static_cast<std::size_t>(offsets));
  std::atomic<std::int64_t> next{0};
  const auto work = [&] {
    for (std::int64_t k = next++; k < offsets; k = next++) {
      constants[static_cast<std::size_t>(k)] =
          ConstantOfCurve(request.CurveOfOffset(request.firstOffset + k));
    }
  };
  WorkControl quiet = control;
  quiet.progress = nullptr;
  RunInParallel(ThreadsFor(control, offsets, 64), work, quiet, [] { return 1.0; });
  return constants;
}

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

SurveyResult RunSurvey(const SurveyRequest& request, const WorkControl& control) {
  const QuadraticCurve highest =
      request.CurveOfOffset(request.offsetSign > 0 ? request.lastOffset : request.firstOffset);
  const std::uint64_t sieveBound = IntegerSquareRoot(
      static_cast<std::uint64_t>(std::max<Int128>(0, LargestValue(highest, request.rotations))));
  const OffsetsCount count = ColumnsArePaying(request, sieveBound)
                                 ? CountByColumns(request, control)
                                 : CountOneByOne(request, control);
  const std::vector<CurveConstant> constants = ConstantsOf(request, count.countedOffsets, control);

  SurveyResult result;
  result.countedRotations = {request.rotations.first, count.countedEnd};
  result.countedOffsets = count.countedOffsets;
  result.partial = count.countedEnd < request.rotations.end ||
                   count.countedOffsets < request.lastOffset - request.firstOffset + 1;
  std::vector<SurveyRow> rows;
  rows.reserve(static_cast<std::size_t>(count.countedOffsets));
  for (std::int64_t k = 0; k < count.countedOffsets; ++k) {
    const auto i = static_cast<std::size_t>(k);
    SurveyRow row;
    row.offset = request.firstOffset + k;
    row.curve = request.CurveOfOffset(row.offset);
    row.primes = count.primes[i];
    row.constant = constants[i];
    row.expectation = ExpectationOf(constants[i].value, count.inverseLogSums[i], row.primes);
    rows.push_back(row);
  }
  const std::size_t kept = std::min(request.top, rows.size());
  std::ranges::partial_sort(
      rows, rows.begin() + static_cast<std::ptrdiff_t>(kept),
      [&](const SurveyRow& x, const SurveyRow& y) { return RanksAbove(x, y, request.order); });
  rows.resize(kept);
  result.rows = std::move(rows);
  return result;
}

}  // namespace wendulix
