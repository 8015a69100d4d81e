// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/command_line/option_reading.h"

#include <algorithm>

#include "app/command_line/option_refusal.h"

namespace wendulix {
namespace {

bool LooksLikeNegativeNumber(const char* word) {
  return word[0] == '-' && word[1] >= '0' && word[1] <= '9';
}

}  // namespace

OptionsReading ReadOptions(ArgumentVector& words, const OptionTable& table,
                           const OptionTaker& take) {
  const int argc = words.Count();
  char** const argv = words.Words();
  // "+": stop at each operand, so that an operand that looks like an option (-1000) is taken
  // before getopt_long sees it, and operands keep their order; ":": tell a missing value apart
  // from an unknown option.
  const std::string letters = "+:" + std::string(table.letters);
  OptionsReading reading;
  optind = 0;  // glibc starts afresh from 0, not from 1: each reading is a new command line
  opterr = 0;  // the refusals name the option themselves
  for (bool started = false;; started = true) {
    if (table.negativeNumbers && started && optind < argc &&
        LooksLikeNegativeNumber(argv[optind])) {
      reading.operands.emplace_back(argv[optind++]);
      continue;
    }
    // Where getopt_long stands before it reads: past it afterwards, with no option read, it
    // has stepped over "--". A value that reads "--" is no end of the options.
    const int from = std::max(optind, 1);
    const int key = getopt_long(argc, argv, letters.c_str(), table.options.data(), nullptr);
    if (key == -1) {
      if (optind > from) {
        for (; optind < argc; ++optind) reading.operands.emplace_back(argv[optind]);
        break;
      }
      if (optind >= argc) break;
      reading.operands.emplace_back(argv[optind++]);
      continue;
    }
    if (key == '?' || key == ':') {
      reading.error = GetoptRefusal(table.options, key, argv[optind - 1]);
      return reading;
    }
    reading.error = take(key, optarg != nullptr ? optarg : "");
    if (!reading.error.empty()) return reading;
  }
  return reading;
}

}  // namespace wendulix
