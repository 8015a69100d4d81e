// SPDX-License-Identifier: GPL-3.0-or-later
// The team of a build without MPI: this process alone.
#include "app/curves/process_team.h"

namespace wendulix {

ProcessTeam::ProcessTeam(int&, char**&) {}
ProcessTeam::~ProcessTeam() = default;

bool ProcessTeam::Agree(bool goAhead) const {
  return goAhead;
}

CurveCount ProcessTeam::ShareCount(CountLedger& ledger, const WorkControl& control,
                                   const std::function<void(const CountLedger&)>& finished) const {
  return CountByStretches(ledger, control, finished);
}

SurveyResult ProcessTeam::ShareSurvey(
    SurveyLedger& ledger, const WorkControl& control,
    const std::function<void(const SurveyLedger&)>& finished) const {
  return SurveyByBands(ledger, control, finished);
}

}  // namespace wendulix
