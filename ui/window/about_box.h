// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace wendulix {

class Form1;

// "About Wendulix": the version, the licence and one line on what the program does. The box
// stands apart from the form, so that its keys stay its own (Escape closes the box rather than
// ending the program), and it goes when the form goes. Asked for while open, it comes to the
// front instead of opening twice.
void ShowAboutBox(Form1& form);

// The result list's context menu entry that opens it, after the entries already there.
void AddAboutEntry(Form1& form);

}  // namespace wendulix
