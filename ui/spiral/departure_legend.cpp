// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/spiral/departure_legend.h"

#include <QFontMetrics>
#include <QPainter>

#include "ui/spiral/departure_shading.h"
#include "ui/spiral/spiral_picture.h"
#include "ui/spiral/spiral_view.h"

namespace wendulix {
namespace {

constexpr int kBarWidth = 160;
constexpr int kBarHeight = 10;
constexpr int kSpacing = 6;

const QString kPoorer = QStringLiteral("poorer in primes");
const QString kRicher = QStringLiteral("richer");

}  // namespace

DepartureLegend::DepartureLegend(const SpiralView& view, QWidget* parent)
    : QWidget(parent), view_(view) {
  connect(&view_, &SpiralView::ContrastChanged, this, [this] {
    setToolTip(Caption());
    update();
  });
  setToolTip(Caption());
}

QString DepartureLegend::Caption() const {
  const double full = kFullDeparture / view_.Contrast();
  return QStringLiteral(
             "Shading: the share of primes along each pixel's stretch of its ray from the centre "
             "against 1 / ln n, the share expected at each distance from the centre. Grey is as "
             "expected; the colours grow to full at %1 standard deviations poorer or richer.")
      .arg(full, 0, 'g', 3);
}

QStringList DepartureLegend::ScaleTexts() const {
  const QString full = QString::number(kFullDeparture / view_.Contrast(), 'g', 3);
  return {QStringLiteral("\u2212%1 SD").arg(full), QStringLiteral("0"),
          QStringLiteral("+%1 SD").arg(full)};
}

QSize DepartureLegend::sizeHint() const {
  const QFontMetrics metrics(font());
  // The bar's line, then the scale's under it.
  return {metrics.horizontalAdvance(kPoorer) + kBarWidth + metrics.horizontalAdvance(kRicher) +
              4 * kSpacing,
          std::max(metrics.height(), kBarHeight) + metrics.height() + kSpacing};
}

void DepartureLegend::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  const QFontMetrics metrics(font());
  const SpiralColours colours = SpiralColours::FromPalette(view_.palette());
  const DepartureScale scale{colours.poor, colours.composite, colours.rich, 1};
  // The bar's line over the scale's, the two together in the middle of the legend.
  const int lines = std::max(metrics.height(), kBarHeight) + metrics.height();
  const int top = std::max(0, (height() - lines) / 2);
  const int middle = top + std::max(metrics.height(), kBarHeight) / 2;
  int x = kSpacing;
  painter.setPen(palette().color(QPalette::WindowText));
  painter.drawText(QPoint(x, middle + metrics.ascent() / 2 - 1), kPoorer);
  x += metrics.horizontalAdvance(kPoorer) + kSpacing;
  for (int column = 0; column < kBarWidth; ++column) {
    const double departure = (2.0 * column / (kBarWidth - 1) - 1) * kFullDeparture;
    painter.fillRect(x + column, middle - kBarHeight / 2, 1, kBarHeight,
                     QColor::fromRgb(DepartureColour(scale, departure)));
  }
  const QRect ruler(x, middle + kBarHeight / 2, kBarWidth, metrics.height());
  const QStringList texts = ScaleTexts();
  painter.drawText(ruler, Qt::AlignLeft | Qt::AlignTop, texts[0]);
  painter.drawText(ruler, Qt::AlignHCenter | Qt::AlignTop, texts[1]);
  painter.drawText(ruler, Qt::AlignRight | Qt::AlignTop, texts[2]);
  x += kBarWidth + kSpacing;
  painter.drawText(QPoint(x, middle + metrics.ascent() / 2 - 1), kRicher);
}

}  // namespace wendulix
