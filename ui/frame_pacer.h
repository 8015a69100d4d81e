#pragma once

#include <QElapsedTimer>
#include <QString>
#include <optional>

namespace wendulix {

class Form1;

// Brings what a running scan writes to the screen once per display frame. A scan yields to the
// window's events at every rotation, and a full repaint each time would cost far more than the
// rotation itself; so while a scan runs the window's painting is held, and at most once a frame
// the new lines are announced to the list, the latest status text and current line are put in
// place and the whole window is repainted at once.
class FramePacer {
 public:
  explicit FramePacer(Form1& form);

  // Shown at once while no scan holds the painting, else at the next frame.
  void SetStatusText(const QString& text);
  void SetCurrentLine(int index);  // -1 leaves the list without a current line
  // A reset took away the lines and text that the next frame would have shown.
  void ForgetPending();

  // After a rotation's events: holds the painting, and paints when a frame has passed.
  void AfterRotation();
  // Shows everything the scan wrote, repaints the whole window now and lets it paint freely
  // again (at the end of a scan, and before a message box).
  void PaintNow();

 private:
  void Hold();
  void ApplyCurrentLine(int index);

  Form1& form_;
  bool holding_ = false;
  QElapsedTimer sinceFrame_;
  std::optional<QString> statusText_;
  std::optional<int> currentLine_;
};

}  // namespace wendulix
