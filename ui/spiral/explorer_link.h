// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace wendulix {

class ExplorerWindow;
class Form1;

// The explorer follows the main window through the window's signals: F2 and the result list's
// context menu show and hide it, and the menu also copies its picture. It draws the range of
// the last scan's rotations, the scan's ray or curve as the first row of its curves table, marks
// each candidate as its line reaches the list, rings the candidates of the selected lines, and a
// click on a mark selects its line. The survey's scan button runs its curve in the main window
// over the survey's rotations, and Help > About opens the main window's About box. Hidden, it
// keeps only the range. The explorer is a window of its own that lives as long as the
// form; its keys are its own, never the form's.
ExplorerWindow& AttachExplorer(Form1& form);

bool ExplorerShown(const ExplorerWindow& explorer);

}  // namespace wendulix
