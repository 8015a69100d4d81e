// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/window/twips_layout.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QFontMetricsF>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOption>
#include <algorithm>
#include <cmath>

#include "ui/window/column_heading.h"
#include "ui/window/result_line_delegate.h"

namespace wendulix {
namespace {

constexpr double kTwipsPerPixel = 15;
// A quarter of the drawn font's average character of 5 pixels.
constexpr double kDialogUnitTwips = 5 * kTwipsPerPixel / 4;
constexpr double kLastStopTwips = ResultLineDelegate::kTabStopUnits.back() * kDialogUnitTwips;

// A control's width is rounded to whole pixels, the stops within it are not.
constexpr qreal kRounding = 0.5;

// QLineEdit keeps its text two pixels in from either side of its contents and one pixel in from
// the top and the bottom.
constexpr int kLineEditSideMargin = 2;
constexpr int kLineEditTopMargin = 1;

QSizeF TextSize(const QFont& font, const QString& text) {
  return QFontMetricsF(font).size(Qt::TextShowMnemonic, text);
}

QSize Ceil(QSizeF size) {
  return {static_cast<int>(std::ceil(size.width())), static_cast<int>(std::ceil(size.height()))};
}

// What a line edit holds inside its frame to show the text whole: QLineEdit scrolls the text
// aside once it and the pixel after it, for the cursor, outgrow the field within its margins.
QSizeF LineEditContents(const QLineEdit& field, const QString& text) {
  const QFontMetricsF metrics(field.font());
  const QMargins margins = field.textMargins();
  return {std::round(metrics.horizontalAdvance(text)) + 1 + 2 * kLineEditSideMargin +
              margins.left() + margins.right(),
          metrics.height() + 2 * kLineEditTopMargin + margins.top() + margins.bottom()};
}

}  // namespace

void TwipsLayout::MakeRoom(const QLabel& label, const QStringList& captions) {
  const QSize around =
      label.size() - label.contentsRect().size() + QSize(2 * label.margin(), 2 * label.margin());
  for (const QString& caption : captions) Require(label, TextSize(label.font(), caption) + around);
}

void TwipsLayout::MakeRoom(const QAbstractButton& button) {
  Require(button, button.sizeHint());
}

void TwipsLayout::MakeRoom(const QComboBox& combo, const QStringList& entries) {
  QStyleOptionComboBox option;
  option.initFrom(&combo);
  option.editable = combo.isEditable();
  option.frame = combo.hasFrame();
  for (const QString& entry : entries) {
    // A picked entry is drawn a pixel in from either side of its field; an editable box shows
    // it in a line edit of its own.
    const QSizeF contents = combo.isEditable() ? LineEditContents(*combo.lineEdit(), entry)
                                               : TextSize(combo.font(), entry) + QSizeF(2, 0);
    Require(combo,
            combo.style()->sizeFromContents(QStyle::CT_ComboBox, &option, Ceil(contents), &combo));
  }
}

void TwipsLayout::MakeRoom(const QLineEdit& field, const QString& widestText) {
  QStyleOptionFrame option;
  option.initFrom(&field);
  option.lineWidth = field.hasFrame()
                         ? field.style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, &field)
                         : 0;
  Require(field,
          field.style()->sizeFromContents(QStyle::CT_LineEdit, &option,
                                          Ceil(LineEditContents(field, widestText)), &field));
}

void TwipsLayout::MakeRoom(const QPlainTextEdit& box, const QString& widestText) {
  // The text is to take one row: the document lays it out between its margins, leaving room for
  // the cursor.
  const QFontMetricsF metrics(box.font());
  const qreal around = 2 * (box.frameWidth() + box.document()->documentMargin());
  Require(box, QSizeF(metrics.horizontalAdvance(widestText) + box.cursorWidth() + around,
                      metrics.lineSpacing() + around));
}

void TwipsLayout::MakeRoom(const ColumnHeading& heading) {
  const ColumnHeading::Letters letters = heading.LetterWidths();
  const QSize around = heading.size() - heading.contentsRect().size();
  const Twips& place = PlaceOf(heading);
  Require(kLastStopTwips, letters.beforeLast);
  Require(place.width - kLastStopTwips, letters.last + around.width() + kRounding);
  Require(place.height, std::ceil(QFontMetricsF(heading.font()).height()) + around.height());
}

void TwipsLayout::MakeRoom(const QListView& list, const QString& widestLine) {
  const ResultLineDelegate::LineRoom room =
      ResultLineDelegate::RoomFor(widestLine, QFontMetricsF(list.font()), list);
  Require(kDialogUnitTwips, room.dialogUnit);
  // A full list shows its lines inside its frame, left of its scroll bar.
  int around = 2 * list.frameWidth() + list.verticalScrollBar()->sizeHint().width();
  if (list.style()->styleHint(QStyle::SH_ScrollView_FrameOnlyAroundContents, nullptr, &list)) {
    around += list.style()->pixelMetric(QStyle::PM_ScrollView_ScrollBarSpacing, nullptr, &list);
  }
  Require(PlaceOf(list).width - kLastStopTwips, room.pastLastStop + around + kRounding);
}

void TwipsLayout::Scale() {
  for (const Placed& placed : placed_) placed.control->setGeometry(Rect(placed.place));
}

int TwipsLayout::Pixels(int twips) const {
  return static_cast<int>(std::lround(twips * factor_ / kTwipsPerPixel));
}

QRect TwipsLayout::Rect(const Twips& place) const {
  return {Pixels(place.left), Pixels(place.top), Pixels(place.width), Pixels(place.height)};
}

qreal TwipsLayout::DialogUnit() const {
  return kDialogUnitTwips * factor_ / kTwipsPerPixel;
}

void TwipsLayout::Remember(QWidget& control, const Twips& place) {
  placed_.push_back({&control, place});
  control.setGeometry(Rect(place));
}

const Twips& TwipsLayout::PlaceOf(const QWidget& control) const {
  const auto placed = std::find_if(placed_.begin(), placed_.end(),
                                   [&control](const Placed& p) { return p.control == &control; });
  Q_ASSERT(placed != placed_.end());
  return placed->place;
}

void TwipsLayout::Require(double twips, qreal pixels) {
  factor_ = std::max(factor_, pixels * kTwipsPerPixel / twips);
}

void TwipsLayout::Require(const QWidget& control, QSizeF pixels) {
  const Twips& place = PlaceOf(control);
  const QSize whole = Ceil(pixels);
  Require(place.width, whole.width());
  Require(place.height, whole.height());
}

}  // namespace wendulix
