// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/command_line/option_refusal.h"

#include <algorithm>
#include <cstdio>

#include "app/command_line/exit_status.h"
#include "app/command_line/terminal_text.h"

namespace wendulix {
namespace {

// Words the refusals of a command line and prints the final message. GetoptRefusal starts from
// optopt and the argument just passed: a known key means a missing or an unwanted value, a letter
// means an unknown option, and for a long name OptionsTypedAs finds the candidates that tell
// unknown from ambiguous. The wording functions only build text; RefuseCommandLine alone writes,
// and its result is the exit status.
std::string LongName(std::string_view name) {
  return "--" + std::string(name);
}

// The entries before the zero entry that ends getopt_long's table, if it has one.
std::span<const option> Named(std::span<const option> options) {
  // A table without the zero entry gives end() here and is kept whole. Cutting at the null name
  // also keeps it from being turned into a string_view, which may not be built from null.
  const auto end = std::ranges::find(options, nullptr, &option::name);
  return options.first(static_cast<std::size_t>(end - options.begin()));
}

// Searching only the named entries matters when the key is 0: the zero entry's own val would match
// it. The pointer leads into the caller's table.
const option* OptionOfKey(std::span<const option> options, int key) {
  const auto named = Named(options);
  const auto found = std::ranges::find(named, key, &option::val);
  return found == named.end() ? nullptr : &*found;
}

std::string AmbiguousOption(std::string_view typed, const std::vector<std::string_view>& names) {
  std::vector<std::string> longNames;
  longNames.reserve(names.size());
  for (const std::string_view name : names) longNames.push_back(LongName(name));
  // These views point into longNames, which is complete by now, so no growth can move the strings
  // under them.
  const std::vector<std::string_view> words(longNames.begin(), longNames.end());
  return "ambiguous option " + QuotedForTerminal(typed) + " (could be " + EitherOf(words) + ")";
}

}  // namespace

std::string UnknownOption(std::string_view typed) {
  return "unknown option " + QuotedForTerminal(typed);
}

std::string MissingValue(std::string_view longName) {
  return "option " + std::string(longName) + " needs a value";
}

std::string UnwantedValue(std::string_view longName) {
  return "option " + std::string(longName) + " takes no value";
}

std::string UnexpectedArgument(std::string_view typed) {
  return "unexpected argument " + QuotedForTerminal(typed);
}

std::string InvalidValue(std::string_view typed, std::string_view longName, std::string_view hint) {
  std::string reason = "invalid value " + QuotedForTerminal(typed) + " for ";
  reason.append(longName).append(" (").append(hint).append(")");
  return reason;
}

std::string EitherOf(std::span<const std::string_view> words) {
  std::string text;
  for (std::size_t i = 0; i < words.size(); ++i) {
    // The last word is the one with i + 1 equal to the size: of three words, i = 1 gets the comma
    // and i = 2 gets " or ".
    if (i > 0) text += i + 1 == words.size() ? " or " : ", ";
    text += words[i];
  }
  return text;
}

std::vector<std::string_view> OptionsTypedAs(std::span<const option> options,
                                             std::string_view typed) {
  std::string_view name = typed.substr(0, typed.find('='));
  // Drops the two dashes. The minimum guards a word shorter than two characters, since
  // remove_prefix must not go past the end.
  name.remove_prefix(std::min<std::size_t>(2, name.size()));
  std::vector<std::string_view> names;
  for (const option& entry : Named(options)) {
    const std::string_view candidate = entry.name;
    // A full name wins over longer names it begins, even if some of those are already collected:
    // with "scan-all" and "scan" in the table, "--scan" gives just "scan".
    if (candidate == name) return {candidate};
    if (candidate.starts_with(name)) names.push_back(candidate);
  }
  return names;
}

std::string GetoptRefusal(std::span<const option> options, int answer, std::string_view word) {
  // For a missing value, and for a value given to an option that takes none, getopt_long leaves
  // the option's key in optopt; for a letter no option has, the letter; for a long name it
  // cannot place, 0.
  const option* named = OptionOfKey(options, optopt);
  // This test must precede the next one, because both find a named option and only ':' sets a
  // missing value apart from an unwanted one.
  if (answer == ':' && named != nullptr) return MissingValue(LongName(named->name));
  if (named != nullptr) return UnwantedValue(LongName(named->name));
  if (optopt != 0) {
    // The array has no ending zero, so its size, 2, is exactly the length of the dash and the
    // letter.
    const char letter[] = {'-', static_cast<char>(optopt)};
    return UnknownOption(std::string_view(letter, sizeof letter));
  }
  const std::string_view typed = word.substr(0, word.find('='));
  const std::vector<std::string_view> names = OptionsTypedAs(options, typed);
  // Only two or more candidates can be listed as a choice.
  if (names.size() < 2) return UnknownOption(typed);
  return AmbiguousOption(typed, names);
}

int RefuseCommandLine(std::string_view program, std::string_view reason) {
  std::string text(program);
  text.append(": ").append(reason).append("\nTry '").append(program);
  text.append(" --help' for the options.\n");
  std::fputs(text.c_str(), stderr);
  return kExitBadCommandLine;
}

}  // namespace wendulix
