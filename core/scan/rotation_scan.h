// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/scan/scan_settings.h"

namespace wendulix {

class ScanOutput;

// The two number series of the last scan, kept by the window for the clipboard.
struct ScanSeries {
  // Each listed candidate at the position of its aligned order; unlisted positions hold 0.
  std::vector<std::int32_t> seriesValues;
  // The first twelve aligned candidates, each followed by "," but the twelfth.
  std::string shortSeries;
};

struct ScanTally {
  std::int32_t primeCount = 0;
  std::int32_t compositeCount = 0;
  std::int32_t alignedCount = 0;
  bool unitySeen = false;

  friend bool operator==(const ScanTally&, const ScanTally&) = default;
};

// Walks rotations 1 to settings.rotationLimit, lists the aligned candidates and fills the series
// in place (a reset or a nested scan during a yield may empty them meanwhile). Throws ScanFailure.
ScanTally RunRotationLoop(const ScanSettings& settings, ScanOutput& window, ScanSeries& series);

}  // namespace wendulix
