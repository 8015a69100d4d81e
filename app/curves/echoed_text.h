// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <string_view>

namespace wendulix {

// What the user typed, made safe to quote in a message on a terminal: control characters (C0,
// DEL and C1) and bytes that are not well-formed UTF-8 are written as \n, \t, \r or \xHH, so an
// argument cannot move the cursor, change colours or hide the rest of the message.
std::string EchoedText(std::string_view typed);

}  // namespace wendulix
