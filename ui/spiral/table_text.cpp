// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/spiral/table_text.h"

#include <QFileInfo>
#include <QLocale>
#include <QSaveFile>
#include <algorithm>
#include <cmath>
#include <cstdio>

namespace wendulix {
namespace {

// As wendulix-curves writes them: expectations and ratios to at most 10 digits, the constant to
// all of its own, the table's constant to at most 7.
constexpr int kMostFigureDigits = 10;
constexpr int kTableDigits = 7;

constexpr int kExpectedPlaces = 1;
constexpr int kRatioPlaces = 3;

// The figure to `places` decimal places, or, where that shows more significant digits than the
// constant it rests on is good to, to the constant's digits.
QString FigureOnConstant(long double value, int places, const CurveConstant& constant) {
  // QLocale formats double, not long double, so the value is narrowed first.
  const auto figure = static_cast<double>(value);
  const int digits = ShownDigits(constant, kMostFigureDigits);
  // Digits before the point: 1234.5 has a log10 of about 3.09, hence 4. Zero is set apart because
  // its logarithm is minus infinity, and max counts the single 0 that leads 0.05.
  const int whole =
      figure == 0 ? 1
                  : std::max(1, static_cast<int>(std::floor(std::log10(std::fabs(figure)))) + 1);
  // With one place, 1234.5 shows 4 + 1 = 5 digits. A constant good to 5 or more keeps the fixed
  // form; one good to 3 sends it to the 'g' form with 3 significant digits.
  if (whole + places <= digits) return QLocale().toString(figure, 'f', places);
  return QLocale().toString(figure, 'g', digits);
}

// In the C locale whatever the user's: the point is a point for the next program.
QString Number(long double value, int digits) {
  char text[64];
  // The L matches the long double argument, and the star takes its precision from digits.
  std::snprintf(text, sizeof text, "%.*Lg", digits, value);
  return QString::fromLatin1(text);
}

// Passes column names and row fields through field, but writes the heading unchanged. Heading H,
// columns a and b and a row 1, 2 give, with commas, the lines "H", "a,b" and "1,2", each ended by
// a line feed, the last included.
QString JoinedLines(const PlainTable& table, QChar separator,
                    QString (*field)(const QString& text)) {
  QStringList lines{table.heading};
  const auto line = [&](const QStringList& fields) {
    QStringList written;
    for (const QString& text : fields) written.append(field(text));
    lines.append(written.join(separator));
  };
  line(table.columns);
  for (const QStringList& row : table.rows) line(row);
  return lines.join(QLatin1Char('\n')) + QLatin1Char('\n');
}

QString AsItIs(const QString& text) {
  return text;
}

QString CsvField(const QString& text) {
  if (!text.contains(QLatin1Char(',')) && !text.contains(QLatin1Char('"')) &&
      !text.contains(QLatin1Char('\n')) && !text.contains(QLatin1Char('\r'))) {
    return text;
  }
  QString quoted = text;
  // Inner quotes are doubled before the outer ones go on, or those would be doubled too: a"b
  // becomes "a""b".
  quoted.replace(QLatin1Char('"'), QStringLiteral("\"\""));
  return QLatin1Char('"') + quoted + QLatin1Char('"');
}

}  // namespace

// The header's extern declaration gives this const external linkage; without it the name would be
// local to this file.
const QString kNoFigure = QStringLiteral("\u2014");

QString ExpectedText(long double expected) {
  return QLocale().toString(static_cast<double>(expected), 'f', kExpectedPlaces);
}

QString ExpectedText(long double expected, const CurveConstant& constant) {
  return FigureOnConstant(expected, kExpectedPlaces, constant);
}

QString RatioText(const std::optional<long double>& ratio) {
  return ratio ? QLocale().toString(static_cast<double>(*ratio), 'f', kRatioPlaces) : kNoFigure;
}

// A missing ratio is settled here, as FigureOnConstant needs a value.
QString RatioText(const std::optional<long double>& ratio, const CurveConstant& constant) {
  return ratio ? FigureOnConstant(*ratio, kRatioPlaces, constant) : kNoFigure;
}

QString ConstantText(const CurveConstant& constant) {
  return QLocale().toString(static_cast<double>(constant.value), 'g',
                            ShownDigits(constant, kTableDigits));
}

QString PlainExpected(const CurveExpectation& expectation, const CurveConstant& constant) {
  return Number(expectation.expected, ShownDigits(constant, kMostFigureDigits));
}

// A missing ratio gives an empty field, not the dash of RatioText.
QString PlainRatio(const CurveExpectation& expectation, const CurveConstant& constant) {
  return expectation.ratio ? Number(*expectation.ratio, ShownDigits(constant, kMostFigureDigits))
                           : QString();
}

QString PlainConstant(const CurveConstant& constant) {
  return Number(constant.value, ShownDigits(constant, kMostConstantDigits));
}

// Nothing is quoted or escaped, so a field must hold no tab or line end.
QString TabSeparatedText(const PlainTable& table) {
  return JoinedLines(table, QLatin1Char('\t'), AsItIs);
}

QString CommaSeparatedText(const PlainTable& table) {
  return JoinedLines(table, QLatin1Char(','), CsvField);
}

QString SaveCsv(const PlainTable& table, const QString& path) {
  QSaveFile file(path);
  const QByteArray text = CommaSeparatedText(table).toUtf8();
  // The steps stop at the first failure. QSaveFile replaces the target only at commit, so a failed
  // open or a short write leaves an existing file as it was. The size compared is in UTF-8 bytes,
  // as write counts them.
  if (!file.open(QIODevice::WriteOnly) || file.write(text) != text.size() || !file.commit()) {
    // Both arguments go into one arg call, so a %2 within the file name is not taken for a
    // placeholder.
    return QStringLiteral("Could not write %1: %2")
        .arg(QFileInfo(path).fileName(), file.errorString());
  }
  return {};
}

}  // namespace wendulix
