// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <string>

#include "core/curves/count_plan.h"

namespace wendulix {

// A count's checkpoint: the count it belongs to and its finished stretches, as text.
//
//   wendulix-curves checkpoint 1
//   count A B C FIRST END STRETCH_ROTATIONS
//   stretch INDEX PRIMES INVERSE_LOG_SUM      one line per finished stretch, in index order
//   end
//
// Whole numbers in decimal; the sum as a hexadecimal floating constant ("%La"), which gives back
// the very long double that was written. "end" tells a whole file from a cut-off one.
std::string CheckpointText(const CountLedger& ledger);

struct CheckpointReading {
  std::optional<CountLedger> ledger;
  std::string error;  // why the text was refused; empty when it was read
};

// Reads a checkpoint strictly: anything but the text CheckpointText writes for `plan` is
// refused, a checkpoint of another count, or of a survey, with its own words.
CheckpointReading ReadCheckpointText(const std::string& text, const CountPlan& plan);

// The ledger kept in the file at `path` (opened as given), or a fresh one when there is no such
// file; the error says why a file there cannot be read or trusted.
CheckpointReading LoadCheckpoint(const std::string& path, const CountPlan& plan);

// Replaces the file at `path` by the ledger's checkpoint, all at once: written to a new file
// beside it, flushed to the disk and renamed over it, so a crash leaves the old checkpoint or
// the new, never part of one. Returns why it failed, or an empty text.
std::string SaveCheckpoint(const std::string& path, const CountLedger& ledger);

}  // namespace wendulix
