#include "ui/spiral/spiral_view.h"

#include <QApplication>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QToolTip>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>

#include "core/spiral/number_factors.h"
#include "core/spiral/spiral_traversal.h"

namespace wendulix {
namespace {

// One notch of the wheel (120 eighths of a degree) zooms by the fourth root of 2.
constexpr double kWheelNotchesPerDoubling = 4 * 120;
// From a sixteenth of the whole range to a few numbers across the view.
constexpr double kSmallestShare = 1.0 / 16;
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

double SquaredDistance(QPointF a, QPointF b) {
  const QPointF d = a - b;
  return QPointF::dotProduct(d, d);
}

QColor Blend(const QColor& from, const QColor& to, float share) {
  return QColor::fromRgbF(from.redF() + (to.redF() - from.redF()) * share,
                          from.greenF() + (to.greenF() - from.greenF()) * share,
                          from.blueF() + (to.blueF() - from.blueF()) * share);
}

QString NumberTip(std::int64_t n) {
  const QString kind = n == 1                        ? QStringLiteral("unity")
                       : PrimeFactors(n).size() == 1 ? QStringLiteral("prime")
                                                     : QStringLiteral("composite");
  return QStringLiteral("%1: %2, rotation %3").arg(n).arg(kind).arg(RotationOf(n));
}

}  // namespace

SpiralView::SpiralView(QWidget* parent) : QWidget(parent) {
  setFocusPolicy(Qt::ClickFocus);
  setAttribute(Qt::WA_OpaquePaintEvent);
  colours_ = SpiralColours::FromPalette(palette());
  connect(&renderer_, &SpiralRenderer::Rendered, this, &SpiralView::ShowPicture);
}

void SpiralView::SetRotations(std::int64_t rotations) {
  if (rotations == rotations_) return;
  rotations_ = rotations;
  guidePath_ = GuidePath(guide_, rotations_);
  ShowWholeRange();
}

void SpiralView::SetGuide(const SpiralGuide& guide) {
  // Every reset of the results tells the guide again; the curve's path is worked out only when
  // it changes.
  if (guide == guide_) return;
  guide_ = guide;
  guidePath_ = GuidePath(guide_, rotations_);
  overlayViewport_.reset();
  update();
}

void SpiralView::AppendCandidate(std::int32_t candidate, bool prime) {
  // A scan appends thousands a frame; the first one not yet drawn asks for the painting.
  if (marksDrawn_ == candidates_.size()) update();
  candidates_.push_back({candidate, prime, SpiralPosition(static_cast<double>(candidate))});
}

void SpiralView::ClearCandidates() {
  candidates_.clear();
  selectedLines_.clear();
  overlayViewport_.reset();
  update();
}

void SpiralView::SetSelectedLines(std::vector<int> lines) {
  selectedLines_ = std::move(lines);
  update();
}

void SpiralView::ShowWholeRange() {
  wholeRangeShown_ = true;
  RequestPicture();
  update();
}

SpiralViewport SpiralView::Viewport() const {
  if (wholeRangeShown_) {
    return FittingViewport(static_cast<double>(std::max<std::int64_t>(rotations_, 0) + 1), width(),
                           height());
  }
  return {centre_, pixelsPerUnit_, width(), height()};
}

std::optional<int> SpiralView::CandidateLineAt(QPointF point) const {
  const SpiralViewport viewport = Viewport();
  std::optional<int> nearest;
  double nearestDistance = std::pow(MarkRadius() + 1, 2);
  for (std::size_t line = 0; line < candidates_.size(); ++line) {
    const double distance = SquaredDistance(Point(viewport.ToPixel(candidates_[line].at)), point);
    if (distance <= nearestDistance) {
      nearest = static_cast<int>(line);
      nearestDistance = distance;
    }
  }
  return nearest;
}

QString SpiralView::ToolTipAt(QPointF point) const {
  const SpiralViewport viewport = Viewport();
  if (const std::optional<int> line = CandidateLineAt(point)) {
    return NumberTip(candidates_[static_cast<std::size_t>(*line)].n);
  }
  const std::int64_t n = NearestInteger(viewport.ToPlane(Pixel(point)));
  const IntegerSpan numbers = NumbersOfRotations(rotations_);
  const double reach = std::max(DotRadius(viewport.pixelsPerUnit), 3.0);
  if (n < numbers.first || n > numbers.last ||
      SquaredDistance(Point(viewport.ToPixel(SpiralPosition(static_cast<double>(n)))), point) >
          reach * reach) {
    return {};
  }
  return NumberTip(n);
}

bool SpiralView::PictureIsCurrent() const {
  return pictureRequest_ && *pictureRequest_ == CurrentRequest();
}

QImage SpiralView::Picture() {
  return grab().toImage();
}

bool SpiralView::event(QEvent* event) {
  if (event->type() == QEvent::ToolTip) {
    const auto* help = static_cast<QHelpEvent*>(event);
    const QString tip = ToolTipAt(help->pos());
    if (tip.isEmpty()) {
      QToolTip::hideText();
      event->ignore();
    } else {
      QToolTip::showText(help->globalPos(), tip, this);
    }
    return true;
  }
  return QWidget::event(event);
}

void SpiralView::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), QColor::fromRgb(colours_.background));
  DrawPicture(painter);
  DrawOverlay(painter);
  DrawRings(painter);
}

void SpiralView::resizeEvent(QResizeEvent*) {
  RequestPicture();
}

void SpiralView::showEvent(QShowEvent*) {
  // Hidden, the view draws nothing; what changed meanwhile is drawn now.
  if (!PictureIsCurrent()) RequestPicture();
}

void SpiralView::changeEvent(QEvent* event) {
  if (event->type() == QEvent::PaletteChange) {
    colours_ = SpiralColours::FromPalette(palette());
    overlayViewport_.reset();
    RequestPicture();
  } else if (event->type() == QEvent::FontChange) {
    overlayViewport_.reset();
    update();
  }
  QWidget::changeEvent(event);
}

void SpiralView::wheelEvent(QWheelEvent* event) {
  const SpiralViewport viewport = Viewport();
  const double factor = std::exp2(event->angleDelta().y() / kWheelNotchesPerDoubling);
  const double wholeScale =
      FittingViewport(static_cast<double>(rotations_ + 1), width(), height()).pixelsPerUnit;
  const double scale = std::clamp(viewport.pixelsPerUnit * factor, wholeScale * kSmallestShare,
                                  std::max(kLargestPixelsPerUnit, wholeScale));
  SetViewport(viewport.ZoomedAround(Pixel(event->position()), scale / viewport.pixelsPerUnit));
  event->accept();
}

void SpiralView::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) {
    QWidget::mousePressEvent(event);
    return;
  }
  pressedAt_ = event->position();
  pressedViewport_ = Viewport();
  dragging_ = false;
}

void SpiralView::mouseMoveEvent(QMouseEvent* event) {
  if (!pressedAt_ || !(event->buttons() & Qt::LeftButton)) {
    QWidget::mouseMoveEvent(event);
    return;
  }
  const QPointF moved = event->position() - *pressedAt_;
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
  const bool clicked = !dragging_;
  pressedAt_.reset();
  dragging_ = false;
  unsetCursor();
  if (!clicked) return;
  if (const std::optional<int> line = CandidateLineAt(event->position())) {
    emit CandidateClicked(*line);
  }
}

void SpiralView::mouseDoubleClickEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) {
    ShowWholeRange();
  } else {
    QWidget::mouseDoubleClickEvent(event);
  }
}

void SpiralView::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Home) {
    ShowWholeRange();
  } else {
    QWidget::keyPressEvent(event);
  }
}

void SpiralView::SetViewport(const SpiralViewport& viewport) {
  wholeRangeShown_ = false;
  centre_ = viewport.centre;
  pixelsPerUnit_ = viewport.pixelsPerUnit;
  RequestPicture();
  update();
}

SpiralPictureRequest SpiralView::CurrentRequest() const {
  const SpiralViewport viewport = Viewport();
  const double ratio = devicePixelRatioF();
  const SpiralViewport device{viewport.centre, viewport.pixelsPerUnit * ratio,
                              static_cast<int>(std::lround(viewport.width * ratio)),
                              static_cast<int>(std::lround(viewport.height * ratio))};
  return {device, NumbersOfRotations(rotations_), colours_};
}

void SpiralView::RequestPicture() {
  if (!isVisible() || width() <= 0 || height() <= 0) return;
  if (PictureIsCurrent()) return;
  renderer_.Render(CurrentRequest());
}

void SpiralView::ShowPicture(const QImage& picture, const SpiralPictureRequest& request) {
  picture_ = picture;
  pictureRequest_ = request;
  update();
  if (PictureIsCurrent()) emit PictureCompleted();
}

double SpiralView::MarkRadius() const {
  return std::max(3.0, DotRadius(Viewport().pixelsPerUnit) + 2);
}

void SpiralView::DrawPicture(QPainter& painter) const {
  if (picture_.isNull() || !pictureRequest_) return;
  const SpiralViewport viewport = Viewport();
  // Where the part of the plane the picture shows lies in the current view; when the view has
  // moved since, the picture is moved and scaled with it.
  const SpiralViewport& drawn = pictureRequest_->viewport;
  const double scale = viewport.pixelsPerUnit / drawn.pixelsPerUnit;
  const PixelPoint corner = viewport.ToPixel(drawn.ToPlane({0, 0}));
  const QRectF target(corner.x, corner.y, drawn.width * scale, drawn.height * scale);
  painter.drawImage(target, picture_);
}

void SpiralView::DrawLabels(QPainter& painter) const {
  const SpiralViewport viewport = Viewport();
  if (viewport.pixelsPerUnit < kLabelledPixelsPerUnit) return;
  painter.setPen(Blend(palette().color(QPalette::Base), palette().color(QPalette::Text), 0.65f));
  painter.setFont(font());
  const double gap = DotRadius(viewport.pixelsPerUnit) + 2;
  for (const VisibleInteger& number :
       VisibleIntegers(viewport, NumbersOfRotations(rotations_), 0)) {
    painter.drawText(QPointF(number.at.x + gap, number.at.y - gap), QString::number(number.n));
  }
}

void SpiralView::DrawGuide(QPainter& painter) const {
  if (guidePath_.size() < 2) return;
  const SpiralViewport viewport = Viewport();
  QPolygonF line;
  line.reserve(static_cast<qsizetype>(guidePath_.size()));
  for (const SpiralPoint& point : guidePath_) line.append(Point(viewport.ToPixel(point)));
  QColor colour = palette().color(QPalette::Link);
  colour.setAlpha(200);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(QPen(colour, 1));
  painter.drawPolyline(line);
}

void SpiralView::DrawOverlay(QPainter& painter) {
  const SpiralViewport viewport = Viewport();
  const double ratio = devicePixelRatioF();
  const QSize size(static_cast<int>(std::lround(width() * ratio)),
                   static_cast<int>(std::lround(height() * ratio)));
  if (!overlayViewport_ || *overlayViewport_ != viewport || overlay_.size() != size) {
    overlay_ = QImage(size, QImage::Format_ARGB32_Premultiplied);
    overlay_.setDevicePixelRatio(ratio);
    overlay_.fill(Qt::transparent);
    overlayViewport_ = viewport;
    marksDrawn_ = 0;
    QPainter background(&overlay_);
    DrawGuide(background);
    DrawLabels(background);
  }
  if (marksDrawn_ < candidates_.size()) {
    // Thousands of marks are drawn at each move of the view: each is a copy of a ready-drawn
    // one.
    const QImage primeMark = MarkImage(Mark::Prime);
    const QImage compositeMark = MarkImage(Mark::Composite);
    QPainter marks(&overlay_);
    // Zoomed out, a run of a curve's candidates shares one spot (at 30,000 rotations a hundred
    // of them fall within a pixel), and a mark drawn again where the last one of its kind lies
    // adds nothing to see; skipping it keeps a scan's frames cheap.
    std::optional<QPointF> lastSpot[2];  // of a composite's mark, of a prime's
    for (; marksDrawn_ < candidates_.size(); ++marksDrawn_) {
      const Candidate& candidate = candidates_[marksDrawn_];
      const QPointF spot = Point(viewport.ToPixel(candidate.at));
      std::optional<QPointF>& last = lastSpot[candidate.prime ? 1 : 0];
      if (last && (spot - *last).manhattanLength() < kSameSpotPixels) continue;
      last = spot;
      DrawMark(marks, viewport, candidate.at, candidate.prime ? primeMark : compositeMark);
    }
  }
  painter.drawImage(QPointF(0, 0), overlay_);
}

void SpiralView::DrawMark(QPainter& painter, const SpiralViewport& viewport, SpiralPoint at,
                          const QImage& mark) const {
  const QPointF centre = Point(viewport.ToPixel(at));
  const QSizeF size = mark.deviceIndependentSize();
  if (centre.x() < -size.width() || centre.y() < -size.height() ||
      centre.x() > width() + size.width() || centre.y() > height() + size.height()) {
    return;
  }
  painter.drawImage((centre - QPointF(size.width(), size.height()) / 2).toPoint(), mark);
}

QImage SpiralView::MarkImage(Mark kind) const {
  const bool ring = kind == Mark::Ring;
  const double radius = MarkRadius() + (ring ? 3 : 0);
  const double ratio = devicePixelRatioF();
  // Room for half the pen's width outside the circle.
  const int side = static_cast<int>(std::ceil(2 * (radius + (ring ? 1.5 : 1)) * ratio));
  QImage mark(side, side, QImage::Format_ARGB32_Premultiplied);
  mark.fill(Qt::transparent);
  mark.setDevicePixelRatio(ratio);
  QPainter painter(&mark);
  painter.setRenderHint(QPainter::Antialiasing);
  const QColor highlight = palette().color(QPalette::Highlight);
  switch (kind) {
    case Mark::Prime:
      painter.setPen(QPen(palette().color(QPalette::Base), 1));
      painter.setBrush(highlight);
      break;
    case Mark::Composite:
      painter.setPen(QPen(highlight, 1.5));
      break;
    case Mark::Ring:
      painter.setPen(QPen(palette().color(QPalette::LinkVisited), 2));
      break;
  }
  const double middle = side / ratio / 2;
  painter.drawEllipse(QPointF(middle, middle), radius, radius);
  return mark;
}

void SpiralView::DrawRings(QPainter& painter) const {
  if (selectedLines_.empty()) return;
  const SpiralViewport viewport = Viewport();
  const QImage ring = MarkImage(Mark::Ring);
  for (const int line : selectedLines_) {
    if (line < 0 || static_cast<std::size_t>(line) >= candidates_.size()) continue;
    DrawMark(painter, viewport, candidates_[static_cast<std::size_t>(line)].at, ring);
  }
}

}  // namespace wendulix
