// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/spiral/curve_map_legend.h"

#include <QFontMetrics>
#include <QPainter>

#include "ui/spiral/curve_map_text.h"
#include "ui/spiral/curve_map_view.h"
#include "ui/spiral/departure_shading.h"

namespace wendulix {
namespace {

// Paints a colour bar with its figures for the curve map and puts the same meaning into words as a
// tooltip. Both ask the view for its scale and measure when they are made, so no copy here can
// fall behind; the view's ScaleChanged renews the tooltip and asks for a repaint. The view is held
// by reference and must outlive the legend's use of it.
constexpr int kBarWidth = 240;
constexpr int kBarHeight = 10;
constexpr int kSpacing = 6;
// The departures written under the bar, in standard deviations at contrast 1.
constexpr double kMarks[] = {-kFullDeparture, -kFullDeparture / 2, 0, kFullDeparture / 2,
                             kFullDeparture};

const QString kPoorer = QStringLiteral("poorer in primes");
const QString kRicher = QStringLiteral("richer");

QString MarkText(double departure) {
  // A negative number brings its own minus, and zero stays without a sign.
  return (departure > 0 ? QStringLiteral("+") : QString()) + QString::number(departure, 'g', 3) +
         QStringLiteral("\u03c3");
}

}  // namespace

CurveMapLegend::CurveMapLegend(const CurveMapView& view, QWidget* parent)
    : QWidget(parent), view_(view) {
  connect(&view_, &CurveMapView::ScaleChanged, this, [this] {
    setToolTip(Caption());
    update();
  });
  // Set once by hand, since the signal comes only with a change.
  setToolTip(Caption());
}

QString CurveMapLegend::Caption() const {
  return QStringLiteral(
             "Colours: each cell's primes %1, in standard deviations of the count expected. "
             "Grey is as expected; the colours grow to full at %2 standard deviations poorer or "
             "richer.")
      .arg(MeasureName(view_.Measure()))
      .arg(kFullDeparture / view_.Scale().contrast, 0, 'g', 3);
}

QSize CurveMapLegend::sizeHint() const {
  const QFontMetrics metrics(font());
  // The four spacings stand before the left text, on both sides of the bar and after the right
  // text, as paintEvent steps through them.
  return {metrics.horizontalAdvance(kPoorer) + kBarWidth + metrics.horizontalAdvance(kRicher) +
              4 * kSpacing,
          kBarHeight + metrics.height() + 2 * kSpacing};
}

void CurveMapLegend::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  const QFontMetrics metrics(font());
  const DepartureScale scale = view_.Scale();
  const int barTop = kSpacing / 2;
  const int textLine = barTop + kBarHeight / 2 + metrics.ascent() / 2 - 1;
  painter.setPen(palette().color(QPalette::WindowText));
  int x = kSpacing;
  painter.drawText(QPoint(x, textLine), kPoorer);
  x += metrics.horizontalAdvance(kPoorer) + kSpacing;
  // Contrast 2 halves the departure at which the colours are full, and with it what the bar's ends
  // stand for.
  const double full = kFullDeparture / scale.contrast;
  for (int column = 0; column < kBarWidth; ++column) {
    // Dividing by kBarWidth - 1 lets both ends be reached: column 0 gives -full and column 239
    // gives +full.
    const double departure = (2.0 * column / (kBarWidth - 1) - 1) * full;
    painter.fillRect(x + column, barTop, 1, kBarHeight,
                     QColor::fromRgb(DepartureColour(scale, departure)));
  }
  for (const double mark : kMarks) {
    // The contrast cancels out in the position below, so the marks keep their places and only
    // their numbers change: mark 0 is at 119, half of 239 cut to a whole pixel.
    const double departure = mark / scale.contrast;
    const QString text = MarkText(departure);
    const int at = x + static_cast<int>((departure / full + 1) / 2 * (kBarWidth - 1));
    painter.drawLine(at, barTop + kBarHeight, at, barTop + kBarHeight + 2);
    painter.drawText(QPoint(at - metrics.horizontalAdvance(text) / 2,
                            barTop + kBarHeight + 2 + metrics.ascent()),
                     text);
  }
  x += kBarWidth + kSpacing;
  painter.drawText(QPoint(x, textLine), kRicher);
}

}  // namespace wendulix
