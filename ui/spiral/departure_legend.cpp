// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/spiral/departure_legend.h"

#include <QFontMetrics>
#include <QImage>
#include <QPainter>

#include "ui/spiral/departure_shading.h"
#include "ui/spiral/spiral_picture.h"
#include "ui/spiral/spiral_view.h"

namespace wendulix {
namespace {

// Draws a one-line key to the shaded picture: captions and scale ends on either side of a colour
// bar. The bar's colours run the same at any contrast; what changes is the number of standard
// deviations written at its ends, kFullDeparture over the view's contrast. ContrastChanged
// repaints the legend and renews its tooltip. sizeHint and paintEvent lay out the same pieces, so
// a change to one needs the same in the other. The view is held by reference and must outlive the
// legend.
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
  // At contrast 2 the ends read 2 SD, at 0.25 they read 16 SD; the contrast must not be zero.
  const QString full = QString::number(kFullDeparture / view_.Contrast(), 'g', 3);
  return {QStringLiteral("\u2212%1 SD").arg(full), QStringLiteral("0"),
          QStringLiteral("+%1 SD").arg(full)};
}

// One line, as the status bar that holds it has room for: "poorer in primes -4 SD [bar] +4 SD
// richer", the 0 of the scale written on the bar's grey middle.
QSize DepartureLegend::sizeHint() const {
  const QFontMetrics metrics(font());
  const QStringList texts = ScaleTexts();
  // Six gaps: one before the first of the five pieces and one after each.
  return {metrics.horizontalAdvance(kPoorer) + metrics.horizontalAdvance(texts[0]) + kBarWidth +
              metrics.horizontalAdvance(texts[2]) + metrics.horizontalAdvance(kRicher) +
              6 * kSpacing,
          std::max(metrics.height(), kBarHeight)};
}

void DepartureLegend::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  const QFontMetrics metrics(font());
  const SpiralColours colours = SpiralColours::FromPalette(view_.palette());
  // Contrast 1 whatever the view's, since the columns below run over the full departure; the
  // view's contrast is in the texts instead.
  const DepartureScale scale{colours.poor, colours.composite, colours.rich, 1};
  const int middle = height() / 2;
  const int baseline = middle + metrics.ascent() / 2 - 1;
  const QStringList texts = ScaleTexts();
  int x = kSpacing;
  painter.setPen(palette().color(QPalette::WindowText));
  const auto write = [&](const QString& text) {
    painter.drawText(QPoint(x, baseline), text);
    x += metrics.horizontalAdvance(text) + kSpacing;
  };
  write(kPoorer);
  write(texts[0]);
  // One row of colours, stretched: drawn smaller, as in a narrow saved picture, it keeps its
  // ends' full colours rather than blend them away.
  QImage bar(kBarWidth, 1, QImage::Format_RGB32);
  for (int column = 0; column < kBarWidth; ++column) {
    // Column 0 gives -4 and column 159 gives +4, so both ends take their full colour.
    const double departure = (2.0 * column / (kBarWidth - 1) - 1) * kFullDeparture;
    bar.setPixel(column, 0, DepartureColour(scale, departure));
  }
  painter.drawImage(QRect(x, middle - kBarHeight / 2, kBarWidth, kBarHeight), bar);
  painter.drawText(QRect(x, 0, kBarWidth, height()), Qt::AlignCenter, texts[1]);
  x += kBarWidth + kSpacing;
  write(texts[2]);
  write(kRicher);
}

}  // namespace wendulix
