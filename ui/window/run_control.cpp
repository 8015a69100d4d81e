#include "ui/window/run_control.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

#include "core/scan/scan_rotations.h"
#include "core/scan/scan_settings.h"
#include "ui/window/main_window.h"
#include "ui/window/result_list_model.h"

namespace wendulix {
namespace {

// The scan prepares everything itself (the rotations limit, the reset); the button is not
// disabled, so a click during a scan runs a whole scan inside it.
void RunScan(Form1& form) {
  try {
    ScanRotations(form.scanOutput, form.series);
  } catch (const ScanAbandoned&) {
    // The program is ending; the scan has let go of the window.
  }
}

}  // namespace

void ConnectRunControl(Form1& form) {
  QObject::connect(form.Command1, &QPushButton::clicked, &form, [&form] { RunScan(form); });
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
