// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QPoint>
#include <QString>
#include <functional>

class QEvent;
class QWidget;

namespace wendulix {

// For a view whose tip depends on the point under the pointer: at a tool tip event, shows the
// tip at that point, or hides any when there is none there, and says it answered the event.
bool AnswerToolTip(QWidget& view, QEvent& event, const std::function<QString(QPoint)>& tipAt);

}  // namespace wendulix
