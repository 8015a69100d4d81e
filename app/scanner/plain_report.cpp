// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/scanner/plain_report.h"

#include <sstream>

namespace wendulix {

ScanReport PlainReport(const ScanOutcome& outcome, const StandaloneOutput& window) {
  if (outcome.end == ScanEnd::Refused) return {"", outcome.message + '\n'};
  std::ostringstream out;
  for (const auto& line : window.lines) out << line << '\n';
  if (outcome.end == ScanEnd::Failed) return {out.str(), outcome.message + '\n'};
  out << window.statusText << '\n';
  return {out.str(), ""};
}

}  // namespace wendulix
