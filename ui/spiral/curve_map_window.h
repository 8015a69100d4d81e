// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QWidget>
#include <cstdint>

#include "core/curves/curve_map.h"
#include "core/scan/scan_settings.h"
#include "ui/spiral/background_work.h"
#include "ui/spiral/family_choice.h"

class QComboBox;
class QLabel;
class QProgressBar;
class QPushButton;
class QSlider;
class QSpinBox;

namespace wendulix {

struct ExplorerCurve;
class CurveMapLegend;
class CurveMapView;

// The curve map in a window of its own: a family (the scan's four, or any a r^2 + b r + k), a
// range of offsets, the rotations and the bands they are cut into; Draw counts the map on a
// worker thread, with a progress bar and Cancel, and shows it with its legend. The line under
// the map tells the figures of the cell under the pointer; clicking a cell chooses its curve.
// It needs nothing of the explorer: whoever opens it connects CurveChosen to where the curves
// go, the explorer to its curves table.
class CurveMapWindow : public QWidget {
  Q_OBJECT

 public:
  // A window of its own even with a parent, which only ties its life to the parent's.
  explicit CurveMapWindow(QWidget* parent = nullptr);

  // Shows and raises the window, its rotations following `rotations` until the user picks
  // others, and draws the map unless one is drawn or being drawn.
  void Open(std::int64_t rotations);
  void SetRotations(std::int64_t rotations);
  // The request the inputs describe.
  CurveMapRequest Request() const;
  // Picks the family (a CurveFamily of the scan, or kAnyQuadratic) and the inputs.
  void SetInputs(int family, std::int64_t firstOffset, std::int64_t lastOffset,
                 std::int64_t rotations, std::int64_t bands);
  static constexpr int kAnyQuadratic = kAnyQuadraticChoice;

  void Draw();
  void Cancel();
  bool Counting() const { return counting_; }

  CurveMapView& View() const { return *view_; }
  CurveMapLegend& Legend() const { return *legend_; }
  QSlider* ContrastSlider() const { return contrast_; }
  QString StatusText() const;

 signals:
  void CurveChosen(const wendulix::ExplorerCurve& curve);
  // A counted map is shown.
  void Counted();

 private:
  void SetCounting(bool counting);
  void ShowSummary();

  QComboBox* family_;
  QSpinBox* a_;
  QSpinBox* b_;
  QSpinBox* firstOffset_;
  QSpinBox* lastOffset_;
  QSpinBox* rotations_;
  QSpinBox* bands_;
  QComboBox* measure_;
  QSlider* contrast_;
  QPushButton* draw_;
  QPushButton* cancel_;
  QProgressBar* progress_;
  CurveMapView* view_;
  CurveMapLegend* legend_;
  QLabel* status_;

  QString summary_;  // what the status line says while the pointer is off the map
  bool rotationsChosen_ = false;
  bool counting_ = false;
  BackgroundWork work_;
};

}  // namespace wendulix
