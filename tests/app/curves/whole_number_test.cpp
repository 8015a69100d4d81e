// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/curves/whole_number.h"

#include <gtest/gtest.h>

#include <optional>
#include <string_view>

namespace wendulix {
namespace {

TEST(ParseWholeNumber, ReadsEveryWayOfWritingAWholeNumber) {
  struct Case {
    std::string_view text;
    std::optional<std::int64_t> value;
  };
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

}  // namespace
}  // namespace wendulix
