// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <map>
#include <vector>

#include "core/curves/survey_rows.h"

namespace wendulix {

// The offsets of a survey by their place k (the offset firstOffset + k), first .. end - 1.
struct OffsetSpan {
  std::int64_t begin = 0;
  std::int64_t end = 0;

  std::int64_t size() const { return end - begin; }
  bool empty() const { return end <= begin; }
};

// One piece of a survey: its offsets, and whether every value of theirs is below 2.
struct SurveyBand {
  OffsetSpan offsets;
  bool neverPrime = false;
};

// A survey cut into a fixed list of bands of offsets in place order, each rated on its own; the
// survey's rows are the best of the bands' best, which do not depend on the order the bands are
// rated in. The list depends on the survey alone, never on who rates it, so a survey resumed
// from its finished bands, or shared out among processes, keeps the very rows of one run.
struct SurveyPlan {
  SurveyRequest request;
  // Every band but the last of its kind has this many offsets; the never-prime offsets make one
  // band unless the survey ranks by constant (only their first `top` rows can count otherwise).
  std::int64_t bandOffsets = 1;
  std::vector<SurveyBand> bands;

  std::int64_t BandCount() const { return static_cast<std::int64_t>(bands.size()); }
};

// The places of the offsets whose every value over the rotations is below 2, at one end of the
// places. Unless the survey ranks by constant they cost it only their first `top` rows.
OffsetSpan NeverPrimeOffsets(const SurveyRequest& request);

// A band is about 24 s of one thread's work by the estimate, and a band the column sieve
// counts is as wide as it takes at once. A nonzero `bandOffsets` is the width the caller chose
// (the one a checkpoint was planned with).
SurveyPlan PlanSurvey(const SurveyRequest& request, std::int64_t bandOffsets = 0);

// What rating a band gave: the best rows of its first `countedOffsets` offsets, over the
// rotations rotations.first .. countedEnd - 1. A finished band has counted every offset over
// every rotation; a cancelled one less, and fewer rotations only for its own first offsets.
struct BandRows {
  std::vector<SurveyRow> rows;  // at most `top`, best first
  std::int64_t countedOffsets = 0;
  std::int64_t countedEnd = 0;
  bool probablePrimes = false;
};

// The bands of a plan finished so far, in any order: runs of neighbouring bands, each with the
// best rows of its offsets, so the ledger holds no more than `top` rows a run.
class SurveyLedger {
 public:
  struct Run {
    std::int64_t first = 0;  // the bands first .. end - 1
    std::int64_t end = 0;
    BandRows rows;
  };

  explicit SurveyLedger(const SurveyPlan& plan) : plan_(plan) {}

  const SurveyPlan& Plan() const { return plan_; }
  bool Finished(std::int64_t band) const;
  // The first unfinished band at or after `band`; BandCount() when there is none.
  std::int64_t NextUnfinished(std::int64_t band) const;
  // The bands first .. end - 1, none of them recorded yet, finished with these rows.
  void Record(std::int64_t first, std::int64_t end, const BandRows& rows);
  // The finished runs in band order, neighbours merged.
  std::vector<Run> Runs() const;

  // The rows of the bands finished from the first without a gap, and those of the next one in
  // `unfinished` when it was rated (a cancelled survey's part).
  SurveyResult Total(const BandRows* unfinished = nullptr) const;

 private:
  SurveyPlan plan_;
  std::map<std::int64_t, Run> runs_;  // by first band
};

}  // namespace wendulix
