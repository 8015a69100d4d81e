// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <exception>
#include <string_view>

namespace wendulix {

// The three ways the scan's arithmetic can fail. Every failure of a scan is one of these,
// thrown where it happens and caught only by ScanRotations.
enum class FailureKind { Overflow, DivisionByZero, InvalidArgument };

class ScanFailure : public std::exception {
 public:
  explicit ScanFailure(FailureKind kind) noexcept : kind_(kind) {}

  FailureKind Kind() const noexcept { return kind_; }
  // The sentence the user sees in the failure message box.
  std::string_view Description() const noexcept;
  const char* what() const noexcept override;

 private:
  FailureKind kind_;
};

}  // namespace wendulix
