// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QMenu>

#include "ui/spiral/spiral_picture.h"

class QAction;

namespace wendulix {

class SpiralView;

// View > Dots: what the view's dots show where the numbers can be told apart, one kind ticked;
// the multiples ask for the number whose they are (a prime p gives the product curves of p).
class DotsMenu : public QMenu {
  Q_OBJECT

 public:
  explicit DotsMenu(SpiralView& view, QWidget* parent = nullptr);

  // The entry of each kind, in the order of DotsShown.
  QAction* Entry(DotsShown shown) const;
  // What the multiples' entry does once the number is known.
  void ShowMultiplesOf(int number);

 private:
  void Show(DotsChoice dots);

  SpiralView& view_;
  QList<QAction*> entries_;
};

}  // namespace wendulix
