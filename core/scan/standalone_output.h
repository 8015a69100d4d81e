// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/scan/rotation_scan.h"
#include "core/scan/scan_output.h"

namespace wendulix {

// A ScanOutput without a window: the inputs are plain fields, the results are recorded. Used by
// the tests and by the command-line scanner.
class StandaloneOutput : public ScanOutput {
 public:
  void SelectAngleUnit(AngleUnit unit) { listEntry = static_cast<int>(unit); }
  void SelectCurveFamily(CurveFamily family) { listEntry = static_cast<int>(family); }

  // Inputs, as the window's controls would hold them.
  std::string rotationsText = "1000";
  bool linesMode = false;
  int listEntry = 0;  // Combo1's position: the angle unit in Lines mode, the family in Curves
  std::string angleText = "0";
  bool autoAlignment = true;
  std::string toleranceText = "0.10";
  bool primes = true;
  bool composites = true;
  std::string decimalSeparator = ".";

  // What the scan wrote.
  std::vector<std::string> lines;
  std::vector<ListedCandidate> candidates;  // one for each line
  std::string statusText;
  std::string alignmentHint;  // the tool tip of the Auto switch and of the tolerance field
  std::string refusal;
  std::string failure;
  std::vector<int> selectedLines;
  int currentLine = -1;
  ScanSeries series;  // pass to ScanRotations; ResetResults empties it like the window's

  std::string RotationsText() override { return rotationsText; }
  int SelectedAngleUnit() override { return listEntry; }
  std::string AngleText() override { return angleText; }
  std::string ToleranceText() override { return toleranceText; }
  bool PrimesChecked() override { return primes; }
  bool CompositesChecked() override { return composites; }
  std::string DecimalSeparator() override { return decimalSeparator; }
  bool LinesModeSelected() override { return linesMode; }
  bool AutoAlignmentOn() override { return autoAlignment; }
  int SelectedCurveFamily() override { return listEntry; }

  void SetAlignmentHint(std::string_view hint) override { alignmentHint = hint; }
  void RefuseRotations(std::string_view message) override { refusal = message; }
  void ResetResults() override;
  void AppendResultLine(std::string_view line, ListedCandidate candidate) override {
    lines.emplace_back(line);
    candidates.push_back(candidate);
  }
  int ResultLineCount() override { return static_cast<int>(lines.size()); }
  void SetCurrentLine(int index) override { currentLine = index; }
  void SetStatusText(std::string_view text) override { statusText = text; }
  void YieldToEvents() override {}
  void SelectResultLine(int index) override { selectedLines.push_back(index); }
  void SetToleranceText(std::string_view text) override { toleranceText = text; }
  void RepaintWindow() override {}
  void ShowScanFailure(std::string_view description) override { failure = description; }
};

}  // namespace wendulix
