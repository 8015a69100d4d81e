// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QPointF>
#include <QWidget>
#include <cstdint>
#include <memory>
#include <optional>

#include "core/curves/curve_map.h"
#include "ui/spiral/background_work.h"
#include "ui/spiral/curve_map_picture.h"
#include "ui/spiral/departure_shading.h"

namespace wendulix {

struct ExplorerCurve;

// The curve map drawn: x the offset, y the band of rotations from the first at the top, each
// cell in the picture's diverging colours, rich in primes in one, poor in the other, as chance
// or the conjecture would have it in between. The wheel or + and - zoom along the offsets,
// dragging or the arrow keys pan, Home shows the whole map again; hovering a cell tells its
// curve's figures and clicking it chooses that curve.
//
// The pictures of the cells are drawn on a worker thread whenever the map, the measure or the
// colours change; each frame only copies part of one of them to the screen, so zooming and
// panning answer at once.
class CurveMapView : public QWidget {
  Q_OBJECT

 public:
  explicit CurveMapView(QWidget* parent = nullptr);

  // A new map is shown whole.
  void SetMap(std::shared_ptr<const CurveMap> map);
  const CurveMap* Map() const { return map_.get(); }
  void SetMeasure(MapMeasure measure);
  MapMeasure Measure() const { return measure_; }
  // How strongly the colours depart from neutral: see DepartureScale.
  void SetContrast(double contrast);
  DepartureScale Scale() const;

  // The offsets shown, by place: from FirstColumn() over ColumnsShown() columns.
  double FirstColumn() const { return firstColumn_; }
  double ColumnsShown() const { return columnsShown_; }
  void ShowWholeMap();
  // Zooms along the offsets by factor (above 1 closer), the column at x staying where it is.
  void ZoomBy(double x, double factor);
  void PanBy(double pixels);

  struct Cell {
    std::int64_t column = 0;
    std::int64_t band = 0;
  };
  // The counted cell under the point, if any.
  std::optional<Cell> CellAt(QPointF point) const;
  // What hovering the point tells (MapCellText); empty off the map.
  QString ToolTipAt(QPointF point) const;
  // True once the picture on screen is the one drawn for the current map and measure.
  bool PictureIsCurrent() const;

 signals:
  void CurveChosen(const wendulix::ExplorerCurve& curve);
  // The text of the cell the pointer is over, empty when it leaves the map.
  void Hovered(const QString& text);
  void PictureCompleted();
  // The measure or the contrast changed: what the colours mean.
  void ScaleChanged();

 protected:
  bool event(QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void changeEvent(QEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void leaveEvent(QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  struct PictureKey {
    const CurveMap* map = nullptr;
    MapMeasure measure = MapMeasure::Chance;
    DepartureScale scale;

    friend bool operator==(const PictureKey&, const PictureKey&) = default;
  };

  PictureKey CurrentKey() const;
  void RequestPicture();
  void SetColumns(double first, double shown);
  void DrawAxes(QPainter& painter) const;

  std::shared_ptr<const CurveMap> map_;
  MapMeasure measure_ = MapMeasure::Chance;
  double contrast_ = 1;
  double firstColumn_ = 0;
  double columnsShown_ = 1;

  CurveMapPicture picture_;
  std::optional<PictureKey> pictureKey_;  // what picture_ was drawn for

  std::optional<QPointF> pressedAt_;
  double pressedFirstColumn_ = 0;
  bool dragging_ = false;
  BackgroundWork work_;
};

}  // namespace wendulix
