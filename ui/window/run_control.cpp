// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/window/run_control.h"

#include <QApplication>
#include <QCheckBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

#include "core/scan/scan_rotations.h"
#include "core/scan/scan_settings.h"
#include "ui/window/main_window.h"
#include "ui/window/result_list_model.h"

namespace wendulix {
namespace {

// Every scan nests inside the one it interrupts, a few kilobytes of stack each; past this depth
// a Test is ignored, so that a stream of clicks cannot exhaust the stack or the memory.
constexpr int kMostRunningScans = 16;

// The scan prepares everything itself (the rotations limit, the reset); the button is not
// disabled, so a click during a scan runs a whole scan inside it.
void RunScan(Form1& form, int& runningScans) {
  if (runningScans >= kMostRunningScans) return;
  ++runningScans;
  try {
    ScanRotations(form.scanOutput, form.series);
  } catch (const ScanAbandoned&) {
    // The program is ending; the scan has let go of the window.
  }
  --runningScans;
}

// A held Enter is one press of Test: its repeats would start a scan inside the running one
// some 25 times a second.
class HeldEnter : public QObject {
 public:
  explicit HeldEnter(Form1& form) : QObject(&form), form_(form) {
    QApplication::instance()->installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::KeyPress || !watched->isWidgetType()) return false;
    const auto& key = static_cast<const QKeyEvent&>(*event);
    return key.isAutoRepeat() && (key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter) &&
           static_cast<const QWidget*>(watched)->window() == &form_;
  }

 private:
  Form1& form_;
};

}  // namespace

void ConnectRunControl(Form1& form) {
  new HeldEnter(form);
  QObject::connect(form.Command1, &QPushButton::clicked, &form,
                   [&form, runningScans = 0]() mutable { RunScan(form, runningScans); });
  QObject::connect(form.Command2, &QPushButton::clicked, &form, [&form] { ResetResults(form); });
  QObject::connect(form.Text1, &QLineEdit::textChanged, &form, [&form] { ResetResults(form); });
  for (QCheckBox* listed : {form.ckPrime, form.ckComposite}) {
    QObject::connect(listed, &QCheckBox::toggled, &form, [&form] { ResetResults(form); });
  }
}

void ResetResults(Form1& form) {
  form.framePacer.ForgetPending();
  form.resultLines->Clear();
  form.txSummary->clear();
  form.series.shortSeries.clear();
  form.series.seriesValues.clear();
  form.ckAuto->setToolTip({});
  form.txTolerance->setToolTip({});
  // Every change of an input resets, so from here whoever draws the scan's path follows it.
  form.scanPath = ReadScanPath(form.scanOutput);
  emit form.ScanPathChanged(form.scanPath);
}

}  // namespace wendulix
