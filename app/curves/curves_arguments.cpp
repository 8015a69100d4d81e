// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/curves/curves_arguments.h"

#include <algorithm>
#include <array>
#include <optional>
#include <span>

#include "app/command_line/option_reading.h"
#include "app/command_line/option_refusal.h"
#include "app/command_line/terminal_text.h"
#include "app/curves/whole_number.h"
#include "app/curves/work_notice.h"
#include "core/curve/curve_family.h"
#include "core/curves/parallel_work.h"
#include "core/curves/work_estimate.h"

namespace wendulix {
namespace {

// Turns the words of a command line into a CurvesArguments, or into one line saying why they were
// refused. ReadCurvesArguments passes each option to ReadOption, which stores some settings
// straight in the arguments and keeps the others in OptionValues, because an option may stand
// before the command that gives it meaning. Once the words are read, the first operand picks the
// command, UnusedOption refuses options foreign to it, and ReadCount, ReadCurve or ReadSurvey
// checks the values and fills in the rest. An empty string means success throughout, so each step
// goes ahead only when the one before returned nothing.
enum OptionCode {
  kHelp = 'h',
  kThreads = 't',
  // Options without a short letter count up from 256, above any char value, so their codes cannot
  // collide with letters such as 'h' and 't'.
  kVersion = 256,
  kJson,
  kCsv,
  kFrom,
  kTo,
  kBelow,
  kFamily,
  kA,
  kB,
  kOffsets,
  kRotations,
  kTop,
  kSort,
  kProgress,
  kCheckpoint,
  kStretch,
  kBand,
};

// The size is the 19 options plus the all-zero row that marks the end for getopt_long. The null
// third column makes getopt_long return the code in the fourth. UnusedOption also finds names here
// by code, so a code must not stand in two rows.
constexpr std::array<option, 20> kOptions{{
    {"help", no_argument, nullptr, kHelp},
    {"version", no_argument, nullptr, kVersion},
    {"json", no_argument, nullptr, kJson},
    {"csv", no_argument, nullptr, kCsv},
    {"from", required_argument, nullptr, kFrom},
    {"to", required_argument, nullptr, kTo},
    {"below", required_argument, nullptr, kBelow},
    {"family", required_argument, nullptr, kFamily},
    {"a", required_argument, nullptr, kA},
    {"b", required_argument, nullptr, kB},
    {"offsets", required_argument, nullptr, kOffsets},
    {"rotations", required_argument, nullptr, kRotations},
    {"top", required_argument, nullptr, kTop},
    {"sort", required_argument, nullptr, kSort},
    {"threads", required_argument, nullptr, kThreads},
    {"progress", no_argument, nullptr, kProgress},
    {"checkpoint", required_argument, nullptr, kCheckpoint},
    {"stretch", required_argument, nullptr, kStretch},
    {"band", required_argument, nullptr, kBand},
    {nullptr, 0, nullptr, 0},
}};

// The options each command reads beside --json, --csv, --help and --version; any other is
// refused with it rather than silently left unused.
constexpr std::array kCountOptions{kFrom, kTo, kBelow, kThreads, kProgress, kCheckpoint, kStretch};
// A survey takes its rotations from --rotations and its pieces of work from --band, so --from,
// --to, --below and --stretch are absent. A new survey option has to be added here as well as to
// kOptions and ReadOption, or it is refused whenever it is given.
constexpr std::array kSurveyOptions{kFamily, kA,       kB,        kOffsets,    kRotations, kTop,
                                    kSort,   kThreads, kProgress, kCheckpoint, kBand};

// More threads than any machine this runs on has CPUs; each costs a stack.
constexpr std::int64_t kMostThreads = 1024;

// What the options said, before they are checked against the command they go with.
struct OptionValues {
  // An empty optional means the option was not given, which keeps a typed 0 apart from no option:
  // --from 0 beside --below is refused, although 0 is also the default.
  std::optional<std::int64_t> from, to, a, b, rotations, top;
  std::optional<Int128> largestBelow;  // --below X as X - 1
  std::optional<std::int64_t> firstOffset, lastOffset;
  std::optional<CurveFamily> family;
  SurveyOrder order = SurveyOrder::Count;
  // operands[0] is the command and the coefficients follow it; the list is filled only after the
  // options have been read.
  std::vector<std::string> operands;
  std::vector<int> given;  // the codes of the options given that belong to some commands only
};

constexpr std::string_view kWholeNumber = "a whole number such as 1000, 1e6 or 10^6";

// The value of the option named `longName` as a whole number.
std::string ReadNumber(std::string_view value, std::string_view longName,
                       std::optional<std::int64_t>& out) {
  // out is overwritten even when parsing fails, so callers test the returned error before they
  // dereference it. An option given twice keeps its last value.
  out = ParseWholeNumber(value);
  if (!out) return InvalidValue(value, longName, kWholeNumber);
  return {};
}

// Splits C0..C1 at the dots and reads both sides as whole numbers. It either sets both offsets or
// refuses the option, which is why ReadSurvey tests only firstOffset before it uses the two.
std::string ReadOffsets(std::string_view text, OptionValues& values) {
  // Searching from index 1 keeps C0 from being empty, so "..5" is refused. In "-10000..10000" the
  // dots are found at 6, which leaves "-10000" before them and "10000" from index 8 on.
  const std::size_t dots = text.find("..", 1);
  std::string refused =
      InvalidValue(text, "--offsets", "write them as C0..C1, such as -10000..10000");
  if (dots == std::string::npos) return refused;
  values.firstOffset = ParseWholeNumber(text.substr(0, dots));
  // For "5.." the start dots + 2 equals the length, which substr accepts; the second number is
  // then the empty text.
  values.lastOffset = ParseWholeNumber(text.substr(dots + 2));
  if (!values.firstOffset || !values.lastOffset) return refused;
  return {};
}

// Reads one option; returns why it was refused, or nothing.
std::string ReadOption(int code, std::string_view value, OptionValues& values,
                       CurvesArguments& arguments) {
  switch (code) {
    case kHelp:
      arguments.help = true;
      return {};
    case kVersion:
      arguments.version = true;
      return {};
    case kJson:
      // --json and --csv write the same field, so the last one given decides the format.
      arguments.format = ReportFormat::Json;
      return {};
    case kCsv:
      arguments.format = ReportFormat::Csv;
      return {};
    case kProgress:
      arguments.progress = true;
      return {};
    case kThreads: {
      std::optional<std::int64_t> threads;
      if (auto error = ReadNumber(value, "--threads", threads); !error.empty()) return error;
      // The range is checked on the 64-bit number, before the cast: with a 32-bit unsigned, 2^32 +
      // 1 would narrow to 1 thread. 0 is refused because the field uses it for "not given".
      if (*threads < 1 || *threads > kMostThreads)
        return "--threads must lie between 1 and " + std::to_string(kMostThreads);
      arguments.threads = static_cast<unsigned>(*threads);
      return {};
    }
    case kCheckpoint:
      // "--checkpoint=" arrives with an empty value, which in the arguments would look the same as
      // no checkpoint at all.
      if (value.empty()) return "--checkpoint needs a file name";
      arguments.checkpoint = value;
      return {};
    case kStretch: {
      std::optional<std::int64_t> rotations;
      if (auto error = ReadNumber(value, "--stretch", rotations); !error.empty()) return error;
      // 0 in the field means a size chosen from the work, so a typed 0 must not get through and
      // pass for the default.
      if (*rotations < 1) return "--stretch must be at least 1";
      arguments.stretchRotations = *rotations;
      return {};
    }
    case kBand: {
      std::optional<std::int64_t> offsets;
      if (auto error = ReadNumber(value, "--band", offsets); !error.empty()) return error;
      // As with --stretch, 0 is kept for a size chosen from the work.
      if (*offsets < 1) return "--band must be at least 1";
      arguments.bandOffsets = *offsets;
      return {};
    }
    case kFrom:
      return ReadNumber(value, "--from", values.from);
    case kTo:
      return ReadNumber(value, "--to", values.to);
    case kBelow:
      values.largestBelow = ParseLargestValueBelow(value);
      if (!values.largestBelow)
        return InvalidValue(value, "--below", "a whole number up to 2^127 such as 1e20 or 10^20");
      return {};
    case kA:
      return ReadNumber(value, "--a", values.a);
    case kB:
      return ReadNumber(value, "--b", values.b);
    case kRotations:
      return ReadNumber(value, "--rotations", values.rotations);
    case kTop:
      return ReadNumber(value, "--top", values.top);
    case kOffsets:
      return ReadOffsets(value, values);
    case kFamily: {
      values.family = FamilyNamed(value);
      if (values.family) return {};
      // The choices in the refusal come from kCurveFamilyTable, so a family added to that table
      // appears in the message without a change here.
      std::vector<std::string_view> names;
      names.reserve(kCurveFamilyTable.size());
      for (const CurveFamilyEntry& family : kCurveFamilyTable) names.push_back(family.commandName);
      return InvalidValue(value, "--family", "choose " + EitherOf(names));
    }
    case kSort: {
      const std::string_view word = value;
      // The words must match whole and in lower case; unlike option names they cannot be
      // shortened, so "--sort cou" is refused. Without --sort the order stays at the Count set in
      // OptionValues.
      if (word == "count")
        values.order = SurveyOrder::Count;
      else if (word == "ratio")
        values.order = SurveyOrder::Ratio;
      else if (word == "constant")
        values.order = SurveyOrder::Constant;
      else
        return InvalidValue(word, "--sort", "choose count, ratio or constant");
      return {};
    }
    // An option added to kOptions without a case above ends here, so it is refused and not
    // silently ignored.
    default:
      return "unexpected option";
  }
}

// Reads three operands, from index first on, as A, B and C. Both callers pass 1, the place after
// the command, so "count 1 1 41" must have exactly 4 operands and a spare number is refused like a
// missing one. The curve is stored before CurveProblem judges it, so after a refusal
// arguments.curve may hold a curve that must not be used.
std::string ReadCurve(const OptionValues& values, std::size_t first, CurvesArguments& arguments) {
  if (values.operands.size() != first + 3) {
    // operands[0] exists here because ReadCurvesArguments turns away an empty operand list before
    // it calls any command's reader.
    return "'" + values.operands[0] + "' needs the three coefficients A B C of A*r^2 + B*r + C";
  }
  std::optional<std::int64_t> coefficients[3];
  static constexpr std::string_view kNames[] = {"A", "B", "C"};
  for (int k = 0; k < 3; ++k) {
    const std::string& text = values.operands[first + k];
    coefficients[k] = ParseWholeNumber(text);
    if (!coefficients[k]) {
      // The coefficient is text as the user typed it, so it is quoted for the terminal; the
      // command name in the message above needs no quoting, having already matched a known word.
      return "invalid coefficient " + std::string(kNames[k]) + " " + QuotedForTerminal(text) +
             " (" + std::string(kWholeNumber) + ")";
    }
  }
  arguments.curve = {*coefficients[0], *coefficients[1], *coefficients[2]};
  if (auto problem = CurveProblem(arguments.curve)) return *problem;
  return {};
}

// Settles the range of a count from --below or from --from and --to. The curve has to be read
// first, because a bound on values becomes a range of rotations only through its coefficients.
// Both forms then pass the same CountRangeProblem check.
std::string ReadCount(const OptionValues& values, CurvesArguments& arguments) {
  if (auto error = ReadCurve(values, 1, arguments); !error.empty()) return error;
  if (values.largestBelow) {
    if (values.from || values.to) return "--below cannot be given with --from or --to";
    // The search starts at r = 0 and stops before kCoefficientLimit. For the curve 1 1 41 and
    // --below 100 the stored bound is 99; f(7) = 97 is within it and f(8) = 113 is not, so the
    // rotations 0 to 7 qualify.
    const RotationRange all{0, kCoefficientLimit};
    arguments.range = RotationsAtOrBelow(arguments.curve, all, *values.largestBelow);
    // An empty range is refused only in this form, where it means that the bound excludes every
    // rotation. The message adds back the 1 that was taken off X.
    if (arguments.range.empty())
      return "no rotation r >= 0 has a value below " + DecimalText(*values.largestBelow + 1);
  } else {
    if (!values.to) return "count needs --to R1 (or --below X)";
    // The end is not counted itself: --from 10 --to 20 covers the rotations 10 to 19.
    arguments.range = {values.from.value_or(0), *values.to};
  }
  if (auto problem = CountRangeProblem(arguments.curve, arguments.range)) return *problem;
  return {};
}

// Fills arguments.survey step by step: family, offsets, rotations, rows and order. The checks of
// the whole request come after that, since CurveOfOffset and SurveyProblem work on the filled
// fields.
std::string ReadSurvey(const OptionValues& values, CurvesArguments& arguments) {
  if (values.operands.size() != 1) return "survey takes no operands, only options";
  SurveyRequest& survey = arguments.survey;
  if (values.family) {
    if (values.a || values.b) return "--family cannot be given with --a or --b";
    const CurveFamilyEntry& family = EntryOf(*values.family);
    survey.a = family.a;
    survey.b = family.b;
    survey.offsetSign = family.offsetSign;
    arguments.family = family.commandName;
  } else {
    if (!values.a || !values.b) return "survey needs --family F, or --a A and --b B";
    // Coefficients given by hand leave offsetSign and the family name at their defaults, so the
    // report calls such a family "custom".
    survey.a = *values.a;
    survey.b = *values.b;
  }
  if (!values.firstOffset) return "survey needs --offsets C0..C1";
  if (!values.rotations) return "survey needs --rotations N";
  // Keeping N under kCoefficientLimit also keeps the range end N + 1, formed below, within that
  // limit.
  if (*values.rotations < 0 || *values.rotations >= kCoefficientLimit)
    return "--rotations must lie between 0 and 2^62";
  survey.firstOffset = *values.firstOffset;
  survey.lastOffset = *values.lastOffset;
  // --rotations names the last rotation, while a range ends after it: 29999 becomes {0, 30000},
  // which is 30000 rotations.
  survey.rotations = {0, *values.rotations + 1};
  // The clamp to 0 keeps a negative --top from wrapping round to a huge size_t; the next line then
  // refuses it. Without --top the survey keeps 10 rows.
  survey.top = static_cast<std::size_t>(std::max<std::int64_t>(0, values.top.value_or(10)));
  if (values.top && *values.top < 1) return "--top must be at least 1";
  survey.order = values.order;
  // Only the curves at the two ends of the offsets are tried: those in between share A and B, and
  // their constant terms lie between the two.
  if (auto problem = CurveProblem(survey.CurveOfOffset(survey.firstOffset))) return *problem;
  if (auto problem = CurveProblem(survey.CurveOfOffset(survey.lastOffset))) return *problem;
  if (auto problem = SurveyProblem(survey)) return *problem;
  // The default is worked out for the estimate alone; arguments.threads stays 0, still meaning
  // "not given" to whoever runs the survey.
  const unsigned threads = arguments.threads != 0 ? arguments.threads : DefaultThreads();
  // The estimate depends on the threads as well as the request, so the same survey may be refused
  // with -t 1 and accepted with more. ReadCount sets no such limit.
  if (const double seconds = EstimatedSurveySeconds(survey, threads);
      seconds > kLongestSurveySeconds) {
    return "the survey would take " + WorkNotice(seconds, threads) +
           "; survey fewer offsets or rotations";
  }
  return {};
}

// Why an option given does not go with the command, or nothing.
std::string UnusedOption(const OptionValues& values, const std::string& command,
                         std::span<const OptionCode> read) {
  // The codes are kept in the order typed, so the first misplaced option is the one named.
  for (const int code : values.given) {
    if (std::ranges::find(read, code) != read.end()) continue;
    // The search always finds a row, because the codes in given come from options listed in
    // kOptions. It yields the long name whatever was typed: "constant 1 0 1 -t 4" is told that
    // --threads does not apply.
    const auto known = std::ranges::find(kOptions, code, &option::val);
    return "--" + std::string(known->name) + " does not apply to " + command;
  }
  return {};
}

}  // namespace

// After a refusal the arguments may be partly filled, for instance with a format read before the
// faulty word, so callers must look at error first.
CurvesReading ReadCurvesArguments(const std::vector<std::string>& args) {
  CurvesReading reading;
  ArgumentVector words("wendulix-curves", args);
  OptionValues values;
  // The colon in "ht:" gives -t a value, as the --threads row of kOptions does; the two must
  // agree, since both forms arrive as the same code.
  OptionsReading read =
      ReadOptions(words, {kOptions, "ht:", true}, [&](int code, std::string_view value) {
        std::string error = ReadOption(code, value, values, reading.arguments);
        // The four options that go with every command are not recorded, because the commands'
        // lists do not name them and UnusedOption would refuse them.
        if (error.empty() && code != kHelp && code != kVersion && code != kJson && code != kCsv)
          values.given.push_back(code);
        return error;
      });
  if (!read.error.empty()) {
    reading.error = read.error;
    return reading;
  }
  values.operands = std::move(read.operands);
  CurvesArguments& arguments = reading.arguments;
  // Help and version are settled before the operands are looked at, so --help works without a
  // command or beside an unknown one. A refusal from the options themselves still comes first.
  if (arguments.help || arguments.version) return reading;
  if (values.operands.empty()) {
    reading.error = "no command given (count, constant or survey)";
    return reading;
  }
  // This refers into values.operands, which must therefore stay unchanged while the command is
  // read.
  const std::string& command = values.operands[0];
  if (command == "count") {
    arguments.command = CurvesCommand::Count;
    // Misplaced options are reported before missing ones: "count 1 1 41 --top 5" is told that
    // --top does not apply, not that --to is needed.
    reading.error = UnusedOption(values, command, kCountOptions);
    if (reading.error.empty()) reading.error = ReadCount(values, arguments);
  } else if (command == "constant") {
    arguments.command = CurvesCommand::Constant;
    // The empty list makes any recorded option an error: constant reads its three coefficients and
    // nothing else.
    reading.error = UnusedOption(values, command, std::span<const OptionCode>());
    if (reading.error.empty()) reading.error = ReadCurve(values, 1, arguments);
  } else if (command == "survey") {
    arguments.command = CurvesCommand::Survey;
    reading.error = UnusedOption(values, command, kSurveyOptions);
    if (reading.error.empty()) reading.error = ReadSurvey(values, arguments);
  } else {
    reading.error =
        "unknown command " + QuotedForTerminal(command) + " (choose count, constant or survey)";
  }
  return reading;
}

// The text is written out by hand, so defaults and limits changed in the code have to be changed
// here too, such as the 10 rows of --top. The view points at a string literal and stays valid for
// the whole run.
std::string_view CurvesHelpText() {
  return R"(Usage: wendulix-curves [OPTION]... count A B C (--from R0 --to R1 | --below X)
  or:  wendulix-curves [OPTION]... constant A B C
  or:  wendulix-curves [OPTION]... survey (--family F | --a A --b B) --offsets C0..C1
                                   --rotations N [--top K] [--sort ORDER]
Count the primes on the curve f(r) = A*r^2 + B*r + C of the square-root number spiral,
compare the count with the Hardy-Littlewood expectation, and survey a family's offsets.

Commands:
  count      the r in [R0, R1) with f(r) prime, exactly; the expectation
             E = C(f) * sum of 1/ln f(r) over the r with f(r) >= 2; count / E; and C(f)
  constant   C(f) and Hardy-Littlewood's C(f)/2 to every digit that is certain
  survey     count, E, ratio and C(f) of every offset C0..C1 of one family over the
             rotations 0..N, best first

Options:
      --from R0        first rotation counted (default 0)
      --to R1          rotation after the last one counted
      --below X        count every r >= 0 with f(r) < X instead
      --family F       pronic+ (r^2 + r + k), pronic- (r^2 + r - k),
                       square+ (r^2 + k) or square- (r^2 - k)
      --a A, --b B     any family A*r^2 + B*r + k
      --offsets C0..C1 the offsets k surveyed, such as -10000..10000
      --rotations N    survey the rotations 0..N, as a window scan of N lists them
      --top K          rows kept (default 10)
      --sort ORDER     count, ratio or constant (default count)
  -t, --threads N      count or survey on N threads (default: the CPUs it may run on)
      --progress       show progress on standard error even when it is no terminal
      --checkpoint FILE  count, survey: keep the finished stretches (bands of offsets)
                       in FILE and go on from them when the same command is run again
      --stretch R      count: rotations per stretch, the piece of work a checkpoint
                       keeps and MPI hands out (default: chosen from the work)
      --band K         survey: offsets per band, the piece of work a checkpoint keeps
                       and MPI hands out (default: chosen from the work)
      --json           write JSON
      --csv            write CSV with a header line
  -h, --help           show this help and exit
      --version        show the version and exit

Numbers may be written in full, as 1e18 or as 10^18; A >= 1, every coefficient below
2^62 in size, every value counted below 2^127 - 1, in a survey too. Negative values
are skipped; 1 is not prime. Counts over split ranges add up exactly; an empty range
counts 0 primes. Work of more than a minute is announced on standard error before it
starts, and progress goes there when it is a terminal; a survey that would take more
than a month is refused. Ctrl+C or SIGTERM prints what is done, marked partial; a second
one ends the program at once. A count or survey with --checkpoint resumed after Ctrl+C,
SIGTERM or a crash prints what one run straight through prints; a checkpoint of other
work is refused. Built with MPI, a count or survey started by mpirun or srun is shared
among the processes, and the first one prints.

Exit status: 0 done, 64 bad command line, 71 not enough memory, 74 output could not be
written, 130 interrupted (SIGINT), 143 terminated (SIGTERM).

Examples:
  wendulix-curves count 1 1 41 --to 1e6
  wendulix-curves constant 1 0 1
  wendulix-curves survey --family pronic+ --offsets -10000..10000 --rotations 29999 --top 5
)";
}

}  // namespace wendulix
