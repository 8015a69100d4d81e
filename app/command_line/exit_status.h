// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace wendulix {

// The exit statuses of the command-line programs: their own 0, 1 and 2, and the sysexits codes
// for what scripts tell apart from a result (sysexits.h: EX_USAGE, EX_OSERR, EX_IOERR).
inline constexpr int kExitDone = 0;
inline constexpr int kExitFailed = 1;           // wendulix-scan: the scan's arithmetic failed
inline constexpr int kExitRefused = 2;          // wendulix-scan: the rotation count was refused
inline constexpr int kExitBadCommandLine = 64;  // EX_USAGE
inline constexpr int kExitOutOfMemory = 71;     // EX_OSERR
inline constexpr int kExitCannotWrite = 74;     // EX_IOERR

}  // namespace wendulix
