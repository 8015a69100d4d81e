// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/spiral/on_screen_path.h"

#include <optional>

namespace wendulix {
namespace {

constexpr double kMergedWithin = 0.5;  // pixels

// True when the stretch from a to b lies wholly beyond one edge of the picture grown by margin,
// so that it cannot cross the picture.
bool PassesOutside(QPointF a, QPointF b, const SpiralViewport& viewport, double margin) {
  const double right = viewport.width + margin;
  const double bottom = viewport.height + margin;
  return (a.x() < -margin && b.x() < -margin) || (a.y() < -margin && b.y() < -margin) ||
         (a.x() > right && b.x() > right) || (a.y() > bottom && b.y() > bottom);
}

}  // namespace

std::vector<QPolygonF> OnScreenPath(const std::vector<SpiralPoint>& path,
                                    const SpiralViewport& viewport, double margin) {
  std::vector<QPolygonF> lines;
  QPolygonF line;
  const auto endLine = [&] {
    if (line.size() >= 2) lines.push_back(std::move(line));
    line = QPolygonF();
  };
  std::optional<QPointF> kept;     // the last point kept, the start of the next stretch
  std::optional<QPointF> skipped;  // the last point left out since, if any
  for (const SpiralPoint& point : path) {
    const PixelPoint pixel = viewport.ToPixel(point);
    const QPointF at(pixel.x, pixel.y);
    if (!kept) {
      kept = at;
      continue;
    }
    if (PassesOutside(*kept, at, viewport, margin)) {
      endLine();
      kept = at;
      skipped.reset();
      continue;
    }
    const QPointF step = at - *kept;
    if (QPointF::dotProduct(step, step) < kMergedWithin * kMergedWithin) {
      skipped = at;
      continue;
    }
    if (line.isEmpty()) line.append(*kept);
    line.append(at);
    kept = at;
    skipped.reset();
  }
  // The path ends where it ends, not at the last point kept before it.
  if (kept && skipped) {
    if (line.isEmpty()) line.append(*kept);
    line.append(*skipped);
  }
  endLine();
  return lines;
}

}  // namespace wendulix
