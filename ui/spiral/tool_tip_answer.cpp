// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/spiral/tool_tip_answer.h"

#include <QHelpEvent>
#include <QToolTip>
#include <QWidget>

namespace wendulix {

// Asks tipAt with the widget's own coordinates but places the tip by the global ones.
bool AnswerToolTip(QWidget& view, QEvent& event, const std::function<QString(QPoint)>& tipAt) {
  if (event.type() != QEvent::ToolTip) return false;
  const auto& help = static_cast<const QHelpEvent&>(event);
  const QString tip = tipAt(help.pos());
  if (tip.isEmpty()) {
    QToolTip::hideText();
    // Ignored, the event can still pass to the parent widget.
    event.ignore();
  } else {
    QToolTip::showText(help.globalPos(), tip, &view);
  }
  return true;
}

}  // namespace wendulix
