// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <string_view>

namespace wendulix {

// A text from the command line between single quotes, for a message on the terminal, with what a
// terminal could act on spelled out: the control characters ("\n", "\t", "\r", "\x1b", and U+0080
// to U+009F as "\xc2\x9b"), every byte outside well-formed UTF-8 ("\xff"), and the backslash and
// the quote themselves ("\\", "\'"). Any other text stands as it is: '5×pi'.
std::string QuotedForTerminal(std::string_view text);

}  // namespace wendulix
