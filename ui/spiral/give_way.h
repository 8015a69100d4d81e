// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace wendulix {

// Lowers the calling thread's priority, and so that of the threads it starts, below the window's:
// the explorer's pictures, counts and surveys run beside a scan in the main window, and the scan
// and the window's answers to the user go first. On idle cores they run as fast as ever.
void GiveWayToTheWindow();

}  // namespace wendulix
