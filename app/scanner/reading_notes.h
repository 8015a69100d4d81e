// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <vector>

#include "app/scanner/scan_arguments.h"

namespace wendulix {

// The notes for standard error, one per field the chosen mode reads whose text is not a plain
// number read in full ("abc" rotations, "1O", "0,001"): the scan reads such a text leniently, as
// the window does, and the note says what it was read as, such as
// "note: rotations 'abc' read as 0, as the window reads it". A plain number is an optional sign,
// digits with at most one point and an optional exponent (e or E), spaces around it allowed;
// a radians angle is such a multiple before "pi" and such a divisor after "/", a fraction such a
// numerator and denominator. A text the scan fails on has no note: its failure says enough.
std::vector<std::string> ReadingNotes(const ScanArguments& arguments);

}  // namespace wendulix
