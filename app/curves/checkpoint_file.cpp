// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/curves/checkpoint_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "app/command_line/terminal_text.h"

namespace wendulix {
namespace {

// Far more than the longest checkpoint: a larger file is none of ours.
constexpr std::size_t kLongestCheckpoint = std::size_t{64} << 20;

// Takes the reason from errno, so a caller must ask before another system call changes it, or put
// a saved value back first as ReplaceCheckpointFile does.
std::string SystemError(const std::string& what, const std::string& path) {
  return what + " " + QuotedForTerminal(path) + ": " + std::strerror(errno);
}

bool WriteAll(int fd, const std::string& text) {
  std::size_t written = 0;
  while (written < text.size()) {
    const ssize_t n = write(fd, text.data() + written, text.size() - written);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      // A write of 0 bytes sets no errno, so the caller would otherwise report an unrelated
      // reason.
      if (n == 0) errno = EIO;
      return false;
    }
    written += static_cast<std::size_t>(n);
  }
  return true;
}

}  // namespace

// The lines are views into `text`, which must outlive them.
std::optional<std::vector<std::string_view>> CheckpointLines(const std::string& text) {
  // Besides refusing an empty or cut-off text, this guarantees that each find below meets a
  // newline.
  if (!text.ends_with("\n")) return std::nullopt;
  std::vector<std::string_view> lines;
  for (std::size_t at = 0; at < text.size();) {
    const std::size_t newline = text.find('\n', at);
    lines.push_back(std::string_view(text).substr(at, newline - at));
    at = newline + 1;
  }
  if (lines.size() < 3 || lines.front() != kCheckpointVersionLine || lines.back() != "end")
    return std::nullopt;
  return lines;
}

// Splits at every space, so a doubled, leading or trailing space gives an empty word and changes
// the word count: "a " gives "a" and "". An empty line gives one empty word.
std::vector<std::string_view> CheckpointWords(std::string_view line) {
  std::vector<std::string_view> words;
  std::size_t at = 0;
  while (at <= line.size()) {
    const std::size_t space = std::min(line.find(' ', at), line.size());
    words.push_back(line.substr(at, space - at));
    at = space + 1;
  }
  return words;
}

std::optional<std::int64_t> CheckpointWholeNumber(std::string_view word) {
  std::int64_t value = 0;
  const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
  // from_chars stops at the first character it cannot use, so "12x" ends short of the word's end;
  // a number too large for 64 bits shows in the error.
  if (word.empty() || error != std::errc{} || end != word.data() + word.size()) return {};
  if (word != std::to_string(value)) return {};  // "+1", "01", "-0": not as written
  return value;
}

std::optional<long double> CheckpointFigureOf(std::string_view word) {
  // strtold by itself would also take decimal figures, "inf" and leading spaces; the prefix bars
  // these and a minus sign.
  if (!word.starts_with("0x")) return {};
  const std::string text(word);
  char* end = nullptr;
  // strtold does not clear errno on success, so an older error would be taken for a range error.
  errno = 0;
  const long double value = std::strtold(text.c_str(), &end);
  if (errno != 0 || end != text.c_str() + text.size() || !std::isfinite(value) || value < 0)
    return {};
  return value;
}

std::string CheckpointFigure(long double value) {
  char text[64];
  std::snprintf(text, sizeof text, "%La", value);
  return text;
}

std::string OtherWorkRefusal(std::string_view line, std::string_view work) {
  const std::string held =
      " (" + QuotedForTerminal(line) + "); give the same " + std::string(work) + " or another file";
  const std::string_view kind = line.substr(0, line.find(' '));
  // Without a space the kind is the whole line: a lone "count" carries no figures and so is no
  // work line.
  if (kind.size() == line.size()) return std::string(kDamagedCheckpoint);
  if (kind == work) return "holds another " + std::string(work) + held;
  if (kind == "count" || kind == "survey") return "holds a " + std::string(kind) + held;
  return std::string(kDamagedCheckpoint);
}

CheckpointFileText ReadCheckpointFile(const std::string& path) {
  const std::string prefix = "the checkpoint " + QuotedForTerminal(path) + " ";
  // O_NONBLOCK keeps the open from waiting for a writer when the path is a FIFO, and O_NOCTTY
  // keeps a terminal from becoming the controlling one.
  const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
  if (fd < 0) {
    // An absent file is no error: text and error both stay empty, which lets the caller start
    // afresh.
    if (errno == ENOENT) return {};
    return {std::nullopt, SystemError("cannot read the checkpoint", path)};
  }
  std::string text;
  char buffer[1 << 16];
  for (;;) {
    const ssize_t n = read(fd, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      // Worded before close, which may change errno.
      CheckpointFileText failed{std::nullopt, SystemError("cannot read the checkpoint", path)};
      close(fd);
      return failed;
    }
    if (n == 0) break;
    text.append(buffer, static_cast<std::size_t>(n));
    // Ends the reading of an oversized or endless file at most one buffer past the limit. The same
    // test after the loop turns it into a refusal.
    if (text.size() > kLongestCheckpoint) break;
  }
  close(fd);
  if (text.size() > kLongestCheckpoint)
    return {std::nullopt, prefix + std::string(kDamagedCheckpoint)};
  return {std::move(text), {}};
}

std::string ReplaceCheckpointFile(const std::string& path, const std::string& text) {
  const std::filesystem::path target(path);
  const std::string folder =
      target.has_parent_path() ? target.parent_path().string() : std::string(".");
  // Beside the target, hence normally on the same file system, which rename requires. mkostemp
  // writes the name it chose over the X's in this string.
  std::string temporary = path + ".XXXXXX";
  const int fd = mkostemp(temporary.data(), O_CLOEXEC);
  if (fd < 0) return SystemError("cannot write the checkpoint", path);
  // The bytes must be on the disk before the rename; otherwise a crash could leave the
  // checkpoint's name on an empty or partial file.
  bool saved = WriteAll(fd, text) && fsync(fd) == 0;
  // Kept aside because close and unlink may change errno. Each later step records its error only
  // if all before it succeeded, so the first failure is the one reported.
  int error = saved ? 0 : errno;
  if (close(fd) != 0 && saved) {
    saved = false;
    error = errno;
  }
  if (saved && std::rename(temporary.c_str(), path.c_str()) != 0) {
    saved = false;
    error = errno;
  }
  if (!saved) {
    unlink(temporary.c_str());
    errno = error;
    return SystemError("cannot write the checkpoint", path);
  }
  // The rename lasts a crash only once the folder itself is on the disk.
  if (const int folderFd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
      folderFd >= 0) {
    fsync(folderFd);
    close(folderFd);
  }
  return {};
}

}  // namespace wendulix
