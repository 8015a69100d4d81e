// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/spiral/explorer_placement.h"

#include <algorithm>

namespace wendulix {
namespace {

// Between the two windows, so that their frames do not touch.
constexpr int kGap = 8;

}  // namespace

QRect ExplorerPlacement(const QRect& screen, const QRect& mainWindow, QSize wanted,
                        QSize smallest) {
  const QSize size = wanted.boundedTo(screen.size());
  // QRect::right() is the last column inside, so the difference already counts columns. With the
  // screen at 0 to 1919 and the main window at 100 to 899, 1012 are free to the right and 92 to
  // the left; a wanted width of 1440 and a smallest of 1000 give left 908, width 1012.
  const int roomRight = screen.right() - (mainWindow.right() + kGap);
  const int roomLeft = (mainWindow.left() - kGap) - screen.left();
  int width = size.width();
  int left = 0;
  if (roomRight >= width) {
    left = mainWindow.right() + 1 + kGap;
  } else if (roomLeft >= width) {
    left = mainWindow.left() - kGap - width;
  } else if (std::max(roomRight, roomLeft) >= std::min(smallest.width(), width)) {
    width = std::max(roomRight, roomLeft);
    left = roomRight >= roomLeft ? mainWindow.right() + 1 + kGap : screen.left();
  } else {
    left = mainWindow.left();
  }
  // width never exceeds the screen's, so the upper bound is not below the lower one, as std::clamp
  // requires.
  left = std::clamp(left, screen.left(), screen.right() + 1 - width);
  const int top = std::clamp(mainWindow.top(), screen.top(), screen.bottom() + 1 - size.height());
  return {left, top, width, size.height()};
}

}  // namespace wendulix
