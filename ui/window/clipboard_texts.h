// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include "core/scan/rotation_scan.h"

namespace wendulix {

class ResultListModel;

// The three texts the copy commands put on the clipboard. A line break is CR LF.

// Every line of the list as it holds it, tabs and blanks included, each after a line break: the
// text begins with one and has none after the last line.
QString ListText(const ResultListModel& lines);

// The first twelve aligned candidates as the scan wrote them, unchanged.
QString ShortSeriesText(const ScanSeries& series);

// Every value of the series in order, unlisted positions as 0, each followed by a line break;
// empty when the series has no values.
QString FullSeriesText(const ScanSeries& series);

}  // namespace wendulix
