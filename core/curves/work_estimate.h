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

}  // namespace wendulix
