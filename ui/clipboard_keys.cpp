#include "ui/clipboard_keys.h"

#include <QApplication>
#include <QKeyEvent>

#include "ui/main_window.h"

namespace wendulix {

KeyPreview::KeyPreview(Form1& form) : QObject(&form), form_(form) {
  QApplication::instance()->installEventFilter(this);
}

bool KeyPreview::eventFilter(QObject* watched, QEvent* event) {
  // A key the focused control leaves alone travels on to its parents and passes here again;
  // every key handling here gives the same result when it runs twice.
  if (event->type() == QEvent::KeyPress && IsForForm(watched)) {
    KeyDown(static_cast<const QKeyEvent&>(*event));
  }
  return false;
}

bool KeyPreview::IsForForm(const QObject* receiver) const {
  // Widgets only: the window-system window that first receives a key hands it to a widget.
  if (!receiver->isWidgetType()) return false;
  for (const QObject* object = receiver; object; object = object->parent()) {
    if (object == &form_) return true;
  }
  return false;
}

void KeyPreview::KeyDown(const QKeyEvent& key) {
  if (key.key() == Qt::Key_Escape) form_.close();
}

}  // namespace wendulix
