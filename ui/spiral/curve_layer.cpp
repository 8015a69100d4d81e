// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/spiral/curve_layer.h"

#include <QPainter>
#include <algorithm>
#include <cmath>

#include "ui/spiral/curve_marks.h"
#include "ui/spiral/give_way.h"
#include "ui/spiral/on_screen_path.h"
#include "ui/spiral/spiral_picture.h"

namespace wendulix {

void PaintCurves(QPainter& painter, const SpiralViewport& viewport,
                 const std::vector<CurveDrawing>& curves, QImage* onScreen) {
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setBrush(Qt::NoBrush);
  const bool anyHighlighted = std::ranges::any_of(curves, &CurveDrawing::highlighted);
  // Zoomed out a curve's values are single pixels: 30,000 dots any wider would cover the disc
  // in the curve's colour.
  const bool crowded = DotWeight(viewport.pixelsPerUnit) < 1;
  for (const CurveDrawing& curve : curves) {
    // The highlighted curve stands out, bold, over the others faded back.
    QColor colour = curve.colour;
    const bool bold = curve.highlighted;
    colour.setAlpha(bold || !anyHighlighted ? 220 : 110);
    // A hairline is stroked many times faster than a wider line; the highlighted curve alone
    // is wide.
    const double width = bold ? 3 : 1;
    QPen pen(colour, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    pen.setCosmetic(!bold);
    painter.setPen(pen);
    for (const std::vector<SpiralPoint>& path : curve.shape->paths) {
      for (const QPolygonF& line : OnScreenPath(path, viewport, width)) painter.drawPolyline(line);
    }
    const double radius = crowded ? (bold ? 1 : 0.5) : (bold ? 2.5 : 1.5);
    const std::vector<QPointF> marks = MarksOnScreen(curve.shape->marks, viewport, radius + 1);
    if (onScreen) {
      StampMarks(*onScreen, marks, colour, radius);
      continue;
    }
    painter.save();
    painter.setPen(Qt::NoPen);
    painter.setBrush(colour);
    for (const QPointF& mark : marks) painter.drawEllipse(mark, radius, radius);
    painter.restore();
  }
}

QImage DrawCurveLayer(const CurveLayerRequest& request) {
  const SpiralViewport& device = request.viewport;
  QImage layer(device.width, device.height, QImage::Format_ARGB32_Premultiplied);
  if (layer.isNull()) return layer;
  layer.fill(Qt::transparent);
  layer.setDevicePixelRatio(request.ratio);
  const SpiralViewport viewport{device.centre, device.pixelsPerUnit / request.ratio,
                                static_cast<int>(std::lround(device.width / request.ratio)),
                                static_cast<int>(std::lround(device.height / request.ratio))};
  QPainter painter(&layer);
  PaintCurves(painter, viewport, request.curves, &layer);
  return layer;
}

CurveLayerPainter::CurveLayerPainter(QObject* parent)
    : QObject(parent), worker_([this](std::stop_token quit) { Work(quit); }) {}

CurveLayerPainter::~CurveLayerPainter() {
  worker_.request_stop();
  worker_.join();
}

void CurveLayerPainter::Draw(CurveLayerRequest request) {
  const std::lock_guard lock(mutex_);
  pending_ = std::move(request);
  wake_.notify_one();
}

void CurveLayerPainter::Work(std::stop_token quit) {
  GiveWayToTheWindow();
  std::unique_lock lock(mutex_);
  while (wake_.wait(lock, quit, [this] { return pending_.has_value(); }) &&
         !quit.stop_requested()) {
    const CurveLayerRequest request = *std::exchange(pending_, std::nullopt);
    lock.unlock();
    const QImage layer = DrawCurveLayer(request);
    // Queued to this object's thread; dropped unsent if the painter is gone by then.
    QMetaObject::invokeMethod(
        this, [this, layer, request] { emit Drawn(layer, request); }, Qt::QueuedConnection);
    lock.lock();
  }
}

}  // namespace wendulix
