// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/spiral/curve_map_text.h"

#include <QLocale>
#include <QStringList>

#include "ui/spiral/curve_names.h"
#include "ui/spiral/curve_table_model.h"
#include "ui/spiral/table_text.h"

namespace wendulix {
namespace {

// A departure too small to tell from none is written without a sign.
QString DepartureText(const std::optional<double>& departure) {
  if (!departure) return kNoFigure;
  const QString text = QLocale().toString(*departure, 'f', 1);
  // The bound is half of the one decimal written: 0.04 reads as 0.0 and gets no plus, 0.06 reads
  // as +0.1.
  return (*departure >= 0.05 ? QStringLiteral("+") : QString()) + text + QStringLiteral("\u03c3");
}

QString FiguresText(const MapFigures& figures, MapMeasure measure, RotationRange rotations) {
  const QLocale locale;
  // Both the expected count and the one by chance are told whatever the measure; only the
  // departure and the words after it turn with it. The range's end is exclusive, so a range from 0
  // to 40 is written as 0 to 39.
  return QStringLiteral("Rotations %1 to %2: %3 primes, %4 expected, %5 by chance, %6 %7")
      .arg(locale.toString(static_cast<qlonglong>(rotations.first)),
           locale.toString(static_cast<qlonglong>(rotations.end - 1)),
           locale.toString(static_cast<qlonglong>(figures.primes)), ExpectedText(figures.expected),
           ExpectedText(figures.chance),
           DepartureText(DepartureOf(figures.primes, ExpectedUnder(figures, measure))),
           MeasureName(measure));
}

}  // namespace

QString MapCurveName(const CurveMapRequest& request, std::int64_t offset) {
  return ExplorerCurveName(request.CurveOfOffset(offset));
}

// Takes an offset, not a column: the caller adds the request's firstOffset first, as the view does
// on a click.
ExplorerCurve MapCurve(const CurveMapRequest& request, std::int64_t offset) {
  const QuadraticCurve curve = request.CurveOfOffset(offset);
  return {MapCurveName(request, offset), curve, curve};
}

QString MeasureName(MapMeasure measure) {
  return measure == MapMeasure::Chance ? QStringLiteral("against chance")
                                       : QStringLiteral("against C(f)");
}

QString MapCellText(const CurveMap& map, MapMeasure measure, std::int64_t column,
                    std::int64_t band) {
  const CurveMapRequest& request = map.Request();
  // Columns count from 0 at the map's left edge: column 3 of a map that starts at -10 is offset
  // -7.
  const std::int64_t offset = request.firstOffset + column;
  // Ends with the last counted band and not with the request's rotations, so that the line names
  // only rotations that have been counted.
  const RotationRange counted{request.rotations.first,
                              map.CountedBands() > 0
                                  ? request.BandRotations(map.CountedBands() - 1).end
                                  : request.rotations.first};
  QStringList lines{QStringLiteral("%1: %2, C = %3")
                        .arg(MapCurveName(request, offset),
                             QString::fromStdString(CurveText(request.CurveOfOffset(offset))),
                             ConstantText(map.ConstantAt(column))),
                    FiguresText(map.ColumnAt(column), measure, counted)};
  // Over a band not yet counted the text stops at the curve and its column's figures.
  if (band < map.CountedBands()) {
    lines.append(FiguresText(map.CellAt(column, band), measure, request.BandRotations(band)));
  }
  return lines.join(QLatin1Char('\n'));
}

}  // namespace wendulix
