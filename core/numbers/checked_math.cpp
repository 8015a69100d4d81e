// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/numbers/checked_math.h"

#include <cmath>

#include "core/numbers/scan_failure.h"

namespace wendulix {

namespace {

std::int32_t CheckedNarrow(std::int64_t exact) {
  if (exact < INT32_MIN || exact > INT32_MAX) throw ScanFailure(FailureKind::Overflow);
  return static_cast<std::int32_t>(exact);
}

}  // namespace

std::int32_t RoundToInt32(double value) {
  // The scan never changes the rounding mode, so nearbyint rounds ties to even.
  const double whole = std::nearbyint(value);
  // Written so that a NaN fails the test too.
  if (!(whole >= INT32_MIN && whole <= INT32_MAX)) throw ScanFailure(FailureKind::Overflow);
  return static_cast<std::int32_t>(whole);
}

std::int32_t CheckedAdd(std::int32_t a, std::int32_t b) {
  return CheckedNarrow(std::int64_t{a} + b);
}

std::int32_t CheckedSubtract(std::int32_t a, std::int32_t b) {
  return CheckedNarrow(std::int64_t{a} - b);
}

std::int32_t CheckedMultiply(std::int32_t a, std::int32_t b) {
  return CheckedNarrow(std::int64_t{a} * b);
}

double CheckedSquareRoot(double value) {
  // A NaN has no square root either; the scan must not carry one on.
  if (!(value >= 0)) throw ScanFailure(FailureKind::InvalidArgument);
  return std::sqrt(value);
}

}  // namespace wendulix
