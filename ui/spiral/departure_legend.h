// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QStringList>
#include <QWidget>

namespace wendulix {

class SpiralView;

// What the shaded picture's colours mean: a bar from poorer than chance through as expected to
// richer, with its scale under it in standard deviations, the ends at the view's contrast.
class DepartureLegend : public QWidget {
  Q_OBJECT

 public:
  explicit DepartureLegend(const SpiralView& view, QWidget* parent = nullptr);

  QSize sizeHint() const override;
  // The text the legend shows, for its tooltip and for readers without colour.
  QString Caption() const;
  // The scale under the bar: its left end, its middle and its right end.
  QStringList ScaleTexts() const;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  const SpiralView& view_;
};

}  // namespace wendulix
