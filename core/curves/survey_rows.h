// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "core/curves/curve_constant.h"
#include "core/curves/curve_expectation.h"
#include "core/curves/family_offsets.h"
#include "core/curves/quadratic_curve.h"

namespace wendulix {

enum class SurveyOrder { Count, Ratio, Constant };

// A family's offsets, each counted over the rotations, and the best `top` rows kept.
struct SurveyRequest : FamilyOffsets {
  std::size_t top = 10;  // rows kept
  SurveyOrder order = SurveyOrder::Count;
};

struct SurveyRow {
  std::int64_t offset = 0;
  QuadraticCurve curve;
  std::int64_t primes = 0;
  long double inverseLogSum = 0;  // what the expectation is made of
  CurveExpectation expectation;
  CurveConstant constant;
  // Some of its values past 2^64 were judged by Baillie-PSW: `primes` counts probable primes.
  bool probablePrimes = false;
};

// The row of one offset of the survey, its expectation made of the count and the constant.
SurveyRow RowOfOffset(const SurveyRequest& request, std::int64_t offset, std::int64_t primes,
                      long double inverseLogSum, const CurveConstant& constant,
                      bool probablePrimes);

struct SurveyResult {
  std::vector<SurveyRow> rows;  // the best `top`, best first; ties go to the smaller offset
  // The rows cover these rotations and offsets; less than asked when the survey was cancelled.
  RotationRange countedRotations;
  std::int64_t countedOffsets = 0;
  bool partial = false;
  // Some offset counted, in the rows or not, has probable primes in its count.
  bool probablePrimes = false;
};

// Whether row x ranks above row y: by the order asked, ties by the smaller offset. Offsets differ,
// so the rows kept of any offsets are the same whatever order they are offered in.
bool RanksAbove(const SurveyRow& x, const SurveyRow& y, SurveyOrder order);

// The best rows offered so far, at most `top` of them: a heap whose front is the worst one kept,
// so a survey of any number of offsets holds no more than its top rows.
class TopRows {
 public:
  TopRows(std::size_t top, SurveyOrder order) : top_(top), ranking_{order} {}

  void Offer(const SurveyRow& row);
  void Merge(const TopRows& other);
  void Merge(const std::vector<SurveyRow>& rows);

  // Best first.
  std::vector<SurveyRow> Best() &&;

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

}  // namespace wendulix
