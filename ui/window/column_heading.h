// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QLabel>

namespace wendulix {

// The heading over the result list's columns. Its caption spaces the headings with runs of
// blanks counted for a dialog font whose blanks are narrower than most fonts have; drawn with
// their own width they push the last heading out of sight. So the runs of blanks between the
// headings are drawn as wide as it takes for the last heading to start over the last column, and
// the others then stand close to theirs; a single blank inside a heading keeps its own width.
// The caption itself stays exactly as it is.
class ColumnHeading : public QLabel {
  Q_OBJECT

 public:
  using QLabel::QLabel;

  // Where the list's last column starts, in pixels from the label's left edge.
  void SetLastColumn(qreal left);

  // The width of the headings before the last one, which the runs of blanks space out before the
  // last column, and that of the last heading, in pixels.
  struct Letters {
    qreal beforeLast;
    qreal last;
  };
  Letters LetterWidths() const;

  // Where each word of the caption starts, in pixels from the label's left edge.
  QList<qreal> WordLefts() const;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  qreal lastColumn_ = 0;
};

}  // namespace wendulix
