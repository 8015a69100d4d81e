// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/curves/curves_arguments.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace wendulix {
namespace {

// Checks how the words of a wendulix-curves command line become a request, or a one-line refusal.
// ReadCurvesArguments takes the words without the program's name and returns a CurvesReading,
// which holds the parsed arguments and an error text that is empty on success. The tests that
// expect success therefore look at the error first and at the fields after it. Accepted input for
// count, constant and survey is checked field by field, and refusals are checked against a table
// of exact messages.
TEST(ReadCurvesArguments, ReadsACountInEveryOptionSpelling) {
  // The spellings cover a value as its own word or after an equals sign, three ways to write a
  // million, and options before, between and after the operands. "--fr" is enough for --from,
  // since --family already differs at that letter.
  const std::vector<std::vector<std::string>> spellings = {
      {"count", "1", "1", "41", "--from", "10", "--to", "1e6"},
      {"count", "1", "1", "41", "--from=10", "--to=10^6"},
      {"--fr", "10", "count", "1", "1", "41", "--to", "1000000"},  // abbreviated, options first
      {"count", "--from", "10", "1", "1", "--to", "1000000", "41"},
  };
  for (const auto& args : spellings) {
    const CurvesReading reading = ReadCurvesArguments(args);
    ASSERT_EQ(reading.error, "") << args[0];
    EXPECT_EQ(reading.arguments.command, CurvesCommand::Count);
    EXPECT_EQ(reading.arguments.curve, (QuadraticCurve{1, 1, 41}));
    EXPECT_EQ(reading.arguments.range.first, 10);
    // The value of --to is the end itself and is not counted: the last rotation here is 999,999.
    EXPECT_EQ(reading.arguments.range.end, 1'000'000);
  }
}

// The checkpoint's file name is kept as given, however it looks; a stretch length is read.
TEST(ReadCurvesArguments, ReadsTheCheckpointAndStretch) {
  // The file name starts with a dash, yet it is not taken for an option, because --checkpoint
  // claims the next word whatever it looks like.
  const CurvesReading reading = ReadCurvesArguments(
      {"count", "1", "1", "41", "--to", "1e6", "--checkpoint", "-dir/a b;c", "--stretch", "1e4"});
  ASSERT_EQ(reading.error, "");
  EXPECT_EQ(reading.arguments.checkpoint, "-dir/a b;c");
  EXPECT_EQ(reading.arguments.stretchRotations, 10'000);
  // A survey shares --checkpoint with count but sizes its pieces with --band. Each of --band and
  // --stretch is refused for the other command, as the table of refusals shows.
  const CurvesReading survey =
      ReadCurvesArguments({"survey", "--family", "pronic+", "--offsets", "0..5", "--rotations", "5",
                           "--checkpoint", "s.ckpt", "--band", "1e3"});
  ASSERT_EQ(survey.error, "");
  EXPECT_EQ(survey.arguments.checkpoint, "s.ckpt");
  EXPECT_EQ(survey.arguments.bandOffsets, 1000);
}

// A file named "--" is the value of --checkpoint, not the end of the options: the options after
// it are read as options.
TEST(ReadCurvesArguments, CheckpointNamedLikeTheEndOfOptions) {
  const CurvesReading reading =
      ReadCurvesArguments({"--checkpoint", "--", "count", "1", "1", "41", "--to", "5"});
  ASSERT_EQ(reading.error, "");
  EXPECT_EQ(reading.arguments.checkpoint, "--");
  EXPECT_EQ(reading.arguments.range.end, 5);
}

TEST(ReadCurvesArguments, TakesNegativeNumbersAsOperands) {
  // "-3" and "-1000" start like short options but are read as numbers, while a word such as "-x"
  // is refused as an unknown option.
  const CurvesReading reading = ReadCurvesArguments({"count", "1", "-3", "-1000", "--to", "50"});
  ASSERT_EQ(reading.error, "");
  EXPECT_EQ(reading.arguments.curve, (QuadraticCurve{1, -3, -1000}));
  // After "--" every word is an operand, so options such as --csv have to come before it.
  const CurvesReading afterDashes =
      ReadCurvesArguments({"--csv", "constant", "--", "2", "-1", "-5"});
  ASSERT_EQ(afterDashes.error, "");
  EXPECT_EQ(afterDashes.arguments.curve, (QuadraticCurve{2, -1, -5}));
  EXPECT_EQ(afterDashes.arguments.format, ReportFormat::Csv);
}

TEST(ReadCurvesArguments, BelowTakesEveryRotationUnderTheValue) {
  // r^2 + r + 41 < 1000 for r = 0 .. 30 (30^2 + 30 + 41 = 971, 31^2 + 31 + 41 = 1033).
  const CurvesReading reading = ReadCurvesArguments({"count", "1", "1", "41", "--below", "1000"});
  ASSERT_EQ(reading.error, "");
  // Without --from the range starts at rotation 0. The end is one past the last rotation that
  // fits: 30 still fits, so the end is 31.
  EXPECT_EQ(reading.arguments.range.first, 0);
  EXPECT_EQ(reading.arguments.range.end, 31);
}

// Bounds past 2^64: r^2 + 1 < 10^20 for r < 10^10, and 8r^2 < 2^127 for r < 2^62.
TEST(ReadCurvesArguments, BelowTakesBoundsUpToTwoToThe127) {
  struct Case {
    std::vector<std::string> args;
    std::int64_t end;
  };
  // The first two cases give the same bound in two spellings. At r = 10^10 the value is 10^20 + 1,
  // which is too large, so the end is 10^10. The bounds need more than 64 bits, but the ends fit
  // in std::int64_t. The shift starts from a std::int64_t because a plain 1 is an int, too narrow
  // to be shifted by 62.
  const Case cases[] = {
      {{"count", "1", "0", "1", "--below", "1e20"}, 10'000'000'000},
      {{"count", "1", "0", "1", "--below", "100000000000000000000"}, 10'000'000'000},
      {{"count", "8", "0", "0", "--below", "2^127"}, std::int64_t{1} << 62},
  };
  for (const Case& c : cases) {
    const CurvesReading reading = ReadCurvesArguments(c.args);
    ASSERT_EQ(reading.error, "") << c.args.back();
    EXPECT_EQ(reading.arguments.range.first, 0);
    EXPECT_EQ(reading.arguments.range.end, c.end) << c.args.back();
  }
}

TEST(ReadCurvesArguments, ReadsASurveyOfAFamilyOrOfAnyLeadingTerms) {
  const CurvesReading family =
      ReadCurvesArguments({"survey", "--family", "pronic-", "--offsets", "-10..10", "--rotations",
                           "29999", "--top", "3", "--sort", "ratio", "--json"});
  ASSERT_EQ(family.error, "");
  const SurveyRequest& request = family.arguments.survey;
  // The family's sign applies to the offset: under pronic- the offset 5 gives r^2 + r - 5.
  EXPECT_EQ(request.CurveOfOffset(5), (QuadraticCurve{1, 1, -5}));
  EXPECT_EQ(request.firstOffset, -10);
  EXPECT_EQ(request.lastOffset, 10);
  // Unlike --to of count, --rotations names the last rotation to include, so the end is one more
  // than the number given.
  EXPECT_EQ(request.rotations.end, 30000);  // r = 0 .. 29999
  EXPECT_EQ(request.top, 3u);
  EXPECT_EQ(request.order, SurveyOrder::Ratio);
  EXPECT_EQ(family.arguments.format, ReportFormat::Json);

  const CurvesReading custom = ReadCurvesArguments(
      {"survey", "--a", "2", "--b", "-1", "--offsets", "0..5", "--rotations", "10"});
  ASSERT_EQ(custom.error, "");
  // With --a and --b the offset is used as C with its own sign: offset 3 gives 2r^2 - r + 3.
  EXPECT_EQ(custom.arguments.survey.CurveOfOffset(3), (QuadraticCurve{2, -1, 3}));
}

// Each refusal names its problem in one line.
TEST(ReadCurvesArguments, RefusesBadInputSayingWhy) {
  struct Case {
    std::vector<std::string> args;
    std::string error;
  };
  // Several cases sit just past a limit that other tests accept: 2^128 where 2^127 is read, and a
  // range from 8 to 7 where 7 to 7 is merely empty. For "4 0 0" the end 7e18 fits in 64 bits by
  // itself, but 4 * (7e18)^2 is about 1.96e38, above 2^127 at about 1.70e38. "--t" begins three
  // long options and is refused as ambiguous, whereas "-t" is the short form of --threads. Control
  // bytes in the input must come back as visible escapes, so a message cannot drive the terminal
  // that shows it.
  const Case cases[] = {
      {{}, "no command given (count, constant or survey)"},
      {{"frob"}, "unknown command 'frob' (choose count, constant or survey)"},
      {{"count", "0", "1", "1", "--to", "5"}, "the leading coefficient a must be at least 1"},
      {{"count", "4", "0", "0", "--to", "7e18"},
       "the curve's values reach 2^127 - 1 in this range"},
      {{"count", "1", "0", "1", "--below", "2^128"},
       "invalid value '2^128' for --below (a whole number up to 2^127 such as 1e20 or 10^20)"},
      {{"count", "1", "1", "41", "--from", "8", "--to", "7"},
       "the range of rotations ends before it starts"},
      {{"count", "1", "1", "41", "--to", "5", "--top", "3"}, "--top does not apply to count"},
      {{"constant", "1", "1", "41", "--to", "10"}, "--to does not apply to constant"},
      {{"-t", "4", "constant", "1", "1", "41"}, "--threads does not apply to constant"},
      {{"survey", "--family", "pronic+", "--offsets", "0..5", "--rotations", "5", "--from", "3"},
       "--from does not apply to survey"},
      {{"count", "1", "1", "41", "--to", "5", "--threads", "0"},
       "--threads must lie between 1 and 1024"},
      {{"count", "1", "1", "41", "--to", "1\x1b[2J"},
       "invalid value '1\\x1b[2J' for --to (a whole number such as 1000, 1e6 or 10^6)"},
      {{"count\nrm"}, "unknown command 'count\\nrm' (choose count, constant or survey)"},
      // The literal is split to end the hex escape after 9b.
      // NOLINTNEXTLINE(bugprone-suspicious-missing-comma)
      {{"--\x9b"
        "31m",
        "constant", "1", "0", "1"},
       "unknown option '--\\x9b31m'"},
      {{"survey", "--family", "pronic+", "--offsets", "-4e18..4e18", "--rotations", "10", "-t",
        "15"},
       "the survey would take about 4.4e+08 years on 15 threads; survey fewer offsets or "
       "rotations"},
      {{"count", "1", "1", "41"}, "count needs --to R1 (or --below X)"},
      {{"count", "1", "1", "41", "--to", "5", "--stretch", "0"}, "--stretch must be at least 1"},
      {{"count", "1", "1", "41", "--to", "5", "--checkpoint="}, "--checkpoint needs a file name"},
      {{"constant", "1", "1", "41", "--checkpoint", "c"},
       "--checkpoint does not apply to constant"},
      {{"survey", "--family", "pronic+", "--offsets", "0..5", "--rotations", "5", "--stretch", "9"},
       "--stretch does not apply to survey"},
      {{"survey", "--family", "pronic+", "--offsets", "0..5", "--rotations", "5", "--band", "0"},
       "--band must be at least 1"},
      {{"count", "1", "1", "41", "--to", "5", "--band", "9"}, "--band does not apply to count"},
      {{"count", "1", "1", "--to", "5"},
       "'count' needs the three coefficients A B C of A*r^2 + B*r + C"},
      {{"count", "1", "x", "41", "--to", "5"},
       "invalid coefficient B 'x' (a whole number such as 1000, 1e6 or 10^6)"},
      {{"count", "1", "1", "41", "--to"}, "option --to needs a value"},
      {{"--json=yes", "constant", "1", "0", "1"}, "option --json takes no value"},
      {{"--frobnicate", "constant", "1", "0", "1"}, "unknown option '--frobnicate'"},
      {{"-x", "constant", "1", "0", "1"}, "unknown option '-x'"},
      {{"count", "1", "1", "41", "--t", "5"},
       "ambiguous option '--t' (could be --to, --top or --threads)"},
      {{"survey", "--family", "cube+", "--offsets", "0..1", "--rotations", "5"},
       "invalid value 'cube+' for --family (choose pronic+, pronic-, square+ or square-)"},
      {{"survey", "--family", "pronic+", "--offsets", "5..1", "--rotations", "5"},
       "the range of offsets is empty"},
      {{"survey", "--family", "pronic+", "--offsets", "1-5", "--rotations", "5"},
       "invalid value '1-5' for --offsets (write them as C0..C1, such as -10000..10000)"},
      {{"survey", "--family", "pronic+", "--offsets", "0..5", "--rotations", "5", "--sort", "size"},
       "invalid value 'size' for --sort (choose count, ratio or constant)"},
      {{"survey", "--offsets", "0..5", "--rotations", "5"},
       "survey needs --family F, or --a A and --b B"},
  };
  for (const Case& c : cases) {
    // The whole message is compared, so a change of wording in the program has to be made here
    // too. The first case has no words at all, and args[0] must not be read from an empty vector.
    EXPECT_EQ(ReadCurvesArguments(c.args).error, c.error) << (c.args.empty() ? "" : c.args[0]);
  }
}

TEST(ReadCurvesArguments, ReadsThreadsAndProgressForTheLongCommands) {
  // Here -t comes before the command and --progress after the operands; the survey below uses
  // --threads=1 and leaves progress at its default, which is off.
  const CurvesReading count =
      ReadCurvesArguments({"-t", "3", "count", "1", "1", "41", "--to", "5", "--progress"});
  ASSERT_EQ(count.error, "");
  EXPECT_EQ(count.arguments.threads, 3u);
  EXPECT_TRUE(count.arguments.progress);
  const CurvesReading survey = ReadCurvesArguments(
      {"survey", "--family", "square+", "--offsets", "0..5", "--rotations", "9", "--threads=1"});
  ASSERT_EQ(survey.error, "");
  EXPECT_EQ(survey.arguments.threads, 1u);
  EXPECT_FALSE(survey.arguments.progress);
}

// A slice of a split count may be empty: it is counted, to no primes.
TEST(ReadCurvesArguments, AnEmptySliceIsRead) {
  const CurvesReading reading =
      ReadCurvesArguments({"count", "1", "1", "41", "--from", "7", "--to", "7"});
  ASSERT_EQ(reading.error, "");
  // The range excludes its end, so from 7 to 7 holds no rotation. Only an end below the start is
  // an error.
  EXPECT_TRUE(reading.arguments.range.empty());
}

TEST(ReadCurvesArguments, HelpAndVersionNeedNoCommand) {
  EXPECT_TRUE(ReadCurvesArguments({"--help"}).arguments.help);
  EXPECT_TRUE(ReadCurvesArguments({"-h"}).arguments.help);
  EXPECT_TRUE(ReadCurvesArguments({"--vers"}).arguments.version);
  // An empty command line is refused for lack of a command, so --help must lift that demand and
  // leave the error empty.
  EXPECT_TRUE(ReadCurvesArguments({"--help"}).error.empty());
}

}  // namespace
}  // namespace wendulix
