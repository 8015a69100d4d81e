// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QColor>
#include <QImage>
#include <QPointF>
#include <QWidget>
#include <cstdint>
#include <optional>
#include <vector>

#include "core/spiral/spiral_geometry.h"
#include "core/spiral/spiral_guide.h"
#include "core/spiral/spiral_viewport.h"
#include "ui/spiral/curve_layer.h"
#include "ui/spiral/spiral_picture.h"
#include "ui/spiral/spiral_renderer.h"

namespace wendulix {

// A ray or curve drawn over the picture, in its own colour; the highlighted one is drawn bold.
struct CurveStroke {
  SpiralGuide guide;
  QColor colour;
  bool highlighted = false;

  friend bool operator==(const CurveStroke&, const CurveStroke&) = default;
};

// The spiral's numbers as a picture: the numbers of the last scan's rotations, primes strong and
// composites faint, rays and curves in their colours, the scan's candidates marked and the
// selected lines' candidates ringed. The wheel or + and - zoom, dragging or the arrow keys pan,
// Home or a double-click shows the whole range again, and the view never leaves the range;
// hovering a number tells it, and clicking a marked candidate asks for its line.
//
// The picture itself is drawn by a SpiralRenderer on its own thread. Until the picture for a new
// view arrives, the last one is shown moved and scaled to where it belongs, so zooming and
// panning answer at once; the marks, the curves and the rings are drawn here, over it.
class SpiralView : public QWidget {
  Q_OBJECT

 public:
  explicit SpiralView(QWidget* parent = nullptr);

  // The range drawn: the numbers a scan of that many rotations passes. A new range is shown
  // whole.
  void SetRotations(std::int64_t rotations);
  std::int64_t Rotations() const { return rotations_; }
  void SetCurves(std::vector<CurveStroke> curves);
  const std::vector<CurveStroke>& Curves() const { return curves_; }
  // The numbers next to their dots once zoomed in far enough.
  void SetLabelsShown(bool shown);
  bool ScanMarksShown() const { return scanMarksShown_; }
  // How strongly the shading departs from neutral: see DepartureScale.
  void SetContrast(double contrast);
  double Contrast() const { return contrast_; }
  // What the dots tell apart where the numbers are dots.
  void SetDots(const DotsChoice& dots);
  const DotsChoice& Dots() const { return dots_; }
  // The candidate of the next result line, prime as the scan found it; the lines count from 0
  // in the order they arrive.
  void AppendCandidate(std::int32_t candidate, bool prime);
  void ClearCandidates();
  void SetSelectedLines(std::vector<int> lines);
  const std::vector<int>& SelectedLines() const { return selectedLines_; }

  // Shows the whole range (Home, double-click).
  void ShowWholeRange();
  // One step in or out about the middle, as + and - take it.
  void StepZoom(bool in);
  // The part of the plane shown, at the view's current size.
  SpiralViewport Viewport() const;
  // The result line whose marked candidate lies under the point, the nearest if several do.
  std::optional<int> CandidateLineAt(QPointF point) const;
  // What hovering the point tells: a candidate's mark or a number's dot its number (NumberTip);
  // zoomed out, where a pixel holds many numbers, what the pixel holds (PixelTip), once the
  // picture of the view has come. Empty where nothing lies.
  QString ToolTipAt(QPointF point) const;
  // True once the picture on screen is the one drawn for the current view.
  bool PictureIsCurrent() const;
  // The view as it stands, marks and all.
  QImage Picture();
  // The request for the picture of the given viewport, in the view's colours and contrast.
  SpiralPictureRequest RequestFor(const SpiralViewport& viewport) const;
  // Draws the curves, labels, marks and rings for the viewport over a picture drawn for it: for
  // pictures of other sizes than the view's, on any paint device.
  void PaintOverlay(QPainter& painter, const SpiralViewport& viewport) const;

 public slots:
  // The scan's candidates' marks and rings, beneath the curves; hidden, they are not drawn and
  // clicks and hovering pass through them to the numbers.
  void SetScanMarksShown(bool shown);

 signals:
  void CandidateClicked(int line);
  // A plain left click (no drag) off the scan's marks, at that point of the view.
  void SpotClicked(QPointF at);
  void ContrastChanged();
  // The picture for the current view has arrived and is shown.
  void PictureCompleted();

 protected:
  bool event(QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void changeEvent(QEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  struct Candidate {
    std::int32_t n = 0;
    bool prime = false;  // as the scan classifies it: unity counts, as on its line
    SpiralPoint at;
  };

  void SetViewport(const SpiralViewport& viewport);
  void ZoomBy(QPointF around, double factor);
  SpiralPictureRequest CurrentRequest() const;
  void RequestPicture();
  void ShowPicture(const QImage& picture, const SpiralPictureRequest& request);
  // What hovering a pixel of the shaded picture tells, once its picture is the one shown.
  QString PixelTipAt(QPointF point) const;
  double MarkRadius(const SpiralViewport& viewport) const;
  void DrawPicture(QPainter& painter) const;
  // Draws an image made for the drawn viewport (in the image's pixels) where that part of the
  // plane lies in the current view: moved and scaled with the view until its successor comes.
  void DrawMoved(QPainter& painter, const QImage& image, const SpiralViewport& drawn) const;
  std::vector<CurveDrawing> CurveDrawings() const;
  CurveLayerRequest CurrentCurveLayer() const;
  bool CurveLayerIsCurrent() const;
  void RequestCurveLayer();
  void ShowCurveLayer(const QImage& layer, const CurveLayerRequest& request);
  void DrawOverlay(QPainter& painter);
  void DrawLabels(QPainter& painter, const SpiralViewport& viewport) const;
  // On screen, candidates and selected lines are marked with copies of one ready-drawn image per
  // kind; elsewhere each mark is painted, so that a vector picture keeps them as circles.
  enum class Mark { Prime, Composite, Ring };
  void PaintMark(QPainter& painter, QPointF centre, Mark kind, double markRadius) const;
  QImage MarkImage(Mark kind, double markRadius) const;
  // The candidates' marks from the given one on; returns how far it got.
  std::size_t DrawMarks(QPainter& painter, const SpiralViewport& viewport, std::size_t from,
                        bool copies) const;
  void DrawRings(QPainter& painter, const SpiralViewport& viewport, bool copies) const;
  void DrawMarkAt(QPainter& painter, const SpiralViewport& viewport, SpiralPoint at, Mark kind,
                  const QImage* copy) const;

  SpiralRenderer renderer_;
  std::int64_t rotations_ = 100;
  // Until the user zooms or pans, the view shows the whole range at any size.
  bool wholeRangeShown_ = true;
  SpiralPoint centre_;
  double pixelsPerUnit_ = 1;
  SpiralColours colours_;

  QImage picture_;
  std::optional<SpiralPictureRequest> pictureRequest_;  // what picture_ was drawn for
  std::shared_ptr<const PictureReadings> readings_;     // of the last picture that came

  std::vector<CurveStroke> curves_;
  std::vector<std::shared_ptr<const GuideShape>> curveShapes_;  // one per curve, for the range
  unsigned curvesChange_ = 0;  // counts the changes of the curves or their shapes
  bool labelsShown_ = true;
  bool scanMarksShown_ = true;
  double contrast_ = 1;
  DotsChoice dots_;
  std::vector<Candidate> candidates_;
  std::vector<int> selectedLines_;

  // The numbers' labels and the candidates' marks for one viewport, the marks added as they
  // arrive; drawn again whole when the view moves or what it shows changes. So while a scan
  // writes its lines a frame costs only the new marks.
  QImage marksLayer_;
  std::optional<SpiralViewport> marksViewport_;
  std::size_t marksDrawn_ = 0;
  // The curves over them, drawn on a thread of their own as the picture is.
  CurveLayerPainter curveLayers_;
  QImage curveLayer_;
  std::optional<CurveLayerRequest> curveLayerRequest_;  // what curveLayer_ was drawn for
  std::optional<CurveLayerRequest> curveLayerAsked_;    // the last layer asked for

  std::optional<QPointF> pressedAt_;
  SpiralViewport pressedViewport_;
  bool dragging_ = false;
};

}  // namespace wendulix
