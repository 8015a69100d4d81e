// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <getopt.h>

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace wendulix {

// The refusals of a command line, worded alike by every program. Each quotes what was typed with
// QuotedForTerminal and names an option by its full long name ("--rotations").
std::string UnknownOption(std::string_view typed);
std::string MissingValue(std::string_view longName);
std::string UnwantedValue(std::string_view longName);
std::string UnexpectedArgument(std::string_view typed);
// "invalid value 'TYPED' for --NAME (HINT)", the hint saying what the option takes.
std::string InvalidValue(std::string_view typed, std::string_view longName, std::string_view hint);

// The words as a choice in a sentence: "a", "a or b", "a, b or c".
std::string EitherOf(std::span<const std::string_view> words);

// The long options, named without their "--", that a typed "--name" or "--name=value" stands
// for: the one it names in full, else every one it begins. Two or more make it ambiguous.
std::vector<std::string_view> OptionsTypedAs(std::span<const option> options,
                                             std::string_view typed);

// Why getopt_long, reading `options` (ended by a zero entry, or not) with opterr off and ":" at
// the front of its letters, refused the option it has just passed: `answer` is what it returned
// (':' or '?'), `word` the argument it last stepped over. Reads optopt.
std::string GetoptRefusal(std::span<const option> options, int answer, std::string_view word);

// Says on standard error why the command line was refused, and how to learn the options:
//   PROGRAM: REASON
//   Try 'PROGRAM --help' for the options.
// Gives kExitBadCommandLine.
int RefuseCommandLine(std::string_view program, std::string_view reason);

}  // namespace wendulix
