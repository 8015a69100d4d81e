// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/scanner/scan_arguments.h"

#include <algorithm>
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "app/command_line/option_reading.h"
#include "app/command_line/option_refusal.h"

namespace wendulix {
namespace {

// A word an option accepts and the position it stands for (Combo1's position, or a switch).
struct Choice {
  std::string_view word;
  int position;
};

constexpr std::array kModes{Choice{"curves", 0}, Choice{"lines", 1}};
// Gives the int that a Choice carries for this family; the "family" rule's lambda casts it back,
// so both directions rest on the enum's own values.
constexpr int Entry(CurveFamily family) {
  return static_cast<int>(family);
}
constexpr int Entry(AngleUnit unit) {
  return static_cast<int>(unit);
}
// The families by the names the tools read, each standing for its entry of the family list.
constexpr auto kFamilies = [] {
  std::array<Choice, kCurveFamilyCount> choices{};
  for (const CurveFamilyEntry& entry : kCurveFamilyTable) {
    // The slot is the enum's value, not the row's place in the table, so index and position agree.
    // This runs at compile time, so a value outside 0 to kCurveFamilyCount - 1 stops the build.
    choices[static_cast<std::size_t>(Entry(entry.family))] = {entry.commandName,
                                                              Entry(entry.family)};
  }
  return choices;
}();
constexpr std::array kUnits{Choice{"degrees", Entry(AngleUnit::Degrees)},
                            Choice{"radians", Entry(AngleUnit::Radians)},
                            Choice{"fractions", Entry(AngleUnit::Fractions)}};
// The lambdas that store a switch test for position 1, so "on" must keep that number.
constexpr std::array kSwitch{Choice{"off", 0}, Choice{"on", 1}};

// One row describes an option completely: the getopt_long tables, the check of its value and the
// write into ScanArguments are all derived from it. The choices are only viewed, so the array
// behind them must live as long as the table, as the constants above do.
struct OptionRule {
  // A literal, so that getopt_long can take it as it stands: the long name without its "--".
  const char* name;
  bool takesValue;
  std::span<const Choice> choices;  // empty: any text is taken as it stands
  // A plain function pointer, so the lambdas in the table cannot capture anything. The position is
  // 0 for a rule without choices, and those lambdas ignore it.
  void (*store)(ScanArguments&, std::string_view text, int position);
  char letter = '\0';  // the one-letter form, if the option has one
};

// A long-only option's key is its index here, so moving a row changes the key, which is harmless
// while all keys come from KeyOf. "angle" and "offset" write the same field, so whichever is
// stored last wins: 90 and then 41 leaves "41".
const std::array kOptionRules{
    OptionRule{"rotations",
               true,
               {},
               [](ScanArguments& a, std::string_view text, int) { a.rotationsText = text; }},
    OptionRule{"mode", true, kModes,
               [](ScanArguments& a, std::string_view, int p) { a.linesMode = p == 1; }},
    OptionRule{
        "family", true, kFamilies,
        [](ScanArguments& a, std::string_view, int p) { a.family = static_cast<CurveFamily>(p); }},
    OptionRule{
        "unit", true, kUnits,
        [](ScanArguments& a, std::string_view, int p) { a.unit = static_cast<AngleUnit>(p); }},
    OptionRule{"angle",
               true,
               {},
               [](ScanArguments& a, std::string_view text, int) { a.angleText = text; }},
    OptionRule{"offset",
               true,
               {},
               [](ScanArguments& a, std::string_view text, int) { a.angleText = text; }},
    OptionRule{"auto", true, kSwitch,
               [](ScanArguments& a, std::string_view, int p) { a.autoAlignment = p == 1; }},
    OptionRule{"tolerance",
               true,
               {},
               [](ScanArguments& a, std::string_view text, int) { a.toleranceText = text; }},
    OptionRule{"primes", true, kSwitch,
               [](ScanArguments& a, std::string_view, int p) { a.primes = p == 1; }},
    OptionRule{"composites", true, kSwitch,
               [](ScanArguments& a, std::string_view, int p) { a.composites = p == 1; }},
    OptionRule{"json", false, {}, [](ScanArguments& a, std::string_view, int) { a.json = true; }},
    OptionRule{
        "help", false, {}, [](ScanArguments& a, std::string_view, int) { a.help = true; }, 'h'},
    OptionRule{
        "version", false, {}, [](ScanArguments& a, std::string_view, int) { a.version = true; }},
};

// What getopt_long returns for a rule: its letter, or for a long-only option a number past every
// character, so that the two never meet.
constexpr int kFirstLongOnlyKey = 256;
// The index comes from subtracting addresses, so the rule must be an element of kOptionRules
// itself, never a copy. For example "mode", at index 1, gets 257, while "help" gets the code of
// 'h'.
int KeyOf(const OptionRule& rule) {
  return rule.letter != '\0' ? rule.letter
                             : kFirstLongOnlyKey + static_cast<int>(&rule - kOptionRules.data());
}

const OptionRule* FindRuleByKey(int key) {
  // The lambda takes its element by reference because KeyOf needs the element's real address; a
  // copy would give a meaningless index.
  const auto rule =
      std::ranges::find_if(kOptionRules, [key](const auto& r) { return KeyOf(r) == key; });
  return rule == kOptionRules.end() ? nullptr : &*rule;
}

std::string LongName(const OptionRule& rule) {
  return "--" + std::string(rule.name);
}

// getopt_long's tables: the long options ended by a zero entry, and the letters.
std::array<option, kOptionRules.size() + 1> LongOptions() {
  // Value-initialised with one element more than there are rules; the loop leaves that last one
  // zero, and getopt_long stops there.
  std::array<option, kOptionRules.size() + 1> options{};
  for (std::size_t i = 0; i < kOptionRules.size(); ++i) {
    const OptionRule& rule = kOptionRules[i];
    // With a null flag pointer getopt_long returns the fourth field, the key, instead of storing
    // it. The name pointers stay valid after the return because they point to literals.
    options[i] = {rule.name, rule.takesValue ? required_argument : no_argument, nullptr,
                  KeyOf(rule)};
  }
  return options;
}

// Yields "h" with the present table. No ':' is added after a letter, which is how getopt marks one
// that takes a value, so a rule with a letter must have takesValue false.
std::string Letters() {
  std::string letters;
  for (const OptionRule& rule : kOptionRules) {
    if (rule.letter != '\0') letters += rule.letter;
  }
  return letters;
}

// The word must match in full and in case: "Curves" or "curv" finds nothing, although getopt_long
// lets the option's name itself be shortened.
std::optional<int> FindChoice(std::span<const Choice> choices, std::string_view word) {
  const auto choice = std::ranges::find(choices, word, &Choice::word);
  // An empty optional, not a number, marks the miss, since 0 is a real position ("curves", "off").
  if (choice == choices.end()) return std::nullopt;
  return choice->position;
}

std::string ChoiceError(const OptionRule& rule, std::string_view value) {
  std::vector<std::string_view> words;
  for (const Choice& choice : rule.choices) words.push_back(choice.word);
  return InvalidValue(value, LongName(rule), "choose " + EitherOf(words));
}

}  // namespace

// Builds both getopt tables from the rules, then lets ReadOptions hand each option to the
// callback, which checks the value and stores it over the defaults. After a refusal the arguments
// may already hold the options stored before it, so look at the error first.
ArgumentsReading ReadScanArguments(std::span<const std::string_view> args) {
  ArgumentVector words("wendulix-scan", args);
  const auto options = LongOptions();
  const std::string letters = Letters();
  ArgumentsReading reading;
  const OptionsReading read =
      ReadOptions(words, {options, letters}, [&reading](int key, std::string_view value) {
        // The dereference relies on ReadOptions passing only keys from the two tables above, each
        // of which has a rule.
        const OptionRule& rule = *FindRuleByKey(key);
        int position = 0;
        if (!rule.choices.empty()) {
          const auto choice = FindChoice(rule.choices, value);
          // A non-empty string from the callback is a refusal; the empty one at its end means the
          // option was accepted. Returning here leaves the field as it was.
          if (!choice) return ChoiceError(rule, value);
          position = *choice;
        }
        rule.store(reading.arguments, value, position);
        return std::string();
      });
  reading.error = read.error;
  // An error in the options takes precedence; a stray operand is reported only when there is none,
  // and then just the first.
  if (reading.error.empty() && !read.operands.empty()) {
    reading.error = UnexpectedArgument(read.operands.front());
  }
  return reading;
}

void FillScanInputs(const ScanArguments& arguments, StandaloneOutput& window) {
  window.rotationsText = arguments.rotationsText;
  window.linesMode = arguments.linesMode;
  // Only the option belonging to the chosen mode reaches the window: with --mode lines a --family
  // value is accepted but has no effect here.
  if (arguments.linesMode) {
    window.SelectAngleUnit(arguments.unit);
  } else {
    window.SelectCurveFamily(arguments.family);
  }
  // One field serves both modes: the ray's angle in Lines mode, the offset in Curves mode.
  window.angleText = arguments.angleText;
  window.autoAlignment = arguments.autoAlignment;
  window.toleranceText = arguments.toleranceText;
  window.primes = arguments.primes;
  window.composites = arguments.composites;
  // Fixed rather than taken from the arguments, so the same command line reads the same under
  // every locale.
  window.decimalSeparator = ".";
}

// The view refers to a string literal, so it stays valid for the whole run. The option names,
// choices and defaults in the text are typed by hand: a change to kOptionRules or to the initial
// values in ScanArguments, such as "0.10", has to be repeated here.
std::string_view ScanHelpText() {
  // The delimiter "help" lets the text hold )" as in the sed example.
  return R"help(Usage: wendulix-scan [OPTION]...
Run one scan of the square-root number spiral, exactly as the Test button of the
Wendulix window would, and print its result lines and its summary.

Options, all optional. A value is taken exactly as given, blanks kept, as the
window's field would hold it; "." is the decimal point. A value may also follow
"=", as in --rotations=12, and an option may be shortened to any beginning no
other option shares, as in --rot 12. "--" ends the options. Numbers are read
as the window reads them: "1O" as 1, "0,001" as 0, "abc" as 0; for each such
text that is not a plain number read in full a note on standard error says so.
  --rotations TEXT     the rotation count, at most 29999 (default "1000")
  --mode curves|lines  follow a curve or a ray from the centre (default curves)
  --family pronic+|pronic-|square+|square-
                       curves: the number k(k+1)+offset, k(k+1)-offset,
                       k*k+offset or k*k-offset of each rotation k
                       (default pronic+)
  --unit degrees|radians|fractions
                       lines: the angle's unit; in radians "pi" stands for one
                       full turn (default degrees)
  --angle TEXT, --offset TEXT
                       lines: the ray's angle, such as "90", "pi / 2", "1 / 4";
                       curves: the offset, rounded down to a whole number
                       (default "0")
  --auto on|off        lines: automatic alignment (default on)
  --tolerance TEXT     lines with --auto off: the tolerance, a number used as
                       it stands, not a percentage (default "0.10")
  --primes on|off      list the primes (default on)
  --composites on|off  list the composites (default on)
  --json               print one JSON object instead of plain text
  -h, --help           print this help and exit
  --version            print the version and exit

Plain output: every result line as the window lists it, its five fields
separated by tabs (rotation, square range, pronic, the number found with " : P"
on a prime when composites are listed too, its square root), each line ended by
a line feed; then the summary. A refused scan prints its message on standard
error; a failed one prints the lines written so far, then its message on
standard error.

JSON keys (--json):
  outcome       "done", "nothing" (primes and composites both off), "refused"
                or "failed"
  message       the refusal or failure message, else ""
  lines         the result lines, tabs kept
  status        the summary; after a failure the last progress text
  tolerance     the tolerance field after the scan: with lines and --auto on,
                the alignment in percent, such as "25.00"
  hint          with lines and --auto on, the alignment as a fraction, such as
                "1/4"; else ""
  shortSeries   the first twelve numbers separated by commas (the Q key's text)
  seriesValues  every number in order, 0 where one went unlisted (the N key's)
  tally         primeCount, compositeCount, alignedCount, unitySeen; null when
                the scan did not finish

Exit status:
  0   the scan finished, also when there was nothing to list
  1   the scan failed: "Arithmetic overflow.", "Division by zero." or
      "Invalid argument."
  2   the rotation count was refused: "Cannot exceed 30,000 rotations."
  64  the command line was not understood
  74  the output could not be written (a full disk, a closed output)

Examples:
  # How many of k*k + k + 41 are prime for k = 0 to 1000:
  wendulix-scan --offset 41 --rotations 1000 | grep -c ' : P'
  # The composites among them up to k = 60, handed to factor:
  wendulix-scan --offset 41 --rotations 60 --primes off |
    cut -sf4 | tr -d ' ,' | factor
  # The first twelve numbers on the 90 degree ray, for a sequence search:
  wendulix-scan --mode lines --angle 90 --rotations 30 --json |
    sed 's/.*"shortSeries":"\([^"]*\)".*/\1/'
  # A rotation count typed with the letter O for a zero, read as 1 with a note:
  wendulix-scan --offset 41 --rotations 1O | grep -c ' : P'
)help";
}

}  // namespace wendulix
