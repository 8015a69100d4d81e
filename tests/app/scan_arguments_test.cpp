// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/scanner/scan_arguments.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string_view>
#include <vector>

namespace wendulix {
namespace {

// Checks how the scanner's command line becomes the inputs of a window, in two stages.
// ReadScanArguments turns the words into a ScanArguments or gives a reason for refusing them;
// FillScanInputs then copies the arguments into a StandaloneOutput, whose getters the last tests
// read. The accepted command lines are described by what they change from the defaults, the
// refused ones by their exact message. One test makes two readings in a row, since a reading must
// not depend on the one before it.
struct ReadCase {
  std::string_view name;
  std::vector<std::string_view> args;
  std::function<void(ScanArguments&)> expectedChange;  // applied to the defaults
};

// Found by GoogleTest through the type of its argument; it shows the case's name in place of the
// raw bytes of the struct.
void PrintTo(const ReadCase& c, std::ostream* os) {
  *os << c.name;
}

class ReadScanArgumentsTest : public testing::TestWithParam<ReadCase> {};

// The expected arguments start as the defaults and take the case's one change. The whole struct is
// compared, so an option that also disturbs another field fails, and a new field is covered once
// operator== includes it.
TEST_P(ReadScanArgumentsTest, ReadsTheOptionsIntoTheWindowInputs) {
  const auto& c = GetParam();
  ScanArguments expected;
  c.expectedChange(expected);
  const auto reading = ReadScanArguments(c.args);
  EXPECT_EQ(reading.error, "");
  EXPECT_TRUE(reading.arguments == expected);
}

// When an option is repeated the last one holds, so lines followed by curves ends at the defaults.
// --angle and --offset write the same field and follow that rule between them. A value is split
// off at the first equals sign, so --rotations=1=2 gives '1=2'. An option that needs a value takes
// the next word whatever it looks like, even '--json' or '--'; elsewhere '--' ends the options. A
// shortened name is accepted while it fits a single option, as --rot does.
INSTANTIATE_TEST_SUITE_P(
    Options, ReadScanArgumentsTest,
    testing::Values(
        ReadCase{"NoneGivesTheWindowDefaults", {}, [](ScanArguments&) {}},
        ReadCase{"RotationsKeepBlanks",
                 {"--rotations", " 1 000 "},
                 [](ScanArguments& a) { a.rotationsText = " 1 000 "; }},
        ReadCase{"ModeLines", {"--mode", "lines"}, [](ScanArguments& a) { a.linesMode = true; }},
        ReadCase{"ModeCurves", {"--mode", "lines", "--mode", "curves"}, [](ScanArguments&) {}},
        ReadCase{"FamilySquareMinus",
                 {"--family", "square-"},
                 [](ScanArguments& a) { a.family = CurveFamily::SquareMinus; }},
        ReadCase{"FamilyPronicMinus",
                 {"--family", "pronic-"},
                 [](ScanArguments& a) { a.family = CurveFamily::PronicMinus; }},
        ReadCase{"UnitFractions",
                 {"--unit", "fractions"},
                 [](ScanArguments& a) { a.unit = AngleUnit::Fractions; }},
        ReadCase{"UnitRadians",
                 {"--unit", "radians"},
                 [](ScanArguments& a) { a.unit = AngleUnit::Radians; }},
        ReadCase{
            "Angle", {"--angle", "5pi / 12"}, [](ScanArguments& a) { a.angleText = "5pi / 12"; }},
        ReadCase{"OffsetIsTheAngleField",
                 {"--offset", "41"},
                 [](ScanArguments& a) { a.angleText = "41"; }},
        ReadCase{"LastOfAngleAndOffsetHolds",
                 {"--angle", "1", "--offset", "2"},
                 [](ScanArguments& a) { a.angleText = "2"; }},
        ReadCase{"AutoOff", {"--auto", "off"}, [](ScanArguments& a) { a.autoAlignment = false; }},
        ReadCase{
            "EmptyTolerance", {"--tolerance", ""}, [](ScanArguments& a) { a.toleranceText = ""; }},
        ReadCase{"PrimesOff", {"--primes", "off"}, [](ScanArguments& a) { a.primes = false; }},
        ReadCase{"CompositesOff",
                 {"--composites", "off"},
                 [](ScanArguments& a) { a.composites = false; }},
        ReadCase{"Json", {"--json"}, [](ScanArguments& a) { a.json = true; }},
        ReadCase{"Help", {"--help"}, [](ScanArguments& a) { a.help = true; }},
        ReadCase{"HelpLetter", {"-h"}, [](ScanArguments& a) { a.help = true; }},
        ReadCase{"Version", {"--version"}, [](ScanArguments& a) { a.version = true; }},
        ReadCase{
            "AbbreviatedName", {"--rot", "12"}, [](ScanArguments& a) { a.rotationsText = "12"; }},
        ReadCase{"AbbreviatedNameWithEquals",
                 {"--rotation=5"},
                 [](ScanArguments& a) { a.rotationsText = "5"; }},
        ReadCase{"AbbreviatedSwitch", {"--js"}, [](ScanArguments& a) { a.json = true; }},
        ReadCase{"AbbreviatedNameWithChoice",
                 {"--fam", "square+"},
                 [](ScanArguments& a) { a.family = CurveFamily::SquarePlus; }},
        ReadCase{
            "DoubleDashEndsTheOptions", {"--json", "--"}, [](ScanArguments& a) { a.json = true; }},
        ReadCase{
            "DoubleDashAsAValue", {"--angle", "--"}, [](ScanArguments& a) { a.angleText = "--"; }},
        ReadCase{"ValueAfterEquals",
                 {"--rotations=1=2"},
                 [](ScanArguments& a) { a.rotationsText = "1=2"; }},
        ReadCase{"EmptyValueAfterEquals", {"--angle="}, [](ScanArguments& a) { a.angleText = ""; }},
        ReadCase{"ValueThatLooksLikeAnOption",
                 {"--rotations", "--json"},
                 [](ScanArguments& a) { a.rotationsText = "--json"; }},
        ReadCase{
            "NegativeValue", {"--offset", "-2.5"}, [](ScanArguments& a) { a.angleText = "-2.5"; }}),
    [](const auto& info) { return std::string(info.param.name); });

// The reason is the complete message, compared letter for letter, so rewording a refusal means
// changing it here too.
struct RefusalCase {
  std::string_view name;
  std::vector<std::string_view> args;
  std::string_view reason;
};

void PrintTo(const RefusalCase& c, std::ostream* os) {
  *os << c.name;
}

class RefusedCommandLineTest : public testing::TestWithParam<RefusalCase> {};

// Only the error is checked; what the arguments hold after a refusal is left open.
TEST_P(RefusedCommandLineTest, GivesTheReason) {
  EXPECT_EQ(ReadScanArguments(GetParam().args).error, GetParam().reason);
}

// Messages give the full name once an option is recognised, so --rot without a value is reported
// as --rotations; an unknown option is quoted as typed, without the part after the equals sign.
// --a fits both --angle and --auto, and the message lists both. In -hx the h is a known letter, so
// only x is blamed. A quote in the user's text gets a backslash because the message itself puts
// that text in single quotes. The literal "\xC2\x9B" is closed before "31m" because a hexadecimal
// escape would otherwise swallow the digits 3 and 1.
INSTANTIATE_TEST_SUITE_P(
    BadCommandLines, RefusedCommandLineTest,
    testing::Values(
        RefusalCase{"UnknownMode",
                    {"--mode", "sideways"},
                    "invalid value 'sideways' for --mode (choose curves or lines)"},
        RefusalCase{"FamilyWithoutSign",
                    {"--family", "pronic"},
                    "invalid value 'pronic' for --family "
                    "(choose pronic+, pronic-, square+ or square-)"},
        RefusalCase{"UnitIsCaseSensitive",
                    {"--unit", "Degrees"},
                    "invalid value 'Degrees' for --unit (choose degrees, radians or fractions)"},
        RefusalCase{
            "SwitchWord", {"--auto", "yes"}, "invalid value 'yes' for --auto (choose off or on)"},
        RefusalCase{"SwitchWordAfterEquals",
                    {"--primes="},
                    "invalid value '' for --primes (choose off or on)"},
        RefusalCase{"MissingValue", {"--rotations"}, "option --rotations needs a value"},
        RefusalCase{"MissingValueAfterGoodOptions",
                    {"--mode", "lines", "--unit"},
                    "option --unit needs a value"},
        RefusalCase{
            "AbbreviationNeedsAValueByItsFullName", {"--rot"}, "option --rotations needs a value"},
        RefusalCase{"UnknownOption", {"--bogus"}, "unknown option '--bogus'"},
        RefusalCase{"UnknownLetter", {"-x"}, "unknown option '-x'"},
        RefusalCase{"UnknownLetterAfterHelp", {"-hx"}, "unknown option '-x'"},
        RefusalCase{"LongerThanAnyName", {"--rotationsx"}, "unknown option '--rotationsx'"},
        RefusalCase{"UnknownOptionWithValue", {"--rotationz=5"}, "unknown option '--rotationz'"},
        RefusalCase{"AmbiguousAbbreviation",
                    {"--a", "on"},
                    "ambiguous option '--a' (could be --angle or --auto)"},
        RefusalCase{"AmbiguousAbbreviationWithValue",
                    {"--a=1"},
                    "ambiguous option '--a' (could be --angle or --auto)"},
        RefusalCase{"PlainArgument", {"12"}, "unexpected argument '12'"},
        RefusalCase{"PlainArgumentBeforeOptions", {"12", "--json"}, "unexpected argument '12'"},
        RefusalCase{"LoneDash", {"-"}, "unexpected argument '-'"},
        RefusalCase{"OptionAfterDoubleDash", {"--", "--json"}, "unexpected argument '--json'"},
        RefusalCase{"FlagWithValue", {"--json=yes"}, "option --json takes no value"},
        RefusalCase{"AbbreviatedFlagWithValue", {"--js=yes"}, "option --json takes no value"},
        RefusalCase{"HelpWithValue", {"--help=yes"}, "option --help takes no value"},
        // The refusal goes to a terminal: what it could act on in the user's text is spelled out.
        RefusalCase{"EscapeInAValue",
                    {"--mode", "\x1b[2J"},
                    "invalid value '\\x1b[2J' for --mode (choose curves or lines)"},
        RefusalCase{"LineFeedInAnOption", {"--bo\ngus"}, "unknown option '--bo\\ngus'"},
        RefusalCase{"BellAsALetter", {"-\x07"}, "unknown option '-\\x07'"},
        RefusalCase{"EightBitControlInAnArgument",
                    {"\xC2\x9B"
                     "31m"},
                    "unexpected argument '\\xc2\\x9b31m'"},
        RefusalCase{"QuoteInAnArgument", {"it's"}, "unexpected argument 'it\\'s'"}),
    [](const auto& info) { return std::string(info.param.name); });

// getopt_long keeps its place in globals; a reading left inside a word of letters ("-hx") must
// not leak into the next one.
TEST(ReadScanArgumentsTest, EachReadingStartsAfresh) {
  const std::vector<std::string_view> refused{"-hx"};
  // An assertion that stops the test: if this reading were not refused in the middle of the word,
  // the second one would prove nothing about leftovers.
  ASSERT_EQ(ReadScanArguments(refused).error, "unknown option '-x'");
  const std::vector<std::string_view> json{"--json"};
  const auto reading = ReadScanArguments(json);
  EXPECT_EQ(reading.error, "");
  EXPECT_TRUE(reading.arguments.json);
  // The h of the first reading was a valid request for help, so this would be true if anything
  // were carried over.
  EXPECT_FALSE(reading.arguments.help);
}

// Combo1 is one control: its position is the family in Curves mode and the unit in Lines mode,
// so the option of the other mode must not leak into the window.
TEST(FillScanInputsTest, Combo1TakesThePositionOfTheChosenMode) {
  ScanArguments arguments;
  // The two options stand for different positions, 2 for the family and 1 for the unit, so the
  // number read back tells which of them was used.
  arguments.family = CurveFamily::SquarePlus;
  arguments.unit = AngleUnit::Radians;
  StandaloneOutput curves;
  FillScanInputs(arguments, curves);
  EXPECT_EQ(curves.SelectedCurveFamily(), 2);
  // The unit getter reads the same control, so in Curves mode it gives the family's position and
  // not the 1 of Radians.
  EXPECT_EQ(curves.SelectedAngleUnit(), 2);
  EXPECT_FALSE(curves.LinesModeSelected());

  // Only the mode changes, and a new window is filled, so the position 1 below can come only from
  // the unit and not from the earlier filling.
  arguments.linesMode = true;
  StandaloneOutput lines;
  FillScanInputs(arguments, lines);
  EXPECT_EQ(lines.SelectedCurveFamily(), 1);
  EXPECT_EQ(lines.SelectedAngleUnit(), 1);
  EXPECT_TRUE(lines.LinesModeSelected());
}

// Texts must arrive as typed: the blank before 12 stays, and 'abc' is passed on as the tolerance,
// since filling the window does not judge it.
TEST(FillScanInputsTest, FieldsTakeTheTextsAndSwitches) {
  ScanArguments arguments;
  arguments.rotationsText = " 12";
  arguments.angleText = "1 / 2";
  arguments.toleranceText = "abc";
  // Both switches are on by default, so turning them off shows that the values are really copied.
  arguments.autoAlignment = false;
  arguments.primes = false;
  StandaloneOutput window;
  FillScanInputs(arguments, window);
  EXPECT_EQ(window.RotationsText(), " 12");
  EXPECT_EQ(window.AngleText(), "1 / 2");
  EXPECT_EQ(window.ToleranceText(), "abc");
  EXPECT_FALSE(window.AutoAlignmentOn());
  EXPECT_FALSE(window.PrimesChecked());
  // Left at its default, to show that turning the primes off does not touch the composites.
  EXPECT_TRUE(window.CompositesChecked());
  // The arguments set no separator, yet the window must report a point.
  EXPECT_EQ(window.DecimalSeparator(), ".");
}

}  // namespace
}  // namespace wendulix
