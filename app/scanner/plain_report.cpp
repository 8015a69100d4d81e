// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/scanner/plain_report.h"

#include <cstddef>
#include <utility>

namespace wendulix {

ScanReport PlainReport(const ScanOutcome& outcome, const StandaloneOutput& window) {
  if (outcome.end == ScanEnd::Refused) return {"", outcome.message + '\n'};
  // One text of the final size, so a maximum scan's 2 MB are copied once.
  std::size_t size = window.statusText.size() + 1;
  for (const auto& line : window.lines) size += line.size() + 1;
  std::string out;
  out.reserve(size);
  for (const auto& line : window.lines) {
    out += line;
    out += '\n';
  }
  if (outcome.end == ScanEnd::Failed) return {std::move(out), outcome.message + '\n'};
  out += window.statusText;
  out += '\n';
  return {std::move(out), ""};
}

}  // namespace wendulix
