// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/spiral/table_text.h"

#include <QAbstractItemModel>
#include <QLocale>
#include <QStringList>
#include <algorithm>
#include <vector>

namespace wendulix {

const QString kNoFigure = QStringLiteral("\u2014");

QString ExpectedText(long double expected) {
  return QLocale().toString(static_cast<double>(expected), 'f', 1);
}

QString RatioText(const std::optional<long double>& ratio) {
  return ratio ? QLocale().toString(static_cast<double>(*ratio), 'f', 3) : kNoFigure;
}

QString ConstantText(const CurveConstant& constant) {
  return QLocale().toString(static_cast<double>(constant.value), 'g',
                            std::clamp(constant.digits, 1, 7));
}

QString TabSeparatedText(const QAbstractItemModel& table) {
  std::vector<int> columns;
  QStringList headings;
  for (int column = 0; column < table.columnCount(); ++column) {
    const QString heading = table.headerData(column, Qt::Horizontal, Qt::DisplayRole).toString();
    if (heading.isEmpty()) continue;
    columns.push_back(column);
    headings.append(heading);
  }
  QStringList lines{headings.join(QLatin1Char('\t'))};
  for (int row = 0; row < table.rowCount(); ++row) {
    QStringList cells;
    for (const int column : columns) {
      cells.append(table.data(table.index(row, column), Qt::DisplayRole).toString());
    }
    lines.append(cells.join(QLatin1Char('\t')));
  }
  return lines.join(QLatin1Char('\n')) + QLatin1Char('\n');
}

}  // namespace wendulix
