// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <exception>

#include "core/scan/scan_output.h"

namespace wendulix {

class Form1;

// Thrown out of a scan's yield once the program is ending, so that every running scan unwinds
// without touching the window again. The Test handler that started the scan catches it; it is
// no ScanFailure, which the scan itself would catch and report.
class ScanAbandoned : public std::exception {
 public:
  const char* what() const noexcept override;
};

// The window as the scan sees it: the inputs are read from the controls as they stand, the
// lines, texts and selections are written into them, and the window's events run at every
// rotation.
class WindowScanOutput final : public ScanOutput {
 public:
  explicit WindowScanOutput(Form1& form) : form_(form) {}

  std::string RotationsText() override;
  int SelectedAngleUnit() override;
  std::string AngleText() override;
  std::string ToleranceText() override;
  bool PrimesChecked() override;
  bool CompositesChecked() override;
  std::string DecimalSeparator() override;

  bool LinesModeSelected() override;
  bool AutoAlignmentOn() override;
  int SelectedCurveFamily() override;

  void SetAlignmentHint(std::string_view hint) override;
  void RefuseRotations(std::string_view message) override;
  void ResetResults() override;

  void AppendResultLine(std::string_view line, ListedCandidate candidate) override;
  int ResultLineCount() override;
  void SetCurrentLine(int index) override;
  void SetStatusText(std::string_view text) override;
  // Runs every pending event to completion, a nested scan included; throws ScanAbandoned when
  // the program ended meanwhile.
  void YieldToEvents() override;

  void SelectResultLine(int index) override;
  void SetToleranceText(std::string_view text) override;
  void RepaintWindow() override;
  void ShowScanFailure(std::string_view description) override;

 private:
  Form1& form_;
};

}  // namespace wendulix
