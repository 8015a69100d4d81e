// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

#include "app/curves/curves_arguments.h"
#include "core/curves/curve_constant.h"
#include "core/curves/curve_survey.h"
#include "core/curves/prime_count.h"

namespace wendulix {

// The texts wendulix-curves prints, in the format asked; a partial result says so in each.
std::string CountReport(const CurvesArguments& arguments, const CurveCount& count,
                        const CurveConstant& constant);
std::string ConstantReport(const CurvesArguments& arguments, const CurveConstant& constant);
std::string SurveyReport(const CurvesArguments& arguments, const SurveyResult& survey);

}  // namespace wendulix
