// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/command_line/standard_output.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

#include "app/command_line/exit_status.h"

namespace wendulix {
namespace {

// The reason the text could not be written, or nothing when every byte was.
std::string WriteAll(int file, std::string_view text) {
  while (!text.empty()) {
    const ssize_t written = ::write(file, text.data(), text.size());
    if (written < 0 && errno == EINTR) continue;
    if (written < 0) return std::strerror(errno);
    // write() gives 0 for a nonempty text only when the output takes nothing more; without this
    // the loop would never end.
    if (written == 0) return std::strerror(EIO);
    text.remove_prefix(static_cast<std::size_t>(written));
  }
  return {};
}

}  // namespace

int WriteOutput(std::string_view program, std::string_view text, std::string_view notes) {
  // Whatever went to stdio's standard output before comes first.
  const bool flushed = std::fflush(stdout) == 0;
  const std::string lost = flushed ? WriteAll(STDOUT_FILENO, text) : std::strerror(errno);
  std::fflush(stderr);
  WriteAll(STDERR_FILENO, notes);
  if (lost.empty()) return kExitDone;
  const std::string complaint = std::string(program) + ": cannot write the output: " + lost + "\n";
  WriteAll(STDERR_FILENO, complaint);
  return kExitCannotWrite;
}

}  // namespace wendulix
