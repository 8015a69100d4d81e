// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/window/column_heading.h"

#include <QFontMetricsF>
#include <QPainter>

namespace wendulix {
namespace {

// A word of the caption and the blanks before it.
struct Word {
  // Counted from the end of the previous word, or from the caption's start for the first word.
  qsizetype blanksBefore;
  QStringView text;
};

QList<Word> Words(QStringView caption) {
  QList<Word> words;
  qsizetype end = 0;
  for (const QStringView word : caption.tokenize(u' ', Qt::SkipEmptyParts)) {
    // Searching from the previous word's end finds this occurrence and not an earlier one: from 0,
    // the "Square" of "Square Root:" would be found inside "Perfect Square:".
    const qsizetype start = caption.indexOf(word, end);
    words.push_back({start - end, word});
    end = start + word.size();
  }
  return words;
}

bool InsideHeading(const Word& word) {
  return word.blanksBefore == 1;
}

// The last heading begins with the last word after a run of blanks.
qsizetype LastHeading(const QList<Word>& words) {
  // In "Pronic:    Square Root:" the single blank before "Root:" is passed over and "Square" is
  // returned. A caption without runs, or without words, gives 0.
  for (qsizetype i = words.size() - 1; i > 0; --i) {
    if (!InsideHeading(words[i])) return i;
  }
  return 0;
}

}  // namespace

void ColumnHeading::SetLastColumn(qreal left) {
  lastColumn_ = left;
  // The spacing is worked out anew at each paint, so a repaint is all that a new column needs.
  update();
}

ColumnHeading::Letters ColumnHeading::LetterWidths() const {
  const QList<Word> words = Words(text());
  const qsizetype lastHeading = LastHeading(words);
  const QFontMetricsF metrics(font());
  const qreal blank = metrics.horizontalAdvance(u' ');
  Letters letters{0, 0};
  for (qsizetype i = 0; i < words.size(); ++i) {
    qreal& width = i < lastHeading ? letters.beforeLast : letters.last;
    // Runs of blanks are added to neither sum; WordLefts shares out what remains of the width
    // among them.
    if (InsideHeading(words[i])) width += blank;
    width += metrics.horizontalAdvance(words[i].text.toString());
  }
  return letters;
}

QList<qreal> ColumnHeading::WordLefts() const {
  const QList<Word> words = Words(text());
  const qsizetype lastHeading = LastHeading(words);
  const QFontMetricsF metrics(font());
  const qreal blank = metrics.horizontalAdvance(u' ');
  qsizetype spacingBlanks = 0;
  // Includes the run just before the last heading. The size check matters for an empty caption,
  // where lastHeading is 0 but there is no word 0.
  for (qsizetype i = 0; i <= lastHeading && i < words.size(); ++i) {
    if (!InsideHeading(words[i])) spacingBlanks += words[i].blanksBefore;
  }
  // With the last column at 300 pixels, 180 pixels of earlier headings and 40 blanks in runs, each
  // blank becomes 3 pixels wide, and the last heading starts at 180 + 40 * 3 = 300. Without runs
  // the font's own blank avoids dividing by zero.
  const qreal spacing = spacingBlanks > 0 ? (lastColumn_ - LetterWidths().beforeLast) /
                                                static_cast<qreal>(spacingBlanks)
                                          : blank;

  QList<qreal> lefts;
  qreal left = 0;
  for (const Word& word : words) {
    left += InsideHeading(word) ? blank : spacing * static_cast<qreal>(word.blanksBefore);
    lefts.push_back(left);
    left += metrics.horizontalAdvance(word.text.toString());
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
    // drawText takes the baseline, so the ascent is added to keep the letters below the top edge.
    painter.drawText(QPointF(area.left() + lefts[i], area.top() + metrics.ascent()),
                     words[i].text.toString());
  }
}

}  // namespace wendulix
