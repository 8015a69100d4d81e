// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QWidget>

class QAction;
class QChart;
class QChartView;
class QLineSeries;
class QVBoxLayout;

namespace wendulix {

// A plot of the explorer's figures: a chart that saves as a PNG or SVG picture and copies its
// figures as CSV, from its context menu or from the window's menus.
class ChartPlot : public QWidget {
  Q_OBJECT

 public:
  explicit ChartPlot(QWidget* parent = nullptr);

  QChart& Chart() const { return *chart_; }
  QChartView& View() const { return *view_; }

  // The figures plotted, plain numbers: a header line, then a line per point.
  virtual QString CsvText() const = 0;

  // Write the chart as shown to the file; an empty text, or what went wrong.
  QString SavePng(const QString& path) const;
  QString SaveSvg(const QString& path) const;

  QAction* SaveAction() const { return save_; }
  QAction* CopyDataAction() const { return copyData_; }

  // Asks for a file and writes the chart there as PNG or SVG, by the name's suffix.
  void SavePicture();

 protected:
  // Draws the series as dots of the colour, no line: one dot stamped at each point by the line's
  // own painting, so thousands of points plot in milliseconds, where a scatter series' marker
  // item per point would take a quarter of a second to place and seconds to paint.
  static void ShowAsDots(QLineSeries& series, const QColor& colour, int diameter);

  // Where a plot puts its own controls, over the chart.
  QVBoxLayout& Layout() const { return *layout_; }

 private:
  QChart* chart_;
  QChartView* view_;
  QVBoxLayout* layout_;
  QAction* save_;
  QAction* copyData_;
};

}  // namespace wendulix
