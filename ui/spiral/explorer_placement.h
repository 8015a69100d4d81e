// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QRect>
#include <QSize>

namespace wendulix {

// Where the explorer opens: beside the main window on the same screen, to its right where there
// is room for the wanted size, else to its left, else on the side with more room, narrowed to
// that room down to the smallest size; where even that does not fit it overlaps the main
// window. Never past the screen's edges: the size is cut to the screen's, and the top is level
// with the main window's where it can be. All rectangles are frames in screen coordinates;
// screen is the part windows may use.
QRect ExplorerPlacement(const QRect& screen, const QRect& mainWindow, QSize wanted, QSize smallest);

}  // namespace wendulix
