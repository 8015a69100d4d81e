// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/spiral/survey_plot.h"

#include <QAreaSeries>
#include <QChart>
#include <QCheckBox>
#include <QLineSeries>
#include <QScatterSeries>
#include <QTextStream>
#include <QVBoxLayout>
#include <QValueAxis>
#include <algorithm>
#include <cmath>

#include "core/curves/survey_band.h"

namespace wendulix {
namespace {

constexpr int kDotDiameter = 5;

// The value plotted for a count: the count itself, or its share of `expected`.
double Measured(long double count, long double expected, bool ratio) {
  return static_cast<double>(ratio ? count / expected : count);
}

// A ratio means nothing where nothing is expected.
bool Plotted(const SurveyRow& row, bool ratio) {
  return !ratio || row.expectation.ratio.has_value();
}

}  // namespace

SurveyPlot::SurveyPlot(QWidget* parent)
    : ChartPlot(parent),
      ratio_(new QCheckBox(QStringLiteral("Show the &ratio to the expectation"))),
      bandHigh_(new QLineSeries(this)),
      bandLow_(new QLineSeries(this)),
      band_(new QAreaSeries(bandHigh_, bandLow_)),
      expected_(new QLineSeries),
      points_(new QScatterSeries),
      outlierPoints_(new QScatterSeries),
      offsetAxis_(new QValueAxis),
      countAxis_(new QValueAxis) {
  Layout().insertWidget(0, ratio_);
  QChart& chart = Chart();
  chart.setTitle(QStringLiteral("Survey"));
  band_->setName(QStringLiteral("\u00b12\u03c3"));
  band_->setColor(QColor(120, 160, 220, 70));
  band_->setBorderColor(Qt::transparent);
  expected_->setName(QStringLiteral("Expected"));
  expected_->setColor(QColor(40, 80, 170));
  points_->setName(QStringLiteral("Curves"));
  points_->setColor(QColor(60, 60, 60));
  ShowAsDots(*points_, kDotDiameter);
  outlierPoints_->setName(QStringLiteral("Outside the band"));
  outlierPoints_->setColor(QColor(200, 40, 40));
  outlierPoints_->setMarkerSize(9);
  offsetAxis_->setTitleText(QStringLiteral("Offset"));
  offsetAxis_->setLabelFormat(QStringLiteral("%.0f"));
  chart.addAxis(offsetAxis_, Qt::AlignBottom);
  chart.addAxis(countAxis_, Qt::AlignLeft);
  for (QAbstractSeries* series :
       std::initializer_list<QAbstractSeries*>{band_, expected_, points_, outlierPoints_}) {
    chart.addSeries(series);
    series->attachAxis(offsetAxis_);
    series->attachAxis(countAxis_);
  }
  connect(ratio_, &QCheckBox::toggled, this, &SurveyPlot::Plot);
  connect(outlierPoints_, &QScatterSeries::clicked, this, [this](const QPointF& point) {
    const auto nearest = std::min_element(
        outliers_.begin(), outliers_.end(), [&point](const SurveyRow& x, const SurveyRow& y) {
          return std::abs(static_cast<double>(x.offset) - point.x()) <
                 std::abs(static_cast<double>(y.offset) - point.x());
        });
    if (nearest != outliers_.end()) emit OutlierChosen(*nearest);
  });
  Plot();
}

void SurveyPlot::SetRows(std::vector<SurveyRow> rows) {
  std::sort(rows.begin(), rows.end(),
            [](const SurveyRow& x, const SurveyRow& y) { return x.offset < y.offset; });
  rows_ = std::move(rows);
  outliers_.clear();
  for (const SurveyRow& row : rows_) {
    if (OutsideBand(row.primes, row.expectation)) outliers_.push_back(row);
  }
  Plot();
}

void SurveyPlot::ShowRatio(bool ratio) {
  ratio_->setChecked(ratio);
}

bool SurveyPlot::ShowsRatio() const {
  return ratio_->isChecked();
}

void SurveyPlot::Plot() {
  const bool ratio = ShowsRatio();
  QList<QPointF> high, low, expected, points, outliers;
  double least = ratio ? 1 : 0;
  double most = least;
  for (const SurveyRow& row : rows_) {
    if (!Plotted(row, ratio)) continue;
    const double x = static_cast<double>(row.offset);
    const long double expectation = row.expectation.expected;
    const ExpectationBand band = BandOf(row.expectation);
    const QPointF point(x, Measured(row.primes, expectation, ratio));
    high.append({x, Measured(band.high, expectation, ratio)});
    low.append({x, Measured(band.low, expectation, ratio)});
    expected.append({x, Measured(expectation, expectation, ratio)});
    points.append(point);
    if (OutsideBand(row.primes, row.expectation)) outliers.append(point);
    least = std::min({least, low.back().y(), point.y()});
    most = std::max({most, high.back().y(), point.y()});
  }
  bandHigh_->replace(high);
  bandLow_->replace(low);
  expected_->replace(expected);
  points_->replace(points);
  outlierPoints_->replace(outliers);
  const double first = rows_.empty() ? 0 : static_cast<double>(rows_.front().offset);
  const double last = rows_.empty() ? 1 : static_cast<double>(rows_.back().offset);
  offsetAxis_->setRange(first - 0.5, last + 0.5);
  const double margin = (most - least) * 0.05 + 1e-9;
  countAxis_->setRange(least - margin, most + margin);
  countAxis_->setTitleText(ratio ? QStringLiteral("Primes / expected") : QStringLiteral("Primes"));
}

QString SurveyPlot::CsvText() const {
  QString text;
  QTextStream out(&text);
  out.setRealNumberPrecision(12);
  out << "offset,a,b,c,primes,expected,low,high,ratio,outside\n";
  for (const SurveyRow& row : rows_) {
    const ExpectationBand band = BandOf(row.expectation);
    out << row.offset << ',' << row.curve.a << ',' << row.curve.b << ',' << row.curve.c << ','
        << row.primes << ',' << static_cast<double>(row.expectation.expected) << ','
        << static_cast<double>(band.low) << ',' << static_cast<double>(band.high) << ',';
    if (row.expectation.ratio) out << static_cast<double>(*row.expectation.ratio);
    out << ',' << (OutsideBand(row.primes, row.expectation) ? 1 : 0) << '\n';
  }
  return text;
}

}  // namespace wendulix
