// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/numbers/checked_math.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <optional>

#include "core/numbers/scan_failure.h"

namespace wendulix {
namespace {

// Runs a table of 32-bit integer steps and square roots, each of which must give its exact value
// or throw a ScanFailure of the right kind. Every row wraps its call in a function, so nothing is
// computed until the loop calls it inside the try block. Results travel as double, which holds
// every 32-bit integer exactly, so all the steps can share one table.
constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// A step of the scan and what it must give: a value, or the failure it must raise.
struct Case {
  const char* step;
  std::function<double()> compute;
  std::optional<double> expected;  // empty when the step fails
  // Compared only when the step throws. Rows that leave it out expect Overflow, rounding NaN
  // included.
  FailureKind failure = FailureKind::Overflow;
};

TEST(CheckedMath, GivesTheExactResultOrFailsInsteadOfWrappingOrNaN) {
  // Ties round to even: 2147483647.5 goes up to 2^31 and fails, while -2147483648.5 goes to -2^31
  // and still fits. For products, 46340 squared is 2147395600, under the limit of 2147483647, and
  // 46341 squared is 2147488281, just over it.
  const Case cases[] = {
      {"round 2.5", [] { return RoundToInt32(2.5); }, 2},
      {"round 3.5", [] { return RoundToInt32(3.5); }, 4},
      {"round -2.5", [] { return RoundToInt32(-2.5); }, -2},
      {"round 2.4999", [] { return RoundToInt32(2.4999); }, 2},
      {"round the largest", [] { return RoundToInt32(2147483647.4); }, kMax},
      {"round the smallest", [] { return RoundToInt32(-2147483648.5); }, kMin},
      {"round past the largest", [] { return RoundToInt32(2147483647.5); }, std::nullopt},
      {"round past the smallest", [] { return RoundToInt32(-2147483648.51); }, std::nullopt},
      {"round NaN", [] { return RoundToInt32(kNaN); }, std::nullopt},
      {"add", [] { return CheckedAdd(kMax - 1, 1); }, kMax},
      {"add past the largest", [] { return CheckedAdd(kMax, 1); }, std::nullopt},
      {"add past the smallest", [] { return CheckedAdd(kMin, -1); }, std::nullopt},
      {"subtract", [] { return CheckedSubtract(-1, kMax); }, kMin},
      {"subtract past the smallest", [] { return CheckedSubtract(kMin, 1); }, std::nullopt},
      {"subtract past the largest", [] { return CheckedSubtract(0, kMin); }, std::nullopt},
      {"multiply", [] { return CheckedMultiply(46340, 46340); }, 2147395600},
      {"multiply to the smallest", [] { return CheckedMultiply(-65536, 32768); }, kMin},
      {"multiply past the largest", [] { return CheckedMultiply(46341, 46341); }, std::nullopt},
      {"multiply the smallest by -1", [] { return CheckedMultiply(kMin, -1); }, std::nullopt},
      {"square root", [] { return CheckedSquareRoot(2.0); }, 1.4142135623730951},
      {"square root of 0", [] { return CheckedSquareRoot(0.0); }, 0.0},
      {"square root of -1", [] { return CheckedSquareRoot(-1.0); }, std::nullopt,
       FailureKind::InvalidArgument},
      {"square root of NaN", [] { return CheckedSquareRoot(kNaN); }, std::nullopt,
       FailureKind::InvalidArgument},
  };
  for (const Case& c : cases) {
    try {
      const double result = c.compute();
      // A step that should have thrown but returned is caught here too, since a value never equals
      // an empty optional.
      EXPECT_EQ(std::optional<double>(result), c.expected) << c.step;
    } catch (const ScanFailure& failure) {
      EXPECT_FALSE(c.expected.has_value()) << c.step << " failed";
      EXPECT_EQ(failure.Kind(), c.failure) << c.step;
    }
  }
}

}  // namespace
}  // namespace wendulix
