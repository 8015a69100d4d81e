// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <getopt.h>

#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "app/command_line/argument_vector.h"

namespace wendulix {

// A program's options as getopt_long reads them.
struct OptionTable {
  std::span<const option> options;  // the long options, ended by a zero entry
  std::string_view letters;         // the one-letter options, as getopt spells them ("ht:")
  // A word such as -1000 after the first is an operand, a negative number, not an option.
  bool negativeNumbers = false;
};

// Takes one option: its key (option::val) and its value, empty for an option that takes none.
// Gives why the value was refused, or nothing.
using OptionTaker = std::function<std::string(int key, std::string_view value)>;

struct OptionsReading {
  std::vector<std::string> operands;  // every argument that is no option, in order
  std::string error;                  // why the command line was refused; empty when it was read
};

// Reads the options by the GNU rules (getopt_long): anywhere among the operands, "--name value"
// or "--name=value", a long name shortened to any beginning no other name shares, "--" ending
// the options. Each option goes to `take` in the order given; the first refusal, of getopt_long
// or of `take`, ends the reading. Not reentrant: getopt_long keeps its place in globals.
OptionsReading ReadOptions(ArgumentVector& words, const OptionTable& table,
                           const OptionTaker& take);

}  // namespace wendulix
