// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace wendulix {

// What the loop knew of the candidate a result line lists, handed over with the line so that
// nothing has to read it back from the text. Unity counts as prime, as in the scan's tally.
struct ListedCandidate {
  std::int32_t number = 0;
  bool prime = false;

  friend bool operator==(const ListedCandidate&, const ListedCandidate&) = default;
};

// The window as a scan sees it. The scan reads its inputs and writes its results only through
// these operations, so it runs the same against the real window and against a recording.
class ScanOutput {
 public:
  virtual ~ScanOutput() = default;

  // Inputs, read when the scan starts.
  virtual std::string RotationsText() = 0;
  virtual int SelectedAngleUnit() = 0;  // -1 when nothing is selected
  virtual std::string AngleText() = 0;
  virtual std::string ToleranceText() = 0;
  virtual bool PrimesChecked() = 0;
  virtual bool CompositesChecked() = 0;
  // The user's decimal separator, used where numbers are written for reading (".", ",", ...).
  virtual std::string DecimalSeparator() = 0;

  // Read afresh at every rotation: the user may switch them while a scan runs.
  virtual bool LinesModeSelected() = 0;
  virtual bool AutoAlignmentOn() = 0;
  virtual int SelectedCurveFamily() = 0;

  // Settings stage.
  virtual void SetAlignmentHint(std::string_view hint) = 0;  // "" removes the tool tips
  virtual void RefuseRotations(std::string_view message) = 0;
  virtual void ResetResults() = 0;

  // Rotation loop.
  virtual void AppendResultLine(std::string_view line, ListedCandidate candidate) = 0;
  virtual int ResultLineCount() = 0;
  virtual void SetCurrentLine(int index) = 0;  // -1 leaves no current line
  virtual void SetStatusText(std::string_view text) = 0;
  // Lets every pending event run to completion (including a nested scan) before the next rotation.
  virtual void YieldToEvents() = 0;

  // Summary and error report.
  virtual void SelectResultLine(int index) = 0;
  virtual void SetToleranceText(std::string_view text) = 0;
  virtual void RepaintWindow() = 0;
  virtual void ShowScanFailure(std::string_view description) = 0;
};

}  // namespace wendulix
