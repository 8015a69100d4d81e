// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "core/curves/parallel_work.h"
#include "core/curves/survey_plan.h"
#include "core/curves/survey_rows.h"

namespace wendulix {

// Why the survey cannot be made (no offsets, a curve or range CountRangeProblem refuses): its
// values, as a count's, may reach 2^127 - 1.
std::optional<std::string> SurveyProblem(const SurveyRequest& request);

// Rates the offsets of one band of the plan in order, holding no more than the best `top` rows
// per thread; an offset whose every value is below 2 costs nothing to count. When cancelled it
// ends within about one constant's time, its rows those of the first offsets it finished. A
// worker's failure (a refused allocation) is thrown here.
BandRows RateSurveyBand(const SurveyPlan& plan, std::int64_t band, const WorkControl& control = {});

// Rates the bands the ledger lacks, in order, recording each as it is finished; `finished` is
// told of each (to keep a checkpoint). Cancelled, it returns the rows so far, the stopped band's
// part included.
SurveyResult SurveyByBands(SurveyLedger& ledger, const WorkControl& control,
                           const std::function<void(const SurveyLedger&)>& finished = {});

// The whole survey in one run, so any number of offsets fits in memory.
SurveyResult RunSurvey(const SurveyRequest& request, const WorkControl& control = {});

}  // namespace wendulix
