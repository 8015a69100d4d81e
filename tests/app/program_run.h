// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <vector>

namespace wendulix::testing {

// What a terminal or a script sees of one run of a built program.
struct ProgramRun {
  int exitStatus = -1;   // -1: ended by a signal
  int endingSignal = 0;  // the signal that ended it, when one did
  std::string out;
  std::string err;
  double secondsAfterSignal = -1;  // from the first signal sent to the end, when one was sent
};

// Where the program's standard output goes: a file the test reads, a device, or nowhere.
struct OutputTarget {
  enum Kind { ReadBack, Device, Closed } kind = ReadBack;
  std::string device;
};

// How the test lets the program end: by itself, or by the signals a person at the terminal
// (SIGINT) or a service manager (SIGTERM) sends, one after the other, once the program is well
// under way (half a second in, unless told otherwise).
struct Ending {
  std::vector<int> signals;
  double secondsBefore = 0.5;  // after the program catches the first signal
};

// Runs program with args. Standard output and error go to files rather than pipes, so neither
// can fill and stall.
ProgramRun RunProgram(const std::string& program, const std::vector<std::string>& args,
                      const OutputTarget& output = {}, const Ending& ending = {});

}  // namespace wendulix::testing
