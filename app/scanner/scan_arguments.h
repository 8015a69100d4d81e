// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "core/scan/standalone_output.h"

namespace wendulix {

// The window's inputs for one scan as the command line gives them. Texts are kept byte for byte,
// blanks included, exactly as the window's fields would hold them.
struct ScanArguments {
  std::string rotationsText = "1000";
  bool linesMode = false;
  CurveFamily family = CurveFamily::PronicPlus;  // read in Curves mode
  AngleUnit unit = AngleUnit::Degrees;           // read in Lines mode
  std::string angleText = "0";
  bool autoAlignment = true;
  std::string toleranceText = "0.10";
  bool primes = true;
  bool composites = true;
  bool json = false;
  bool help = false;
  bool version = false;

  friend bool operator==(const ScanArguments&, const ScanArguments&) = default;
};

struct ArgumentsReading {
  ScanArguments arguments;
  std::string error;  // why the command line was refused; empty when it was read
};

// Reads the arguments after the program name by the GNU rules (glibc's getopt_long): "--name
// value" or "--name=value", a long name shortened to any beginning no other name shares, -h for
// --help, and "--" ends the options. The first unknown or ambiguous option, missing value, value
// outside an option's choices or argument that is no option refuses the whole command line.
// Not reentrant: getopt_long keeps its place in globals.
ArgumentsReading ReadScanArguments(std::span<const std::string_view> args);

// Fills the stand-alone window's fields. The window has one list whose entry is the curve family
// in Curves mode and the angle unit in Lines mode: the chosen mode's option selects it.
void FillScanInputs(const ScanArguments& arguments, StandaloneOutput& window);

// The text printed by --help.
std::string_view ScanHelpText();

}  // namespace wendulix
