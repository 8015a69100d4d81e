// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <string_view>

#include "core/scan/scan_rotations.h"
#include "core/scan/standalone_output.h"

namespace wendulix {

// The text as a JSON string, quotes included. The fields may hold any bytes, so the result is
// always valid JSON: control characters are escaped and each ill-formed UTF-8 sequence becomes
// one U+FFFD.
std::string JsonString(std::string_view text);

// One scan's outcome and the window it wrote to, as the single JSON object of --json.
std::string JsonReport(const ScanOutcome& outcome, const StandaloneOutput& window);

}  // namespace wendulix
