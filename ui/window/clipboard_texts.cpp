// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/window/clipboard_texts.h"

#include <string>

#include "core/numbers/number_text.h"
#include "ui/window/result_list_model.h"

namespace wendulix {
namespace {

// Builds each clipboard string afresh from data it only reads: the list text puts its break before
// every line, the full series puts it after every value, and the short series passes through as it
// is.
constexpr char kLineBreak[] = "\r\n";

}  // namespace

QString ListText(const ResultListModel& lines) {
  QString text;
  for (int index = 0; index < lines.LineCount(); ++index) {
    text += QLatin1String(kLineBreak);
    text += lines.LineAt(index);
  }
  return text;
}

QString ShortSeriesText(const ScanSeries& series) {
  return QString::fromStdString(series.shortSeries);
}

QString FullSeriesText(const ScanSeries& series) {
  std::string text;
  for (const std::int32_t value : series.seriesValues) {
    // Trimmed before the break is added, because trimming concerns only the blanks around the
    // number.
    text += TrimBlanks(FormatPlain(value));
    text += kLineBreak;
  }
  return QString::fromStdString(text);
}

}  // namespace wendulix
