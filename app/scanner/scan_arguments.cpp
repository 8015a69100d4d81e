#include "scan_arguments.h"

#include <algorithm>
#include <array>
#include <optional>

namespace wendulix {
namespace {

// A word an option accepts and the position it stands for (Combo1's position, or a switch).
struct Choice {
  std::string_view word;
  int position;
};

constexpr std::array kModes{Choice{"curves", 0}, Choice{"lines", 1}};
constexpr std::array kFamilies{Choice{"pronic+", 0}, Choice{"pronic-", 1}, Choice{"square+", 2},
                               Choice{"square-", 3}};
constexpr std::array kUnits{Choice{"degrees", 0}, Choice{"radians", 1}, Choice{"fractions", 2}};
constexpr std::array kSwitch{Choice{"off", 0}, Choice{"on", 1}};

struct OptionRule {
  std::string_view name;
  bool takesValue;
  std::span<const Choice> choices;  // empty: any text is taken as it stands
  void (*store)(ScanArguments&, std::string_view text, int position);
};

const std::array kOptionRules{
    OptionRule{"--rotations",
               true,
               {},
               [](ScanArguments& a, std::string_view text, int) { a.rotationsText = text; }},
    OptionRule{"--mode", true, kModes,
               [](ScanArguments& a, std::string_view, int p) { a.linesMode = p == 1; }},
    OptionRule{"--family", true, kFamilies,
               [](ScanArguments& a, std::string_view, int p) { a.curveFamily = p; }},
    OptionRule{"--unit", true, kUnits,
               [](ScanArguments& a, std::string_view, int p) { a.angleUnit = p; }},
    OptionRule{"--angle",
               true,
               {},
               [](ScanArguments& a, std::string_view text, int) { a.angleText = text; }},
    OptionRule{"--offset",
               true,
               {},
               [](ScanArguments& a, std::string_view text, int) { a.angleText = text; }},
    OptionRule{"--auto", true, kSwitch,
               [](ScanArguments& a, std::string_view, int p) { a.autoAlignment = p == 1; }},
    OptionRule{"--tolerance",
               true,
               {},
               [](ScanArguments& a, std::string_view text, int) { a.toleranceText = text; }},
    OptionRule{"--primes", true, kSwitch,
               [](ScanArguments& a, std::string_view, int p) { a.primes = p == 1; }},
    OptionRule{"--composites", true, kSwitch,
               [](ScanArguments& a, std::string_view, int p) { a.composites = p == 1; }},
    OptionRule{"--json", false, {}, [](ScanArguments& a, std::string_view, int) { a.json = true; }},
    OptionRule{"--help", false, {}, [](ScanArguments& a, std::string_view, int) { a.help = true; }},
};

const OptionRule* FindOptionRule(std::string_view name) {
  const auto rule = std::ranges::find(kOptionRules, name, &OptionRule::name);
  return rule == kOptionRules.end() ? nullptr : &*rule;
}

std::optional<int> FindChoice(std::span<const Choice> choices, std::string_view word) {
  const auto choice = std::ranges::find(choices, word, &Choice::word);
  if (choice == choices.end()) return std::nullopt;
  return choice->position;
}

std::string ChoiceError(const OptionRule& rule, std::string_view value) {
  std::string error =
      "invalid value '" + std::string(value) + "' for " + std::string(rule.name) + " (choose ";
  for (std::size_t i = 0; i < rule.choices.size(); ++i) {
    if (i > 0) error += i + 1 == rule.choices.size() ? " or " : ", ";
    error += rule.choices[i].word;
  }
  return error + ")";
}

}  // namespace

ArgumentsReading ReadScanArguments(std::span<const std::string_view> args) {
  ArgumentsReading reading;
  for (std::size_t i = 0; i < args.size(); ++i) {
    // "--name=value" is read like "--name value"; the value may itself hold "=".
    std::string_view name = args[i];
    std::optional<std::string_view> value;
    if (name.starts_with("--")) {
      if (const auto equals = name.find('='); equals != std::string_view::npos) {
        value = name.substr(equals + 1);
        name = name.substr(0, equals);
      }
    }
    const OptionRule* rule = FindOptionRule(name);
    if (rule == nullptr) {
      reading.error = name.starts_with("-") ? "unknown option '" + std::string(name) + "'"
                                            : "unexpected argument '" + std::string(name) + "'";
      return reading;
    }
    if (!rule->takesValue) {
      if (value) {
        reading.error = "option " + std::string(rule->name) + " takes no value";
        return reading;
      }
      rule->store(reading.arguments, {}, 0);
      continue;
    }
    if (!value) {
      if (i + 1 == args.size()) {
        reading.error = "option " + std::string(rule->name) + " needs a value";
        return reading;
      }
      value = args[++i];
    }
    int position = 0;
    if (!rule->choices.empty()) {
      const auto choice = FindChoice(rule->choices, *value);
      if (!choice) {
        reading.error = ChoiceError(*rule, *value);
        return reading;
      }
      position = *choice;
    }
    rule->store(reading.arguments, *value, position);
  }
  return reading;
}

void FillScanInputs(const ScanArguments& arguments, StandaloneOutput& window) {
  const int combo1Position = arguments.linesMode ? arguments.angleUnit : arguments.curveFamily;
  window.rotationsText = arguments.rotationsText;
  window.linesMode = arguments.linesMode;
  window.curveFamily = combo1Position;
  window.angleUnit = combo1Position;
  window.angleText = arguments.angleText;
  window.autoAlignment = arguments.autoAlignment;
  window.toleranceText = arguments.toleranceText;
  window.primes = arguments.primes;
  window.composites = arguments.composites;
  window.decimalSeparator = ".";
}

std::string_view ScanHelpText() {
  return R"(Usage: wendulix-scan [OPTION]...
Runs one scan of the square-root spiral, exactly as the window's Test button would, and prints
the result lines and the summary.

Options (all optional; texts are taken exactly as given, blanks kept; "." is the decimal point):
  --rotations TEXT   number of rotations, as typed into the rotations field (default "1000")
  --mode curves|lines
                     scan along a curve or along a ray (default curves)
  --family pronic+|pronic-|square+|square-
                     curve family in curves mode (default pronic+)
  --unit degrees|radians|fractions
                     angle unit in lines mode (default degrees)
  --angle TEXT, --offset TEXT
                     the ray's angle (lines) or the curve's offset (curves) (default "0")
  --auto on|off      automatic alignment (default on)
  --tolerance TEXT   the tolerance field before the scan (default "0.10")
  --primes on|off    list primes (default on)
  --composites on|off
                     list composites (default on)
  --json             print one JSON object instead of plain text
  --help             print this help and exit
An option's value may also follow "=", as in --rotations=12.

Plain output: every result line (tab-separated fields), then the summary on one line.
A failure prints the lines written so far and its description on standard error; a refusal
prints its message on standard error.

JSON keys: outcome ("done", "nothing", "refused" or "failed"), message, lines, status,
tolerance, hint, shortSeries, seriesValues, tally (primeCount, compositeCount, alignedCount,
unitySeen; null when the rotation loop did not finish).

Exit status: 0 the scan finished (also when nothing was to be listed), 1 the scan failed,
2 the rotation count was refused, 64 the command line was not understood.

Examples:
  wendulix-scan --rotations 12 --mode lines --unit fractions --angle "1 / 2"
  wendulix-scan --rotations 4 --family square+ --offset 1 --json
)";
}

}  // namespace wendulix
