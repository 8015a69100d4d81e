// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <string>

#include "core/scan/rotation_scan.h"

namespace wendulix {

class ScanOutput;

enum class ScanEnd { Done, NothingToList, Refused, Failed };

struct ScanOutcome {
  ScanEnd end = ScanEnd::Done;
  std::string message;             // the refusal or the failure's description
  std::optional<ScanTally> tally;  // present when the rotation loop finished
};

// One whole scan, as the Test button runs it: settings, rotation loop, summary. A failure ends it
// with one message through the window; what was written stays.
ScanOutcome ScanRotations(ScanOutput& window, ScanSeries& series);

}  // namespace wendulix
