// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/curves/progress_line.h"

#include <unistd.h>

#include <cstdio>

namespace wendulix {

// On a terminal one line is redrawn in place; elsewhere, if asked, whole lines are added.
ProgressLine::ProgressLine(bool asked)
    : terminal_(isatty(STDERR_FILENO) == 1), shown_(terminal_ || asked) {}

ProgressLine::~ProgressLine() {
  // Erases the unfinished line, so later output does not run into it.
  if (drawn_) std::fputs("\r\033[K", stderr);
}

void ProgressLine::Show(double fraction) {
  if (!shown_) return;
  if (terminal_) {
    std::fprintf(stderr, "\rwendulix-curves: %5.1f%%", 100 * fraction);
    drawn_ = true;
    return;
  }
  const int percent = static_cast<int>(100 * fraction);
  // Truncated percents print only on a rise: after 41.2, 41.9 adds nothing.
  if (percent <= percent_) return;
  percent_ = percent;
  std::fprintf(stderr, "wendulix-curves: %d%%\n", percent);
}

}  // namespace wendulix
