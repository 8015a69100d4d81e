#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "rotation_scan.h"
#include "scan_output.h"

namespace wendulix {

// A ScanOutput without a window: the inputs are plain fields, the results are recorded. Used by
// the tests and by the command-line scanner.
class StandaloneOutput : public ScanOutput {
 public:
  // Inputs, as the window's controls would hold them.
  std::string rotationsText = "1000";
  bool linesMode = false;
  int angleUnit = 0;
  int curveFamily = 0;
  std::string angleText = "0";
  bool autoAlignment = true;
  std::string toleranceText = "0.10";
  bool primes = true;
  bool composites = true;
  std::string decimalSeparator = ".";

  // What the scan wrote.
  std::vector<std::string> lines;
  std::string statusText;
  std::string alignmentHint;  // the tool tip of the Auto switch and of the tolerance field
  std::string refusal;
  std::string failure;
  std::vector<int> selectedLines;
  int currentLine = -1;
  ScanSeries series;  // pass to ScanRotations; ResetResults empties it like the window's

  std::string RotationsText() override { return rotationsText; }
  int SelectedAngleUnit() override { return angleUnit; }
  std::string AngleText() override { return angleText; }
  std::string ToleranceText() override { return toleranceText; }
  bool PrimesChecked() override { return primes; }
  bool CompositesChecked() override { return composites; }
  std::string DecimalSeparator() override { return decimalSeparator; }
  bool LinesModeSelected() override { return linesMode; }
  bool AutoAlignmentOn() override { return autoAlignment; }
  int SelectedCurveFamily() override { return curveFamily; }

  void SetAlignmentHint(std::string_view hint) override { alignmentHint = hint; }
  void RefuseRotations(std::string_view message) override { refusal = message; }
  void ResetResults() override;
  void AppendResultLine(std::string_view line) override { lines.emplace_back(line); }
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
