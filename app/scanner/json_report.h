// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <string_view>

#include "core/scan/scan_rotations.h"
#include "core/scan/standalone_output.h"

namespace wendulix {

// One scan's outcome and the window it wrote to, as the single JSON object of --json.
std::string JsonReport(const ScanOutcome& outcome, const StandaloneOutput& window);

}  // namespace wendulix
