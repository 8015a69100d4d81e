// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/curves/whole_number.h"

#include <gtest/gtest.h>

#include <optional>
#include <string_view>

namespace wendulix {
namespace {

// Checks the reading of whole numbers typed as digits, with an exponent or as a power, and the
// writing of 128-bit ones. ParseWholeNumber gives a 64-bit value, ParseLargestValueBelow takes an
// exclusive bound and gives the number just under it, and both answer nullopt for text they
// refuse.
TEST(ParseWholeNumber, ReadsEveryWayOfWritingAWholeNumber) {
  struct Case {
    std::string_view text;
    std::optional<std::int64_t> value;
  };
  // The result decides, not the form: 2.5e6 is whole but 2.55e1 = 25.5 is not, and -2^63 fits
  // although 2^63 does not.
  const Case cases[] = {
      {"0", 0},
      {"1000000", 1'000'000},
      {"-41", -41},
      {"1e18", 1'000'000'000'000'000'000},
      {"1E6", 1'000'000},
      {"2.5e6", 2'500'000},
      {"10^18", 1'000'000'000'000'000'000},
      {"2^62", std::int64_t{1} << 62},
      {"-2^63", INT64_MIN},
      {"9223372036854775807", INT64_MAX},
      {"1^1000000", 1},
      {"9223372036854775808", std::nullopt},  // 2^63
      {"2^63", std::nullopt},
      {"1e19", std::nullopt},
      {"2.5", std::nullopt},  // not whole
      {"2.55e1", std::nullopt},
      {"", std::nullopt},
      {"-", std::nullopt},
      {"12abc", std::nullopt},
      {" 12", std::nullopt},
      {"1e", std::nullopt},
      {"10^", std::nullopt},
      {"+5", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(ParseWholeNumber(c.text), c.value) << c.text;
}

// All 128 bits set, shifted right by one, leave 2^127 - 1, as C++ has no literal this wide.
constexpr Int128 kTwoTo127MinusOne = ~static_cast<Uint128>(0) >> 1;

// A bound on values reaches 2^127 in every way of writing it, and comes back one less.
TEST(ParseLargestValueBelow, ReadsBoundsUpToTwoToThe127) {
  struct Case {
    std::string_view text;
    std::optional<Int128> largestBelow;
  };
  // 10^19 still fits an unsigned 64-bit literal, and its square is 10^38.
  const Int128 tenTo38 = static_cast<Int128>(10'000'000'000'000'000'000ULL) *
                         static_cast<Int128>(10'000'000'000'000'000'000ULL);
  // "-2^127" is refused because one less would not fit, while "2^127" passes because 2^127 - 1
  // does.
  const Case cases[] = {
      {"10^20", static_cast<Int128>(100'000'000'000'000'000'000.0L) - 1},
      {"1e38", tenTo38 - 1},
      {"10^38", tenTo38 - 1},
      {"100000000000000000000000000000000000000", tenTo38 - 1},
      {"2^127", kTwoTo127MinusOne},
      {"170141183460469231731687303715884105728", kTwoTo127MinusOne},
      {"1.70141183460469231731687303715884105728e38", kTwoTo127MinusOne},
      {"170141183460469231731687303715884105729", std::nullopt},  // 2^127 + 1
      {"2^128", std::nullopt},
      {"1e39", std::nullopt},
      {"0", -1},
      {"-5", -6},
      {"-2^127", std::nullopt},
      {"9223372036854775808", static_cast<Int128>(INT64_MAX)},
      {"2.5", std::nullopt},
      {"", std::nullopt},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ParseLargestValueBelow(c.text), c.largestBelow) << c.text;
  }
}

TEST(DecimalText, WritesEveryWidth) {
  EXPECT_EQ(DecimalText(0), "0");
  EXPECT_EQ(DecimalText(-41), "-41");
  EXPECT_EQ(DecimalText(kTwoTo127MinusOne), "170141183460469231731687303715884105727");
  // The lowest value, -2^127, has no positive counterpart in Int128, so it cannot be written by
  // simply negating it.
  EXPECT_EQ(DecimalText(-kTwoTo127MinusOne - 1), "-170141183460469231731687303715884105728");
  EXPECT_EQ(DecimalText(static_cast<Int128>(UINT64_MAX) + 1), "18446744073709551616");
}

}  // namespace
}  // namespace wendulix
