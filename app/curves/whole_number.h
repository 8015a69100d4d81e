// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace wendulix {

// A whole number as a user writes it on the command line: in full ("1000000", "-41"), in
// scientific notation ("1e18", "2.5e6") or as a power ("10^18", "-2^40"). Nothing but the
// number is allowed, and it must be whole and fit in 64 bits.
std::optional<std::int64_t> ParseWholeNumber(std::string_view text);

}  // namespace wendulix
