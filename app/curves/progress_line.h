// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace wendulix {

// Progress as a percentage on standard error: one line rewritten in place on a terminal; asked
// for with --progress elsewhere (a log, a pipe), a line for each whole percent gained.
class ProgressLine {
 public:
  explicit ProgressLine(bool asked);
  ~ProgressLine();
  ProgressLine(const ProgressLine&) = delete;
  ProgressLine& operator=(const ProgressLine&) = delete;

  bool Shown() const { return shown_; }
  void Show(double fraction);

 private:
  const bool terminal_;
  const bool shown_;
  bool drawn_ = false;
  int percent_ = -1;  // the last whole percent written to a log
};

}  // namespace wendulix
