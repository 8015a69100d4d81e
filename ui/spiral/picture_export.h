// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QImage>
#include <QString>

class QWidget;

namespace wendulix {

class SpiralView;

// The largest side of a saved picture, in pixels.
inline constexpr int kLargestSavedSide = 8000;

// What a saved picture carries under it, so that it reads on its own: the shading's legend (a
// widget drawn as it draws itself) and a line of text, the curves drawn and the rotations. None
// of either saves the picture alone.
struct PictureCaption {
  QWidget* legend = nullptr;
  QString text;
};

// The part of the plane the view shows, drawn afresh with its curves and marks at the given
// longest side (up to kLargestSavedSide): a poster of what is on screen, not an enlargement.
QImage DrawViewAt(const SpiralView& view, int longestSide);

// Write what the view shows to the file, with the caption under it; an empty text, or what went
// wrong. The PNG's longest side is the one asked for, the caption's strip included, which grows
// with it. The SVG is at the view's size and keeps the curves and marks as lines and circles
// over the shaded picture.
QString SavePng(const SpiralView& view, const QString& path, int longestSide,
                const PictureCaption& caption = {});
QString SaveSvg(const SpiralView& view, const QString& path, const PictureCaption& caption = {});

}  // namespace wendulix
