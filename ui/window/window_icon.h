// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QIcon>

namespace wendulix {

// The program's icon at every size the build rendered from its one SVG source, the same
// pictures the desktop's menu shows.
QIcon WindowIcon();

}  // namespace wendulix
