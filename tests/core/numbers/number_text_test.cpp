// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/numbers/number_text.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <random>
#include <string>
#include <tuple>
#include <vector>

#include "core/numbers/scan_failure.h"

namespace wendulix {
namespace {

using std::string_literals::operator""s;

// Tests the reading of numbers at the start of free text and the writing of doubles, 32-bit
// integers and decimals as text. Reading is checked by tables, by random decimal texts compared
// with strtod, and by random bytes that must give a finite number or an overflow. Writing is
// checked by tables for the plain, general and two-place forms. The appending variants are then
// compared with the returning ones over a large set of awkward doubles, so an error common to both
// has to be caught by the tables or the separately spelled-out rule.
std::string Repeated(char c, std::size_t count) {
  return std::string(count, c);
}

// Passes only when the reading throws a ScanFailure of kind Overflow. A returned number is
// reported as a failure. Messages show the first 60 characters, as some inputs are 100,000 digits
// long.
void ExpectOverflow(std::string_view text) {
  try {
    const double value = ParseLeadingNumber(text);
    ADD_FAILURE() << "read " << value << " from " << text.substr(0, 60);
  } catch (const ScanFailure& failure) {
    EXPECT_EQ(failure.Kind(), FailureKind::Overflow) << text.substr(0, 60);
  }
}

struct ReadCase {
  // An owning string, because some rows are joined at run time or contain a null character, which
  // a plain C string would end at.
  std::string text;
  double value;
};

// A part that turns out incomplete is left out and does not spoil the number: "1e" and "1e+" are
// 1, and "1.5.3" is 1.5. Text without a number at the start gives 0, not a failure. D works as an
// exponent letter like E, so "2D3" is 2000.
TEST(ParseLeadingNumber, ReadsTheNumberAtTheStartAndStopsWhereItEnds) {
  const ReadCase cases[] = {
      {"7pi /12", 7}, {"1e3", 1000},  {".5", 0.5},   {"12abc", 12},  {"1,5", 1},
      {"-.5", -0.5},  {"+3", 3},      {"0.1", 0.1},  {"1.5.3", 1.5}, {"1e", 1},
      {"1e+", 1},     {"1E-2", 0.01}, {"2D3", 2000}, {"2d-1", 0.2},  {"1e5.5", 1e5},
      {"1ee5", 1},    {"007", 7},     {"0.000", 0},  {"1\r2", 1},    {"12"s + '\0' + "3", 12},
      {"", 0},        {"abc", 0},     {"-", 0},      {".", 0},       {"-.", 0},
      {"e5", 0},      {".e5", 0},     {"--5", 0},    {"+-5", 0},     {",5", 0},
  };
  // Since -0.0 == 0.0, rows such as "-" accept a zero of either sign.
  for (const auto& [text, value] : cases) EXPECT_EQ(ParseLeadingNumber(text), value) << text;
}

// Skipped characters may split any part of the number, even the &H prefix or the exponent: "1e -
// 2" is 0.01. A carriage return is not among them, which is why "1\r2" in the previous table reads
// as 1.
TEST(ParseLeadingNumber, IgnoresBlanksTabsAndLineFeedsEvenInsideTheNumber) {
  const ReadCase cases[] = {
      {"1 000", 1000},  {"  42  ", 42}, {"\t1\n2 . 5 ", 12.5}, {"- 3", -3}, {"1 e 2", 100},
      {"1e - 2", 0.01}, {" \t\n", 0},   {"& H 1 F", 31},       {"7 pi", 7}, {"\n\n-\t.\t5", -0.5},
  };
  for (const auto& [text, value] : cases) EXPECT_EQ(ParseLeadingNumber(text), value) << text;
}

// Reading stops at the first character that is no digit of the base: "&O78" is 7 and "&HfF.5" is
// 255. Leading zeros do not count towards the size, so 300 of them before a 1 still give 1. Long
// values round once from all their bits: the row scaled by 2^44 is 2^53 + 1 followed by 44 bits,
// and its last 1 lifts it above the tie.
TEST(ParseLeadingNumber, ReadsHexadecimalAndOctalWholeNumbers) {
  const ReadCase cases[] = {
      {"&H10", 16},
      {"&hff", 255},
      {"&HfF.5", 255},
      {"&O17", 15},
      {"&o777", 511},
      {"&O78", 7},
      {"&H", 0},
      {"&O", 0},
      {"&", 0},
      {"&HG", 0},
      {"&O8", 0},
      {"&X1", 0},
      {"-&H10", 0},  // the sign is no part of a hexadecimal number
      {"&H" + Repeated('0', 300) + "1", 1},
      {"&H1FFFFFFFFFFFFF", 9007199254740991},  // 2^53 - 1, the last odd whole double
      {"&H20000000000001", 9007199254740992},  // halfway: ties to even
      {"&H20000000000003", 9007199254740996},
      {"&H2000000000000100000000001", std::ldexp(9007199254740994, 44)},  // just past halfway
      {"&H1" + Repeated('0', 255), std::ldexp(1, 1020)},
      {"&O1" + Repeated('0', 341), std::ldexp(1, 1023)},
  };
  for (const auto& [text, value] : cases) EXPECT_EQ(ParseLeadingNumber(text), value) << text;
}

// Digits and exponent must be combined before judging the size. A 1 after 5000 zeros behind the
// point, times 10^5001, is exactly 1, although either part alone is far outside a double's range.
// Numbers too small for a double become 0 without a failure.
TEST(ParseLeadingNumber, RoundsLongDecimalsToTheNearestDouble) {
  const ReadCase cases[] = {
      {"9007199254740993", 9007199254740992},  // 2^53 + 1 is halfway: ties to even
      // A nonzero digit far beyond any kept digit still tips the tie upward.
      {"9007199254740993." + Repeated('0', 900) + "1", 9007199254740994},
      {"9007199254740993" + Repeated('0', 900) + "1e-901", 9007199254740994},
      {"0." + Repeated('0', 5000) + "1e5001", 1},
      {"1" + Repeated('0', 5000) + "e-5000", 1},
      {"1.7976931348623158e308", std::numeric_limits<double>::max()},
      {"4.9406564584124654e-324", std::numeric_limits<double>::denorm_min()},
      {"1e-400", 0},
      {"-1e-400", 0},
      {"1e-99999999999999999999999", 0},
      {"0e99999", 0},
  };
  for (const auto& [text, value] : cases) {
    EXPECT_EQ(ParseLeadingNumber(text), value) << text.substr(0, 60);
  }
}

// The limit lies where rounding reaches 2^1024, not at a number of digits. A 1 with 256
// hexadecimal zeros is exactly 2^1024, while 256 F digits are one less and arrive there by
// rounding. An exponent too long for an integer type must also end as an overflow.
TEST(ParseLeadingNumber, ANumberTooLargeForADoubleOverflows) {
  for (const std::string& text : {
           "1e400"s,
           "-1e400"s,
           "1.7976931348623159e308"s,  // rounds past the largest double
           Repeated('9', 400),
           "1e99999999999999999999999"s,
           "1" + Repeated('0', 5000),
           "&H1" + Repeated('0', 256),
           "&H" + Repeated('F', 256),  // 2^1024 - 1 rounds up to 2^1024
           "&O2" + Repeated('0', 341),
           "&H" + Repeated('F', 100000),
       }) {
    ExpectOverflow(text);
  }
}

// A random decimal text: a digit run of any length (now and then past the 800 digits the reading
// keeps), perhaps a point, perhaps an exponent, then a few characters of the grammar as noise.
std::string RandomDecimalText(std::mt19937& random) {
  std::uniform_int_distribution<int> digit('0', '9');
  std::uniform_int_distribution<int> shortLength(0, 25);
  std::uniform_int_distribution<int> exponent(-400, 400);
  std::uniform_int_distribution<int> coin(0, 1);
  // The point appears twice, so it is drawn twice as often and second points turn up more.
  const std::string_view noise = "0123456789..eE+-";
  std::uniform_int_distribution<std::size_t> pickNoise(0, noise.size() - 1);

  std::string text = coin(random) ? "" : "-";
  // About one text in twenty gets 1000 extra digits, enough to pass the 800 that are kept.
  const int length = shortLength(random) + (random() % 20 == 0 ? 1000 : 0);
  for (int i = 0; i < length; ++i) text += static_cast<char>(digit(random));
  // The point goes 0 to 29 characters before the end, capped at the text's length. In a short
  // negative text it can land before the minus, as in ".-12", which holds no number at its start.
  if (coin(random))
    text.insert(text.size() - std::min<std::size_t>(text.size(), random() % 30), ".");
  if (coin(random)) text += "e" + std::to_string(exponent(random));
  // Adds 0 to 3 characters, which may extend the number, break its exponent or simply end it.
  for (int i = shortLength(random) % 4; i > 0; --i) text += noise[pickNoise(random)];
  return text;
}

// glibc's strtod, correctly rounded and written independently, reads the same decimal grammar
// (sign, digits, one point, E exponent); only blanks and the D exponent are ours alone.
TEST(ParseLeadingNumber, AgreesWithTheCLibraryOnRandomDecimalTexts) {
  std::mt19937 random(20261222);
  for (int sample = 0; sample < 20000; ++sample) {
    const std::string text = RandomDecimalText(random);
    // The generated texts contain no letters but e and E, so strtod's own extras (inf, nan and the
    // 0x prefix) cannot occur.
    const double expected = std::strtod(text.c_str(), nullptr);
    // strtod returns infinity for a number that is too large, where the reading under test throws
    // instead.
    if (std::isinf(expected)) {
      ExpectOverflow(text);
    } else {
      // An assertion, so the test ends at its first mismatch and does not repeat a fault over
      // 20,000 samples.
      ASSERT_EQ(ParseLeadingNumber(text), expected) << text;
    }
  }
}

// "#0.00" with the separator ",": an optional minus, whole digits, the separator, two places.
bool IsFixed2(std::string_view text) {
  // The minus is removed first, so the position found next counts whole digits only.
  if (text.starts_with('-')) text.remove_prefix(1);
  const std::size_t comma = text.find(',');
  // The order of these checks matters. A separator at 0 means no whole digit, and npos must be
  // ruled out before it is used in arithmetic. For "12,34" the separator is at 2 and the length is
  // 5, leaving exactly two places.
  return comma > 0 && comma != std::string_view::npos && text.size() == comma + 3 &&
         text.substr(0, comma).find_first_not_of("0123456789") == std::string_view::npos &&
         text.substr(comma + 1).find_first_not_of("0123456789") == std::string_view::npos;
}

// Field texts can hold anything the user pastes.
TEST(NumberText, AnyBytesReadAsAFiniteNumberOrOverflow) {
  std::mt19937 random(7);
  const std::string_view numberish = "0123456789+-.eEdD&HhOo \t\n,x";
  std::uniform_int_distribution<int> byte(0, 255);
  std::uniform_int_distribution<int> length(0, 3000);
  for (int sample = 0; sample < 3000; ++sample) {
    std::string text;
    for (int i = length(random); i > 0; --i) {
      const int b = byte(random);
      // Roughly three quarters of the characters come from the number alphabet, so long stretches
      // look like numbers. Bytes from 200 up go in unchanged and stand for arbitrary pasted data.
      text += b < 200 ? numberish[b % numberish.size()] : static_cast<char>(b);
    }
    try {
      ASSERT_TRUE(std::isfinite(ParseLeadingNumber(text))) << text;
      // The same text goes through the fixed form, which has to keep its shape whatever the input.
      // Either call may overflow, and both are judged by the one handler below.
      ASSERT_TRUE(IsFixed2(FormatFixed2(text, ","))) << text;
    } catch (const ScanFailure& failure) {
      ASSERT_EQ(failure.Kind(), FailureKind::Overflow) << text;
    }
  }
}

// A view is enough here because the expected texts are literals, which live as long as the
// program.
struct WriteCase {
  double value;
  std::string_view text;
};

// The first column belongs to the sign: a minus for negative numbers, otherwise a blank, also for
// -0.0. Fifteen digits hide binary noise, so 0.1 + 0.2 is written as .3 and not .300000000000000
// followed by a 4.
TEST(FormatPlainDouble, FifteenSignificantDigitsWithABlankOrMinusAndNoLeadingZero) {
  const WriteCase cases[] = {
      {0, " 0"},
      {-0.0, " 0"},
      {1000, " 1000"},
      {-5, "-5"},
      {1.5, " 1.5"},
      {0.25, " .25"},
      {-0.25, "-.25"},
      {0.1 + 0.2, " .3"},
      {1.0 / 3, " .333333333333333"},
      {2.0 / 3, " .666666666666667"},
      {std::sqrt(1000.0), " 31.6227766016838"},
      {-123.456, "-123.456"},
      {0.9999999999999999, " 1"},  // the 15-digit rounding carries into a new digit
      {-0.9999999999999999, "-1"},
  };
  for (const auto& [value, text] : cases) EXPECT_EQ(FormatPlain(value), text) << value;
}

// The form is chosen after rounding to 15 digits, not from the raw value. 999999999999999.9 is
// below 10^15 but rounds to it and becomes 1E+15, and 9.9999999999999995e-5 rounds up into the
// plain .0001. The exponent has a sign and at least two digits.
TEST(FormatPlainDouble, SwitchesToExponentFormFromE15AndBelowEMinus4) {
  const WriteCase cases[] = {
      {123456789012345, " 123456789012345"},
      {999999999999999, " 999999999999999"},
      {1e15, " 1E+15"},
      {999999999999999.9, " 1E+15"},  // rounding to 15 digits reaches the exponent 15
      {-1e20, "-1E+20"},
      {1.5e20, " 1.5E+20"},
      {1e100, " 1E+100"},
      {0.0001, " .0001"},
      {-0.0001, "-.0001"},
      {9.9999999999999995e-5, " .0001"},  // rounds up across the switch
      {9.99999999999999e-5, " 9.99999999999999E-05"},
      {1e-5, " 1E-05"},
      {1.5e-7, " 1.5E-07"},
      {-2.5e-10, "-2.5E-10"},
      {std::numeric_limits<double>::max(), " 1.79769313486232E+308"},
      {std::numeric_limits<double>::denorm_min(), " 4.94065645841247E-324"},
      // Whole numbers below 10^15 are written as integers, the others as before.
      {4e14, " 400000000000000"},
      {-999999999999999.0, "-999999999999999"},
      {9007199254740992.0, " 9.00719925474099E+15"},
  };
  for (const auto& [value, text] : cases) EXPECT_EQ(FormatPlain(value), text) << value;
}

TEST(FormatPlainInt32, WritesTheWholeNumberPlainly) {
  // The exact 32-bit type selects the integer overload. The smallest value is included because its
  // magnitude does not fit the same signed type.
  const std::pair<std::int32_t, std::string_view> cases[] = {
      {0, " 0"},
      {1000, " 1000"},
      {-5, "-5"},
      {std::numeric_limits<std::int32_t>::max(), " 2147483647"},
      {std::numeric_limits<std::int32_t>::min(), "-2147483648"},
  };
  for (const auto& [value, text] : cases) EXPECT_EQ(FormatPlain(value), text) << value;
}

struct DecimalWriteCase {
  DecimalValue value;
  std::string_view text;
};

// FromDecimalDigits takes the sign separately from the digits, so a leading minus is split off
// first: "-625" with exponent -4 becomes negative, "625", -4, which is -0.0625.
DecimalValue Decimal(std::string_view digits, int exponent) {
  const bool negative = digits.starts_with('-');
  if (negative) digits.remove_prefix(1);
  return DecimalValue::FromDecimalDigits(negative, digits, exponent);
}

// Unlike the double form, 10^15 is written out in full here. Zeros are dropped only behind the
// point: 1000 at scale 2 is 10.00 and gives 10, while the integer 1000 keeps its zeros. A zero
// loses its sign and its scale.
TEST(FormatPlainDecimal, EveryDigitNeverExponentFormNoTrailingZeros) {
  const DecimalWriteCase cases[] = {
      {Decimal("150", -2), " 1.5"},
      {Decimal("625", -4), " .0625"},
      {Decimal("-5", -1), "-.5"},
      {Decimal("-625", -4), "-.0625"},
      {DecimalValue::FromInteger(0), " 0"},
      {Decimal("000", -2), " 0"},
      {DecimalValue::FromParts(0, 0, true, 3), " 0"},  // a negative zero
      {DecimalValue::FromInteger(1000), " 1000"},      // whole zeros stay
      {Decimal("1000", -2), " 10"},
      {DecimalValue::FromInteger(-1000), "-1000"},
      {DecimalValue::FromDouble(1.0 / 3), " .333333333333333"},
      {DecimalValue::FromDouble(1e15), " 1000000000000000"},
      {DecimalValue::FromDouble(1e-5), " .00001"},
      {DecimalValue::FromInteger(2) / DecimalValue::FromInteger(3),
       " .6666666666666666666666666667"},
      {DecimalValue::FromParts(0, 1, false, 28), " .0000000000000000000000000001"},
      {DecimalValue::FromParts(0xFFFFFFFF, ~std::uint64_t{0}, false, 0),
       " 79228162514264337593543950335"},
      {DecimalValue::FromParts(0xFFFFFFFF, ~std::uint64_t{0}, true, 28),
       "-7.9228162514264337593543950335"},
      // Around the ends of the whole numbers that are written as 64-bit integers.
      {DecimalValue::FromParts(0, 0, true, 0), " 0"},
      {DecimalValue::FromParts(0, 9223372036854775807, true, 0), "-9223372036854775807"},
      {DecimalValue::FromParts(0, 9223372036854775808u, true, 0), "-9223372036854775808"},
      {DecimalValue::FromParts(1, 0, false, 0), " 18446744073709551616"},
  };
  for (const auto& [value, text] : cases) EXPECT_EQ(FormatPlain(value), text) << text;
}

TEST(FormatGeneralDecimal, ZeroBeforeThePointAndTheCallersSeparator) {
  // The separator may be any text, not just one character, so the writer cannot swap a single
  // point in place.
  const std::tuple<DecimalValue, std::string_view, std::string_view> cases[] = {
      {Decimal("625", -4), ".", "0.0625"},
      {Decimal("-5", -1), ",", "-0,5"},
      {Decimal("150", -2), ",", "1,5"},
      {DecimalValue::FromInteger(0), ",", "0"},
      {DecimalValue::FromInteger(-12), ",", "-12"},
      {Decimal("25", -1), " dec ", "2 dec 5"},
  };
  for (const auto& [value, separator, text] : cases) {
    EXPECT_EQ(FormatGeneral(value, separator), text) << text;
  }
}

// Covers the double overload, which unlike the decimal one can also produce an exponent form.
struct GeneralCase {
  double value;
  std::string_view separator;
  std::string_view text;
};

// The separator replaces the point in the exponent form too, as in 1,5E+20, and is absent when
// there is no fraction, as in 1E+15.
TEST(FormatGeneralDouble, NoLeadingBlankAZeroBeforeThePointAndTheCallersSeparator) {
  const GeneralCase cases[] = {
      {0.25, ".", "0.25"},
      {-0.25, ".", "-0.25"},
      {0, ".", "0"},
      {-0.0, ".", "0"},
      {1000, ".", "1000"},
      {-5, ".", "-5"},
      {1.0 / 3, ".", "0.333333333333333"},
      {1e15, ".", "1E+15"},
      {1e-5, ".", "1E-05"},
      {0.25, ",", "0,25"},
      {-1.5, ",", "-1,5"},
      {1.5e20, ",", "1,5E+20"},
      {1.5e-7, ",", "1,5E-07"},
      {2.5, " dec ", "2 dec 5"},
  };
  for (const auto& [value, separator, text] : cases) {
    EXPECT_EQ(FormatGeneral(value, separator), text) << value << " with '" << separator << "'";
  }
}

struct Fixed2Case {
  // The input is text, not a double, so the digits that get rounded are the ones written.
  std::string_view numberText;
  std::string_view separator;
  std::string_view text;
};

// Rounding looks at the written digits: a thousandth of 5 or more goes away from zero, and lower
// digits do not matter, so 0.0049999999 gives 0.00. A carry may lengthen the whole part, as when
// 99.995 becomes 100.00. The sign is decided last, so -0.001 loses it while -0.005 becomes -0.01.
TEST(FormatFixed2, TwoPlacesRoundedHalfAwayFromZeroOnTheTextsDigits) {
  const Fixed2Case cases[] = {
      {"2.345", ".", "2.35"},  // a double would hold 2.34499999...
      {"-2.345", ".", "-2.35"},
      {"31.6227766016838", ".", "31.62"},
      {"6.25", ".", "6.25"},
      {"100", ".", "100.00"},
      {"0", ".", "0.00"},
      {" .25", ".", "0.25"},
      {"-.25", ".", "-0.25"},
      {"9.995", ".", "10.00"},
      {"99.995", ".", "100.00"},
      {"-9.995", ".", "-10.00"},
      {"0.005", ".", "0.01"},
      {"0.0049999999", ".", "0.00"},
      {"-0.005", ".", "-0.01"},
      {"-0.001", ".", "0.00"},  // rounds to zero: no sign
      {"-0", ".", "0.00"},
      {"1E-05", ".", "0.00"},
      {"5E-03", ".", "0.01"},
      {"1.5E+2", ".", "150.00"},
      {"1E+15", ".", "1000000000000000.00"},
      {"  12.5  ", ".", "12.50"},
      {"12abc", ".", "12.00"},
      {"", ".", "0.00"},
      {"abc", ".", "0.00"},
      {"2.345", ",", "2,35"},
      {"-0.5", ",", "-0,50"},
      {"7", " dec ", "7 dec 00"},
  };
  for (const auto& [numberText, separator, text] : cases) {
    EXPECT_EQ(FormatFixed2(numberText, separator), text) << numberText;
  }
}

TEST(FormatFixed2, KeepsEveryWholeDigitUpToTheLargestDouble) {
  const std::string largest = "1.7976931348623157E+308";
  // The largest double has 309 digits before the point. The text supplies 17 of them and the rest
  // must be zeros, not digits of the double's binary value.
  const std::string expected = "17976931348623157" + Repeated('0', 309 - 17) + ".00";
  EXPECT_EQ(FormatFixed2(largest, "."), expected);
  // 1.8E+308 also has 309 whole digits but lies above the largest double, so the limit is the
  // double range and not the length of the text.
  for (const std::string_view tooLarge : {"1E+309", "1.8E+308", "-1E+400"}) {
    try {
      const std::string text = FormatFixed2(tooLarge, ".");
      ADD_FAILURE() << tooLarge << " gave " << text;
    } catch (const ScanFailure& failure) {
      EXPECT_EQ(failure.Kind(), FailureKind::Overflow) << tooLarge;
    }
  }
}

// Doubles where the writing can go wrong: the ends of the plain form, halfway thousandths,
// carries, signs that round away, ties at the fifteenth digit (1.000030517578125 rounds down to
// even, 1.000091552734375 up), whole numbers, and what is no number at all.
std::vector<double> AwkwardDoubles() {
  std::vector<double> values = {0.0,
                                -0.0,
                                0.005,
                                0.004999999999,
                                -0.005,
                                -0.004,
                                0.995,
                                9.995,
                                -99.995,
                                2.345,
                                1.125,
                                -1.125,
                                1.005,
                                2.675,
                                1.0,
                                0.9999999999999999,
                                1.000030517578125,
                                1.000091552734375,
                                -2.5000152587890625,
                                9.999999999999998,
                                999999999999.5,
                                999999999999.9999,
                                1e12,
                                0.25,
                                -42.0,
                                4e14,
                                -999999999999999.0,
                                9007199254740992.0,
                                1e-4,
                                9.99999e-5,
                                1e-5,
                                123456789012345.0,
                                999999999999999.0,
                                999999999999999.9,
                                1e15,
                                46340.950001,
                                std::sqrt(2147483647.0),
                                std::numeric_limits<double>::max(),
                                std::numeric_limits<double>::min(),
                                std::numeric_limits<double>::denorm_min(),
                                std::numeric_limits<double>::infinity(),
                                -std::numeric_limits<double>::infinity(),
                                std::numeric_limits<double>::quiet_NaN()};
  // Most of these roots are irrational and fill all 15 digits, while the perfect squares among
  // them give whole numbers.
  for (int n = 0; n <= 100000; ++n) values.push_back(std::sqrt(static_cast<double>(n)));
  std::mt19937_64 random(20261225);
  std::uniform_real_distribution<double> mantissa(-10.0, 10.0);
  // Multiplied by three below, this scales by powers of two from 2^-24 to 2^51. Magnitudes then
  // reach about 2.25 * 10^16 and fall well below 10^-4, so both switches between plain and
  // exponent form are crossed.
  std::uniform_int_distribution<int> exponent(-8, 17);
  for (int i = 0; i < 20000; ++i)
    values.push_back(std::ldexp(mantissa(random), exponent(random) * 3));
  return values;
}

// FormatPlain's rule for a double spelled out: std::to_chars's 15 significant digits in %G form,
// then the blank or minus, no 0 before the point and a capital E.
std::string PlainBy15Digits(double value) {
  char magnitude[32];
  // The magnitude is converted without its sign, which is added further down. to_chars writes no
  // terminating null, so the returned end pointer gives the length.
  const char* end = std::to_chars(magnitude, magnitude + sizeof magnitude, std::fabs(value),
                                  std::chars_format::general, 15)
                        .ptr;
  std::string_view digits(magnitude, end - magnitude);
  // "0.25" becomes ".25", while a plain "0" does not match the prefix and keeps its digit.
  if (digits.starts_with("0.")) digits.remove_prefix(1);
  // The comparison is false for -0.0 and for NaN, so both get the blank even if their sign bit is
  // set.
  std::string text = value < 0 ? "-" : " ";
  for (const char c : digits) text += c == 'e' ? 'E' : c;
  return text;
}

TEST(AppendPlain, WritesWhatFormatPlainWritesOntoTheText) {
  // Text already present, with a tab at its end, shows that appending neither overwrites nor trims
  // what came before.
  const std::string before = "x\t";
  for (const double value : AwkwardDoubles()) {
    std::string kept = before;
    std::string dropped = before;
    AppendPlain(kept, value);
    AppendPlain(dropped, value, LeadingBlank::Dropped);
    const std::string plain = PlainBy15Digits(value);
    // FormatPlain is held against the rule built from to_chars, so agreement between the two
    // writers is not the only evidence.
    EXPECT_EQ(FormatPlain(value), plain);
    EXPECT_EQ(kept, before + plain) << value;
    // Dropping the leading blank must equal trimming the full form: a minus stays and just the
    // blank of a non-negative number goes.
    EXPECT_EQ(dropped, before + std::string(TrimBlanks(plain))) << value;
  }
  for (const std::int32_t value : {0, 7, -7, 29999, std::numeric_limits<std::int32_t>::max(),
                                   std::numeric_limits<std::int32_t>::min()}) {
    std::string kept = before;
    std::string dropped = before;
    AppendPlain(kept, value);
    AppendPlain(dropped, value, LeadingBlank::Dropped);
    // FormatPlain serves as the reference for integers, and its own output is fixed by the integer
    // table above.
    EXPECT_EQ(kept, before + FormatPlain(value)) << value;
    EXPECT_EQ(dropped, before + std::string(TrimBlanks(FormatPlain(value)))) << value;
  }
  // Whole values of 64 bits and less take a path of their own; the others keep every digit.
  const std::uint64_t largest64 = std::numeric_limits<std::int64_t>::max();
  // 4100 at scale 2 is a whole 41 stored with two places, so a zero scale is not the only way to
  // be whole.
  for (const DecimalValue& value :
       {DecimalValue(), DecimalValue::FromParts(0, 0, true, 0), DecimalValue::FromInteger(-41),
        DecimalValue::FromParts(0, 4100, false, 2), DecimalValue::FromDouble(0.25),
        DecimalValue::FromParts(0, largest64, true, 0),
        DecimalValue::FromParts(0, largest64 + 1, true, 0), DecimalValue::FromParts(1, 0, false, 0),
        DecimalValue::FromParts(0xFFFFFFFF, ~std::uint64_t{0}, true, 28)}) {
    std::string kept = before;
    std::string dropped = before;
    AppendPlain(kept, value);
    AppendPlain(dropped, value, LeadingBlank::Dropped);
    EXPECT_EQ(kept, before + FormatPlain(value));
    EXPECT_EQ(dropped, before + std::string(TrimBlanks(FormatPlain(value))));
  }
}

// The text a writing gives, or the failure it throws: the largest doubles overflow on the way,
// as their 15 significant digits round above the double range.
template <typename Writing>
std::string TextOrFailure(Writing write) {
  // Turning a failure into text lets two writers be compared with one equality: they agree when
  // both give the same text or both throw with the same description.
  try {
    return write();
  } catch (const ScanFailure& failure) {
    return "failure: " + std::string(failure.Description());
  }
}

// The appended result must equal two roundings in a row, first to 15 digits and then to two
// places. The double 2.675 lies slightly below that number, but its 15 digits read 2.675, so the
// result is 2.68. Rounding the binary value directly would give 2.67.
TEST(AppendFixed2, WritesWhatFormatFixed2MakesOfFormatPlain) {
  for (const std::string_view separator : {".", ",", " dec "}) {
    for (const double value : AwkwardDoubles()) {
      const std::string appended = TextOrFailure([&] {
        std::string text = "root ";
        AppendFixed2(text, value, separator);
        return text;
      });
      // The prefix is added inside the callable, so a failure loses it here just as it does for
      // the appended text.
      const std::string composed =
          TextOrFailure([&] { return "root " + FormatFixed2(FormatPlain(value), separator); });
      EXPECT_EQ(appended, composed) << value;
    }
  }
  // Fixes the outcome itself, since the comparison above would also pass if both sides went wrong
  // alike. At 15 digits the largest double becomes 1.79769313486232E+308, which is above the
  // double range.
  EXPECT_EQ(TextOrFailure([] {
              std::string text;
              AppendFixed2(text, std::numeric_limits<double>::max(), ".");
              return text;
            }),
            "failure: Arithmetic overflow.");
}

// Tabs and line feeds count as content, so a blank behind a tab goes but the tab stays. A text of
// blanks alone becomes empty.
TEST(TrimBlanks, RemovesOnlySpacesAndOnlyAtTheEnds) {
  const std::pair<std::string_view, std::string_view> cases[] = {
      {" 1000", "1000"}, {"  a b  ", "a b"}, {"", ""},   {"   ", ""},
      {"\tx ", "\tx"},   {"x\n", "x\n"},     {"x", "x"},
  };
  for (const auto& [text, trimmed] : cases) EXPECT_EQ(TrimBlanks(text), trimmed) << text;
}

}  // namespace
}  // namespace wendulix
