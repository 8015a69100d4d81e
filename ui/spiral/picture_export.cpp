// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/spiral/picture_export.h"

#include <QFileInfo>
#include <QFontMetricsF>
#include <QImageWriter>
#include <QPainter>
#include <QSvgGenerator>
#include <QWidget>
#include <algorithm>
#include <cmath>

#include "core/spiral/prime_sieve.h"
#include "ui/spiral/spiral_picture.h"
#include "ui/spiral/spiral_renderer.h"
#include "ui/spiral/spiral_view.h"

namespace wendulix {
namespace {

// The caption is drawn as on screen up to this longest side, and grows with larger pictures so
// that it stays as legible beside them.
constexpr int kCaptionSideAtScreenSize = 1000;
// In screen units, scaled with the rest of the strip; it stands above and below the contents and
// at both ends of the text.
constexpr int kCaptionPadding = 4;

// The view's part of the plane scaled to fit within the box.
SpiralViewport ViewportWithin(const SpiralView& view, QSize box) {
  const SpiralViewport shown = view.Viewport();
  // The tighter side decides, which keeps the proportions: a view of 800 by 600 in a box of 4000
  // by 4000 gets scale 5 and becomes 4000 by 3000. The floor of 1 avoids dividing by zero for a
  // view without size.
  const double scale = std::min(box.width() / double(std::max(shown.width, 1)),
                                box.height() / double(std::max(shown.height, 1)));
  // Scaling pixelsPerUnit with the size keeps the same part of the plane in the picture. A very
  // thin view may round to 0, hence the lower bound; the box itself must be at least 1 by 1.
  return {shown.centre, shown.pixelsPerUnit * scale,
          std::clamp(static_cast<int>(std::lround(shown.width * scale)), 1, box.width()),
          std::clamp(static_cast<int>(std::lround(shown.height * scale)), 1, box.height())};
}

QImage DrawPicture(const SpiralView& view, const SpiralViewport& viewport) {
  // The request comes first because its last number tells how far the sieve must reach.
  const SpiralPictureRequest request = view.RequestFor(viewport);
  const int threads = SpiralRenderer::CountingThreads();
  const PrimeSieve sieve(request.numbers.last, threads);
  return DrawSpiralPicture(request, sieve, threads);
}

// The save functions return this text on failure and an empty string on success.
QString WriteFailure(const QString& path, const QString& why) {
  return QStringLiteral("Could not write %1: %2").arg(QFileInfo(path).fileName(), why);
}

bool HasCaption(const PictureCaption& caption) {
  return caption.legend || !caption.text.isEmpty();
}

// The caption's legend at the size the legend asks for, as the screen lays it out.
QSize LegendSize(const PictureCaption& caption) {
  if (!caption.legend) return {};
  // A legend not on screen may not have been laid out, so it is given its preferred size; a
  // visible one keeps the size the user sees. This resizes the widget itself.
  if (!caption.legend->isVisible()) caption.legend->resize(caption.legend->sizeHint());
  return caption.legend->size();
}

// The strip's height at the given scale: the legend over the line of text.
int CaptionHeight(const PictureCaption& caption, double scale) {
  if (!HasCaption(caption)) return 0;
  const QFontMetricsF metrics(caption.legend ? caption.legend->font() : QFont());
  // With a legend 40 high, a text line of 16 and scale 2 this comes to (40 + 16 + 8) * 2 = 128.
  // PaintCaption advances by the same heights, so the two must change together.
  const double height = LegendSize(caption).height() +
                        (caption.text.isEmpty() ? 0 : metrics.height()) + 2 * kCaptionPadding;
  return static_cast<int>(std::ceil(height * scale));
}

double CaptionScale(int longestSide) {
  // A side of 1000 or less gives 1, a side of 4000 gives 4.
  return std::max(1.0, longestSide / double(kCaptionSideAtScreenSize));
}

void PaintCaption(QPainter& painter, const PictureCaption& caption, const QRect& strip,
                  double scale) {
  if (!HasCaption(caption)) return;
  const QPalette palette = caption.legend ? caption.legend->palette() : QPalette();
  painter.fillRect(strip, palette.color(QPalette::Window));
  painter.save();
  painter.translate(strip.topLeft());
  // From here on coordinates are in screen units, which is why the strip's width is divided by the
  // scale below.
  painter.scale(scale, scale);
  int top = kCaptionPadding;
  if (caption.legend) {
    // A picture narrower than the legend takes it smaller, whole.
    const QSize legend = LegendSize(caption);
    // A legend 400 wide in 300 units of strip is drawn at 0.75. The text still starts below its
    // full height, as CaptionHeight reserved it.
    const double fit = std::min(1.0, strip.width() / scale / std::max(1, legend.width()));
    painter.save();
    painter.translate(0, top);
    painter.scale(fit, fit);
    // Without the window background flag, as the strip is already filled with the legend's window
    // colour.
    caption.legend->render(&painter, QPoint(), QRegion(), QWidget::DrawChildren);
    painter.restore();
    top += legend.height();
  }
  if (!caption.text.isEmpty()) {
    painter.setPen(palette.color(QPalette::WindowText));
    painter.setFont(caption.legend ? caption.legend->font() : QFont());
    const QRectF line(kCaptionPadding, top, strip.width() / scale - 2 * kCaptionPadding,
                      QFontMetricsF(painter.font()).height());
    painter.drawText(
        line, Qt::AlignLeft | Qt::AlignVCenter,
        QFontMetricsF(painter.font()).elidedText(caption.text, Qt::ElideRight, line.width()));
  }
  painter.restore();
}

}  // namespace

QImage DrawViewAt(const SpiralView& view, int longestSide) {
  const int side = std::clamp(longestSide, 1, kLargestSavedSide);
  const SpiralViewport viewport = ViewportWithin(view, QSize(side, side));
  QImage picture = DrawPicture(view, viewport);
  // A painter cannot begin on a null image, so the empty picture goes back to the caller as it is.
  if (picture.isNull()) return picture;
  QPainter painter(&picture);
  view.PaintOverlay(painter, viewport);
  return picture;
}

QString SavePng(const SpiralView& view, const QString& path, int longestSide,
                const PictureCaption& caption) {
  const int side = std::clamp(longestSide, 1, kLargestSavedSide);
  const double scale = CaptionScale(side);
  // At most half the side, so the picture keeps the rest; even a side of 1 leaves it one pixel.
  // For a side of 4000 and a caption 64 high, the strip is 256 and the picture's box 4000 by 3744.
  const int strip = std::min(CaptionHeight(caption, scale), side / 2);
  // The picture takes what the strip leaves of the longest side.
  const SpiralViewport viewport = ViewportWithin(view, QSize(side, side - strip));
  const QImage picture = DrawPicture(view, viewport);
  if (picture.isNull()) return WriteFailure(path, QStringLiteral("the picture is empty"));
  // A new QImage holds undefined pixels; the picture and the filled strip together cover it.
  QImage saved(picture.width(), picture.height() + strip, QImage::Format_RGB32);
  QPainter painter(&saved);
  painter.drawImage(QPoint(0, 0), picture);
  // The overlay takes the viewport the picture was drawn with, or the curves would not lie on
  // their numbers.
  view.PaintOverlay(painter, viewport);
  PaintCaption(painter, caption, QRect(0, picture.height(), saved.width(), strip), scale);
  // Painting must be finished before the image is written.
  painter.end();
  QImageWriter writer(path, "png");
  if (!writer.write(saved)) return WriteFailure(path, writer.errorString());
  return {};
}

QString SaveSvg(const SpiralView& view, const QString& path, const PictureCaption& caption) {
  const SpiralViewport viewport = view.Viewport();
  const QImage picture = DrawPicture(view, viewport);
  if (picture.isNull()) return WriteFailure(path, QStringLiteral("the picture is empty"));
  // The picture keeps the view's own size here, so the caption stays at scale 1 and its strip adds
  // to the height instead of taking from it.
  const int strip = CaptionHeight(caption, 1);
  const QSize size(picture.width(), picture.height() + strip);
  QSvgGenerator svg;
  svg.setFileName(path);
  svg.setSize(size);
  svg.setViewBox(QRect(QPoint(0, 0), size));
  svg.setTitle(QStringLiteral("The square-root spiral"));
  svg.setDescription(caption.text);
  QPainter painter;
  // Beginning opens the file, so name, size, view box and texts have to be set by now.
  if (!painter.begin(&svg)) return WriteFailure(path, QStringLiteral("cannot open the file"));
  // The spiral goes in as an image, while lines painted over it are recorded as vector shapes.
  painter.drawImage(QPoint(0, 0), picture);
  view.PaintOverlay(painter, viewport);
  PaintCaption(painter, caption, QRect(0, picture.height(), size.width(), strip), 1);
  if (!painter.end()) return WriteFailure(path, QStringLiteral("writing failed"));
  return {};
}

}  // namespace wendulix
