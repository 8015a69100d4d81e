// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <vector>

#include "core/curves/curve_survey.h"
#include "ui/spiral/chart_plot.h"

class QAreaSeries;
class QCheckBox;
class QLineSeries;
class QValueAxis;

namespace wendulix {

// A survey along its offsets: each row's primes, or its ratio to the expectation, with the
// expectation and its band of two standard deviations either side. The rows outside the band
// stand out, and clicking one hands its curve on.
class SurveyPlot : public ChartPlot {
  Q_OBJECT

 public:
  explicit SurveyPlot(QWidget* parent = nullptr);

  // The rows in any order; they are plotted by offset.
  void SetRows(std::vector<SurveyRow> rows);
  void ShowRatio(bool ratio);
  bool ShowsRatio() const;

  // By offset: every row, and those outside their band.
  const std::vector<SurveyRow>& Rows() const { return rows_; }
  const std::vector<SurveyRow>& Outliers() const { return outliers_; }

  QLineSeries& OutlierSeries() const { return *outlierPoints_; }

  QString CsvText() const override;

 signals:
  void OutlierChosen(const wendulix::SurveyRow& row);

 private:
  void Plot();
  // The outlier drawn at the chart's position, if any.
  const SurveyRow* OutlierAt(QPointF position) const;

  std::vector<SurveyRow> rows_;
  std::vector<SurveyRow> outliers_;
  QCheckBox* ratio_;
  QLineSeries* bandHigh_;
  QLineSeries* bandLow_;
  QAreaSeries* band_;
  QLineSeries* expected_;
  QLineSeries* points_;
  QLineSeries* outlierPoints_;
  QValueAxis* offsetAxis_;
  QValueAxis* countAxis_;
};

}  // namespace wendulix
