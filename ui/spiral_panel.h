#pragma once

namespace wendulix {

class Form1;

// The spiral view as a panel of the window, to the right of the controls and hidden at start.
// F2 and the result list's context menu show and hide it; the menu also copies its picture. It
// draws the range of the last scan's rotations and the ray or curve of the inputs, marks each
// candidate as its line reaches the list, rings the candidates of the selected lines, and a
// click on a mark selects its line. Hidden, it keeps only the range.
void ConnectSpiralPanel(Form1& form);

bool SpiralPanelShown(const Form1& form);
// Shows or hides the panel, widening the window by it or giving the window back its own size.
void ToggleSpiralPanel(Form1& form);

// A scan is starting: the panel draws the rotations it reads.
void ShowScanRange(Form1& form);
// The inputs changed: the panel, if shown, draws the ray or curve they now describe.
void ShowCurrentGuide(Form1& form);

}  // namespace wendulix
