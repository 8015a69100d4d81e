// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string_view>

namespace wendulix {

// Writes the whole text to standard output at once, so that a full disk or a closed output is
// noticed with the system's reason while that reason is still at hand. A failed or short write
// says "PROGRAM: cannot write the output: REASON" on standard error and gives kExitCannotWrite;
// otherwise kExitDone. `notes` go to standard error after the text and before that message, so
// that a scan's own message still stands ahead of the complaint about its output.
int WriteOutput(std::string_view program, std::string_view text, std::string_view notes = {});

}  // namespace wendulix
