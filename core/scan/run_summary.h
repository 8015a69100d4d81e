// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "core/scan/rotation_scan.h"
#include "core/scan/scan_settings.h"

namespace wendulix {

class ScanOutput;

inline constexpr std::string_view kCopyHint = " (Press Q to copy short integer sequence.)";

std::string SummarySentence(bool listPrimes, bool listComposites, std::int32_t primeCount,
                            std::int32_t compositeCount, bool unitySeen, int resultLineCount);

// Writes the automatic alignment back as a percentage, selects the first line and shows the
// summary sentence. Throws ScanFailure.
void WriteRunSummary(const ScanSettings& settings, const ScanTally& tally, ScanOutput& window);

}  // namespace wendulix
