#pragma once

#include <QIcon>

namespace wendulix {

// The window's own icon: 16 x 16 pixels in 16 colours, the square-root spiral with the ray on
// which its perfect squares lie.
QIcon WindowIcon();

}  // namespace wendulix
