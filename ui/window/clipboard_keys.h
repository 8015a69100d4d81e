// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace wendulix {

class Form1;

// The copy commands and the window's keyboard commands. "Copy", and C in the result list, put
// the list text on the clipboard; wherever the focus is, Q puts the short series there, N the
// full series, Escape ends the program, and F2 shows or hides the spiral panel without reaching
// any control. From the press of Q or N to the next release of any key the key lock keeps
// Combo1, Combo2 and the tolerance field from taking input, so that the letter does not land in
// them.
void ConnectClipboardCommands(Form1& form);

}  // namespace wendulix
