// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <optional>

#include "core/curves/curve_constant.h"

class QAbstractItemModel;

namespace wendulix {

// The explorer's tables write a curve's figures alike: the expectation to a tenth, the ratio to
// three places, C to as many significant digits as it is good to, at most seven; a dash where
// there is no figure. In the user's locale.
QString ExpectedText(long double expected);
QString RatioText(const std::optional<long double>& ratio);
QString ConstantText(const CurveConstant& constant);
extern const QString kNoFigure;

// A table as the clipboard takes it: the headings, then a line per row as the table shows it
// (sorted as it is), the cells' texts separated by tabs; columns without a heading are left out.
QString TabSeparatedText(const QAbstractItemModel& table);

}  // namespace wendulix
