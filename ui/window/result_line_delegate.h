// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QStringView>
#include <QStyledItemDelegate>
#include <array>
#include <vector>

class QFontMetricsF;

namespace wendulix {

// Draws a result line in the list's columns. The tab-separated fields begin at the tab stops 0,
// 40, 130, 185 and 240 dialog units from the list's left edge, a dialog unit being as wide as the
// window's layout makes it. A tab moves on to the first stop right of the text before it, so a
// field that reaches past the next stop pushes the rest on to the stop after it.
class ResultLineDelegate : public QStyledItemDelegate {
  Q_OBJECT

 public:
  static constexpr std::array kTabStopUnits{0, 40, 130, 185, 240};

  // The dialog unit in pixels.
  ResultLineDelegate(qreal dialogUnit, QObject* parent);

  qreal DialogUnit() const { return dialogUnit_; }

  struct PlacedField {
    qreal left;  // from the start of the line, in pixels
    QStringView text;
  };
  std::vector<PlacedField> PlaceFields(QStringView line, const QFontMetricsF& metrics) const;

  // What a line asks of the list: the dialog unit at which each field ends before the next
  // field's stop, and the room from the last stop to the right edge of the list's viewport.
  struct LineRoom {
    qreal dialogUnit;
    qreal pastLastStop;
  };
  static LineRoom RoomFor(QStringView line, const QFontMetricsF& metrics, const QWidget& view);

  void paint(QPainter* painter, const QStyleOptionViewItem& option,
             const QModelIndex& index) const override;
  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

 private:
  qreal dialogUnit_;
};

}  // namespace wendulix
