// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/curves/count_checkpoint.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string_view>
#include <vector>

#include "app/curves/echoed_text.h"

namespace wendulix {
namespace {

constexpr std::string_view kVersionLine = "wendulix-curves checkpoint 1";
// Far more than the longest checkpoint: a larger file is none of ours.
constexpr std::size_t kLongestCheckpoint = std::size_t{64} << 20;

std::string CountLine(const CountPlan& plan) {
  return "count " + std::to_string(plan.curve.a) + " " + std::to_string(plan.curve.b) + " " +
         std::to_string(plan.curve.c) + " " + std::to_string(plan.range.first) + " " +
         std::to_string(plan.range.end) + " " + std::to_string(plan.stretchRotations);
}

std::vector<std::string_view> Words(std::string_view line) {
  std::vector<std::string_view> words;
  std::size_t at = 0;
  while (at <= line.size()) {
    const std::size_t space = std::min(line.find(' ', at), line.size());
    words.push_back(line.substr(at, space - at));
    at = space + 1;
  }
  return words;
}

// A decimal whole number and nothing else: no sign but '-', no spaces, no leading zeros lost.
std::optional<std::int64_t> WholeNumber(std::string_view word) {
  std::int64_t value = 0;
  const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
  if (word.empty() || error != std::errc{} || end != word.data() + word.size()) return {};
  if (word != std::to_string(value)) return {};  // "+1", "01", "-0": not as written
  return value;
}

// A sum as "%La" writes it: finite, not negative, and the whole word.
std::optional<long double> Sum(std::string_view word) {
  if (!word.starts_with("0x")) return {};
  const std::string text(word);
  char* end = nullptr;
  errno = 0;
  const long double value = std::strtold(text.c_str(), &end);
  if (errno != 0 || end != text.c_str() + text.size() || !std::isfinite(value) || value < 0)
    return {};
  return value;
}

std::string HexSum(long double sum) {
  char text[64];
  std::snprintf(text, sizeof text, "%La", sum);
  return text;
}

CheckpointReading Refused(std::string error) {
  return {std::nullopt, std::move(error)};
}

std::string SystemError(const std::string& what, const std::string& path) {
  return what + " " + EchoedText(path) + ": " + std::strerror(errno);
}

bool WriteAll(int fd, const std::string& text) {
  std::size_t written = 0;
  while (written < text.size()) {
    const ssize_t n = write(fd, text.data() + written, text.size() - written);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      if (n == 0) errno = EIO;
      return false;
    }
    written += static_cast<std::size_t>(n);
  }
  return true;
}

}  // namespace

std::string CheckpointText(const CountLedger& ledger) {
  std::string text = std::string(kVersionLine) + "\n" + CountLine(ledger.Plan()) + "\n";
  for (std::int64_t index = 0; index < ledger.Plan().StretchCount(); ++index) {
    if (const auto& tally = ledger.TallyOf(index)) {
      text += "stretch " + std::to_string(index) + " " + std::to_string(tally->primes) + " " +
              HexSum(tally->inverseLogSum) + "\n";
    }
  }
  return text + "end\n";
}

CheckpointReading ReadCheckpointText(const std::string& text, const CountPlan& plan) {
  const std::string damaged = "is no checkpoint of wendulix-curves, or a damaged one";
  if (!text.ends_with("\n")) return Refused(damaged);
  std::vector<std::string_view> lines;
  for (std::size_t at = 0; at < text.size();) {
    const std::size_t newline = text.find('\n', at);
    lines.push_back(std::string_view(text).substr(at, newline - at));
    at = newline + 1;
  }
  if (lines.size() < 3 || lines.front() != kVersionLine || lines.back() != "end")
    return Refused(damaged);
  if (!lines[1].starts_with("count ")) return Refused(damaged);
  if (lines[1] != CountLine(plan))
    return Refused("holds another count (" + EchoedText(std::string(lines[1])) +
                   "); give the same count or another file");
  CountLedger ledger(plan);
  std::int64_t next = 0;  // stretches are listed in index order, each once
  for (std::size_t k = 2; k + 1 < lines.size(); ++k) {
    const std::vector<std::string_view> words = Words(lines[k]);
    if (words.size() != 4 || words[0] != "stretch") return Refused(damaged);
    const auto index = WholeNumber(words[1]);
    const auto primes = WholeNumber(words[2]);
    const auto sum = Sum(words[3]);
    if (!index || !primes || !sum || *index < next || *index >= plan.StretchCount())
      return Refused(damaged);
    // No stretch has more primes than rotations, nor a larger sum: each 1 / ln v is below 1.5.
    const auto rotations = static_cast<long double>(plan.Stretch(*index).size());
    if (*primes < 0 || *primes > plan.Stretch(*index).size() || *sum > 1.5L * rotations)
      return Refused(damaged);
    ledger.Record(*index, {*primes, *sum});
    next = *index + 1;
  }
  return {std::move(ledger), {}};
}

CheckpointReading LoadCheckpoint(const std::string& path, const CountPlan& plan) {
  const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
  if (fd < 0) {
    if (errno == ENOENT) return {CountLedger(plan), {}};
    return Refused(SystemError("cannot read the checkpoint", path));
  }
  std::string text;
  char buffer[1 << 16];
  for (;;) {
    const ssize_t n = read(fd, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      CheckpointReading refused = Refused(SystemError("cannot read the checkpoint", path));
      close(fd);
      return refused;
    }
    if (n == 0) break;
    text.append(buffer, static_cast<std::size_t>(n));
    if (text.size() > kLongestCheckpoint) break;
  }
  close(fd);
  CheckpointReading reading = text.size() > kLongestCheckpoint
                                  ? Refused("is no checkpoint of wendulix-curves, or a damaged one")
                                  : ReadCheckpointText(text, plan);
  if (!reading.error.empty())
    reading.error = "the checkpoint " + EchoedText(path) + " " + reading.error;
  return reading;
}

std::string SaveCheckpoint(const std::string& path, const CountLedger& ledger) {
  const std::filesystem::path target(path);
  const std::string folder =
      target.has_parent_path() ? target.parent_path().string() : std::string(".");
  std::string temporary = path + ".XXXXXX";
  const int fd = mkostemp(temporary.data(), O_CLOEXEC);
  if (fd < 0) return SystemError("cannot write the checkpoint", path);
  bool saved = WriteAll(fd, CheckpointText(ledger)) && fsync(fd) == 0;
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
