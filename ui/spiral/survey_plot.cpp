// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/spiral/survey_plot.h"

#include <QAreaSeries>
#include <QChart>
#include <QCheckBox>
#include <QLineSeries>
#include <QTextStream>
#include <QVBoxLayout>
#include <QValueAxis>
#include <algorithm>
#include <cmath>

#include "core/curves/survey_band.h"

namespace wendulix {
namespace {

constexpr int kDotDiameter = 5;
// Also how far, in pixels from its centre, a click may miss an outlier and still choose it: twice
// the drawn radius.
constexpr int kOutlierDiameter = 9;

// Past twice this many rows the band is drawn as its outline over this many runs of rows, the
// highest top and the lowest bottom of each: a band of thousands of narrow teeth takes a quarter
// of a second or more to fill, and across a plot's width each run is a few pixels.
constexpr qsizetype kBandColumns = 200;

// Rewrites both edges in place; they must be equally long, with the same x at each index. With
// 1,000 rows each run has 5, and the first becomes two points at the x of rows 0 and 4, so each
// edge shrinks to 400 points.
void OutlineBand(QList<QPointF>& high, QList<QPointF>& low) {
  const qsizetype rows = high.size();
  // A run gives two points, so up to 400 rows the outline would be no shorter than the band
  // itself.
  if (rows <= 2 * kBandColumns) return;
  QList<QPointF> top, bottom;
  for (qsizetype column = 0; column < kBandColumns; ++column) {
    // Each run ends where the next begins, so no row is lost or used twice: 401 rows give rows 0
    // and 1 to the first run and rows 398 to 400 to the last. Past the limit above, no run is
    // empty.
    const qsizetype first = rows * column / kBandColumns;
    const qsizetype end = rows * (column + 1) / kBandColumns;
    double most = high[first].y();
    double least = low[first].y();
    for (qsizetype k = first + 1; k < end; ++k) {
      most = std::max(most, high[k].y());
      least = std::min(least, low[k].y());
    }
    const double left = high[first].x();
    const double right = high[end - 1].x();
    top << QPointF(left, most) << QPointF(right, most);
    bottom << QPointF(left, least) << QPointF(right, least);
  }
  high = std::move(top);
  low = std::move(bottom);
}

// The value plotted for a count: the count itself, or its share of `expected`.
double Measured(long double count, long double expected, bool ratio) {
  // With `ratio` set the caller must have passed the row through Plotted first, as this divides by
  // `expected`.
  return static_cast<double>(ratio ? count / expected : count);
}

// A ratio means nothing where nothing is expected.
bool Plotted(const SurveyRow& row, bool ratio) {
  return !ratio || row.expectation.ratio.has_value();
}

}  // namespace

// The area series doesn't own its two edges, so the plot is their parent. They must also be
// declared before band_, which is built from them.
SurveyPlot::SurveyPlot(QWidget* parent)
    : ChartPlot(parent),
      ratio_(new QCheckBox(QStringLiteral("Show the &ratio to the expectation"))),
      bandHigh_(new QLineSeries(this)),
      bandLow_(new QLineSeries(this)),
      band_(new QAreaSeries(bandHigh_, bandLow_)),
      expected_(new QLineSeries),
      points_(new QLineSeries),
      outlierPoints_(new QLineSeries),
      offsetAxis_(new QValueAxis),
      countAxis_(new QValueAxis) {
  Layout().insertWidget(0, ratio_);
  QChart& chart = Chart();
  chart.setTitle(QStringLiteral("Survey"));
  band_->setName(QStringLiteral("\u00b12\u03c3"));
  band_->setColor(QColor(120, 160, 220, 70));
  band_->setPen(Qt::NoPen);
  expected_->setName(QStringLiteral("Expected"));
  expected_->setColor(QColor(40, 80, 170));
  points_->setName(QStringLiteral("Curves"));
  ShowAsDots(*points_, QColor(60, 60, 60), kDotDiameter);
  outlierPoints_->setName(QStringLiteral("Outside the band"));
  ShowAsDots(*outlierPoints_, QColor(200, 40, 40), kOutlierDiameter);
  offsetAxis_->setTitleText(QStringLiteral("Offset"));
  offsetAxis_->setLabelFormat(QStringLiteral("%.0f"));
  chart.addAxis(offsetAxis_, Qt::AlignBottom);
  chart.addAxis(countAxis_, Qt::AlignLeft);
  // The axes are already in the chart, as attachAxis requires. Later series are drawn over earlier
  // ones, so the outliers come last and cover the plain dots at the same points.
  for (QAbstractSeries* series :
       std::initializer_list<QAbstractSeries*>{band_, expected_, points_, outlierPoints_}) {
    chart.addSeries(series);
    series->attachAxis(offsetAxis_);
    series->attachAxis(countAxis_);
  }
  connect(ratio_, &QCheckBox::toggled, this, &SurveyPlot::Plot);
  connect(outlierPoints_, &QLineSeries::clicked, this, [this](const QPointF& clicked) {
    if (const SurveyRow* row = OutlierAt(Chart().mapToPosition(clicked, outlierPoints_))) {
      emit OutlierChosen(*row);
    }
  });
  Plot();
}

void SurveyPlot::SetRows(std::vector<SurveyRow> rows) {
  // Plot takes the ends of its axis from the first and last row, and OutlierAt searches outliers_
  // by halves; both need this order, which outliers_ inherits from rows_.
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
  // Replots through the box's toggled signal, so setting the state it already has costs nothing.
  ratio_->setChecked(ratio);
}

bool SurveyPlot::ShowsRatio() const {
  return ratio_->isChecked();
}

void SurveyPlot::Plot() {
  const bool ratio = ShowsRatio();
  QList<QPointF> high, low, expected, points, outliers;
  // Starting here keeps zero in view for counts, and the expected ratio of 1 for ratios, however
  // far off the rows lie.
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
  // The axes first: a series placed and then moved is laid out twice.
  const double first = rows_.empty() ? 0 : static_cast<double>(rows_.front().offset);
  const double last = rows_.empty() ? 1 : static_cast<double>(rows_.back().offset);
  offsetAxis_->setRange(first - 0.5, last + 0.5);
  // A flat plot (nothing surveyed, or every row alike) still gets an axis a reader can use.
  const double margin = most > least ? (most - least) * 0.05 : (ratio ? 0.1 : 1);
  countAxis_->setRange(least - margin, most + margin);
  countAxis_->setTitleText(ratio ? QStringLiteral("Primes / expected") : QStringLiteral("Primes"));
  // Only the band is thinned; the expected line and the dots keep every plotted row.
  OutlineBand(high, low);
  bandHigh_->replace(high);
  bandLow_->replace(low);
  expected_->replace(expected);
  points_->replace(points);
  outlierPoints_->replace(outliers);
}

const SurveyRow* SurveyPlot::OutlierAt(QPointF position) const {
  // The series reports clicks anywhere along the line it does not draw between its points.
  const QPointF* nearest = nullptr;
  double distance = kOutlierDiameter;
  // `nearest` points into this list, so it must outlive the loop.
  const QList<QPointF> points = outlierPoints_->points();
  for (const QPointF& point : points) {
    // Measured on the chart, not in offsets and counts, whose scales differ.
    const double away = QLineF(Chart().mapToPosition(point, outlierPoints_), position).length();
    if (away <= distance) {
      nearest = &point;
      distance = away;
    }
  }
  if (!nearest) return nullptr;
  // Looked up by offset, not by place in the series: in ratio mode rows without a ratio aren't
  // drawn, so the two lists needn't match index for index.
  const auto row = std::lower_bound(
      outliers_.begin(), outliers_.end(), nearest->x(),
      [](const SurveyRow& row, double offset) { return static_cast<double>(row.offset) < offset; });
  return row == outliers_.end() ? nullptr : &*row;
}

// Gives every row the same columns whether the plot shows counts or ratios, including rows the
// ratio plot leaves out.
QString SurveyPlot::CsvText() const {
  QString text;
  QTextStream out(&text);
  // The stream's default of 6 digits would turn 1234567.89 into 1.23457e+06.
  out.setRealNumberPrecision(12);
  out << "offset,a,b,c,primes,expected,low,high,ratio,outside\n";
  for (const SurveyRow& row : rows_) {
    const ExpectationBand band = BandOf(row.expectation);
    out << row.offset << ',' << row.curve.a << ',' << row.curve.b << ',' << row.curve.c << ','
        << row.primes << ',' << static_cast<double>(row.expectation.expected) << ','
        << static_cast<double>(band.low) << ',' << static_cast<double>(band.high) << ',';
    // A missing ratio leaves its field empty, and the comma written next still keeps `outside` in
    // the last column.
    if (row.expectation.ratio) out << static_cast<double>(*row.expectation.ratio);
    out << ',' << (OutsideBand(row.primes, row.expectation) ? 1 : 0) << '\n';
  }
  return text;
}

}  // namespace wendulix
