// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/window/result_line_delegate.h"

#include <QApplication>
#include <QFontMetricsF>
#include <QPainter>
#include <algorithm>
#include <cmath>

namespace wendulix {
namespace {

constexpr const auto& kStops = ResultLineDelegate::kTabStopUnits;
// Past the last stop the list's default stops hold, one every 32 units.
constexpr int kDefaultStopUnits = 32;

// The first stop strictly right of the given position.
qreal NextStop(qreal position, qreal unit) {
  for (const int stop : kStops) {
    if (stop * unit > position) return stop * unit;
  }
  const qreal spacing = kDefaultStopUnits * unit;
  return (std::floor(position / spacing) + 1) * spacing;
}

// The line's text begins this far in from the left edge of its row, as the style keeps the
// text of any item clear of the focus frame.
qreal TextMargin(const QStyle& style, const QStyleOption* item, const QWidget* view) {
  return style.pixelMetric(QStyle::PM_FocusFrameHMargin, item, view) + 1;
}

}  // namespace

ResultLineDelegate::ResultLineDelegate(qreal dialogUnit, QObject* parent)
    : QStyledItemDelegate(parent), dialogUnit_(dialogUnit) {}

std::vector<ResultLineDelegate::PlacedField> ResultLineDelegate::PlaceFields(
    QStringView line, const QFontMetricsF& metrics) const {
  std::vector<PlacedField> fields;
  qreal left = 0;
  for (const QStringView field : line.tokenize(u'\t')) {
    if (!fields.empty()) {
      const PlacedField& before = fields.back();
      left = NextStop(before.left + metrics.horizontalAdvance(before.text.toString()), dialogUnit_);
    }
    fields.push_back({left, field});
  }
  return fields;
}

ResultLineDelegate::LineRoom ResultLineDelegate::RoomFor(QStringView line,
                                                         const QFontMetricsF& metrics,
                                                         const QWidget& view) {
  LineRoom room{0, TextMargin(*view.style(), nullptr, &view)};
  std::size_t column = 0;
  for (const QStringView field : line.tokenize(u'\t')) {
    const qreal width = metrics.horizontalAdvance(field.toString());
    if (column + 1 < kStops.size()) {
      // A field that reached the next stop would push the rest on; it ends a pixel short of it.
      const int columnUnits = kStops[column + 1] - kStops[column];
      room.dialogUnit = std::max(room.dialogUnit, (width + 1) / columnUnits);
    } else {
      room.pastLastStop += width;
    }
    ++column;
  }
  return room;
}

void ResultLineDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                               const QModelIndex& index) const {
  QStyleOptionViewItem item = option;
  initStyleOption(&item, index);
  const QString line = item.text;
  item.text.clear();
  const QWidget* view = item.widget;
  QStyle* style = view ? view->style() : QApplication::style();
  // Background, selection and focus as the style draws them for any item; the text is ours.
  style->drawControl(QStyle::CE_ItemViewItem, &item, painter, view);

  const QFontMetricsF metrics(item.font);
  const QPointF origin(
      item.rect.left() + TextMargin(*style, &item, view),
      item.rect.top() + (item.rect.height() - metrics.height()) / 2 + metrics.ascent());
  const QPalette::ColorGroup group = !(item.state & QStyle::State_Enabled) ? QPalette::Disabled
                                     : (item.state & QStyle::State_Active) ? QPalette::Active
                                                                           : QPalette::Inactive;
  const QPalette::ColorRole role =
      (item.state & QStyle::State_Selected) ? QPalette::HighlightedText : QPalette::Text;

  painter->save();
  painter->setFont(item.font);
  painter->setPen(item.palette.color(group, role));
  for (const PlacedField& field : PlaceFields(line, metrics)) {
    painter->drawText(origin + QPointF(field.left, 0), field.text.toString());
  }
  painter->restore();
}

QSize ResultLineDelegate::sizeHint(const QStyleOptionViewItem& option,
                                   const QModelIndex& /*index*/) const {
  // Every line is one text row high; the list is as wide as its view and never scrolls sideways.
  return {0, static_cast<int>(std::ceil(QFontMetricsF(option.font).height()))};
}

}  // namespace wendulix
