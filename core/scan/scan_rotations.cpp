// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/scan/scan_rotations.h"

#include "core/numbers/scan_failure.h"
#include "core/scan/run_summary.h"
#include "core/scan/scan_output.h"
#include "core/scan/scan_settings.h"

namespace wendulix {

ScanOutcome ScanRotations(ScanOutput& window, ScanSeries& series) {
  ScanOutcome outcome;
  // Everything from the first setting read to the summary's repaint is covered: a failure ends
  // the scan where it stands and leaves what was written on the window.
  try {
    const SettingsReading reading = ReadScanSettings(window);
    if (reading.outcome == SettingsOutcome::Refused) {
      outcome.end = ScanEnd::Refused;
      outcome.message = kTooManyRotations;
      return outcome;
    }
    if (reading.outcome == SettingsOutcome::NothingToList) {
      outcome.end = ScanEnd::NothingToList;
      return outcome;
    }
    outcome.tally = RunRotationLoop(reading.settings, window, series);
    WriteRunSummary(reading.settings, *outcome.tally, window);
  } catch (const ScanFailure& failure) {
    outcome.end = ScanEnd::Failed;
    outcome.message = failure.Description();
    window.ShowScanFailure(failure.Description());
  }
  return outcome;
}

}  // namespace wendulix
