// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "core/curves/quadratic_curve.h"

namespace wendulix {

// A whole number as a user writes it on the command line: in full ("1000000", "-41"), in
// scientific notation ("1e18", "2.5e6") or as a power ("10^18", "-2^40"). Nothing but the
// number is allowed, and it must be whole and fit in 64 bits.
std::optional<std::int64_t> ParseWholeNumber(std::string_view text);

// A bound X on values written the same ways, from -2^127 + 1 up to 2^127 ("10^38", "1e38", or
// all 39 digits), given back as X - 1: the largest value below it, which fits in 128 bits.
std::optional<Int128> ParseLargestValueBelow(std::string_view text);

// n in decimal digits, "-" first when negative.
std::string DecimalText(Int128 n);

}  // namespace wendulix
