// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>

#include "core/curves/count_plan.h"
#include "core/curves/curve_survey.h"
#include "core/curves/parallel_work.h"

namespace wendulix {

// The processes a run of wendulix-curves is one of: the ranks of an MPI job when mpirun or srun
// started it and the program was built with MPI, else this process alone. The first leads: it
// alone reads and writes the checkpoint and prints.
class ProcessTeam {
 public:
  ProcessTeam(int& argc, char**& argv);
  ~ProcessTeam();
  ProcessTeam(const ProcessTeam&) = delete;
  ProcessTeam& operator=(const ProcessTeam&) = delete;

  bool Leads() const { return rank_ == 0; }
  int Size() const { return size_; }

  // The leader's word, given to every process: whether the run goes ahead.
  bool Agree(bool goAhead) const;

  // Counts the stretches the ledger lacks. Alone, in order (CountByStretches); in a team, the
  // leader hands them out as each process asks for more, so fast and slow ones stay busy, counts
  // some itself on a thread of its own, and adds what they give in stretch order; `finished` is
  // called on the leader as each is done. The leader's result is the count; the others' is empty.
  // Stopped (the leader or a counter cancelled), the team ends once each has finished or stopped
  // its stretch.
  CurveCount ShareCount(CountLedger& ledger, const WorkControl& control,
                        const std::function<void(const CountLedger&)>& finished) const;

  // Rates the bands of a survey the ledger lacks, shared out as a count's stretches are: alone
  // in order (SurveyByBands); in a team the leader hands them out, merges the rows they give and
  // calls `finished` as each is done. The leader's result is the survey; the others' is empty.
  SurveyResult ShareSurvey(SurveyLedger& ledger, const WorkControl& control,
                           const std::function<void(const SurveyLedger&)>& finished) const;

 private:
  int rank_ = 0;
  int size_ = 1;
  bool started_ = false;  // MPI was started and is ended with the team
};

}  // namespace wendulix
