// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace wendulix {

class Form1;

// The two modes and what selecting each does to the controls, the preset lists of Combo1 and
// Combo2, the Auto state of the tolerance controls, and the handling of picks and edits in the
// combo boxes, the Degrees clamp included.
void ConnectModeSelection(Form1& form);

// Lines mode with the angle in degrees: the angle field keeps to one turn, and its arrows step it.
bool DegreesSelected(const Form1& form);

}  // namespace wendulix
