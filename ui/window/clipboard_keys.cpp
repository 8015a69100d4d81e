// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/window/clipboard_keys.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QRadioButton>

#include "ui/window/about_box.h"
#include "ui/window/clipboard_texts.h"
#include "ui/window/main_window.h"
#include "ui/window/result_list_model.h"

namespace wendulix {
namespace {

// Each copy leaves one plain text on the clipboard and nothing else. A clipboard that cannot be
// written (none on the platform, another program holding it) keeps what it held; the results
// stay in the window either way.
void PutOnClipboard(const QString& text) {
  if (QClipboard* clipboard = QGuiApplication::clipboard()) clipboard->setText(text);
}

void CopyList(const Form1& form) {
  if (form.resultLines->LineCount() == 0) return;  // the clipboard keeps what it held
  PutOnClipboard(ListText(*form.resultLines));
}

// The keys by which a combo box would change its entry: the arrows and page keys, F4 and
// Alt+Down that open its list and, in a drop-down list, Home, End and the letters it looks up
// (Space opens it). An editable combo box's field refuses typing itself while read-only.
bool ChangesEntry(const QComboBox& combo, const QKeyEvent& key) {
  switch (key.key()) {
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_F4:
      return true;
    case Qt::Key_Home:
    case Qt::Key_End:
      return !combo.isEditable();
    default:
      return !combo.isEditable() && !key.text().isEmpty() && key.text().front().isPrint();
  }
}

// The window's key preview: it sees every key press and release meant for a control of the
// form before that control does. A message box or a menu the form opened is a window of its
// own and keeps its keys: Escape there closes it, Q and N copy nothing. Keys are told apart by
// their code alone, whatever Shift, Ctrl and Alt say, and go on to the control afterwards; only
// a locked combo box refuses what would change it, and the list its own Ctrl+C.
class KeyPreview : public QObject {
 public:
  // Installs itself on the application for as long as the form lives.
  explicit KeyPreview(Form1& form) : QObject(&form), form_(form) {
    QApplication::instance()->installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    const bool press = event->type() == QEvent::KeyPress;
    if ((!press && event->type() != QEvent::KeyRelease) || !IsForForm(watched)) return false;
    // A key the focused control leaves alone travels on to its parents and passes here again;
    // every key handling here gives the same result when it runs twice.
    const auto& key = static_cast<const QKeyEvent&>(*event);
    // F2 asks for the spiral view and goes nowhere else.
    if (key.key() == Qt::Key_F2) {
      if (press && !key.isAutoRepeat()) emit form_.SpiralViewRequested();
      return true;
    }
    // F1 opens the About box, likewise.
    if (key.key() == Qt::Key_F1) {
      if (press && !key.isAutoRepeat()) ShowAboutBox(form_);
      return true;
    }
    if (press) return KeyDown(*watched, key);
    // A held key repeats its press alone; its lock lasts until it is let go.
    if (!key.isAutoRepeat()) LiftKeyLock();
    return false;
  }

 private:
  bool IsForForm(const QObject* receiver) const {
    // Widgets only: the window-system window that first receives a key hands it to a widget.
    return receiver->isWidgetType() && static_cast<const QWidget*>(receiver)->window() == &form_;
  }

  // Returns whether the key goes no further.
  bool KeyDown(const QObject& receiver, const QKeyEvent& key) {
    switch (key.key()) {
      case Qt::Key_Escape:
        form_.close();
        return false;
      case Qt::Key_Q:
        SetKeyLock();
        PutOnClipboard(ShortSeriesText(form_.series));
        break;
      case Qt::Key_N:
        SetKeyLock();
        PutOnClipboard(FullSeriesText(form_.series));
        break;
      case Qt::Key_C:
        if (&receiver != form_.List1) break;
        CopyList(form_);
        // The list's own Ctrl+C would replace the whole list on the clipboard by its current line.
        return key.matches(QKeySequence::Copy);
      default:
        break;
    }
    return RefusedByLock(receiver, key);
  }

  void SetKeyLock() {
    keyLock_ = true;
    form_.Combo2->lineEdit()->setReadOnly(true);
    form_.SetToleranceLocked(true);
  }

  // The combo boxes take input again, and the tolerance field gets back the state its mode
  // gives it: editable only in Lines mode with Auto unchecked. In Curves mode it stays locked
  // and grey as the Curves setup left it, since it plays no part there.
  void LiftKeyLock() {
    keyLock_ = false;
    form_.Combo2->lineEdit()->setReadOnly(false);
    if (!form_.ckAuto->isChecked()) form_.SetToleranceLocked(!form_.optLines->isChecked());
  }

  // A locked combo box takes the focus but no input.
  bool RefusedByLock(const QObject& receiver, const QKeyEvent& key) const {
    if (!keyLock_) return false;
    for (const QComboBox* combo : {form_.Combo1, form_.Combo2}) {
      if (&receiver == combo) return ChangesEntry(*combo, key);
    }
    return false;
  }

  Form1& form_;
  bool keyLock_ = false;
};

}  // namespace

void ConnectClipboardCommands(Form1& form) {
  new KeyPreview(form);
  QObject::connect(form.Command3, &QPushButton::clicked, &form, [&form] { CopyList(form); });
}

}  // namespace wendulix
