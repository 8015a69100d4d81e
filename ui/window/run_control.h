// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace wendulix {

class Form1;

// "Test" runs a scan, "Clear" and every change of the rotations text or of either switch empty
// the results.
void ConnectRunControl(Form1& form);

// Empties the result list, the summary box, both series and the tool tips a scan sets. Nothing
// else changes: the percentage in the tolerance field and every input stay as they are.
void ResetResults(Form1& form);

}  // namespace wendulix
