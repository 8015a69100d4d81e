// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/curves/survey_rows.h"

#include <algorithm>

namespace wendulix {

SurveyRow RowOfOffset(const SurveyRequest& request, std::int64_t offset, std::int64_t primes,
                      long double inverseLogSum, const CurveConstant& constant,
                      bool probablePrimes) {
  SurveyRow row;
  row.offset = offset;
  row.curve = request.CurveOfOffset(offset);
  row.primes = primes;
  row.inverseLogSum = inverseLogSum;
  row.constant = constant;
  row.expectation = ExpectationOf(constant.value, inverseLogSum, primes);
  row.probablePrimes = probablePrimes;
  return row;
}

bool RanksAbove(const SurveyRow& x, const SurveyRow& y, SurveyOrder order) {
  switch (order) {
    case SurveyOrder::Count:
      if (x.primes != y.primes) return x.primes > y.primes;
      break;
    case SurveyOrder::Ratio: {
      // A row with no ratio is taken as -1, so it falls below any ratio of zero or more, and two
      // such rows tie and go on to the offset.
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

// The ranking stands in for "less than", so the heap's greatest element, its front, is the
// lowest-ranked row.
void TopRows::Offer(const SurveyRow& row) {
  if (rows_.size() < top_) {
    rows_.push_back(row);
    std::ranges::push_heap(rows_, ranking_);
  } else if (ranking_(row, rows_.front())) {
    // With top 2 and counts 9 and 5 kept, an offered 7 beats the front 5: the pop moves 5 to the
    // back, 7 overwrites it, and the push restores the heap.
    std::ranges::pop_heap(rows_, ranking_);
    rows_.back() = row;
    std::ranges::push_heap(rows_, ranking_);
  }
}

void TopRows::Merge(const TopRows& other) {
  Merge(other.rows_);
}

// A repeated offset is not detected and could take two places.
void TopRows::Merge(const std::vector<SurveyRow>& rows) {
  for (const SurveyRow& row : rows) Offer(row);
}

std::vector<SurveyRow> TopRows::Best() && {
  // Needs the heap order Offer maintains; ascending under this ranking means best first.
  std::ranges::sort_heap(rows_, ranking_);
  return std::move(rows_);
}

}  // namespace wendulix
