// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/window/access_keys.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QEvent>
#include <QRadioButton>
#include <QShortcutEvent>

#include "ui/window/main_window.h"

namespace wendulix {
namespace {

class ImmediateAccessKey : public QObject {
 public:
  explicit ImmediateAccessKey(QObject* parent) : QObject(parent) {}

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::Shortcut) return false;
    // A key shared with another control only moves the focus, as Qt does it.
    if (static_cast<const QShortcutEvent*>(event)->isAmbiguous()) return false;
    auto& button = static_cast<QAbstractButton&>(*watched);
    if (!button.isEnabled()) return true;
    // The focus goes where the animated click would have put it.
    if (button.focusPolicy() & Qt::ClickFocus) button.setFocus(Qt::ShortcutFocusReason);
    button.click();
    return true;
  }
};

}  // namespace

void ConnectAccessKeys(Form1& form) {
  auto* accessKey = new ImmediateAccessKey(&form);
  for (QAbstractButton* button : std::initializer_list<QAbstractButton*>{
           form.optCurves, form.optLines, form.ckAuto, form.ckPrime, form.ckComposite}) {
    button->installEventFilter(accessKey);
  }
}

}  // namespace wendulix
