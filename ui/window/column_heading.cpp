// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/window/column_heading.h"

#include <QFontMetricsF>
#include <QPainter>

#include "ui/window/result_line_delegate.h"

namespace wendulix {
namespace {

struct Word {
  qsizetype start;
  QStringView text;
};

QList<Word> Words(QStringView caption) {
  QList<Word> words;
  qsizetype start = 0;
  for (const QStringView word : caption.tokenize(u' ', Qt::SkipEmptyParts)) {
    start = caption.indexOf(word, start);
    words.push_back({start, word});
    start += word.size();
  }
  return words;
}

}  // namespace

QList<qreal> ColumnHeading::WordLefts() const {
  const QString caption = text();
  const QList<Word> words = Words(caption);
  const QFontMetricsF metrics(font());
  // The last heading is what follows the last run of blanks; a single blank stays inside one.
  const qsizetype lastHeading = caption.lastIndexOf(QLatin1String("  ")) + 2;
  qreal lettersBeforeLast = 0;
  for (const Word& word : words) {
    if (word.start < lastHeading)
      lettersBeforeLast += metrics.horizontalAdvance(word.text.toString());
  }
  const qsizetype blanksBeforeLast = caption.left(lastHeading).count(u' ');
  const qreal lastColumn = ResultLineDelegate::PlaceFields(u"\t\t\t\t", metrics).back().left;
  const qreal blank = blanksBeforeLast > 0
                          ? (lastColumn - lettersBeforeLast) / static_cast<qreal>(blanksBeforeLast)
                          : metrics.horizontalAdvance(u' ');

  QList<qreal> lefts;
  qreal letters = 0;
  for (const Word& word : words) {
    const auto blanks = caption.left(word.start).count(u' ');
    lefts.push_back(letters + blank * static_cast<qreal>(blanks));
    letters += metrics.horizontalAdvance(word.text.toString());
  }
  return lefts;
}

void ColumnHeading::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setFont(font());
  painter.setPen(
      palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, foregroundRole()));
  const QFontMetricsF metrics(font());
  const QList<Word> words = Words(text());
  const QList<qreal> lefts = WordLefts();
  const QRectF area = contentsRect();
  for (qsizetype i = 0; i < words.size(); ++i) {
    painter.drawText(QPointF(area.left() + lefts[i], area.top() + metrics.ascent()),
                     words[i].text.toString());
  }
}

}  // namespace wendulix
