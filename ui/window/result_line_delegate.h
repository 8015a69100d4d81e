// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QStringView>
#include <QStyledItemDelegate>
#include <vector>

class QFontMetricsF;

namespace wendulix {

// Draws a result line in the list's columns. The tab-separated fields begin at the tab stops 0,
// 40, 130, 185 and 240 dialog units from the list's left edge, a unit being a quarter of the
// font's average character width. A tab moves on to the first stop right of the text before it,
// so a field that reaches past the next stop pushes the rest on to the stop after it.
class ResultLineDelegate : public QStyledItemDelegate {
  Q_OBJECT

 public:
  using QStyledItemDelegate::QStyledItemDelegate;

  struct PlacedField {
    qreal left;  // from the start of the line, in pixels
    QStringView text;
  };
  static std::vector<PlacedField> PlaceFields(QStringView line, const QFontMetricsF& metrics);

  void paint(QPainter* painter, const QStyleOptionViewItem& option,
             const QModelIndex& index) const override;
  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};

}  // namespace wendulix
