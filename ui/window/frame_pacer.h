// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QElapsedTimer>
#include <QString>
#include <optional>

namespace wendulix {

class Form1;

// Brings what a running scan writes to the screen once per display frame. A scan yields to the
// window's events at every rotation, and repainting the list and the status each time would
// cost far more than the rotation itself. So while a scan runs, the new lines, the status text
// and the current line wait, and at most once a frame they are put in place together; Qt paints
// what they changed at the next yield.
class FramePacer {
 public:
  explicit FramePacer(Form1& form);

  // Shown at once while no scan is being paced, else with the next frame.
  void SetStatusText(const QString& text);
  void SetCurrentLine(int index);  // -1 leaves the list without a current line
  // A reset took away the lines and the text the next frame would have shown.
  void ForgetPending();

  // After a rotation's events: paces the scan from its first rotation on, and shows what waits
  // once a frame has passed.
  void AfterRotation();
  // Shows everything the scan wrote and repaints the whole window at once (at the end of a scan,
  // and before a message box); until the next rotation nothing waits.
  void PaintNow();

 private:
  void ShowPending();
  void ApplyCurrentLine(int index);

  Form1& form_;
  bool pacing_ = false;
  QElapsedTimer sinceFrame_;
  std::optional<QString> statusText_;
  std::optional<int> currentLine_;
};

}  // namespace wendulix
