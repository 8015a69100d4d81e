// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/spiral/picture_export.h"

#include <QFileInfo>
#include <QImageWriter>
#include <QPainter>
#include <QSvgGenerator>
#include <algorithm>
#include <cmath>

#include "core/spiral/prime_sieve.h"
#include "ui/spiral/spiral_picture.h"
#include "ui/spiral/spiral_renderer.h"
#include "ui/spiral/spiral_view.h"

namespace wendulix {
namespace {

// The view's part of the plane at another size.
SpiralViewport ScaledViewport(const SpiralView& view, int longestSide) {
  const SpiralViewport shown = view.Viewport();
  const double scale = std::clamp(longestSide, 1, kLargestSavedSide) /
                       double(std::max({shown.width, shown.height, 1}));
  return {shown.centre, shown.pixelsPerUnit * scale,
          std::max(1, static_cast<int>(std::lround(shown.width * scale))),
          std::max(1, static_cast<int>(std::lround(shown.height * scale)))};
}

QImage DrawPicture(const SpiralView& view, const SpiralViewport& viewport) {
  const SpiralPictureRequest request = view.RequestFor(viewport);
  const int threads = SpiralRenderer::CountingThreads();
  const PrimeSieve sieve(request.numbers.last, threads);
  return DrawSpiralPicture(request, sieve, threads);
}

QString WriteFailure(const QString& path, const QString& why) {
  return QStringLiteral("Could not write %1: %2").arg(QFileInfo(path).fileName(), why);
}

}  // namespace

QImage DrawViewAt(const SpiralView& view, int longestSide) {
  const SpiralViewport viewport = ScaledViewport(view, longestSide);
  QImage picture = DrawPicture(view, viewport);
  if (picture.isNull()) return picture;
  QPainter painter(&picture);
  view.PaintOverlay(painter, viewport);
  return picture;
}

QString SavePng(const SpiralView& view, const QString& path, int longestSide) {
  const QImage picture = DrawViewAt(view, longestSide);
  if (picture.isNull()) return WriteFailure(path, QStringLiteral("the picture is empty"));
  QImageWriter writer(path, "png");
  if (!writer.write(picture)) return WriteFailure(path, writer.errorString());
  return {};
}

QString SaveSvg(const SpiralView& view, const QString& path) {
  const SpiralViewport viewport = view.Viewport();
  const QImage picture = DrawPicture(view, viewport);
  if (picture.isNull()) return WriteFailure(path, QStringLiteral("the picture is empty"));
  QSvgGenerator svg;
  svg.setFileName(path);
  svg.setSize(picture.size());
  svg.setViewBox(QRect(QPoint(0, 0), picture.size()));
  svg.setTitle(QStringLiteral("The square-root spiral"));
  QPainter painter;
  if (!painter.begin(&svg)) return WriteFailure(path, QStringLiteral("cannot open the file"));
  painter.drawImage(QPoint(0, 0), picture);
  view.PaintOverlay(painter, viewport);
  if (!painter.end()) return WriteFailure(path, QStringLiteral("writing failed"));
  return {};
}

}  // namespace wendulix
