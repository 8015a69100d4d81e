// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/spiral/curve_map_view.h"

#include <QKeyEvent>
#include <QLocale>
#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>

#include "ui/spiral/curve_map_text.h"
#include "ui/spiral/curve_table_model.h"
#include "ui/spiral/spiral_picture.h"
#include "ui/spiral/tool_tip_answer.h"
#include "ui/spiral/view_navigation.h"

namespace wendulix {
namespace {

// Zoomed in at most until a column is this wide: the dozen curves around one can still be told.
constexpr double kMostPixelsPerColumn = 48;
// A press that moves no further than this is a click, not a drag.
constexpr double kClickSlack = 3;

}  // namespace

CurveMapView::CurveMapView(QWidget* parent) : QWidget(parent) {
  // Without tracking, move events come only while a button is held, and Hovered would stay silent
  // as the pointer passes over.
  setMouseTracking(true);
  setFocusPolicy(Qt::StrongFocus);
  setMinimumSize(200, 120);
}

// A null map is allowed and empties the view. map_ is set first because ShowWholeMap and
// RequestPicture read it; the old picture goes at once, as its columns belong to another map, and
// the neutral background shows until the new one arrives.
void CurveMapView::SetMap(std::shared_ptr<const CurveMap> map) {
  map_ = std::move(map);
  picture_ = {};
  pictureKey_.reset();
  ShowWholeMap();
  RequestPicture();
}

void CurveMapView::SetMeasure(MapMeasure measure) {
  if (measure == measure_) return;
  measure_ = measure;
  // The old picture stays on screen until the new one is done; PictureIsCurrent is false
  // meanwhile.
  RequestPicture();
  emit ScaleChanged();
}

void CurveMapView::SetContrast(double contrast) {
  // Clamped before the comparison, so asking for more at the limit changes nothing and emits
  // nothing.
  contrast = std::clamp(contrast, kLeastContrast, kMostContrast);
  if (contrast == contrast_) return;
  contrast_ = contrast;
  RequestPicture();
  emit ScaleChanged();
}

DepartureScale CurveMapView::Scale() const {
  const SpiralColours colours = SpiralColours::FromPalette(palette());
  return {colours.poor, colours.composite, colours.rich, contrast_};
}

CurveMapView::PictureKey CurveMapView::CurrentKey() const {
  // Holds what the picture is drawn from. The palette's colours come in through Scale, so a change
  // of palette makes a new key as well.
  return {map_.get(), measure_, Scale()};
}

bool CurveMapView::PictureIsCurrent() const {
  // With no picture done for this map pictureKey_ is empty, which equals no key.
  return map_ && pictureKey_ == CurrentKey();
}

void CurveMapView::RequestPicture() {
  // Before the test for a map, so that taking the map away also cancels the picture still being
  // drawn.
  work_.CancelAll();
  if (!map_) return;
  const PictureKey key = CurrentKey();
  // The job holds its own share of the map and a copy of the key, so it never reads the view's
  // members and the map lives until it is drawn, even if SetMap replaces it.
  work_.Post<CurveMapPicture>(
      [map = map_, key](const WorkControl&) {
        return DrawCurveMapPicture(*map, key.measure, key.scale);
      },
      [this, key](CurveMapPicture picture) {
        // The map, measure or scale may have moved on since the request; such a picture is
        // dropped.
        if (key != CurrentKey()) return;
        picture_ = std::move(picture);
        pictureKey_ = key;
        update();
        emit PictureCompleted();
      });
}

void CurveMapView::ShowWholeMap() {
  SetColumns(0, map_ ? static_cast<double>(map_->Offsets()) : 1);
}

// Zoom, pan, drag and resize all end here, so the limits are kept in one place.
void CurveMapView::SetColumns(double first, double shown) {
  const double offsets = map_ ? static_cast<double>(map_->Offsets()) : 1;
  // A view 960 pixels wide shows at least 960 / 48 = 20 columns, or the whole of a smaller map;
  // the min also keeps the clamp's bounds in order.
  const double fewest = std::min(offsets, std::max(1, width()) / kMostPixelsPerColumn);
  columnsShown_ = std::clamp(shown, fewest, offsets);
  // Needs the new columnsShown_: of 1000 offsets with 200 shown, the first column can be 800 at
  // most.
  firstColumn_ = std::clamp(first, 0.0, offsets - columnsShown_);
  update();
}

// Keeps the column under x in place; a factor above 1 zooms in. With 500 columns from 0 on 1000
// pixels, x = 200 is over column 100; factor 2 shows 250 columns from 100 - 50 = 50, and column
// 100 is still at x = 200. Near the map's ends the limits in SetColumns may shift it.
void CurveMapView::ZoomBy(double x, double factor) {
  const double columnsPerPixel = columnsShown_ / std::max(1, width());
  const double anchor = firstColumn_ + x * columnsPerPixel;
  const double shown = columnsShown_ / factor;
  SetColumns(anchor - x * shown / std::max(1, width()), shown);
}

// Positive pixels move the map to the right and bring in earlier offsets.
void CurveMapView::PanBy(double pixels) {
  SetColumns(firstColumn_ - pixels * columnsShown_ / std::max(1, width()), columnsShown_);
}

std::optional<CurveMapView::Cell> CurveMapView::CellAt(QPointF point) const {
  if (!map_ || !rect().contains(point.toPoint())) return std::nullopt;
  const auto column = static_cast<std::int64_t>(
      std::floor(firstColumn_ + point.x() * columnsShown_ / std::max(1, width())));
  const auto band = static_cast<std::int64_t>(
      std::floor(point.y() * static_cast<double>(map_->Bands()) / std::max(1, height())));
  // toPoint rounds, so a point at -0.4 passes the test on the rectangle, and floor can then give
  // -1. Bands not counted give no cell either, so they have no tooltip and cannot be chosen.
  if (column < 0 || column >= map_->Offsets() || band < 0 || band >= map_->CountedBands()) {
    return std::nullopt;
  }
  return Cell{column, band};
}

QString CurveMapView::ToolTipAt(QPointF point) const {
  const std::optional<Cell> cell = CellAt(point);
  return cell ? MapCellText(*map_, measure_, cell->column, cell->band) : QString();
}

bool CurveMapView::event(QEvent* event) {
  if (AnswerToolTip(*this, *event, [this](QPoint at) { return ToolTipAt(at); })) return true;
  return QWidget::event(event);
}

void CurveMapView::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  const DepartureScale scale = Scale();
  painter.fillRect(rect(), QColor::fromRgb(scale.neutral));
  if (!picture_.levels.empty() && map_) {
    const int level = picture_.LevelFor(columnsShown_ / std::max(1, width()));
    const QImage& image = picture_.levels[static_cast<std::size_t>(level)];
    const double columnsPerPixel = std::exp2(level);
    // The source is measured in the level's own pixels: at level 2 each is 4 columns, so a view
    // from column 100 starts at 25.
    const QRectF source(firstColumn_ / columnsPerPixel, 0, columnsShown_ / columnsPerPixel,
                        image.height());
    painter.drawImage(QRectF(rect()), image, source);
  }
  DrawAxes(painter);
}

// The offsets at the left and right edges under the map and the first and last rotations down
// its left side, each on a patch of the background so that it reads on any colour.
void CurveMapView::DrawAxes(QPainter& painter) const {
  if (!map_) return;
  const CurveMapRequest& request = map_->Request();
  const QLocale locale;
  const QFontMetrics metrics(font());
  // linesUp: from the bottom, over that many labels.
  const auto label = [&](const QString& text, Qt::Alignment corner, int linesUp = 0) {
    QRect box = metrics.boundingRect(text).adjusted(-3, -1, 3, 1);
    const int x = corner & Qt::AlignRight ? width() - box.width() : 0;
    // linesUp = 1 leaves room for one label below, which puts the last rotation above the first
    // offset in the same corner.
    const int y = corner & Qt::AlignBottom ? height() - (linesUp + 1) * box.height() : 0;
    box.moveTo(x, y);
    painter.fillRect(box, palette().color(QPalette::Base));
    painter.setPen(palette().color(QPalette::Text));
    painter.drawText(box, Qt::AlignCenter, text);
  };
  const auto offsetAt = [&](double column) {
    return locale.toString(static_cast<qlonglong>(request.firstOffset) +
                           static_cast<qlonglong>(std::floor(column)));
  };
  const std::int64_t lastColumn = map_->Offsets() - 1;
  label(QStringLiteral("k = %1").arg(offsetAt(firstColumn_)), Qt::AlignLeft | Qt::AlignBottom);
  // Half a column back from the right edge falls inside the last column shown: 100 columns from 0
  // give 99.5 and so 99, where the edge itself would name column 100.
  label(QStringLiteral("k = %1").arg(offsetAt(
            std::min<double>(static_cast<double>(lastColumn), firstColumn_ + columnsShown_ - 0.5))),
        Qt::AlignRight | Qt::AlignBottom);
  label(QStringLiteral("r = %1").arg(
            locale.toString(static_cast<qlonglong>(request.rotations.first))),
        Qt::AlignLeft | Qt::AlignTop);
  label(QStringLiteral("r = %1").arg(
            locale.toString(static_cast<qlonglong>(request.rotations.end - 1))),
        Qt::AlignLeft | Qt::AlignBottom, 1);
}

void CurveMapView::resizeEvent(QResizeEvent*) {
  // The columns stay as they were unless the new width breaks a limit: the fewest allowed grows
  // from 10 at 480 pixels to 20 at 960.
  SetColumns(firstColumn_, columnsShown_);
}

void CurveMapView::changeEvent(QEvent* event) {
  if (event->type() == QEvent::PaletteChange && map_) RequestPicture();
  QWidget::changeEvent(event);
}

void CurveMapView::wheelEvent(QWheelEvent* event) {
  ZoomBy(event->position().x(), WheelZoom(*event));
  event->accept();
}

void CurveMapView::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) {
    QWidget::mousePressEvent(event);
    return;
  }
  // A drag is worked out from these two and not from the last move, so rounding and stops at the
  // map's ends do not add up: back at the pressed point, the view is back too.
  pressedAt_ = event->position();
  pressedFirstColumn_ = firstColumn_;
  dragging_ = false;
}

void CurveMapView::mouseMoveEvent(QMouseEvent* event) {
  if (pressedAt_ && (event->buttons() & Qt::LeftButton)) {
    const QPointF moved = event->position() - *pressedAt_;
    // Across and down are added: 2 and 1 make 3, still a click. Once set it stays set until the
    // release, so a drag that returns to its start chooses no curve.
    if (!dragging_ && std::abs(moved.x()) + std::abs(moved.y()) > kClickSlack) dragging_ = true;
    if (dragging_) {
      SetColumns(pressedFirstColumn_ - moved.x() * columnsShown_ / std::max(1, width()),
                 columnsShown_);
    }
  }
  emit Hovered(ToolTipAt(event->position()));
}

void CurveMapView::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton || !pressedAt_) {
    QWidget::mouseReleaseEvent(event);
    return;
  }
  // Read before the state is cleared, which happens for click and drag alike.
  const bool clicked = !dragging_;
  pressedAt_.reset();
  dragging_ = false;
  if (!clicked) return;
  if (const std::optional<Cell> cell = CellAt(event->position())) {
    emit CurveChosen(MapCurve(map_->Request(), map_->Request().firstOffset + cell->column));
  }
}

void CurveMapView::leaveEvent(QEvent* event) {
  // The empty text tells listeners that no cell is under the pointer any more.
  emit Hovered(QString());
  QWidget::leaveEvent(event);
}

void CurveMapView::keyPressEvent(QKeyEvent* event) {
  const std::optional<ViewKey> asked = ViewKeyOf(event->key());
  if (!asked) {
    QWidget::keyPressEvent(event);
    return;
  }
  const double middle = width() / 2.0;
  const double step = kKeyPanShare * width();
  switch (*asked) {
    case ViewKey::Whole:
      ShowWholeMap();
      break;
    case ViewKey::ZoomIn:
      ZoomBy(middle, kKeyZoom);
      break;
    case ViewKey::ZoomOut:
      ZoomBy(middle, 1 / kKeyZoom);
      break;
    case ViewKey::PanLeft:
      // Looking further left means moving the map to the right, hence the positive step.
      PanBy(step);
      break;
    case ViewKey::PanRight:
      PanBy(-step);
      break;
    case ViewKey::PanUp:
    case ViewKey::PanDown:
      // The map runs along the offsets alone: up and down are not its.
      QWidget::keyPressEvent(event);
      break;
  }
}

}  // namespace wendulix
