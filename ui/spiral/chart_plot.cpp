// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/spiral/chart_plot.h"

#include <QAction>
#include <QApplication>
#include <QChart>
#include <QChartView>
#include <QClipboard>
#include <QFileDialog>
#include <QFileInfo>
#include <QImageWriter>
#include <QLineSeries>
#include <QMessageBox>
#include <QPainter>
#include <QSvgGenerator>
#include <QVBoxLayout>

namespace wendulix {
namespace {

// Sets up a chart widget with a context menu and turns what it shows into a PNG or SVG file, or
// its figures into CSV text on the clipboard. SavePicture asks for a path, hands it to SavePng or
// SaveSvg and shows the text they return in a warning; an empty text means success. ShowAsDots
// stands apart and changes only the series it is given.
QString WriteFailure(const QString& path, const QString& why) {
  return QStringLiteral("Could not write %1: %2").arg(QFileInfo(path).fileName(), why);
}

}  // namespace

// The members are built in the order the header declares them, so chart_ exists when view_ takes
// it.
ChartPlot::ChartPlot(QWidget* parent)
    : QWidget(parent),
      chart_(new QChart),
      view_(new QChartView(chart_)),
      layout_(new QVBoxLayout(this)),
      save_(new QAction(QStringLiteral("&Save plot..."), this)),
      copyData_(new QAction(QStringLiteral("&Copy data as CSV"), this)) {
  view_->setRenderHint(QPainter::Antialiasing);
  view_->setMinimumSize(320, 240);
  layout_->setContentsMargins(0, 0, 0, 0);
  layout_->addWidget(view_, 1);
  setContextMenuPolicy(Qt::ActionsContextMenu);
  addAction(save_);
  addAction(copyData_);
  connect(save_, &QAction::triggered, this, &ChartPlot::SavePicture);
  // CsvText is virtual and runs only when the action is triggered, so the derived plot answers
  // with its figures of that moment.
  connect(copyData_, &QAction::triggered, this,
          [this] { QApplication::clipboard()->setText(CsvText()); });
}

QString ChartPlot::SavePng(const QString& path) const {
  const QPixmap picture = view_->grab();
  if (picture.isNull()) return WriteFailure(path, QStringLiteral("the plot is empty"));
  // The format is fixed here, so the file is a PNG even when its name has another suffix or none.
  QImageWriter writer(path, "png");
  if (!writer.write(picture.toImage())) return WriteFailure(path, writer.errorString());
  return {};
}

QString ChartPlot::SaveSvg(const QString& path) const {
  const QSize size = view_->size();
  QSvgGenerator svg;
  svg.setFileName(path);
  svg.setSize(size);
  // A view box as large as the picture makes one painter unit one SVG unit, so nothing is scaled.
  svg.setViewBox(QRect(QPoint(0, 0), size));
  svg.setTitle(chart_->title());
  QPainter painter;
  if (!painter.begin(&svg)) return WriteFailure(path, QStringLiteral("cannot open the file"));
  painter.setRenderHint(QPainter::Antialiasing);
  // The scene draws its series as paths, so the SVG keeps them as lines, not as a picture.
  view_->scene()->render(&painter, QRectF(QPointF(0, 0), size), view_->sceneRect());
  // Ended by hand, because the destructor would give no result to test.
  if (!painter.end()) return WriteFailure(path, QStringLiteral("writing failed"));
  return {};
}

void ChartPlot::ShowAsDots(QLineSeries& series, const QColor& colour, int diameter) {
  QImage dot(diameter, diameter, QImage::Format_ARGB32_Premultiplied);
  dot.fill(Qt::transparent);
  QPainter painter(&dot);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(Qt::NoPen);
  painter.setBrush(colour);
  // The half-pixel inset keeps the smoothed edge inside the image: with diameter 6 the circle runs
  // from 0.5 to 5.5.
  painter.drawEllipse(QRectF(0.5, 0.5, diameter - 1.0, diameter - 1.0));
  painter.end();
  // The pen keeps the colour for the legend's marker.
  QPen noLine(colour);
  noLine.setStyle(Qt::NoPen);
  series.setPen(noLine);
  series.setPointsVisible(true);
  series.setLightMarker(dot);
  // Equal to the image's width, so the dot is stamped unscaled.
  series.setMarkerSize(diameter);
}

void ChartPlot::SavePicture() {
  QString filter;
  const QString path = QFileDialog::getSaveFileName(
      this, QStringLiteral("Save plot"), QString(),
      QStringLiteral("PNG picture (*.png);;SVG drawing (*.svg)"), &filter);
  // An empty path means the dialog was cancelled.
  if (path.isEmpty()) return;
  // The suffix decides first, in either case of letters, and the chosen filter only when it is
  // neither: "a.PNG" gives a PNG under the SVG filter, while "a" gives an SVG there.
  const bool svg = path.endsWith(QStringLiteral(".svg"), Qt::CaseInsensitive) ||
                   (!path.endsWith(QStringLiteral(".png"), Qt::CaseInsensitive) &&
                    filter.contains(QStringLiteral("svg")));
  const QString failure = svg ? SaveSvg(path) : SavePng(path);
  if (!failure.isEmpty()) QMessageBox::warning(this, QStringLiteral("Save plot"), failure);
}

}  // namespace wendulix
