// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <string_view>

namespace wendulix {

// The text as a JSON string, quotes included, appended to `json`. The text may hold any bytes, so
// the result is always valid JSON: the quote and the backslash are escaped, control characters
// below U+0020 become \b, \f, \n, \r, \t or \u00XX, well-formed UTF-8 passes as it is and each
// ill-formed sequence becomes one U+FFFD.
void AppendJsonString(std::string& json, std::string_view text);

// The same as a string of its own.
std::string JsonString(std::string_view text);

}  // namespace wendulix
