#pragma once

#include <QDialog>
#include <QString>

#include "core/rotation_scan.h"
#include "ui/frame_pacer.h"
#include "ui/window_scan_output.h"

class QCheckBox;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListView;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QTimer;

namespace wendulix {

class ResultListModel;
class SpiralView;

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
  // The spiral panel, right of the controls; hidden at start (spiral_panel).
  SpiralView* spiralView = nullptr;

  ResultListModel* resultLines = nullptr;  // the lines List1 shows

  // The angle text an arrow step in Combo2 leaves for Timer1 to write back.
  QString pendingComboText;
  // seriesValues and shortSeries: filled by the scan, emptied by ResetResults.
  ScanSeries series;

  FramePacer framePacer;
  WindowScanOutput scanOutput;

 protected:
  void closeEvent(QCloseEvent* event) override;
  // A dialog's own dismissal (its Escape handling) ends the program like closing it.
  void reject() override;

 private:
  void CreateControls();
  void SetTabOrder();
  void StartUp();

  bool ending_ = false;
};

}  // namespace wendulix
