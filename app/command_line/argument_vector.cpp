// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/command_line/argument_vector.h"

namespace wendulix {

// Copies the program name and the arguments into strings of its own, then builds the null-ended
// pointer array over them. Both constructors fill words_ completely before PointAtWords runs,
// because growing words_ later would move the strings and leave the pointers dangling.
ArgumentVector::ArgumentVector(std::string_view program, std::span<const std::string_view> args) {
  words_.reserve(args.size() + 1);
  words_.emplace_back(program);
  words_.insert(words_.end(), args.begin(), args.end());
  PointAtWords();
}

ArgumentVector::ArgumentVector(std::string_view program, std::span<const std::string> args) {
  words_.reserve(args.size() + 1);
  words_.emplace_back(program);
  words_.insert(words_.end(), args.begin(), args.end());
  PointAtWords();
}

void ArgumentVector::PointAtWords() {
  pointers_.reserve(words_.size() + 1);
  for (std::string& word : words_) pointers_.push_back(word.data());
  pointers_.push_back(nullptr);
}

}  // namespace wendulix
