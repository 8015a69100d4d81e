// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <string>

#include "core/curves/survey_plan.h"

namespace wendulix {

// A survey's checkpoint: the survey it belongs to and its finished bands with their best rows.
//
//   wendulix-curves checkpoint 1
//   survey A B SIGN FIRST_OFFSET LAST_OFFSET FIRST_ROTATION END_ROTATION TOP ORDER BAND_OFFSETS
//   bands FIRST END PROBABLE          the finished bands FIRST .. END - 1, whose rows follow
//   row OFFSET PRIMES INVERSE_LOG_SUM CONSTANT DIGITS EXACT PROBABLE    best first
//   end
//
// ORDER is count, ratio or constant; PROBABLE and EXACT are 0 or 1. Whole numbers in decimal,
// the sum and the constant as hexadecimal floating constants ("%La"), which give back the very
// long doubles written. "end" tells a whole file from a cut-off one.
std::string SurveyCheckpointText(const SurveyLedger& ledger);

struct SurveyCheckpointReading {
  std::optional<SurveyLedger> ledger;
  std::string error;  // why the text was refused; empty when it was read
};

// Reads a checkpoint strictly: anything but the text SurveyCheckpointText writes for `plan` is
// refused, a checkpoint of another survey, or of a count, with its own words.
SurveyCheckpointReading ReadSurveyCheckpointText(const std::string& text, const SurveyPlan& plan);

// The ledger kept in the file at `path` (opened as given), or a fresh one when there is no such
// file; the error says why a file there cannot be read or trusted.
SurveyCheckpointReading LoadSurveyCheckpoint(const std::string& path, const SurveyPlan& plan);

// Replaces the file at `path` by the ledger's checkpoint all at once, as a count's is. Returns
// why it failed, or an empty text.
std::string SaveSurveyCheckpoint(const std::string& path, const SurveyLedger& ledger);

}  // namespace wendulix
