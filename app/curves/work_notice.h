// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

namespace wendulix {

// "about 40 min": a duration as a person plans with it, in the unit that suits it.
std::string DurationText(double seconds);

// "1 thread", "15 threads".
std::string ThreadsText(unsigned threads);

// "about 40 min on 15 threads": what a long run is announced with.
std::string WorkNotice(double seconds, unsigned threads);

// Work beyond this is announced on standard error before it starts.
inline constexpr double kAnnouncedSeconds = 60;
// A survey estimated beyond this is refused: nobody waits a month for one run, and a range that
// large is more likely a slip of the keyboard.
inline constexpr double kLongestSurveySeconds = 30 * 24 * 3600.0;

}  // namespace wendulix
