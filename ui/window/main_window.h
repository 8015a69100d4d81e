// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDialog>
#include <QString>
#include <vector>

#include "core/scan/rotation_scan.h"
#include "core/scan/scan_settings.h"
#include "ui/window/frame_pacer.h"
#include "ui/window/window_scan_output.h"

class QCheckBox;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListView;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QTimer;

namespace wendulix {

class ResultListModel;

// The caption of the window and of every message box.
inline constexpr char kProgramTitle[] = "Wendulix";

// The program's one window. It owns every control, named as the handlers know them, and the
// state the scan and the clipboard share. Each group of handlers (mode_presets, run_control,
// clipboard_keys, ...) receives the form and touches only what its concern needs.
//
// A dialog, so that Enter presses the default button "Test" wherever the focus is.
class Form1 : public QDialog {
  Q_OBJECT

 public:
  Form1();
  ~Form1() override;

  // Ends the program at once, from any state: every running scan unwinds at its next yield,
  // open message boxes close and the event loop quits. Closing the window and Escape end here.
  void EndProgram();
  bool IsEnding() const { return ending_; }

  // Locked, the tolerance field takes the focus but refuses input and shows its text in the
  // system's grey-text colour; unlocked, it takes input in the button-text colour.
  void SetToleranceLocked(bool locked);

  // The result lines selected in List1, in list order; selecting one makes it the current line
  // and scrolls it into view.
  std::vector<int> SelectedLines() const;
  void SelectLine(int line);

  // The controls, in tab order.
  QLabel* Labe3 = nullptr;
  QLineEdit* Text1 = nullptr;
  QLabel* Label1 = nullptr;
  QComboBox* Combo1 = nullptr;
  QLabel* Label2 = nullptr;
  QComboBox* Combo2 = nullptr;
  QLabel* lbTolerance = nullptr;
  QLineEdit* txTolerance = nullptr;
  QCheckBox* ckAuto = nullptr;
  QCheckBox* ckPrime = nullptr;
  QCheckBox* ckComposite = nullptr;
  QListView* List1 = nullptr;
  QPushButton* Command1 = nullptr;
  QFrame* Frame1 = nullptr;
  QPushButton* Command3 = nullptr;
  QLabel* Label4 = nullptr;
  QPushButton* Command2 = nullptr;
  QLabel* Label5 = nullptr;
  QGroupBox* Frame2 = nullptr;
  QPlainTextEdit* txSummary = nullptr;
  QGroupBox* Frame3 = nullptr;
  QLabel* lbPercent = nullptr;
  QRadioButton* optLines = nullptr;
  QRadioButton* optCurves = nullptr;
  QTimer* Timer1 = nullptr;
  // List1's context menu; views that follow the window add their entries to it.
  QMenu* listMenu = nullptr;

  ResultListModel* resultLines = nullptr;  // the lines List1 shows

  // The angle text an arrow step in Combo2 leaves for Timer1 to write back.
  QString pendingComboText;
  // seriesValues and shortSeries: filled by the scan, emptied by ResetResults.
  ScanSeries series;
  // The ray or curve the inputs describe, read again at every reset of the results.
  ScanPath scanPath;

  FramePacer framePacer;
  WindowScanOutput scanOutput;

 signals:
  // What a view of the scan follows: a scan starts over the given rotations (after reading its
  // inputs and before resetting), the inputs describe another path, the selection changed, and
  // F2 asked for the spiral view. The lines themselves come from resultLines' signals.
  void ScanStarting(int rotations);
  void ScanPathChanged(const wendulix::ScanPath& path);
  void SelectedLinesChanged();
  void SpiralViewRequested();

 protected:
  void closeEvent(QCloseEvent* event) override;
  // A dialog would centre itself on the screen; the window opens where the system places it.
  void showEvent(QShowEvent* event) override;
  // A dialog's own dismissal (its Escape handling) ends the program like closing it.
  void reject() override;

 private:
  void CreateControls();
  void SetTabOrder();
  void StartUp();

  bool ending_ = false;
};

}  // namespace wendulix
