// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/spiral/spiral_view.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>

#include "core/spiral/ray_departure.h"
#include "core/spiral/spiral_traversal.h"
#include "core/spiral/view_limits.h"
#include "ui/spiral/number_tip.h"
#include "ui/spiral/tool_tip_answer.h"
#include "ui/spiral/view_navigation.h"

namespace wendulix {
namespace {

// Zoomed in at most until a few numbers fill the view.
constexpr double kLargestPixelsPerUnit = 400;
// Marks this close to the last one drawn of their kind are not drawn again.
constexpr double kSameSpotPixels = 0.25;
// From this scale on the dots lie far enough apart to carry their numbers.
constexpr double kLabelledPixelsPerUnit = 32;

QPointF Point(PixelPoint pixel) {
  return {pixel.x, pixel.y};
}
PixelPoint Pixel(QPointF point) {
  return {point.x(), point.y()};
}

// Left squared to spare the root; callers compare it with a squared reach.
double SquaredDistance(QPointF a, QPointF b) {
  const QPointF d = a - b;
  return QPointF::dotProduct(d, d);
}

QColor Blend(const QColor& from, const QColor& to, float share) {
  return QColor::fromRgbF(from.redF() + (to.redF() - from.redF()) * share,
                          from.greenF() + (to.greenF() - from.greenF()) * share,
                          from.blueF() + (to.blueF() - from.blueF()) * share);
}

// The radius of the disc a range's numbers fill.
double RangeRadius(std::int64_t rotations) {
  // A negative count is taken as 0, so the radius is at least 1; 100 rotations give 101.
  return static_cast<double>(std::max<std::int64_t>(rotations, 0) + 1);
}

}  // namespace

SpiralView::SpiralView(QWidget* parent) : QWidget(parent) {
  setFocusPolicy(Qt::ClickFocus);
  // Qt no longer clears the widget before painting, so paintEvent must cover every pixel itself.
  setAttribute(Qt::WA_OpaquePaintEvent);
  colours_ = SpiralColours::FromPalette(palette());
  connect(&renderer_, &SpiralRenderer::Rendered, this, &SpiralView::ShowPicture);
  connect(&curveLayers_, &CurveLayerPainter::Drawn, this, &SpiralView::ShowCurveLayer);
  // Measured is emitted just before Rendered in the same queued call, so the readings are in place
  // by the time ShowPicture records the request they belong to.
  connect(&renderer_, &SpiralRenderer::Measured, this,
          [this](std::shared_ptr<const PictureReadings> readings, const SpiralPictureRequest&) {
            readings_ = std::move(readings);
          });
}

void SpiralView::SetRotations(std::int64_t rotations) {
  if (rotations == rotations_) return;
  rotations_ = rotations;
  // A shape is worked out for one range, so all are made anew here, in the order of curves_: the
  // two vectors are matched by index.
  curveShapes_.clear();
  for (const CurveStroke& curve : curves_) {
    curveShapes_.push_back(
        std::make_shared<const GuideShape>(ShapeOfGuide(curve.guide, rotations_)));
  }
  // A higher count marks layers drawn from the former shapes as outdated, even though the curves
  // themselves are the same.
  ++curvesChange_;
  ShowWholeRange();
}

void SpiralView::SetCurves(std::vector<CurveStroke> curves) {
  // Every reset of the results tells the curves again; a curve's path is worked out only when
  // the curve is new.
  if (curves == curves_) return;
  std::vector<std::shared_ptr<const GuideShape>> shapes;
  for (const CurveStroke& curve : curves) {
    // Matching by guide alone lets a curve that only changed its colour or highlight keep its
    // shape. The search needs the old curves_ and curveShapes_ side by side, so both are replaced
    // only after the loop.
    const auto known = std::ranges::find(curves_, curve.guide, &CurveStroke::guide);
    shapes.push_back(known == curves_.end()
                         ? std::make_shared<const GuideShape>(ShapeOfGuide(curve.guide, rotations_))
                         : curveShapes_[static_cast<std::size_t>(known - curves_.begin())]);
  }
  curves_ = std::move(curves);
  curveShapes_ = std::move(shapes);
  ++curvesChange_;
  update();
}

void SpiralView::SetLabelsShown(bool shown) {
  if (shown == labelsShown_) return;
  labelsShown_ = shown;
  // Forgetting the viewport is how the marks layer is declared stale: the next DrawOverlay finds
  // no match and draws it again whole.
  marksViewport_.reset();
  update();
}

void SpiralView::SetScanMarksShown(bool shown) {
  if (shown == scanMarksShown_) return;
  scanMarksShown_ = shown;
  // The layer holds the labels too; drawn again, it holds them alone or the marks as well.
  marksViewport_.reset();
  update();
}

void SpiralView::SetContrast(double contrast) {
  if (contrast == contrast_) return;
  contrast_ = contrast;
  // No repaint is asked for here, since nothing on screen changes until the new picture comes and
  // ShowPicture updates the view.
  RequestPicture();
  emit ContrastChanged();
}

void SpiralView::SetDots(const DotsChoice& dots) {
  if (dots == dots_) return;
  dots_ = dots;
  RequestPicture();
}

void SpiralView::AppendCandidate(std::int32_t candidate, bool prime) {
  // A scan appends thousands a frame; the first one not yet drawn asks for the painting.
  if (marksDrawn_ == candidates_.size()) update();
  // The place in the plane is worked out once and kept, so a later zoom or pan only has to turn it
  // into pixels.
  candidates_.push_back({candidate, prime, SpiralPosition(static_cast<double>(candidate))});
}

void SpiralView::ClearCandidates() {
  candidates_.clear();
  // Selected lines are indices into candidates_ and would mean other candidates once a new scan
  // fills the list. marksDrawn_ goes back to 0 when the next painting renews the layer.
  selectedLines_.clear();
  marksViewport_.reset();
  update();
}

void SpiralView::SetSelectedLines(std::vector<int> lines) {
  // The rings are painted afresh in each paintEvent and are not part of the marks layer, so the
  // layer stays valid here.
  selectedLines_ = std::move(lines);
  update();
}

void SpiralView::ShowWholeRange() {
  // No centre or scale is stored: Viewport works them out from the current size at each call,
  // which keeps the range fitted while the widget is resized.
  wholeRangeShown_ = true;
  RequestPicture();
  update();
}

void SpiralView::StepZoom(bool in) {
  ZoomBy(QPointF(width() / 2.0, height() / 2.0), in ? kKeyZoom : 1 / kKeyZoom);
}

SpiralViewport SpiralView::Viewport() const {
  if (wholeRangeShown_) return FittingViewport(RangeRadius(rotations_), width(), height());
  return {centre_, pixelsPerUnit_, width(), height()};
}

std::optional<int> SpiralView::CandidateLineAt(QPointF point) const {
  if (!scanMarksShown_) return std::nullopt;
  const SpiralViewport viewport = Viewport();
  std::optional<int> nearest;
  // Zoomed out the marks are small, but a click a few pixels off still finds them.
  constexpr double kLeastReach = 4;
  // The reach is squared to match SquaredDistance. A mark of radius 1 would give 2 pixels, is
  // raised to 4 and compared as 16; a mark of radius 6 gives 7, compared as 49.
  double nearestDistance = std::pow(std::max(MarkRadius(viewport) + 1, kLeastReach), 2);
  for (std::size_t line = 0; line < candidates_.size(); ++line) {
    const double distance = SquaredDistance(Point(viewport.ToPixel(candidates_[line].at)), point);
    // With "or equal", the later line wins among marks at the same distance.
    if (distance <= nearestDistance) {
      nearest = static_cast<int>(line);
      nearestDistance = distance;
    }
  }
  return nearest;
}

QString SpiralView::ToolTipAt(QPointF point) const {
  const SpiralViewport viewport = Viewport();
  // Marks come first, so a candidate's mark answers even where the numbers are too dense for dots.
  // After that the scale decides between telling the pixel and telling the single number.
  if (const std::optional<int> line = CandidateLineAt(point)) {
    return NumberTip(candidates_[static_cast<std::size_t>(*line)].n);
  }
  const IntegerSpan numbers = NumbersOfRotations(rotations_);
  if (DotWeight(viewport.pixelsPerUnit) == 0 && !DrawsDotsAlone(viewport, numbers)) {
    return PixelTipAt(point);
  }
  // There is always some nearest integer, so it counts only if it lies in the range drawn and its
  // dot is under the point. The reach is the dot's radius but at least 3 pixels, so that tiny dots
  // can be hit.
  const std::int64_t n = NearestInteger(viewport.ToPlane(Pixel(point)));
  const double reach = std::max(DotRadius(viewport.pixelsPerUnit), 3.0);
  if (n < numbers.first || n > numbers.last ||
      SquaredDistance(Point(viewport.ToPixel(SpiralPosition(static_cast<double>(n)))), point) >
          reach * reach) {
    return {};
  }
  return NumberTip(n);
}

QString SpiralView::PixelTipAt(QPointF point) const {
  // The raster is indexed by the pixels of the picture it was counted for, so it can answer only
  // while that picture matches the view.
  if (!readings_ || !PictureIsCurrent()) return {};
  const PrimeShareRaster& raster = readings_->raster;
  const double ratio = devicePixelRatioF();
  // The raster is in device pixels: x = 10.4 at a ratio of 1.5 is 15.6, so column 15. Rounding
  // down, not toward zero, turns -0.4 into -1, which the check below rejects.
  const auto column = static_cast<int>(std::floor(point.x() * ratio));
  const auto row = static_cast<int>(std::floor(point.y() * ratio));
  if (column < 0 || row < 0 || column >= raster.width || row >= raster.height) return {};
  const PixelTally& tally = raster.At(column, row);
  if (tally.integers == 0) return {};
  const SpiralViewport& device = pictureRequest_->viewport;
  // Adding a half takes the middle of the pixel and not its corner.
  const SpiralPoint centre = device.ToPlane({column + 0.5, row + 0.5});
  PixelReading reading;
  reading.numbers = tally.integers;
  reading.primes = tally.primes;
  // As the shading reckons it: the share expected at the pixel's middle.
  reading.expected = tally.integers * ExpectedPrimeShare(centre.x * centre.x + centre.y * centre.y);
  // The departures lie row after row: in a raster 800 wide, row 2, column 5 is entry 1605. Both
  // factors are widened before multiplying, so the product is not formed in int.
  reading.departure =
      readings_->departures[static_cast<std::size_t>(row) * static_cast<std::size_t>(raster.width) +
                            static_cast<std::size_t>(column)];
  // The pixel's smallest and largest numbers, by walking a picture of that pixel alone.
  const SpiralViewport alone{centre, device.pixelsPerUnit, 1, 1};
  bool found = false;
  // The first run found sets the smallest number and each later one overwrites the largest, which
  // relies on segments and runs coming in ascending order.
  for (const IntegerSpan& segment : PictureSegments(alone, pictureRequest_->numbers)) {
    WalkSegment(alone, segment, [&](std::int64_t first, std::int64_t last, int, int) {
      if (!found) reading.smallest = first;
      reading.largest = last;
      found = true;
    });
  }
  if (!found) return {};
  return PixelTip(reading);
}

bool SpiralView::PictureIsCurrent() const {
  // The request is rebuilt from the view's state at each call, so no setter has to mark the
  // picture as stale.
  return pictureRequest_ && *pictureRequest_ == CurrentRequest();
}

QImage SpiralView::Picture() {
  // What is copied or saved shows the curves as they are now, not the layer on its way.
  if (!CurveLayerIsCurrent()) {
    const CurveLayerRequest request = CurrentCurveLayer();
    // Drawn on this thread and shown at once, so the grab below already paints the new layer.
    ShowCurveLayer(DrawCurveLayer(request), request);
  }
  return grab().toImage();
}

SpiralPictureRequest SpiralView::RequestFor(const SpiralViewport& viewport) const {
  return {viewport, NumbersOfRotations(rotations_), colours_, contrast_, dots_};
}

void SpiralView::PaintOverlay(QPainter& painter, const SpiralViewport& viewport) const {
  // Everything is painted directly for the given viewport, without the cached layers, which fit
  // only the view's own size. The marks start from candidate 0 and the rings come last, on top of
  // the curves.
  DrawLabels(painter, viewport);
  DrawMarks(painter, viewport, 0, false);
  PaintCurves(painter, viewport, CurveDrawings(), nullptr);
  DrawRings(painter, viewport, false);
}

bool SpiralView::event(QEvent* event) {
  if (AnswerToolTip(*this, *event, [this](QPoint at) { return ToolTipAt(at); })) return true;
  return QWidget::event(event);
}

void SpiralView::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  // The last picture, moved or scaled, may leave parts of the view bare, and before the first one
  // there is nothing else to show.
  painter.fillRect(rect(), QColor::fromRgb(colours_.background));
  DrawPicture(painter);
  DrawOverlay(painter);
  DrawRings(painter, Viewport(), true);
}

void SpiralView::resizeEvent(QResizeEvent*) {
  RequestPicture();
}

// RequestPicture does nothing while the view is hidden, so a change made then has not been asked
// for yet.
void SpiralView::showEvent(QShowEvent*) {
  // Hidden, the view draws nothing; what changed meanwhile is drawn now.
  if (!PictureIsCurrent()) RequestPicture();
}

void SpiralView::changeEvent(QEvent* event) {
  if (event->type() == QEvent::PaletteChange) {
    colours_ = SpiralColours::FromPalette(palette());
    // The layer holds labels and marks in the old palette's colours, yet its viewport still
    // matches, so it has to be dropped by hand; the same goes for the font below.
    marksViewport_.reset();
    RequestPicture();
  } else if (event->type() == QEvent::FontChange) {
    marksViewport_.reset();
    update();
  }
  QWidget::changeEvent(event);
}

void SpiralView::wheelEvent(QWheelEvent* event) {
  ZoomBy(event->position(), WheelZoom(*event));
  event->accept();
}

void SpiralView::ZoomBy(QPointF around, double factor) {
  SetViewport(Viewport().ZoomedAround(Pixel(around), factor));
}

void SpiralView::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) {
    QWidget::mousePressEvent(event);
    return;
  }
  pressedAt_ = event->position();
  // Each move pans from this viewport by the whole distance since the press, so small steps do not
  // add up rounding errors and a view held at the range's edge follows the mouse back.
  pressedViewport_ = Viewport();
  dragging_ = false;
}

void SpiralView::mouseMoveEvent(QMouseEvent* event) {
  if (!pressedAt_ || !(event->buttons() & Qt::LeftButton)) {
    QWidget::mouseMoveEvent(event);
    return;
  }
  const QPointF moved = event->position() - *pressedAt_;
  // Below the system's drag distance the press may still be a click. Once past it the drag lasts
  // until the release, even if the mouse returns to where it started.
  if (!dragging_ && moved.manhattanLength() < QApplication::startDragDistance()) return;
  if (!dragging_) setCursor(Qt::ClosedHandCursor);
  dragging_ = true;
  SetViewport(pressedViewport_.PannedBy(moved.x(), moved.y()));
}

void SpiralView::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton || !pressedAt_) {
    QWidget::mouseReleaseEvent(event);
    return;
  }
  // Read before the state is cleared, since a release that ends a drag must not count as a click.
  const bool clicked = !dragging_;
  pressedAt_.reset();
  dragging_ = false;
  unsetCursor();
  if (!clicked) return;
  if (const std::optional<int> line = CandidateLineAt(event->position())) {
    emit CandidateClicked(*line);
  } else {
    emit SpotClicked(event->position());
  }
}

void SpiralView::mouseDoubleClickEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) {
    // Qt sends this in place of the second press, so pressedAt_ stays empty and the release that
    // follows is not taken for another click. The first click has already been reported by then.
    ShowWholeRange();
  } else {
    QWidget::mouseDoubleClickEvent(event);
  }
}

void SpiralView::keyPressEvent(QKeyEvent* event) {
  const std::optional<ViewKey> asked = ViewKeyOf(event->key());
  if (!asked) {
    QWidget::keyPressEvent(event);
    return;
  }
  const QPointF middle(width() / 2.0, height() / 2.0);
  // A share of the shorter side, so that a step is the same length in both directions.
  const double step = kKeyPanShare * std::min(width(), height());
  switch (*asked) {
    case ViewKey::Whole:
      ShowWholeRange();
      break;
    case ViewKey::ZoomIn:
      ZoomBy(middle, kKeyZoom);
      break;
    case ViewKey::ZoomOut:
      ZoomBy(middle, 1 / kKeyZoom);
      break;
    case ViewKey::PanLeft:
      // The plane is moved opposite to the way the user looks: shifting it right by the step
      // uncovers what lies to the left.
      SetViewport(Viewport().PannedBy(step, 0));
      break;
    case ViewKey::PanRight:
      SetViewport(Viewport().PannedBy(-step, 0));
      break;
    case ViewKey::PanUp:
      SetViewport(Viewport().PannedBy(0, step));
      break;
    case ViewKey::PanDown:
      SetViewport(Viewport().PannedBy(0, -step));
      break;
  }
}

void SpiralView::SetViewport(const SpiralViewport& asked) {
  // Zooming, dragging and the pan keys all pass through here, so this one call keeps the view
  // within the range and the scale limit.
  const SpiralViewport viewport =
      KeptToRange(asked, RangeRadius(rotations_), kLargestPixelsPerUnit);
  // From here on the stored centre and scale count, and a resize no longer fits the whole range.
  wholeRangeShown_ = false;
  centre_ = viewport.centre;
  pixelsPerUnit_ = viewport.pixelsPerUnit;
  RequestPicture();
  update();
}

SpiralPictureRequest SpiralView::CurrentRequest() const {
  const SpiralViewport viewport = Viewport();
  const double ratio = devicePixelRatioF();
  // The same part of the plane in device pixels: a view of 400 by 300 at 10 pixels per unit and a
  // ratio of 1.5 becomes 600 by 450 at 15.
  const SpiralViewport device{viewport.centre, viewport.pixelsPerUnit * ratio,
                              static_cast<int>(std::lround(viewport.width * ratio)),
                              static_cast<int>(std::lround(viewport.height * ratio))};
  return RequestFor(device);
}

void SpiralView::RequestPicture() {
  if (!isVisible() || width() <= 0 || height() <= 0) return;
  if (PictureIsCurrent()) return;
  renderer_.Render(CurrentRequest());
}

void SpiralView::ShowPicture(const QImage& picture, const SpiralPictureRequest& request) {
  // A picture for a view since left is taken too, as DrawMoved can place it; only one that matches
  // the current view is announced as complete.
  picture_ = picture;
  pictureRequest_ = request;
  update();
  if (PictureIsCurrent()) emit PictureCompleted();
}

double SpiralView::MarkRadius(const SpiralViewport& viewport) const {
  // Where the numbers are dots a mark rings its number's dot; zoomed out, where a pixel holds
  // many numbers, it is a small dot of its own, so that a curve's run of marks stays a thin line
  // and leaves the shading and the curves beside it to be seen.
  constexpr double kZoomedOutRadius = 1;
  if (DotWeight(viewport.pixelsPerUnit) < 1) return kZoomedOutRadius;
  // A dot of radius 4 gets a mark of 6, while a dot of 0.5 gets 3, the least that still shows as a
  // ring.
  return std::max(3.0, DotRadius(viewport.pixelsPerUnit) + 2);
}

void SpiralView::DrawPicture(QPainter& painter) const {
  if (picture_.isNull() || !pictureRequest_) return;
  DrawMoved(painter, picture_, pictureRequest_->viewport);
}

void SpiralView::DrawMoved(QPainter& painter, const QImage& image,
                           const SpiralViewport& drawn) const {
  const SpiralViewport viewport = Viewport();
  // The drawn viewport is in device pixels and the current one in the widget's, so this scale
  // covers the zoom and the pixel ratio together. An image 800 wide at 20 pixels per unit, shown
  // at 10, is painted 400 wide.
  const double scale = viewport.pixelsPerUnit / drawn.pixelsPerUnit;
  const PixelPoint corner = viewport.ToPixel(drawn.ToPlane({0, 0}));
  const QRectF target(corner.x, corner.y, drawn.width * scale, drawn.height * scale);
  painter.drawImage(target, image);
}

std::vector<CurveDrawing> SpiralView::CurveDrawings() const {
  std::vector<CurveDrawing> drawings;
  for (std::size_t i = 0; i < curves_.size(); ++i) {
    drawings.push_back({curveShapes_[i], curves_[i].colour, curves_[i].highlighted});
  }
  return drawings;
}

CurveLayerRequest SpiralView::CurrentCurveLayer() const {
  return {CurrentRequest().viewport, devicePixelRatioF(), curvesChange_, CurveDrawings()};
}

bool SpiralView::CurveLayerIsCurrent() const {
  return curveLayerRequest_ && curveLayerRequest_->SameLayer(CurrentCurveLayer());
}

void SpiralView::RequestCurveLayer() {
  CurveLayerRequest request = CurrentCurveLayer();
  // This runs at every painting, so it must ask only once for each layer: the first check finds
  // the layer already shown, the second the one still being drawn. Without them ShowCurveLayer's
  // update would lead to another request without end.
  if (curveLayerRequest_ && curveLayerRequest_->SameLayer(request)) return;
  if (curveLayerAsked_ && curveLayerAsked_->SameLayer(request)) return;
  if (curves_.empty()) {
    // Nothing to draw: no curve removed lingers until an empty layer comes.
    curveLayer_ = QImage();
    // Recording the request with the newest count also lets ShowCurveLayer drop a late layer that
    // still holds the removed curves.
    curveLayerRequest_ = std::move(request);
    return;
  }
  // Copied before the request is moved away in the next line.
  curveLayerAsked_ = request;
  curveLayers_.Draw(std::move(request));
}

void SpiralView::ShowCurveLayer(const QImage& layer, const CurveLayerRequest& request) {
  if (curveLayerRequest_ && curveLayerRequest_->SameLayer(request)) return;
  // A layer of older curves than those shown is dropped; one of the same curves for another
  // view is shown moved until its successor comes.
  if (curveLayerRequest_ && request.curvesChange < curveLayerRequest_->curvesChange) return;
  curveLayer_ = layer;
  curveLayerRequest_ = request;
  update();
}

void SpiralView::DrawLabels(QPainter& painter, const SpiralViewport& viewport) const {
  if (!labelsShown_ || viewport.pixelsPerUnit < kLabelledPixelsPerUnit) return;
  painter.setPen(Blend(palette().color(QPalette::Base), palette().color(QPalette::Text), 0.65f));
  painter.setFont(font());
  // The text starts just outside the dot, up and to the right of it.
  const double gap = DotRadius(viewport.pixelsPerUnit) + 2;
  for (const VisibleInteger& number :
       VisibleIntegers(viewport, NumbersOfRotations(rotations_), 0)) {
    painter.drawText(QPointF(number.at.x + gap, number.at.y - gap), QString::number(number.n));
  }
}

void SpiralView::DrawOverlay(QPainter& painter) {
  const SpiralViewport viewport = Viewport();
  const double ratio = devicePixelRatioF();
  const QSize size(static_cast<int>(std::lround(width() * ratio)),
                   static_cast<int>(std::lround(height() * ratio)));
  const auto renew = [&](QImage& layer, std::optional<SpiralViewport>& drawnFor) {
    // The size is compared as well because the pixel ratio can change, as on a move to another
    // screen, while the viewport in widget units stays equal.
    if (drawnFor && *drawnFor == viewport && layer.size() == size) return false;
    layer = QImage(size, QImage::Format_ARGB32_Premultiplied);
    // With the ratio set, painters on the layer use the widget's coordinates, as the viewport
    // does.
    layer.setDevicePixelRatio(ratio);
    layer.fill(Qt::transparent);
    drawnFor = viewport;
    return true;
  };
  if (renew(marksLayer_, marksViewport_)) {
    // A renewed layer is empty, so all marks are due again.
    marksDrawn_ = 0;
    QPainter labels(&marksLayer_);
    DrawLabels(labels, viewport);
  }
  if (scanMarksShown_ && marksDrawn_ < candidates_.size()) {
    QPainter marks(&marksLayer_);
    // Only the new marks are added: with 5,000 drawn and 5,200 candidates, 200 are looked at.
    marksDrawn_ = DrawMarks(marks, viewport, marksDrawn_, true);
  }
  painter.drawImage(QPointF(0, 0), marksLayer_);
  RequestCurveLayer();
  if (!curveLayer_.isNull() && curveLayerRequest_) {
    DrawMoved(painter, curveLayer_, curveLayerRequest_->viewport);
  }
}

std::size_t SpiralView::DrawMarks(QPainter& painter, const SpiralViewport& viewport,
                                  std::size_t from, bool copies) const {
  if (!scanMarksShown_) return from;
  // Thousands of marks are drawn at each move of the view: on screen each is a copy of a
  // ready-drawn one.
  const double radius = MarkRadius(viewport);
  const QImage primeMark = copies ? MarkImage(Mark::Prime, radius) : QImage();
  const QImage compositeMark = copies ? MarkImage(Mark::Composite, radius) : QImage();
  // Zoomed out, a run of a curve's candidates shares one spot (at 30,000 rotations a hundred
  // of them fall within a pixel), and a mark drawn again where the last one of its kind lies
  // adds nothing to see; skipping it keeps a scan's frames cheap.
  std::optional<QPointF> lastSpot[2];  // of a composite's mark, of a prime's
  for (; from < candidates_.size(); ++from) {
    const Candidate& candidate = candidates_[from];
    const QPointF spot = Point(viewport.ToPixel(candidate.at));
    std::optional<QPointF>& last = lastSpot[candidate.prime ? 1 : 0];
    // The distance is taken from the last spot kept, not from the last candidate, so small steps
    // add up: marks 0.1 pixels apart are kept at 0, 0.3, 0.6 and so on. Each kind has its own
    // spot, so a composite never hides a prime.
    if (last && (spot - *last).manhattanLength() < kSameSpotPixels) continue;
    last = spot;
    const Mark kind = candidate.prime ? Mark::Prime : Mark::Composite;
    const QImage* copy = candidate.prime ? &primeMark : &compositeMark;
    DrawMarkAt(painter, viewport, candidate.at, kind, copies ? copy : nullptr);
  }
  return from;
}

void SpiralView::DrawMarkAt(QPainter& painter, const SpiralViewport& viewport, SpiralPoint at,
                            Mark kind, const QImage* copy) const {
  const QPointF centre = Point(viewport.ToPixel(at));
  // The margin takes in the widest mark, a ring, which reaches 3 pixels plus half its pen beyond
  // the mark's radius, so marks cut by the edge are still drawn.
  const double reach = MarkRadius(viewport) + 6;
  if (centre.x() < -reach || centre.y() < -reach || centre.x() > viewport.width + reach ||
      centre.y() > viewport.height + reach) {
    return;
  }
  if (!copy) {
    PaintMark(painter, centre, kind, MarkRadius(viewport));
    return;
  }
  const QSizeF size = copy->deviceIndependentSize();
  // The copy's size in widget units centres it at any pixel ratio, and its corner is rounded to
  // whole units.
  painter.drawImage((centre - QPointF(size.width(), size.height()) / 2).toPoint(), *copy);
}

void SpiralView::PaintMark(QPainter& painter, QPointF centre, Mark kind, double markRadius) const {
  // The caller's pen, brush and render hints come back at the end, since one painter is used for
  // many marks and for other drawing.
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  const QColor highlight = palette().color(QPalette::Highlight);
  painter.setBrush(Qt::NoBrush);
  // Small marks take no outline, and a composite's ring is a hairline.
  const bool small = markRadius < 2.5;
  switch (kind) {
    case Mark::Prime:
      painter.setPen(small ? QPen(Qt::NoPen) : QPen(palette().color(QPalette::Base), 1));
      painter.setBrush(highlight);
      break;
    case Mark::Composite:
      painter.setPen(QPen(highlight, small ? 1 : 1.5));
      break;
    case Mark::Ring:
      painter.setPen(QPen(palette().color(QPalette::LinkVisited), 2));
      break;
  }
  // A ring lies 3 pixels outside the mark it surrounds, so the mark stays visible: a mark of
  // radius 6 gets a ring of 9.
  const double radius = markRadius + (kind == Mark::Ring ? 3 : 0);
  painter.drawEllipse(centre, radius, radius);
  painter.restore();
}

QImage SpiralView::MarkImage(Mark kind, double markRadius) const {
  const bool ring = kind == Mark::Ring;
  const double radius = markRadius + (ring ? 3 : 0);
  const double ratio = devicePixelRatioF();
  // Room for half the pen's width outside the circle.
  const int side = static_cast<int>(std::ceil(2 * (radius + (ring ? 1.5 : 1)) * ratio));
  QImage mark(side, side, QImage::Format_ARGB32_Premultiplied);
  mark.fill(Qt::transparent);
  mark.setDevicePixelRatio(ratio);
  QPainter painter(&mark);
  // Back in widget units, as the painter works in them: 42 device pixels at a ratio of 2 put the
  // middle at 10.5.
  const double middle = side / ratio / 2;
  PaintMark(painter, QPointF(middle, middle), kind, markRadius);
  return mark;
}

void SpiralView::DrawRings(QPainter& painter, const SpiralViewport& viewport, bool copies) const {
  if (!scanMarksShown_ || selectedLines_.empty()) return;
  const QImage ring = copies ? MarkImage(Mark::Ring, MarkRadius(viewport)) : QImage();
  for (const int line : selectedLines_) {
    // The selection is set from outside and not checked there, so a line without a candidate is
    // passed over here.
    if (line < 0 || static_cast<std::size_t>(line) >= candidates_.size()) continue;
    DrawMarkAt(painter, viewport, candidates_[static_cast<std::size_t>(line)].at, Mark::Ring,
               copies ? &ring : nullptr);
  }
}

}  // namespace wendulix
