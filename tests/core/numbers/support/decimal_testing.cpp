// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/core/numbers/support/decimal_testing.h"

#include <ostream>
#include <stdexcept>

#include "core/numbers/scan_failure.h"

namespace wendulix {

// Stays in the namespace of DecimalValue, where GoogleTest finds it by argument-dependent lookup.
void PrintTo(const DecimalValue& value, std::ostream* out) {
  *out << test::DecimalText(value);
}

namespace test {

namespace {

std::string_view FailureName(FailureKind kind) {
  switch (kind) {
    case FailureKind::Overflow:
      return "overflow";
    case FailureKind::DivisionByZero:
      return "divide_by_zero";
    case FailureKind::InvalidArgument:
      return "invalid_argument";
  }
  return "unknown failure";
}

// Must list the same names as FailureName: a name missing here would be parsed as a decimal
// whenever the computation returns a value.
bool NamesFailure(std::string_view expected) {
  return expected == "overflow" || expected == "divide_by_zero" || expected == "invalid_argument";
}

}  // namespace

// Gathers the digits without the point and counts those after it in the exponent: "-123.45"
// becomes negative, "12345" and -2. A second point, a plus sign or an exponent letter throws, as
// does a text without digits such as "-" or ".".
DecimalValue Decimal(std::string_view text) {
  const bool negative = !text.empty() && text.front() == '-';
  if (negative) text.remove_prefix(1);
  std::string digits;
  int exponent = 0;
  bool afterPoint = false;
  for (const char c : text) {
    if (c == '.' && !afterPoint) {
      afterPoint = true;
    } else if (c >= '0' && c <= '9') {
      digits += c;
      if (afterPoint) --exponent;
    } else {
      throw std::invalid_argument("not a plain decimal: " + std::string(text));
    }
  }
  if (digits.empty()) throw std::invalid_argument("no digits in a decimal text");
  return DecimalValue::FromDecimalDigits(negative, digits, exponent);
}

std::string DecimalText(const DecimalValue& value) {
  char buffer[DecimalValue::kMaxDigits];
  std::string digits(buffer, static_cast<std::size_t>(value.WriteMantissaDigits(buffer)));
  const auto scale = static_cast<std::size_t>(value.Scale());
  // Pads so that at least one digit stands before the point: mantissa 5 at scale 2 becomes "005",
  // then "0.05".
  if (digits.size() <= scale) digits.insert(0, scale + 1 - digits.size(), '0');
  if (scale > 0) digits.insert(digits.size() - scale, 1, '.');
  return (value.IsNegative() ? "-" : "") + digits;
}

// Only ScanFailure is turned into an assertion result; other exceptions, such as the
// std::invalid_argument Decimal throws for a malformed expected text, leave this function.
testing::AssertionResult HasOutcome(const std::function<DecimalValue()>& compute,
                                    std::string_view expected) {
  try {
    const DecimalValue result = compute();
    // The name check comes first, since Decimal would throw on a failure name instead of letting
    // the mismatch be reported.
    if (!NamesFailure(expected) && result == Decimal(expected)) {
      return testing::AssertionSuccess();
    }
    return testing::AssertionFailure()
           << "gave " << DecimalText(result) << ", expected " << expected;
  } catch (const ScanFailure& failure) {
    if (FailureName(failure.Kind()) == expected) return testing::AssertionSuccess();
    return testing::AssertionFailure()
           << "failed with " << FailureName(failure.Kind()) << ", expected " << expected;
  }
}

}  // namespace test
}  // namespace wendulix
