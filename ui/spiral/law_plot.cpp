// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/spiral/law_plot.h"

#include <QChart>
#include <QLineSeries>
#include <QTextStream>
#include <QValueAxis>
#include <algorithm>

namespace wendulix {
namespace {

// Plots the primes of each surveyed curve against the number expected, beside the diagonal. The
// constructor hangs both series on one pair of axes; SetRows then sorts and keeps the rows, scales
// the axes and refills the series. CsvText writes those kept rows, so the export follows their
// order by offset.
constexpr int kDotDiameter = 6;

}  // namespace

LawPlot::LawPlot(QWidget* parent)
    : ChartPlot(parent),
      points_(new QLineSeries),
      law_(new QLineSeries),
      expectedAxis_(new QValueAxis),
      primesAxis_(new QValueAxis) {
  QChart& chart = Chart();
  chart.setTitle(QStringLiteral("Primes against the expectation"));
  expectedAxis_->setTitleText(QStringLiteral("Expected: C(f) \u00d7 \u03a3 1 / ln f(r)"));
  primesAxis_->setTitleText(QStringLiteral("Primes"));
  chart.addAxis(expectedAxis_, Qt::AlignBottom);
  chart.addAxis(primesAxis_, Qt::AlignLeft);
  points_->setName(QStringLiteral("Curves"));
  ShowAsDots(*points_, QColor(40, 80, 170), kDotDiameter);
  law_->setName(QStringLiteral("y = x"));
  law_->setColor(QColor(200, 40, 40));
  // The line is added before the dots so that they are drawn over it. A series must be in the
  // chart before an axis can be attached to it.
  for (QAbstractSeries* series : std::initializer_list<QAbstractSeries*>{law_, points_}) {
    chart.addSeries(series);
    series->attachAxis(expectedAxis_);
    series->attachAxis(primesAxis_);
  }
  SetRows({});
}

void LawPlot::SetRows(std::vector<SurveyRow> rows) {
  std::sort(rows.begin(), rows.end(),
            [](const SurveyRow& x, const SurveyRow& y) { return x.offset < y.offset; });
  rows_ = std::move(rows);
  QList<QPointF> points;
  points.reserve(static_cast<qsizetype>(rows_.size()));
  // Starting at 1 keeps the axes from collapsing when there are no rows or all counts are zero.
  double most = 1;
  for (const SurveyRow& row : rows_) {
    points.append({static_cast<double>(row.expectation.expected), static_cast<double>(row.primes)});
    most = std::max({most, points.back().x(), points.back().y()});
  }
  // Five per cent of headroom, the same on both axes, so y = x runs corner to corner: a largest
  // value of 200 gives 0 to 210.
  most *= 1.05;
  // The axes first: a series placed and then moved is laid out twice.
  expectedAxis_->setRange(0, most);
  primesAxis_->setRange(0, most);
  points_->replace(points);
  law_->replace(QList<QPointF>{{0, 0}, {most, most}});
}

QString LawPlot::CsvText() const {
  QString text;
  QTextStream out(&text);
  // The stream's default of 6 digits would round larger expectations.
  out.setRealNumberPrecision(12);
  out << "offset,a,b,c,expected,primes\n";
  for (const SurveyRow& row : rows_) {
    out << row.offset << ',' << row.curve.a << ',' << row.curve.b << ',' << row.curve.c << ','
        << static_cast<double>(row.expectation.expected) << ',' << row.primes << '\n';
  }
  return text;
}

}  // namespace wendulix
