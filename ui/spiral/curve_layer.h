// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QColor>
#include <QImage>
#include <QObject>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <optional>
#include <stop_token>
#include <thread>
#include <vector>

#include "core/spiral/spiral_guide.h"
#include "core/spiral/spiral_viewport.h"

class QPainter;

namespace wendulix {

// A curve as the picture draws it: its shape over the range, shared with the thread that draws
// it, in its colour, the highlighted one bold.
struct CurveDrawing {
  std::shared_ptr<const GuideShape> shape;
  QColor colour;
  bool highlighted = false;
};

// Strokes the curves' paths and lays their marks for the viewport. onScreen, when given, is the
// premultiplied image the painter paints on, and the marks go straight into its pixels; on any
// other device each mark is painted.
void PaintCurves(QPainter& painter, const SpiralViewport& viewport,
                 const std::vector<CurveDrawing>& curves, QImage* onScreen);

// The curves over a picture: which part of the plane (in the image's own pixels, as
// SpiralPictureRequest has it), at which device pixel ratio, and which curves, told by the
// number of the view's change of curves.
struct CurveLayerRequest {
  SpiralViewport viewport;
  double ratio = 1;
  unsigned curvesChange = 0;
  std::vector<CurveDrawing> curves;

  // Whether the layer drawn for one request serves the other.
  bool SameLayer(const CurveLayerRequest& other) const {
    return viewport == other.viewport && ratio == other.ratio && curvesChange == other.curvesChange;
  }
};

// The curves of the request on a transparent image of its size.
QImage DrawCurveLayer(const CurveLayerRequest& request);

// Draws curve layers on a thread of its own, as SpiralRenderer draws the pictures: twenty curves
// over the largest range cost tens of milliseconds at each move of the view, and the window
// shows the last layer moved with the view meanwhile. The newest request wins; each layer comes
// back on the thread the painter belongs to.
class CurveLayerPainter : public QObject {
  Q_OBJECT

 public:
  explicit CurveLayerPainter(QObject* parent = nullptr);
  ~CurveLayerPainter() override;

  // Returns at once.
  void Draw(CurveLayerRequest request);

 signals:
  void Drawn(const QImage& layer, const wendulix::CurveLayerRequest& request);

 private:
  void Work(std::stop_token quit);

  std::mutex mutex_;
  std::condition_variable_any wake_;
  std::optional<CurveLayerRequest> pending_;  // guarded by mutex_
  std::jthread worker_;                       // last: it starts once the rest is in place
};

}  // namespace wendulix
