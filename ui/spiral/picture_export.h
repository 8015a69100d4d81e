// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QImage>
#include <QString>

namespace wendulix {

class SpiralView;

// The largest side of a saved picture, in pixels.
inline constexpr int kLargestSavedSide = 8000;

// The part of the plane the view shows, drawn afresh with its curves and marks at the given
// longest side (up to kLargestSavedSide): a poster of what is on screen, not an enlargement.
QImage DrawViewAt(const SpiralView& view, int longestSide);

// Write what the view shows to the file; an empty text, or what went wrong. The SVG keeps the
// curves and marks as lines and circles over the shaded picture.
QString SavePng(const SpiralView& view, const QString& path, int longestSide);
QString SaveSvg(const SpiralView& view, const QString& path);

}  // namespace wendulix
