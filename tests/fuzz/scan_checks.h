// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What both fuzz targets ask of a scan: a rotation count short enough to run many inputs, and
// an outcome that is a result, a refusal or one of the three arithmetic failures.

#include <string>
#include <string_view>

#include "core/numbers/number_text.h"
#include "core/numbers/scan_failure.h"
#include "core/scan/scan_rotations.h"
#include "core/scan/scan_settings.h"
#include "core/scan/standalone_output.h"

namespace wendulix::fuzzing {

// Counts above the cap that the scan would accept are replaced by it; counts it would refuse or
// fail on are kept, since those end at once.
inline std::string ShortRotationsText(std::string_view text, int cap) {
  try {
    const double rotations = ParseLeadingNumber(text);
    if (rotations > cap && rotations < kRotationLimitMax) return std::to_string(cap);
  } catch (const ScanFailure&) {
    // The scan reads the same text and fails the same way, before any rotation.
  }
  return std::string(text);
}

inline bool IsFailureDescription(std::string_view message) {
  for (const auto kind :
       {FailureKind::Overflow, FailureKind::DivisionByZero, FailureKind::InvalidArgument}) {
    if (message == ScanFailure(kind).Description()) return true;
  }
  return false;
}

inline bool OutcomeIsSound(const ScanOutcome& outcome, const StandaloneOutput& window) {
  switch (outcome.end) {
    case ScanEnd::Done:
      return outcome.tally.has_value() && outcome.message.empty();
    case ScanEnd::NothingToList:
      return !outcome.tally && outcome.message.empty() && window.lines.empty();
    case ScanEnd::Refused:
      return !outcome.tally && outcome.message == kTooManyRotations &&
             window.refusal == outcome.message;
    case ScanEnd::Failed:
      return IsFailureDescription(outcome.message) && window.failure == outcome.message;
  }
  return false;
}

}  // namespace wendulix::fuzzing
