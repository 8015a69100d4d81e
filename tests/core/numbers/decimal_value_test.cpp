// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/numbers/decimal_value.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <random>
#include <string>

#include "core/numbers/scan_failure.h"
#include "tests/core/numbers/support/decimal_reference.h"
#include "tests/core/numbers/support/decimal_testing.h"

namespace wendulix {
namespace {

using test::Decimal;
using test::DecimalText;
using test::HasOutcome;

// Tests decimal arithmetic in two ways: tables of chosen operands with their expected text or
// failure, and long random runs checked against independent calculations. Table operands are
// written as text, turned into values, worked on, and compared by value, by text or by the kind of
// failure thrown. The random runs take operands from one seeded generator and compare with exact
// rationals from the test support or with the C library's printf and strtod. A single helper maps
// an operation character to an operator, so the arithmetic table and the random arithmetic run
// exercise the same four operators.
constexpr const char* kLargest = "79228162514264337593543950335";  // 2^96 - 1

// Division is the default branch, so a character other than '+', '-' or '*' divides. A new
// operation needs a case of its own here, or its rows would quietly test division.
DecimalValue Apply(const DecimalValue& a, char operation, const DecimalValue& b) {
  switch (operation) {
    case '+':
      return a + b;
    case '-':
      return a - b;
    case '*':
      return a * b;
    default:
      return a / b;
  }
}

// Operands are texts because many have 28 or 29 significant digits, more than a double literal can
// hold.
struct ArithmeticCase {
  const char* a;
  char operation;
  const char* b;
  const char* expected;  // a value, "overflow" or "divide_by_zero"
};

// The result takes the most places, up to 28, whose mantissa stays below 2^96. 20 / 3 keeps 28
// places, as 66666666666666666666666666667 still fits. 200 / 3 would need ten times that, so it
// drops to 27 places.
TEST(DecimalArithmetic, ExactWhenItFitsElseRoundedToTheMostPlacesThatFit) {
  // A tie at the top can decide between a value and an overflow. The largest value ends in 5, so
  // adding 0.5 goes to the even neighbour 2^96, which does not fit. The value one below it ends in
  // 4, is already even, and stays as it is.
  const ArithmeticCase cases[] = {
      // Exact results, mixed scales and signs.
      {"1.5", '+', "0.25", "1.75"},
      {"-1.5", '+', "0.25", "-1.25"},
      {"0.1", '-', "0.3", "-0.2"},
      {"-1.50", '+', "1.5", "0"},
      {"-7", '/', "2", "-3.5"},
      {"7", '/', "-0.5", "-14"},
      {"-0.25", '*', "-4", "1"},
      {"0", '/', "5", "0"},
      // Quotients that never end: 28 places while the mantissa fits, fewer once it does not.
      {"2", '/', "3", "0.6666666666666666666666666667"},
      {"1", '/', "3", "0.3333333333333333333333333333"},
      {"0.3333333333333333333333333333", '*', "3", "0.9999999999999999999999999999"},
      {"20", '/', "3", "6.6666666666666666666666666667"},
      {"200", '/', "3", "66.666666666666666666666666667"},
      {"1", '/', "7", "0.1428571428571428571428571429"},
      // Products beyond 28 places.
      {"1.0000000000000000000000000001", '*', "1.0000000000000000000000000001",
       "1.0000000000000000000000000002"},
      {"3.1415926535897932384626433833", '*', "2.7182818284590452353602874714",
       "8.53973422267356706546355087"},
      {kLargest, '*', "0.99", "78435880889121694217608510832"},
      // Ties at the last place that fits go to the even neighbour.
      {kLargest, '*', "-0.5", "-39614081257132168796771975168"},
      {"0.0000000000000000000000000005", '*', "0.1", "0"},
      {"0.0000000000000000000000000015", '*', "0.1", "0.0000000000000000000000000002"},
      {"0.0000000000000000000000000025", '*', "0.1", "0.0000000000000000000000000002"},
      {"0.0000000000000000000000000001", '/', "2", "0"},
      {"0.0000000000000000000000000003", '/', "2", "0.0000000000000000000000000002"},
      {"1", '/', kLargest, "0"},
      {"7", '/', kLargest, "0.0000000000000000000000000001"},
      // At the largest magnitude: a fraction below one half rounds away, one half to even.
      {kLargest, '+', "0", kLargest},
      {kLargest, '+', "0.4", kLargest},
      {"79228162514264337593543950334", '+', "0.5", "79228162514264337593543950334"},
      {"79228162514264337593543950333", '+', "0.5", "79228162514264337593543950334"},
      {kLargest, '*', "1", kLargest},
      {kLargest, '/', "1", kLargest},
      // Rounding at one place carries the mantissa to 2^96, so one place fewer is used.
      {"7922816251426433759354395033.5", '+', "0.05", "7922816251426433759354395034"},
      // Overflow: one past the largest, or a tie that rounds up to 2^96.
      {kLargest, '+', "1", "overflow"},
      {kLargest, '+', "0.5", "overflow"},
      {"-79228162514264337593543950335", '-', "0.5", "overflow"},
      {"-79228162514264337593543950335", '-', "1", "overflow"},
      {kLargest, '*', "2", "overflow"},
      {kLargest, '/', "0.1", "overflow"},
      {"1", '/', "0.0000000000000000000000000001", "10000000000000000000000000000"},
      {"10", '/', "0.0000000000000000000000000001", "overflow"},
      // Division by zero, whatever the dividend.
      {"1", '/', "0", "divide_by_zero"},
      {"0", '/', "0.000", "divide_by_zero"},
      {"-5", '/', "-0", "divide_by_zero"},
  };
  // The operands are parsed inside the lambda, so a failure while reading them also arises under
  // HasOutcome. The streamed text names the row, as HasOutcome is given only the callable and the
  // expected outcome.
  for (const ArithmeticCase& c : cases) {
    EXPECT_TRUE(
        HasOutcome([&] { return Apply(Decimal(c.a), c.operation, Decimal(c.b)); }, c.expected))
        << c.a << ' ' << c.operation << ' ' << c.b;
  }
}

// The quotient is already cut to 28 threes when it is multiplied. Three times that is exactly 28
// nines, which fits, so nothing rounds it back up to 1.
TEST(DecimalArithmetic, ChainedQuotientAndProductRoundAtEachStep) {
  const DecimalValue third = Decimal("1") / Decimal("3");
  EXPECT_EQ(third * Decimal("3"), Decimal("0.9999999999999999999999999999"));
}

TEST(DecimalArithmetic, UnaryMinusFlipsTheSignButNeverMakesANegativeZero) {
  EXPECT_EQ(-Decimal("1.5"), Decimal("-1.5"));
  EXPECT_EQ(-Decimal("-1.5"), Decimal("1.5"));
  // Equality treats -0 and 0 as the same, so only IsNegative can reveal a sign left on a zero.
  EXPECT_FALSE((-Decimal("0.00")).IsNegative());
  // Sign and mantissa are separate, so the range is symmetric and negating the largest value
  // cannot overflow, unlike the smallest two's complement integer.
  EXPECT_EQ(-Decimal(kLargest), Decimal("-79228162514264337593543950335"));
}

// The hard rows share a mantissa but not a scale. Bringing the largest value to one place for
// comparison with 7922816251426433759354395033.5 multiplies its mantissa by ten, which takes 100
// bits, so a comparison that aligns scales has to work beyond 96 bits.
TEST(DecimalComparison, ByValueWhateverTheScaleOrTheSignOfZero) {
  struct Case {
    const char* a;
    const char* b;
    std::strong_ordering expected;
  };
  const Case cases[] = {
      {"1.50", "1.5", std::strong_ordering::equal},
      {"-0", "0", std::strong_ordering::equal},
      {"-0.000", "0", std::strong_ordering::equal},
      {"0.9999999999999999999999999999", "1", std::strong_ordering::less},
      {"-0.0000000000000000000000000001", "0", std::strong_ordering::less},
      {"-2", "-1.5", std::strong_ordering::less},
      {"-1.5", "1", std::strong_ordering::less},
      {kLargest, "7922816251426433759354395033.5", std::strong_ordering::greater},
      {"7922816251426433759354395034", "7922816251426433759354395033.5",
       std::strong_ordering::greater},
      {"-79228162514264337593543950335", "-7922816251426433759354395033.5",
       std::strong_ordering::less},
  };
  for (const auto& [a, b, expected] : cases) {
    EXPECT_EQ(Decimal(a) <=> Decimal(b), expected) << a << " <=> " << b;
    // Comparing 0 with an ordering reverses it: less becomes greater and equal stays equal.
    // Swapped operands must give exactly that.
    EXPECT_EQ(Decimal(b) <=> Decimal(a), 0 <=> expected) << b << " <=> " << a;
    // A hand-written <=> does not supply ==, so equality is checked in its own right against the
    // same expectation.
    EXPECT_EQ(Decimal(a) == Decimal(b), expected == 0) << a << " == " << b;
  }
}

// Floor goes towards minus infinity, not towards zero: -1.5 gives -2, and even
// -0.0000000000000000000000000001 gives -1. A negative value without a fraction, such as -1.000,
// must not be moved down.
TEST(DecimalFloor, TheLargestWholeNumberNotAbove) {
  const std::pair<const char*, const char*> cases[] = {
      {"1.5", "1"},
      {"-1.5", "-2"},
      {"-1", "-1"},
      {"-1.000", "-1"},
      {"2", "2"},
      {"0.9999999999999999999999999999", "0"},
      {"-0.0000000000000000000000000001", "-1"},
      {"-0", "0"},
      {kLargest, kLargest},
      {"-7922816251426433759354395033.5", "-7922816251426433759354395034"},
  };
  for (const auto& [value, expected] : cases) {
    const DecimalValue floor = Decimal(value).Floor();
    EXPECT_EQ(floor, Decimal(expected)) << value;
    // The scale needs its own check because equality ignores it: a floor of -1.000 left at scale 3
    // would still equal -1.
    EXPECT_EQ(floor.Scale(), 0) << value;
  }
}

// Only an exact half looks at the even neighbour. At zero places -2.5 gives -2, while -2.51 is
// past the half and gives -3. At 27 places a 5 in the 28th is exactly half a unit, so it goes to
// the even 0.
TEST(DecimalRoundToPlaces, NearestMultipleTiesToEven) {
  struct Case {
    const char* value;
    // An upper limit on the places kept, not a width to fill: 1.23 rounded to 6 places remains
    // 1.23.
    int places;
    const char* expected;
  };
  const Case cases[] = {
      {"2.5", 0, "2"},
      {"3.5", 0, "4"},
      {"-2.5", 0, "-2"},
      {"-2.51", 0, "-3"},
      {"0.0000005", 6, "0"},
      {"0.0000015", 6, "0.000002"},
      {"0.00000250001", 6, "0.000003"},
      {"0.3333333333333333333333333333", 6, "0.333333"},
      {"0.6666666666666666666666666667", 6, "0.666667"},
      {"1.23", 6, "1.23"},
      {"7922816251426433759354395033.5", 0, "7922816251426433759354395034"},
      {"0.0000000000000000000000000005", 27, "0"},
      {kLargest, 0, kLargest},
  };
  for (const auto& [value, places, expected] : cases) {
    const DecimalValue rounded = Decimal(value).RoundToPlaces(places);
    EXPECT_EQ(rounded, Decimal(expected)) << value << " to " << places;
    // At most, not exactly, the requested places: a value that is already short may keep its
    // smaller scale.
    EXPECT_LE(rounded.Scale(), places) << value;
  }
}

// The smallest 64-bit integer has no positive counterpart in its own type, so its magnitude
// 9223372036854775808 has to be formed without a signed negation.
TEST(DecimalFromInteger, Exact) {
  const std::pair<std::int64_t, const char*> cases[] = {
      {0, "0"},
      {-1, "-1"},
      {std::numeric_limits<std::int64_t>::max(), "9223372036854775807"},
      {std::numeric_limits<std::int64_t>::min(), "-9223372036854775808"},
  };
  for (const auto& [value, expected] : cases) {
    // Compared as printed text, so the expected side does not pass through the decimal parser.
    EXPECT_EQ(DecimalText(DecimalValue::FromInteger(value)), expected) << value;
  }
}

// Two roundings happen in order: first to 15 significant digits, then to the places that fit. The
// double nearest 2.5e-28 is not exactly that number, but the first step makes it so. The second
// step then sees a true tie and gives 2e-28. At the top, 7.92281625142643e28 fits and one more in
// its last digit does not.
TEST(DecimalFromDouble, RoundsTheDoubleToFifteenSignificantDigits) {
  const std::pair<double, const char*> cases[] = {
      {1.0 / 3, "0.333333333333333"},
      {2.0 / 3, "0.666666666666667"},
      {0.1, "0.1"},
      {-2.5, "-2.5"},
      {0.0, "0"},
      {-0.0, "0"},
      {123456789012345.0, "123456789012345"},
      {-999999999999999.0, "-999999999999999"},
      {1234567890123456.0, "1234567890123460"},
      {123456789.123456789, "123456789.123457"},
      // The 15-digit rounding carries into a new leading digit.
      {0.9999999999999999, "1"},
      {9999999999999999.0, "10000000000000000"},
      {1e28, "10000000000000000000000000000"},
      {7.92281625142643e28, "79228162514264300000000000000"},
      // Beyond 28 places the fitting rule rounds, ties to even.
      {1.5e-28, "0.0000000000000000000000000002"},
      {2.5e-28, "0.0000000000000000000000000002"},
      {1.23456e-25, "0.0000000000000000000000001235"},
      {1e-30, "0"},
      {-1e-300, "0"},
      {std::numeric_limits<double>::denorm_min(), "0"},
      // Too large, or no number at all.
      {7.92281625142644e28, "overflow"},
      {1e29, "overflow"},
      {-1e300, "overflow"},
      {std::numeric_limits<double>::infinity(), "overflow"},
      {-std::numeric_limits<double>::infinity(), "overflow"},
      {std::numeric_limits<double>::quiet_NaN(), "overflow"},
  };
  for (const auto& [value, expected] : cases) {
    // A plain copy is captured, since some compilers reject a structured binding in a lambda
    // capture.
    const double input = value;
    EXPECT_TRUE(HasOutcome([input] { return DecimalValue::FromDouble(input); }, expected)) << value;
  }
  // A negative double too small for 28 places becomes zero and must lose its sign. Comparing with
  // "0" would not show this, as -0 equals 0.
  EXPECT_FALSE(DecimalValue::FromDouble(-1e-30).IsNegative());
}

// The size of the exponent alone decides nothing. Zero digits give 0 even with exponent 100000,
// while a single 1 with exponent 1000000 overflows and with -1000000 becomes 0. With exponent -1,
// a final 4 after the largest mantissa rounds away, but a final 5 ties up to 2^96 and overflows.
TEST(DecimalFromDecimalDigits, DigitsTimesAPowerOfTenByTheFittingRule) {
  struct Case {
    bool negative;
    const char* digits;
    // The power of ten that the last digit counts for: "000123" with -2 is 1.23. Leading zeros do
    // not change the value.
    int exponent;
    const char* expected;
  };
  const Case cases[] = {
      {false, "000123", -2, "1.23"},
      {true, "5", 0, "-5"},
      {false, "0000", 5, "0"},
      {false, "0", 100000, "0"},
      {false, "1", 28, "10000000000000000000000000000"},
      {false, "7", 28, "70000000000000000000000000000"},
      {false, "8", 28, "overflow"},
      {false, "1", 1000000, "overflow"},
      {false, kLargest, 0, kLargest},
      {false, "79228162514264337593543950336", 0, "overflow"},
      {false, "792281625142643375935439503354", -1, kLargest},
      {false, "792281625142643375935439503355", -1, "overflow"},
      {false, "1", -29, "0"},
      {false, "5", -29, "0"},
      {false, "15", -29, "0.0000000000000000000000000002"},
      {false, "25", -29, "0.0000000000000000000000000002"},
      // A nonzero digit far below a tie still breaks it upwards.
      {false, "250000000000000000000000000000000000000001", -69, "0.0000000000000000000000000003"},
      {false, "500000000000000000000000000000000000000001", -70, "0.0000000000000000000000000001"},
      {true, "1", -1000000, "0"},
      // More digits than 96 bits hold: rounded to the places that fit.
      {false, "31415926535897932384626433832795028841971", -40, "3.1415926535897932384626433833"},
      {true, "271828182845904523536028747135266249775724709369995", -50,
       "-2.7182818284590452353602874714"},
  };
  for (const Case& c : cases) {
    EXPECT_TRUE(HasOutcome(
        [&] { return DecimalValue::FromDecimalDigits(c.negative, c.digits, c.exponent); },
        c.expected))
        << c.digits << "e" << c.exponent;
  }
}

// The conversion has to round once, from the full decimal. 1 + 2^-53 is halfway between 1 and the
// next double, about 1.00000000000000011102230246252. The row ending in 4626 lies above it and
// goes up, and the row ending in 4625 lies below and goes to 1.
TEST(DecimalToDouble, TheNearestDouble) {
  const std::pair<const char*, double> cases[] = {
      {"0", 0.0},
      {"0.1", 0.1},
      {"-2.5", -2.5},
      {"0.3333333333333333333333333333", 1.0 / 3},
      {"0.6666666666666666666666666667", 2.0 / 3},
      {"3.1415926535897932384626433833", 3.141592653589793},
      {kLargest, 79228162514264337593543950336.0},
      {"0.0000000000000000000000000001", 1e-28},
      // 2^53 + 1 is a tie between two doubles; the smallest excess above it decides.
      {"9007199254740993", 9007199254740992.0},
      {"9007199254740993.000000000001", 9007199254740994.0},
      {"-9007199254740992.999999999999", -9007199254740992.0},
      {"1.0000000000000001110223024626", 1.0000000000000002},
      {"1.0000000000000001110223024625", 1.0},
  };
  for (const auto& [value, expected] : cases) {
    // Compared for exact equality. EXPECT_DOUBLE_EQ accepts a few neighbouring doubles and would
    // hide a misrounded last bit.
    EXPECT_EQ(Decimal(value).ToDouble(), expected) << value;
  }
}

// The range applies to the rounded number, not to the input. -2147483648.5 ties to the even
// -2147483648 and fits, while 2147483647.5 ties to the even 2147483648, one past the end.
TEST(DecimalToInt32, NearestTiesToEvenWithinTheThirtyTwoBitRange) {
  const std::pair<const char*, std::int64_t> cases[] = {
      {"2.5", 2},
      {"3.5", 4},
      {"-2.5", -2},
      {"-3.5", -4},
      {"0.5", 0},
      {"1.5000000000000000000000000001", 2},
      {"-0.4", 0},
      {"2147483647.4", 2147483647},
      {"-2147483648.5", -2147483648},
  };
  for (const auto& [value, expected] : cases) {
    EXPECT_EQ(Decimal(value).ToInt32(), expected) << value;
  }
  for (const char* value : {"2147483647.5", "2147483648", "-2147483648.6", kLargest}) {
    try {
      // The returned number is dropped because only the throw matters: reaching the next line is
      // the failure.
      Decimal(value).ToInt32();
      ADD_FAILURE() << value << " converted";
    } catch (const ScanFailure& failure) {
      // ScanFailure carries other kinds too, such as DivisionByZero, so catching it is not enough.
      EXPECT_EQ(failure.Kind(), FailureKind::Overflow) << value;
    }
  }
}

// The mantissa is high * 2^64 + low, so its digits cannot be written half by half. For 10^20, high
// is 5 and contributes 92233720368547758080, and low adds the remaining 7766279631452241920.
TEST(DecimalWriteMantissaDigits, EveryDigitWithoutLeadingZeros) {
  struct Case {
    std::uint32_t high;
    std::uint64_t low;
    const char* expected;
  };
  const Case cases[] = {
      {0, 0, "0"},
      {0, 7, "7"},
      {0, 10000000000000000000u, "10000000000000000000"},
      {0, 18446744073709551615u, "18446744073709551615"},
      {1, 0, "18446744073709551616"},
      {5, 7766279631452241920u, "100000000000000000000"},                  // 10^20
      {542101086, 4477988020393345024u, "10000000000000000000000000000"},  // 10^28
      {4294967295u, 18446744073709551615u, kLargest},
  };
  for (const auto& [high, low, expected] : cases) {
    // The buffer must hold 29 digits for the largest mantissa.
    char digits[DecimalValue::kMaxDigits];
    // The negative sign and scale 3 must leave no trace in the output: no minus, no point, only
    // mantissa digits.
    const DecimalValue value = DecimalValue::FromParts(high, low, true, 3);
    const int count = value.WriteMantissaDigits(digits);
    // The text is built from the returned count, so the digits need no terminating null.
    EXPECT_EQ(std::string(digits, static_cast<std::size_t>(count)), expected);
  }
}

// Operands drawn to reach every branch of the fitting rule: any width of mantissa, neighbours of
// the largest, round powers of ten, small numbers, and halves and quarters that make ties.
class OperandSource {
 public:
  // One seed gives one sequence of engine draws, which lets a failing sample be reached again by
  // rerunning the same build.
  explicit OperandSource(std::uint64_t seed) : random_(seed) {}

  // Chooses one of six kinds of mantissa, then draws scale and sign independently, so each kind
  // can meet any scale. Each branch must leave the mantissa at or below 2^96 - 1, since the split
  // at the end keeps just 96 bits.
  DecimalValue Next() {
    // __extension__ stops the compiler from warning under pedantic settings about a type outside
    // standard C++.
    __extension__ typedef unsigned __int128 Mantissa;
    const Mantissa largest = (static_cast<Mantissa>(1) << 96) - 1;
    Mantissa mantissa = 0;
    switch (Below(6)) {
      case 0: {
        // A width from 0 to 96 bits, chosen before the bits themselves. Drawing plain 96-bit
        // numbers would make short mantissas extremely rare. Width 0 masks everything away and
        // gives zero.
        const int bits = static_cast<int>(Below(97));
        mantissa = ((static_cast<Mantissa>(random_()) << 64) | random_()) &
                   ((static_cast<Mantissa>(1) << bits) - 1);
        break;
      }
      case 1:
        // From the largest value down to 999 below it, where a small addition or a rounding carry
        // can reach 2^96.
        mantissa = largest - Below(1000);
        break;
      case 2: {
        mantissa = 1 + Below(9);
        for (auto exponent = Below(29); exponent > 0; --exponent) mantissa *= 10;
        // One division is enough: the largest product is 9 * 10^28, which fits in 128 bits but not
        // in 96, and a tenth of it fits again.
        if (mantissa > largest) mantissa /= 10;
        break;
      }
      case 3:
        // Includes 0, which supplies divisors for the division by zero count.
        mantissa = Below(1000);
        break;
      case 4:
        // Gives the odd multiples of five from 5 to 995.
        mantissa = (2 * Below(100) + 1) * 5;  // ends in 5: ties when it lands one place too far
        break;
      default:
        // Products of twos and fives, from 1 to 4000. Dividing by such a number gives a decimal
        // that ends, so an exact half can occur, while a divisor with another prime factor usually
        // leaves a quotient that never ends.
        mantissa = std::uint64_t{1} << Below(6);  // halving makes the last digit a 5
        for (auto fives = Below(4); fives > 0; --fives) mantissa *= 5;
        break;
    }
    // The ends of the scale range are favoured: a quarter of the draws take 0 at once, a quarter
    // of the rest take 28, and the others are spread evenly over 0 to 28.
    const int scale = Below(4) == 0 ? 0 : Below(4) == 0 ? 28 : static_cast<int>(Below(29));
    return DecimalValue::FromParts(static_cast<std::uint32_t>(mantissa >> 64),
                                   static_cast<std::uint64_t>(mantissa), Below(2) == 1, scale);
  }

 private:
  // Gives 0 to bound - 1, so the bound must not be zero.
  std::uint64_t Below(std::uint64_t bound) { return random_() % bound; }

  std::mt19937_64 random_;
};

// The double rounded to 15 significant digits by glibc's printf, as the outcome FromDouble must
// give: a decimal text, or "overflow".
std::string PrintedToFifteenDigits(double value) {
  char text[40];
  // The magnitude is printed without its sign, which goes to FromDecimalDigits separately. The
  // value must be finite, as the steps below rely on finding an 'e'.
  std::snprintf(text, sizeof text, "%.14e", std::fabs(value));  // d.dddddddddddddde[+-]xx
  const std::string printed = text;
  const std::size_t e = printed.find('e');
  // Drops the point and joins the 15 digits: 1.50000000000000e-28 becomes 150000000000000.
  const std::string digits = printed.substr(0, 1) + printed.substr(2, e - 2);
  try {
    // Read as a whole number, the digits are 10^14 too large, so 14 comes off the exponent:
    // 1.5e-28 is passed as 150000000000000 with exponent -42.
    return DecimalText(
        DecimalValue::FromDecimalDigits(value < 0, digits, std::stoi(printed.substr(e + 1)) - 14));
  } catch (const ScanFailure&) {
    return "overflow";
  }
}

// glibc's printf and strtod round independently of the C++ library the conversions use.
TEST(DecimalDoubleConversions, AgreeWithTheCLibraryOnRandomValues) {
  std::mt19937_64 random(20261222);
  std::uniform_real_distribution<double> leading(1.0, 10.0);
  // The range runs past both ends of the decimal: at 10^-32 values vanish below the 28th place,
  // and at 10^29 they exceed the largest, so zeros and overflows are sampled too.
  std::uniform_int_distribution<int> decade(-32, 29);
  for (int sample = 0; sample < 5000; ++sample) {
    const double value =
        (sample % 2 == 0 ? -1 : 1) * leading(random) * std::pow(10.0, decade(random));
    EXPECT_TRUE(HasOutcome([value] { return DecimalValue::FromDouble(value); },
                           PrintedToFifteenDigits(value)))
        << value;
  }

  OperandSource source(20261222);
  for (int sample = 0; sample < 5000; ++sample) {
    const DecimalValue value = source.Next();
    const std::string text = DecimalText(value);
    // The text holds the decimal's digits, and strtod rounds them once to the nearest double, so
    // both sides must match exactly.
    EXPECT_EQ(value.ToDouble(), std::strtod(text.c_str(), nullptr)) << text;
  }
}

class AgreesWithExactRationals : public testing::TestWithParam<char> {};

// Each sample is worked out twice, once by the operator under test and once on exact rationals
// that also report which branch of the rounding rule applied. The run checks the results and
// counts the branches reached.
TEST_P(AgreesWithExactRationals, OnSeededRandomOperandsOfMixedScalesAndSigns) {
  using test::ReferenceKind;
  const char operation = GetParam();
  // Adding the character's code gives each operation its own operand sequence.
  OperandSource source(20261222 + static_cast<unsigned char>(operation));
  // Indexed by the numeric value of ReferenceKind, so the enumerators must stay within 0 to 4. A
  // further kind needs a larger array.
  int kinds[5] = {};
  int roundedBelowTheFinestScale = 0;
  int failures = 0;
  // Stops after ten disagreements, so a broken operator does not flood the log.
  for (int sample = 0; sample < 10000 && failures < 10; ++sample) {
    const DecimalValue a = source.Next();
    const DecimalValue b = source.Next();
    const test::ReferenceResult expected =
        test::ReferenceOperation(test::ExactValue(a), operation, test::ExactValue(b));
    ++kinds[static_cast<int>(expected.kind)];
    const bool rounded =
        expected.kind == ReferenceKind::Rounded || expected.kind == ReferenceKind::Tie;
    // Counts roundings where the mantissa's width, not the limit of 28 places, set the scale.
    if (rounded && expected.value.scale < DecimalValue::kMaxScale) ++roundedBelowTheFinestScale;

    // Stays empty while both sides agree. Any text put here describes a disagreement and triggers
    // the report.
    std::string outcome;
    try {
      const DecimalValue result = Apply(a, operation, b);
      // Getting this far means nothing was thrown, which is itself wrong when the reference
      // expects a failure.
      if (expected.kind == ReferenceKind::Overflow) outcome = "no overflow";
      if (expected.kind == ReferenceKind::DivisionByZero) outcome = "no division by zero";
      if (rounded || expected.kind == ReferenceKind::Exact) {
        // Compared as exact rationals, so a different scale for the same value is accepted.
        if (test::ExactValue(result) != test::ExactValue(expected.value)) {
          outcome = "a different value";
        }
      }
      if (!outcome.empty()) outcome += ": " + DecimalText(result);
    } catch (const ScanFailure& failure) {
      // The kinds must match as well: an overflow reported where a division by zero was due counts
      // as a disagreement.
      const bool expectedFailure =
          (expected.kind == ReferenceKind::Overflow && failure.Kind() == FailureKind::Overflow) ||
          (expected.kind == ReferenceKind::DivisionByZero &&
           failure.Kind() == FailureKind::DivisionByZero);
      if (!expectedFailure) outcome = failure.what();
    }
    if (!outcome.empty()) {
      ++failures;
      ADD_FAILURE() << DecimalText(a) << ' ' << operation << ' ' << DecimalText(b) << " gave "
                    << outcome << "; expected " << expected.value.mantissa.get_str() << "e-"
                    << expected.value.scale << " (kind " << static_cast<int>(expected.kind) << ")";
    }
  }
  // The operands must have reached every branch of the rule, or the agreement proves little.
  EXPECT_GT(kinds[static_cast<int>(ReferenceKind::Exact)], 100);
  EXPECT_GT(kinds[static_cast<int>(ReferenceKind::Rounded)], 100);
  EXPECT_GT(kinds[static_cast<int>(ReferenceKind::Tie)], 20);
  EXPECT_GT(kinds[static_cast<int>(ReferenceKind::Overflow)], 20);
  EXPECT_GT(roundedBelowTheFinestScale, 50);
  // The other three operations cannot produce this kind, so the minimum applies to division alone.
  if (operation == '/') {
    EXPECT_GT(kinds[static_cast<int>(ReferenceKind::DivisionByZero)], 5);
  }
}

INSTANTIATE_TEST_SUITE_P(Operations, AgreesWithExactRationals, testing::Values('+', '-', '*', '/'),
                         [](const testing::TestParamInfo<char>& info) {
                           // GoogleTest allows only letters, digits and underscores in these
                           // names, so the operator characters need words.
                           switch (info.param) {
                             case '+':
                               return "Add";
                             case '-':
                               return "Subtract";
                             case '*':
                               return "Multiply";
                             default:
                               return "Divide";
                           }
                         });

}  // namespace
}  // namespace wendulix
