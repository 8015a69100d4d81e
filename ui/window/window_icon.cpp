// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/window/window_icon.h"

#include <QDirIterator>

namespace wendulix {

QIcon WindowIcon() {
  // The sizes are the build's to choose; the window takes whatever it compiled in, and Qt picks
  // the nearest for each use.
  QIcon icon;
  QDirIterator rendered(QStringLiteral(":/icons/hicolor"), {QStringLiteral("*.png")}, QDir::Files,
                        QDirIterator::Subdirectories);
  while (rendered.hasNext()) icon.addFile(rendered.next());
  return icon;
}

}  // namespace wendulix
