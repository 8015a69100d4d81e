// SPDX-License-Identifier: GPL-3.0-or-later
// Runs the built wendulix-scan on texts it reads leniently, as the window does, and checks that it
// scans exactly as with the plain number it read them as, and says so on standard error.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "tests/app/program_run.h"

namespace {

using wendulix::testing::ProgramRun;

// Launches the built scanner for the tests below and hands back its exit status, standard output
// and standard error. ReadingNotesTest runs it twice per case, once with the lenient texts and
// once with the plain numbers, and compares the two runs instead of spelling out the scan's
// results. PlainReadingTest only asks that standard error stays empty. Both suites try their
// arguments with and without --json. The output target and the ending keep their defaults, so the
// output is read back from a file and the program runs until it ends by itself.
ProgramRun RunScanProgram(const std::vector<std::string>& args) {
  return wendulix::testing::RunProgram(WENDULIX_SCAN_PROGRAM, args);
}

// The notes are the exact start of standard error, one line for each text read leniently, each
// with its line feed. What the plain run writes there itself is not part of them.
struct NoteCase {
  std::string_view name;
  std::vector<std::string> args;
  std::vector<std::string> plainArgs;  // the same scan with the numbers the texts read as
  std::string_view notes;
};

// GoogleTest finds this by the argument's type, so it must stay in the namespace of NoteCase; a
// failure then shows the case's name.
void PrintTo(const NoteCase& c, std::ostream* os) {
  *os << c.name;
}

class ReadingNotesTest : public testing::TestWithParam<NoteCase> {};

TEST_P(ReadingNotesTest, ScansAsThePlainNumberAndSaysWhatItReadTheTextAs) {
  const auto& c = GetParam();
  const auto run = RunScanProgram(c.args);
  const auto plain = RunScanProgram(c.plainArgs);
  EXPECT_EQ(run.exitStatus, plain.exitStatus);
  EXPECT_EQ(run.out, plain.out);
  // The plain run's own messages are appended to the expected notes, so a refusal or failure must
  // come after the notes and read the same in both runs.
  EXPECT_EQ(run.err, std::string(c.notes) + plain.err);
}

// The JSON echoes the fields' texts (the tolerance, the hint), so only its notes are compared.
TEST_P(ReadingNotesTest, JsonGetsTheSameNotes) {
  const auto& c = GetParam();
  auto args = c.args;
  auto plainArgs = c.plainArgs;
  // Each option in the cases already has its value, so the added word is read as a switch and not
  // as the value of the option before it.
  args.push_back("--json");
  plainArgs.push_back("--json");
  const auto run = RunScanProgram(args);
  const auto plain = RunScanProgram(plainArgs);
  EXPECT_EQ(run.exitStatus, plain.exitStatus);
  EXPECT_EQ(run.err, std::string(c.notes) + plain.err);
}

// Builds a small scan in Lines mode in which only the unit and the angle vary, so a note can come
// only from the angle text.
std::vector<std::string> Lines(std::string_view unit, std::string_view angle) {
  return {"--rotations",     "20",      "--mode",          "lines", "--unit",
          std::string(unit), "--angle", std::string(angle)};
}

// Automatic alignment has to be off here, because with it on the tolerance is not read and would
// give no note.
std::vector<std::string> LinesWithTolerance(std::string_view angle, std::string_view tolerance) {
  return {"--rotations",      "20",     "--mode", "lines",       "--angle",
          std::string(angle), "--auto", "off",    "--tolerance", std::string(tolerance)};
}

// A number is read up to the first character that does not fit: '1O' gives 1, '0,001' gives 0 and
// '7e' gives 7. Blanks inside are skipped, so '4 1' gives 41, and &H marks hexadecimal, so '&H10'
// gives 16. In the last case C2 9B is a control character and FF is never valid in UTF-8, so both
// are spelled out byte by byte, while C3 97 is the printable times sign and passes unchanged. The
// function at the end names the tests, so the names must be unique and hold only letters and
// digits.
INSTANTIATE_TEST_SUITE_P(
    LenientTexts, ReadingNotesTest,
    testing::Values(
        NoteCase{"RotationsWithoutANumber",
                 {"--rotations", "abc"},
                 {"--rotations", "0"},
                 "note: rotations 'abc' read as 0, as the window reads it\n"},
        NoteCase{"RotationsWithALetterOForAZero",
                 {"--rotations", "1O"},
                 {"--rotations", "1"},
                 "note: rotations '1O' read as 1, as the window reads it\n"},
        NoteCase{"OffsetWithADecimalComma",
                 {"--rotations", "5", "--offset", "0,001"},
                 {"--rotations", "5", "--offset", "0"},
                 "note: offset '0,001' read as 0, as the window reads it\n"},
        NoteCase{"BlanksInsideAndHexadecimal",
                 {"--rotations", "&H10", "--offset", "4 1"},
                 {"--rotations", "16", "--offset", "41"},
                 "note: rotations '&H10' read as 16, as the window reads it\n"
                 "note: offset '4 1' read as 41, as the window reads it\n"},
        NoteCase{"ExponentWithoutDigits",
                 {"--rotations", "7e"},
                 {"--rotations", "7"},
                 "note: rotations '7e' read as 7, as the window reads it\n"},
        NoteCase{"DegreesWithAUnitWritten", Lines("degrees", "90deg"), Lines("degrees", "90"),
                 "note: angle '90deg' read as 90, as the window reads it\n"},
        NoteCase{"RadiansWithoutPiReadAsZero", Lines("radians", "90"), Lines("radians", "0"),
                 "note: angle '90' read as 0, as the window reads it\n"},
        NoteCase{"RadiansWithAWordBeforeTheDivisor", Lines("radians", "5pi rad / 12"),
                 Lines("radians", "5pi / 12"),
                 "note: angle '5pi rad / 12' read as 5pi / 12, as the window reads it\n"},
        NoteCase{"RadiansWithATimesSign", Lines("radians", "2\u00D7pi / 3"),
                 Lines("radians", "2pi / 3"),
                 "note: angle '2\u00D7pi / 3' read as 2pi / 3, as the window reads it\n"},
        NoteCase{"FractionWithLettersAfterTheDenominator", Lines("fractions", "1 / 4th"),
                 Lines("fractions", "1 / 4"),
                 "note: angle '1 / 4th' read as 1 / 4, as the window reads it\n"},
        NoteCase{"ToleranceWithADecimalComma", LinesWithTolerance("45", "0,5"),
                 LinesWithTolerance("45", "0"),
                 "note: tolerance '0,5' read as 0, as the window reads it\n"},
        // The refusal and the failure follow the notes.
        NoteCase{"RefusedAfterItsNote",
                 {"--rotations", "30000 rotations"},
                 {"--rotations", "30000"},
                 "note: rotations '30000 rotations' read as 30000, as the window reads it\n"},
        NoteCase{"FailedAfterItsNote", Lines("fractions", "1 / 0x"), Lines("fractions", "1 / 0"),
                 "note: angle '1 / 0x' read as 1 / 0, as the window reads it\n"},
        // A terminal is not handed control characters to act on.
        NoteCase{"ControlCharactersSpelledOut",
                 {"--rotations", "2\n\x1b[31m\\"},
                 {"--rotations", "2"},
                 "note: rotations '2\\n\\x1b[31m\\\\' read as 2, as the window reads it\n"},
        NoteCase{"EightBitControlsAndStrayBytesSpelledOut",
                 {"--rotations", "3\xC2\x9B\xFF\xC3\x97"},
                 {"--rotations", "3"},
                 "note: rotations '3\\xc2\\x9b\\xff\xC3\x97' read as 3, as the window reads it\n"}),
    [](const auto& info) { return std::string(info.param.name); });

// Needs no expected text: standard error must be empty for all these cases.
struct PlainCase {
  std::string_view name;
  std::vector<std::string> args;
};

void PrintTo(const PlainCase& c, std::ostream* os) {
  *os << c.name;
}

class PlainReadingTest : public testing::TestWithParam<PlainCase> {};

// Plain numbers, and fields the chosen mode does not read, give no note.
TEST_P(PlainReadingTest, WritesNoNote) {
  // A copy, because the parameter is constant and the second run adds --json.
  auto args = GetParam().args;
  // An empty standard error rules out refusals and failures as well as notes, so the arguments
  // must make a scan that runs through.
  EXPECT_EQ(RunScanProgram(args).err, "");
  args.push_back("--json");
  EXPECT_EQ(RunScanProgram(args).err, "");
}

// The number forms here are unusual but complete: ' +1.2e1 ' is 12 and '.5E+1' is 5, with nothing
// left over to report. The two 'abc' tolerances stay silent because Curves mode does not read the
// field, nor does Lines mode while automatic alignment is on, as it is by default.
INSTANTIATE_TEST_SUITE_P(
    PlainTexts, PlainReadingTest,
    testing::Values(
        PlainCase{"SignsPointsExponentsAndSpacesAround",
                  {"--rotations", " +1.2e1 ", "--offset", "-3.5"}},
        PlainCase{"PointAtEitherEnd", {"--rotations", "5.", "--offset", ".5E+1"}},
        PlainCase{"RadiansInTheirOwnForm", Lines("radians", "5pi / 12")},
        PlainCase{"PiAlone", Lines("radians", "pi")},
        PlainCase{"AFractionAsTyped", Lines("fractions", "1 / 2")},
        PlainCase{"DegreesWithAFraction", Lines("degrees", "57.25")},
        PlainCase{"ToleranceUnreadInCurvesMode", {"--rotations", "5", "--tolerance", "abc"}},
        PlainCase{"ToleranceUnreadWithAuto",
                  {"--rotations", "5", "--mode", "lines", "--angle", "90", "--tolerance", "abc"}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
