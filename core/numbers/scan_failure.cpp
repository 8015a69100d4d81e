// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/numbers/scan_failure.h"

namespace wendulix {

// Maps the stored failure kind to a fixed sentence; the texts are string literals, so the view
// Description makes from them outlives the exception object.
const char* ScanFailure::what() const noexcept {
  switch (kind_) {
    case FailureKind::Overflow:
      return "Arithmetic overflow.";
    case FailureKind::DivisionByZero:
      return "Division by zero.";
    case FailureKind::InvalidArgument:
      return "Invalid argument.";
  }
  return "Arithmetic failure.";
}

std::string_view ScanFailure::Description() const noexcept {
  return what();
}

}  // namespace wendulix
