// SPDX-License-Identifier: GPL-3.0-or-later
#include <QApplication>

#include "ui/spiral/explorer_link.h"
#include "ui/window/about_box.h"
#include "ui/window/main_window.h"
#include "wendulix/version.h"

int main(int argc, char* argv[]) {
  QApplication application(argc, argv);
  // Before the first window: its X11 class (the desktop entry's StartupWMClass) and its Wayland
  // application id are taken from these, so that docks tie the window to its menu entry.
  QApplication::setApplicationName(QStringLiteral("wendulix"));
  QApplication::setApplicationVersion(QLatin1String(wendulix::kVersion));
  QGuiApplication::setDesktopFileName(QStringLiteral("io.github.wendulix.Wendulix"));
  wendulix::Form1 window;
  wendulix::AttachExplorer(window);
  wendulix::AddAboutEntry(window);
  window.show();
  return QApplication::exec();
}
