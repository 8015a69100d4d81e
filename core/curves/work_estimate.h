// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/curves/curve_survey.h"
#include "core/curves/quadratic_curve.h"

namespace wendulix {

// Roughly how many seconds a count or a survey takes on `threads` threads, from rates measured
// on a 15-core machine. Good to tell seconds from hours, so a long run can be announced or a
// hopeless one refused before it starts; never a promise.
double EstimatedCountSeconds(const QuadraticCurve& curve, RotationRange range, unsigned threads);
double EstimatedSurveySeconds(const SurveyRequest& request, unsigned threads);

// Roughly how many thread-seconds the constant C(f) of the curve takes.
double EstimatedConstantSeconds(const QuadraticCurve& curve);

// The two ways a survey can count `offsets` offsets of a family over the same rotations, in
// seconds on `threads` threads: a column sieve of all of them at once, or one offset at a time.
// `highest` is the curve whose values are largest; a column sieve beyond its bound costs
// infinitely much. The survey takes the cheaper.
struct SurveyCountSeconds {
  double byColumns = 0;
  double oneByOne = 0;
};
SurveyCountSeconds EstimatedSurveyCountSeconds(const QuadraticCurve& highest, double offsets,
                                               RotationRange rotations, unsigned threads);

}  // namespace wendulix
