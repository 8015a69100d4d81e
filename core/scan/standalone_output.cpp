// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/scan/standalone_output.h"

namespace wendulix {

// Clears the recorded results, status, series and hint; inputs, refusal, failure and line
// selections survive.
void StandaloneOutput::ResetResults() {
  lines.clear();
  candidates.clear();
  statusText.clear();
  series.shortSeries.clear();
  series.seriesValues.clear();
  alignmentHint.clear();
}

}  // namespace wendulix
