// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/spiral/curve_marks.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>

namespace wendulix {

std::vector<QPointF> MarksOnScreen(const std::vector<SpiralPoint>& marks,
                                   const SpiralViewport& viewport, double margin) {
  const int reach = static_cast<int>(std::ceil(margin));
  const int width = viewport.width + 2 * reach;
  const int height = viewport.height + 2 * reach;
  if (width <= 0 || height <= 0) return {};
  // One bit a pixel, read back row by row: the values of a curve like 2 r^2 leap about the
  // picture, and the pixels they are drawn into are best met in the order memory holds them.
  constexpr std::size_t kBits = 64;
  const std::size_t cells = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
  std::vector<std::uint64_t> taken((cells + kBits - 1) / kBits, 0);
  for (const SpiralPoint& mark : marks) {
    const PixelPoint at = viewport.ToPixel(mark);
    const double column = std::floor(at.x) + reach;
    const double row = std::floor(at.y) + reach;
    if (column < 0 || row < 0 || column >= width || row >= height) continue;
    const std::size_t cell = static_cast<std::size_t>(row) * static_cast<std::size_t>(width) +
                             static_cast<std::size_t>(column);
    taken[cell / kBits] |= std::uint64_t{1} << (cell % kBits);
  }
  std::vector<QPointF> shown;
  for (std::size_t word = 0; word < taken.size(); ++word) {
    for (std::uint64_t bits = taken[word]; bits != 0; bits &= bits - 1) {
      const std::size_t cell = word * kBits + static_cast<std::size_t>(std::countr_zero(bits));
      const std::size_t rowOfCell = cell / static_cast<std::size_t>(width);  // whole rows
      const auto row = static_cast<double>(rowOfCell);
      const auto column = static_cast<double>(cell - rowOfCell * static_cast<std::size_t>(width));
      shown.emplace_back(column - reach + 0.5, row - reach + 0.5);
    }
  }
  return shown;
}

void StampMarks(QImage& image, const std::vector<QPointF>& points, const QColor& colour,
                double radius) {
  if (image.format() != QImage::Format_ARGB32_Premultiplied) return;
  const double ratio = image.devicePixelRatio();
  const double deviceRadius = radius * ratio;
  const int half = static_cast<int>(std::ceil(deviceRadius));
  // The stamp's pixels the disc covers, centred on the middle one: each with the colour laid on
  // as strongly as it covers it, premultiplied, and what it leaves of the pixel under it.
  struct Ink {
    int dx = 0;
    int dy = 0;
    QRgb premultiplied = 0;
    unsigned keep = 0;  // of 255
  };
  std::vector<Ink> stamp;
  for (int dy = -half; dy <= half; ++dy) {
    for (int dx = -half; dx <= half; ++dx) {
      const double cover = std::clamp(deviceRadius + 0.5 - std::hypot(dx, dy), 0.0, 1.0);
      const int alpha = static_cast<int>(std::lround(colour.alphaF() * cover * 255));
      if (alpha == 0) continue;
      QColor ink = colour;
      ink.setAlpha(alpha);
      stamp.push_back({dx, dy, qPremultiply(ink.rgba()), 255u - static_cast<unsigned>(alpha)});
    }
  }
  const int width = image.width();
  const int height = image.height();
  uchar* const bits = image.bits();  // once: each call checks whether to detach
  const qsizetype lineBytes = image.bytesPerLine();
  // Each channel of the pixel under, scaled by keep / 255, two channels at a time.
  const auto keepOf = [](QRgb under, unsigned keep) {
    std::uint32_t pairs = under & 0x00ff00ffu;
    std::uint32_t others = (under >> 8) & 0x00ff00ffu;
    pairs = pairs * keep + 0x00800080u;
    pairs = ((pairs + ((pairs >> 8) & 0x00ff00ffu)) >> 8) & 0x00ff00ffu;
    others = others * keep + 0x00800080u;
    others = (others + ((others >> 8) & 0x00ff00ffu)) & 0xff00ff00u;
    return pairs | others;
  };
  for (const QPointF& point : points) {
    const int centreX = static_cast<int>(std::floor(point.x() * ratio));
    const int centreY = static_cast<int>(std::floor(point.y() * ratio));
    for (const Ink& ink : stamp) {
      const int column = centreX + ink.dx;
      const int row = centreY + ink.dy;
      if (column < 0 || row < 0 || column >= width || row >= height) continue;
      QRgb& pixel = reinterpret_cast<QRgb*>(bits + row * lineBytes)[column];
      pixel = ink.premultiplied + keepOf(pixel, ink.keep);
    }
  }
}

}  // namespace wendulix
