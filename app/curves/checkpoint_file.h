// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace wendulix {

// What every checkpoint of wendulix-curves shares: its first and last lines, its words, reading
// the file and replacing it all at once. The second line names the work the file belongs to, a
// count's or a survey's.
//
//   wendulix-curves checkpoint 1
//   count ... | survey ...
//   ...                         the finished pieces of the work
//   end
inline constexpr std::string_view kCheckpointVersionLine = "wendulix-curves checkpoint 1";
inline constexpr std::string_view kDamagedCheckpoint =
    "is no checkpoint of wendulix-curves, or a damaged one";

// The lines of a whole checkpoint text (version line, work line, ..., "end"), or nullopt for
// anything else, a cut-off file included.
std::optional<std::vector<std::string_view>> CheckpointLines(const std::string& text);

std::vector<std::string_view> CheckpointWords(std::string_view line);

// A decimal whole number and nothing else: no sign but '-', no spaces, no leading zeros lost.
std::optional<std::int64_t> CheckpointWholeNumber(std::string_view word);

// A figure as CheckpointFigure writes it: finite, not negative, and the whole word.
std::optional<long double> CheckpointFigureOf(std::string_view word);
// A hexadecimal floating constant ("%La"), which gives back the very long double written.
std::string CheckpointFigure(long double value);

// Why a checkpoint whose work line is `line` is refused by a run of `work`, whose own line is
// another: the same command for other work, another command, or no work line at all.
std::string OtherWorkRefusal(std::string_view line, std::string_view work);

struct CheckpointFileText {
  std::optional<std::string> text;  // none when there is no such file
  std::string error;                // why a file there cannot be read or trusted
};

// The text of the file at `path` (opened as given); the error already names the file.
CheckpointFileText ReadCheckpointFile(const std::string& path);

// Replaces the file at `path` by `text`, all at once: written to a new file beside it, flushed
// to the disk and renamed over it, so a crash leaves the old checkpoint or the new, never part
// of one. Returns why it failed, or an empty text.
std::string ReplaceCheckpointFile(const std::string& path, const std::string& text);

}  // namespace wendulix
