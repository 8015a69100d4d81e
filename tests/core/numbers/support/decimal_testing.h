// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <iosfwd>
#include <string>
#include <string_view>

#include "core/numbers/decimal_value.h"

namespace wendulix {

// Lets GoogleTest show a DecimalValue in its failure messages as its decimal text.
void PrintTo(const DecimalValue& value, std::ostream* out);

namespace test {

// A plain decimal text ("-123.45", "7", ".5") as a DecimalValue; digits beyond what fits are
// rounded by the value's own fitting rule.
DecimalValue Decimal(std::string_view text);
// Every digit of the representation, trailing zeros of the scale included: "-1.50".
std::string DecimalText(const DecimalValue& value);

// Whether compute gives the value of the decimal text expected (compared by value) or fails as
// expected names it: "overflow" or "divide_by_zero".
testing::AssertionResult HasOutcome(const std::function<DecimalValue()>& compute,
                                    std::string_view expected);

}  // namespace test
}  // namespace wendulix
