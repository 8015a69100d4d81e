// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QWidget>

namespace wendulix {

class CurveMapView;

// What the map's colours mean: a bar from poorer in primes through as expected to richer, with
// the departures in standard deviations under it, against the view's measure.
class CurveMapLegend : public QWidget {
  Q_OBJECT

 public:
  explicit CurveMapLegend(const CurveMapView& view, QWidget* parent = nullptr);

  QSize sizeHint() const override;
  // The text the legend shows, for its tooltip and for readers without colour.
  QString Caption() const;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  const CurveMapView& view_;
};

}  // namespace wendulix
