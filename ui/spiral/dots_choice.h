// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QWidget>

#include "ui/spiral/spiral_picture.h"

class QComboBox;
class QSpinBox;

namespace wendulix {

class SpiralView;

// What the view's dots show, as a toolbar or a pane can host it: a list of the kinds, and for
// the multiples the number whose they are (a prime p gives the product curves of p). It sets
// the view's dots as it changes.
class DotsChoiceBox : public QWidget {
  Q_OBJECT

 public:
  explicit DotsChoiceBox(SpiralView* view, QWidget* parent = nullptr);

  DotsChoice Choice() const;
  QComboBox* Kinds() const { return kinds_; }
  QSpinBox* Prime() const { return prime_; }

 private:
  void Apply();

  SpiralView* view_;
  QComboBox* kinds_;
  QSpinBox* prime_;
};

}  // namespace wendulix
