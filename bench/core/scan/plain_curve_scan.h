// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <string>

#include "core/scan/scan_settings.h"

namespace wendulix::reference {

// The plain output of a curve scan as a plain program would print it, the floor the scanner's
// output is measured against: the numbers of rotations 0 to lastRotation in 64-bit integers, each
// tested with the scan's own IsPrime, every field written by std::to_chars into one text, then the
// summary. It covers the benchmark's scans only: primes and composites both listed, and an offset
// that keeps every number positive and growing, so none is skipped or repeated.
std::string PlainCurveScanText(CurveFamily family, std::int64_t offset, std::int32_t lastRotation);

}  // namespace wendulix::reference
