// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace wendulix {

// The arguments as getopt_long takes them: the program's name and writable copies of the
// arguments after it (getopt_long reorders them), ended by a null pointer. Each reading of a
// command line gets one of its own, so the caller's arguments stay as they were.
class ArgumentVector {
 public:
  ArgumentVector(std::string_view program, std::span<const std::string_view> args);
  ArgumentVector(std::string_view program, std::span<const std::string> args);
  // The pointers point into the copies, which must not move.
  ArgumentVector(const ArgumentVector&) = delete;
  ArgumentVector& operator=(const ArgumentVector&) = delete;

  int Count() const { return static_cast<int>(words_.size()); }
  char** Words() { return pointers_.data(); }

 private:
  void PointAtWords();

  std::vector<std::string> words_;
  std::vector<char*> pointers_;
};

}  // namespace wendulix
