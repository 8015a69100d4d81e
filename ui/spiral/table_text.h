// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

#include "core/curves/curve_constant.h"
#include "core/curves/curve_expectation.h"

namespace wendulix {

// The explorer's tables write a curve's figures alike: the expectation to a tenth, the ratio to
// three places, C to as many significant digits as it is good to, at most seven; a dash where
// there is no figure. In the user's locale. An expectation or a ratio resting on a constant good
// to fewer digits than those places show is written to the constant's digits instead.
QString ExpectedText(long double expected);
QString ExpectedText(long double expected, const CurveConstant& constant);
QString RatioText(const std::optional<long double>& ratio);
QString RatioText(const std::optional<long double>& ratio, const CurveConstant& constant);
QString ConstantText(const CurveConstant& constant);
extern const QString kNoFigure;

// A table for the next program: a heading line that says what the table holds, the columns'
// names, then a line of fields per row, as the table is sorted. The fields are plain: numbers
// without group separators, a count apart from what it counts, nothing where there is no figure.
struct PlainTable {
  QString heading;
  QStringList columns;
  QList<QStringList> rows;
};

// The figures as wendulix-curves writes them: the expectation and the ratio to as many digits as
// the constant is certain to, at most ten, and the constant to all of its certain digits; a
// constant with none (an estimate) and what rests on it to three.
QString PlainExpected(const CurveExpectation& expectation, const CurveConstant& constant);
QString PlainRatio(const CurveExpectation& expectation, const CurveConstant& constant);
QString PlainConstant(const CurveConstant& constant);

// As the clipboard takes it: the fields separated by tabs, a line each.
QString TabSeparatedText(const PlainTable& table);
// CSV: the fields separated by commas, quoted where they hold a comma, a quote or a line end.
QString CommaSeparatedText(const PlainTable& table);
// Writes the table as CSV to the file, whole or not at all; an empty text, or what went wrong.
QString SaveCsv(const PlainTable& table, const QString& path);

}  // namespace wendulix
