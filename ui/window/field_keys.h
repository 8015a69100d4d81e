// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <optional>

namespace wendulix {

class Form1;

// The rotations field and the angle field help the keyboard user: each selects its text when the
// focus arrives, so that typing replaces it, and Up and Down step the number in it by one, the
// angle only while it is measured in degrees.
void ConnectFieldKeys(Form1& form);

// A number field's text stepped by +1 or -1: its leading number, held to the digits FormatPlain
// writes, plus the step, written with '.' as the point whatever the locale. What follows the
// number is dropped ("12abc" gives "13", "" gives "1", "0.5" stepped down gives "-0.5"). A number
// beyond any double gives no stepped text.
std::optional<QString> StepNumberText(const QString& text, int step);

}  // namespace wendulix
