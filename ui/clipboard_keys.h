#pragma once

#include <QObject>

class QKeyEvent;

namespace wendulix {

class Form1;

// The window's key preview: it sees every key press and release meant for a control of the
// form, or for a message box the form opened, before that control does, and passes every key
// on. Escape ends the program, wherever the focus is and whatever runs.
class KeyPreview : public QObject {
 public:
  // Installs itself on the application for as long as the form lives.
  explicit KeyPreview(Form1& form);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  bool IsForForm(const QObject* receiver) const;
  void KeyDown(const QKeyEvent& key);

  Form1& form_;
};

}  // namespace wendulix
