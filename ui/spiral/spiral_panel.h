#pragma once

namespace wendulix {

class Form1;
class SpiralView;

// The spiral view as a panel of the main window, to the right of its controls and hidden at
// start. It follows the window through the window's signals: F2 and the result list's context
// menu show and hide it, and the menu also copies its picture. It draws the range of the last
// scan's rotations and the ray or curve of the inputs, marks each candidate as its line reaches
// the list, rings the candidates of the selected lines, and a click on a mark selects its line.
// Hidden, it keeps only the range. Returns the view, which the form owns.
SpiralView& AttachSpiralPanel(Form1& form);

bool SpiralPanelShown(const SpiralView& view);

}  // namespace wendulix
