// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QWheelEvent>
#include <cmath>
#include <optional>

namespace wendulix {

// How the explorer's pictures, the spiral and the curve map, answer the wheel and the keys
// alike: one notch of the wheel (120 eighths of a degree) zooms by the fourth root of 2, a key by
// the square root of 2, and an arrow pans by an eighth of the view.
inline constexpr double kKeyZoom = 1.4142135623730951;
inline constexpr double kKeyPanShare = 1.0 / 8;

// The zoom a turn of the wheel asks for: above 1 in, below 1 out.
inline double WheelZoom(const QWheelEvent& event) {
  constexpr double kWheelNotchesPerDoubling = 4 * 120;
  return std::exp2(event.angleDelta().y() / kWheelNotchesPerDoubling);
}

// What a key asks of a picture: Home the whole of it, + (or = , + without Shift on many
// keyboards) and - a zoom about the middle, the arrows a pan.
enum class ViewKey { Whole, ZoomIn, ZoomOut, PanLeft, PanRight, PanUp, PanDown };

inline std::optional<ViewKey> ViewKeyOf(int key) {
  switch (key) {
    case Qt::Key_Home:
      return ViewKey::Whole;
    case Qt::Key_Plus:
    case Qt::Key_Equal:
      return ViewKey::ZoomIn;
    case Qt::Key_Minus:
      return ViewKey::ZoomOut;
    case Qt::Key_Left:
      return ViewKey::PanLeft;
    case Qt::Key_Right:
      return ViewKey::PanRight;
    case Qt::Key_Up:
      return ViewKey::PanUp;
    case Qt::Key_Down:
      return ViewKey::PanDown;
    default:
      return std::nullopt;
  }
}

}  // namespace wendulix
