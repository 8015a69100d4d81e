// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

#include "core/scan/scan_rotations.h"
#include "core/scan/standalone_output.h"

namespace wendulix {

// What the scanner prints: its lines and summary for standard output, its message for standard
// error.
struct ScanReport {
  std::string out;
  std::string err;
};

// One scan as plain text: every result line and then the summary, each ended by a line feed. A
// refusal prints only its message, a failure the lines written so far and its message.
ScanReport PlainReport(const ScanOutcome& outcome, const StandaloneOutput& window);

}  // namespace wendulix
