// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/window/window_scan_output.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QLineEdit>
#include <QListView>
#include <QLocale>
#include <QMessageBox>
#include <QRadioButton>
#include <algorithm>

#include "core/numbers/checked_math.h"
#include "core/numbers/number_text.h"
#include "core/scan/scan_settings.h"
#include "ui/window/main_window.h"
#include "ui/window/result_list_model.h"
#include "ui/window/run_control.h"

namespace wendulix {
namespace {

// The length is passed along because a string_view need not end in a null byte.
QString ToQString(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// A modal message box with OK alone. While the program is ending none opens any more.
void ShowMessage(Form1& form, std::string_view text, QMessageBox::Icon icon) {
  if (form.IsEnding()) return;
  form.framePacer.PaintNow();  // what the scan wrote so far stands behind the message
  QMessageBox box(icon, QString::fromLatin1(kProgramTitle), ToQString(text), QMessageBox::Ok,
                  &form);
  // Blocks until the user closes the box, but runs its own event loop, so other events are still
  // handled before the caller goes on.
  box.exec();
}

}  // namespace

// A string literal needs no allocation, which keeps the noexcept promise, and it outlives the
// exception.
const char* ScanAbandoned::what() const noexcept {
  return "the scan was abandoned: the program is ending";
}

std::string WindowScanOutput::RotationsText() {
  return form_.Text1->text().toStdString();
}

// Reads the same combo box as SelectedCurveFamily, so the meaning of the index depends on which of
// the two the scan asks for. Qt gives -1 when nothing is selected.
int WindowScanOutput::SelectedAngleUnit() {
  return form_.Combo1->currentIndex();
}

std::string WindowScanOutput::AngleText() {
  return form_.Combo2->currentText().toStdString();
}

std::string WindowScanOutput::ToleranceText() {
  return form_.txTolerance->text().toStdString();
}

bool WindowScanOutput::PrimesChecked() {
  return form_.ckPrime->isChecked();
}

bool WindowScanOutput::CompositesChecked() {
  return form_.ckComposite->isChecked();
}

// Taken from the system's locale, not from the default QLocale a program can set for itself.
std::string WindowScanOutput::DecimalSeparator() {
  return QLocale::system().decimalPoint().toStdString();
}

bool WindowScanOutput::LinesModeSelected() {
  return form_.optLines->isChecked();
}

// A partially checked box counts as on too.
bool WindowScanOutput::AutoAlignmentOn() {
  return form_.ckAuto->checkState() != Qt::Unchecked;
}

int WindowScanOutput::SelectedCurveFamily() {
  return form_.Combo1->currentIndex();
}

void WindowScanOutput::SetAlignmentHint(std::string_view hint) {
  form_.ckAuto->setToolTip(ToQString(hint));
  form_.txTolerance->setToolTip(form_.ckAuto->toolTip());
}

// The box is modal, so the selection and focus are set after it closes, and the next typing
// replaces the refused text.
void WindowScanOutput::RefuseRotations(std::string_view message) {
  ShowMessage(form_, message, QMessageBox::Critical);
  form_.Text1->selectAll();
  form_.Text1->setFocus();
}

void WindowScanOutput::ResetResults() {
  // Only a scan that goes ahead resets through here, having read this text without failing, so
  // reading it again cannot fail either. A negative count walks no rotation but rotation 0.
  const std::int32_t typed = RoundToInt32(ParseLeadingNumber(RotationsText()));
  // Typed -5 is announced as 0, and anything above kRotationLimitMax - 1 as that maximum. The
  // signal goes out before the old results are cleared.
  emit form_.ScanStarting(std::clamp(typed, 0, kRotationLimitMax - 1));
  // The qualification is needed: the bare name would find this member, which takes no argument.
  wendulix::ResetResults(form_);
}

void WindowScanOutput::AppendResultLine(std::string_view line, ListedCandidate candidate) {
  form_.resultLines->Append(ToQString(line), candidate);
}

int WindowScanOutput::ResultLineCount() {
  return form_.resultLines->LineCount();
}

void WindowScanOutput::SetCurrentLine(int index) {
  form_.framePacer.SetCurrentLine(index);
}

void WindowScanOutput::SetStatusText(std::string_view text) {
  form_.framePacer.SetStatusText(ToQString(text));
}

void WindowScanOutput::YieldToEvents() {
  QCoreApplication::processEvents();
  // Checked after the events, since one of them may have ended the program; the throw then skips
  // the frame pacer.
  if (form_.IsEnding()) throw ScanAbandoned();
  form_.framePacer.AfterRotation();
}

void WindowScanOutput::SelectResultLine(int index) {
  ResultListModel& lines = *form_.resultLines;
  // Rows must be announced before the view's selection can refer to them, so this comes before the
  // index is looked up.
  lines.AnnounceNewLines();
  const QModelIndex line = lines.index(index);
  // Select adds this line to those already selected and leaves the current line alone; an invalid
  // index selects nothing.
  if (line.isValid()) form_.List1->selectionModel()->select(line, QItemSelectionModel::Select);
}

void WindowScanOutput::SetToleranceText(std::string_view text) {
  form_.txTolerance->setText(ToQString(text));
}

void WindowScanOutput::RepaintWindow() {
  form_.framePacer.PaintNow();
}

void WindowScanOutput::ShowScanFailure(std::string_view description) {
  ShowMessage(form_, description, QMessageBox::NoIcon);
}

}  // namespace wendulix
