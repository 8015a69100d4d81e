// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <vector>

namespace wendulix::testing {

// What a terminal or a script sees of one run of a built program.
struct ProgramRun {
  int exitStatus = -1;  // -1: ended by a signal
  std::string out;
  std::string err;
};

// Where the program's standard output goes: a file the test reads, a device, or nowhere.
struct OutputTarget {
  enum Kind { ReadBack, Device, Closed } kind = ReadBack;
  std::string device;
};

// How the test lets the program end: by itself, or by Ctrl+C as a person at the terminal would.
enum class Ending { ByItself, Interrupted };

// Runs program with args. Standard output and error go to files rather than pipes, so neither
// can fill and stall.
ProgramRun RunProgram(const std::string& program, const std::vector<std::string>& args,
                      const OutputTarget& output = {}, Ending ending = Ending::ByItself);

}  // namespace wendulix::testing
