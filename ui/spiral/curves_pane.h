// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QWidget>

class QComboBox;
class QDoubleSpinBox;
class QPushButton;
class QSpinBox;
class QStackedWidget;
class QTableView;

namespace wendulix {

class CurveTableModel;
struct ExplorerCurve;

// The curves table and what adds to it: a family of the scan and an offset, the a, b and c of
// any quadratic, or a ray at an angle; Enter in any of those fields adds it as Add does. Each
// added row has a button that removes it; its tick shows or hides the curve. The figures' columns
// are as wide as their figures, the curve's name takes what is left.
class CurvesPane : public QWidget {
  Q_OBJECT

 public:
  CurvesPane(CurveTableModel& curves, QWidget* parent = nullptr);

  QTableView* Table() const { return table_; }
  // The curve the inputs describe.
  ExplorerCurve InputCurve() const;
  // Adds InputCurve and selects it; a curve already in the table is selected instead.
  void AddInputCurve();
  // The current row's curve, unless it is the scan's.
  void RemoveCurrentCurve();
  // As wide as the table would be with every column showing its widest figures.
  int WidthForEveryColumn() const;

  enum Kind { PronicPlus, PronicMinus, SquarePlus, SquareMinus, Quadratic, Ray };
  // Sets the inputs: the offset for a family, a, b, c for a quadratic, degrees for a ray.
  void SetInputs(Kind kind, double first, double second = 0, double third = 0);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void AddRemoveButtons(int first, int last);

  CurveTableModel& curves_;
  QTableView* table_;
  QComboBox* kind_;
  QStackedWidget* inputs_;
  QSpinBox* offset_;
  QSpinBox* a_;
  QSpinBox* b_;
  QSpinBox* c_;
  QDoubleSpinBox* degrees_;
  QPushButton* add_;
};

}  // namespace wendulix
