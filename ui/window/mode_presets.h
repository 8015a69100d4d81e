// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QStringList>

namespace wendulix {

class Form1;

// The two modes and what selecting each does to the controls, the preset lists of Combo1 and
// Combo2, the Auto state of the tolerance controls, and the handling of picks and edits in the
// combo boxes, the Degrees clamp included.
void ConnectModeSelection(Form1& form);

// Everything the modes may show in the controls they set up, in either mode and any unit: the
// window makes room for all of it.
struct ModeTexts {
  QStringList label1;       // the captions of Combo1's label
  QStringList label2;       // the captions of Combo2's label
  QStringList lbTolerance;  // the captions of the alignment field's label
  QStringList combo1;       // the curve families and the angle units
  QStringList combo2;       // the presets of every list
};
ModeTexts EveryModeText();

// Lines mode with the angle in degrees: the angle field keeps to one turn, and its arrows step it.
bool DegreesSelected(const Form1& form);

}  // namespace wendulix
