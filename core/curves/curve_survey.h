// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/curves/curve_constant.h"
#include "core/curves/curve_expectation.h"
#include "core/curves/parallel_work.h"
#include "core/curves/quadratic_curve.h"

namespace wendulix {

enum class SurveyOrder { Count, Ratio, Constant };

// The curves a*r^2 + b*r + sign*k of one family for the offsets k = firstOffset .. lastOffset,
// each counted over the same rotations.
struct SurveyRequest {
  std::int64_t a = 1;
  std::int64_t b = 0;
  int offsetSign = 1;  // -1 for the minus families: pronic - k is r^2 + r - k
  std::int64_t firstOffset = 0;
  std::int64_t lastOffset = 0;
  RotationRange rotations;
  std::size_t top = 10;  // rows kept
  SurveyOrder order = SurveyOrder::Count;

  QuadraticCurve CurveOfOffset(std::int64_t offset) const { return {a, b, offsetSign * offset}; }
};

struct SurveyRow {
  std::int64_t offset = 0;
  QuadraticCurve curve;
  std::int64_t primes = 0;
  CurveExpectation expectation;
  CurveConstant constant;
  // Some of its values past 2^64 were judged by Baillie-PSW: `primes` counts probable primes.
  bool probablePrimes = false;
};

struct SurveyResult {
  std::vector<SurveyRow> rows;  // the best `top`, best first; ties go to the smaller offset
  // The rows cover these rotations and offsets; less than asked when the survey was cancelled.
  RotationRange countedRotations;
  std::int64_t countedOffsets = 0;
  bool partial = false;
  // Some offset counted, in the rows or not, has probable primes in its count.
  bool probablePrimes = false;
};

// Why the survey cannot be made (no offsets, a curve or range CountRangeProblem refuses): its
// values, as a count's, may reach 2^127 - 1.
std::optional<std::string> SurveyProblem(const SurveyRequest& request);

// Counts and rates the offsets in order, holding no more than the best `top` rows per thread, so
// any number of offsets fits in memory; an offset whose every value is below 2 costs nothing to
// count. When cancelled it ends within about one constant's time, its rows those of the first
// offsets it finished. A worker's failure (a refused allocation) is thrown here.
SurveyResult RunSurvey(const SurveyRequest& request, const WorkControl& control = {});

}  // namespace wendulix
