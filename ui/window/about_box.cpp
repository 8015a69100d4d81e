// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/window/about_box.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMessageBox>
#include <QWindow>

#include "ui/window/main_window.h"
#include "ui/window/window_icon.h"
#include "wendulix/version.h"

namespace wendulix {
namespace {

const QString kAboutBoxName = QStringLiteral("aboutBox");
constexpr int kIconSide = 64;

QMessageBox* OpenAboutBox() {
  for (QWidget* window : QApplication::topLevelWidgets()) {
    if (window->objectName() == kAboutBoxName && window->isVisible()) {
      return static_cast<QMessageBox*>(window);
    }
  }
  return nullptr;
}

}  // namespace

void ShowAboutBox(Form1& form) {
  if (QMessageBox* open = OpenAboutBox()) {
    open->raise();
    open->activateWindow();
    return;
  }
  // No parent: the form's key preview takes every key of the form's children as the form's own.
  auto* box =
      new QMessageBox(QMessageBox::NoIcon, QStringLiteral("About Wendulix"),
                      QStringLiteral("Wendulix %1").arg(QLatin1String(kVersion)), QMessageBox::Ok);
  box->setObjectName(kAboutBoxName);
  box->setAttribute(Qt::WA_DeleteOnClose);
  box->setInformativeText(
      QStringLiteral("Finds the primes along rays and curves of the square-root number spiral.\n\n"
                     "%1\n"
                     "Wendulix is free software under the GNU General Public License, version 3 "
                     "or later, and comes with ABSOLUTELY NO WARRANTY.")
          .arg(QLatin1String(kCopyrightNotice)));
  box->setIconPixmap(WindowIcon().pixmap(kIconSide));
  QObject::connect(&form, &QObject::destroyed, box, [box] { delete box; });
  // Still the form's for the window manager, which keeps it above the form and places it there.
  box->winId();
  if (QWindow* formWindow = form.windowHandle())
    box->windowHandle()->setTransientParent(formWindow);
  box->show();
}

void AddAboutEntry(Form1& form) {
  form.listMenu->addSeparator();
  // The text after the tab is the key's hint; F1 itself is the key preview's.
  QAction* about = form.listMenu->addAction(QStringLiteral("About Wendulix\tF1"));
  QObject::connect(about, &QAction::triggered, &form, [&form] { ShowAboutBox(form); });
}

}  // namespace wendulix
