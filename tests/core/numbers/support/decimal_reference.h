#pragma once

#include "tests/core/numbers/support/big_natural.h"

namespace wendulix::test {

// A decimal as the reference sees it: mantissa * 10^-scale with a sign, of any size.
struct ReferenceDecimal {
  BigNatural mantissa;
  int scale = 0;
  bool negative = false;
};

// How the reference reached its result: what the fitting rule had to do.
enum class ReferenceKind { Exact, Rounded, Tie, Overflow, DivisionByZero };

struct ReferenceResult {
  ReferenceKind kind;
  ReferenceDecimal value;  // meaningless for Overflow and DivisionByZero
};

// a + b, a - b, a * b or a / b (operation '+', '-', '*', '/') by the rule of DecimalValue, worked
// out from the exact rational result: the largest scale of at most 28 whose mantissa, rounded
// ties to even, stays below 2^96; Overflow when there is none.
ReferenceResult ReferenceOperation(const ReferenceDecimal& a, char operation,
                                   const ReferenceDecimal& b);

// Whether two decimals have the same value (1.50 and 1.5, -0 and 0 do).
bool SameValue(const ReferenceDecimal& a, const ReferenceDecimal& b);

}  // namespace wendulix::test
