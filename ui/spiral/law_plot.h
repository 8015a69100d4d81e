// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <vector>

#include "core/curves/curve_survey.h"
#include "ui/spiral/chart_plot.h"

class QLineSeries;
class QValueAxis;

namespace wendulix {

// Hardy and Littlewood's law over a survey: each curve's primes against what C(f) times its
// 1 / ln sum expects, beside the line y = x the law says they keep to.
class LawPlot : public ChartPlot {
  Q_OBJECT

 public:
  explicit LawPlot(QWidget* parent = nullptr);

  void SetRows(std::vector<SurveyRow> rows);
  const std::vector<SurveyRow>& Rows() const { return rows_; }

  QString CsvText() const override;

 private:
  std::vector<SurveyRow> rows_;
  QLineSeries* points_;
  QLineSeries* law_;
  QValueAxis* expectedAxis_;
  QValueAxis* primesAxis_;
};

}  // namespace wendulix
