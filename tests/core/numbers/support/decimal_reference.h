// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <gmpxx.h>

#include "core/numbers/decimal_value.h"

namespace wendulix::test {

// A decimal as the reference writes it: mantissa * 10^-scale, the mantissa signed and of any size.
struct ReferenceDecimal {
  mpz_class mantissa;
  int scale = 0;
};

// How the reference reached its result: what the fitting rule had to do.
enum class ReferenceKind { Exact, Rounded, Tie, Overflow, DivisionByZero };

struct ReferenceResult {
  ReferenceKind kind;
  ReferenceDecimal value;  // meaningless for Overflow and DivisionByZero
};

mpq_class ExactValue(const DecimalValue& value);
mpq_class ExactValue(const ReferenceDecimal& value);

// a + b, a - b, a * b or a / b (operation '+', '-', '*', '/') worked out exactly by GMP, then
// fitted by the rule of DecimalValue: the largest scale of at most 28 whose mantissa, rounded
// ties to even, stays below 2^96; Overflow when there is none.
ReferenceResult ReferenceOperation(const mpq_class& a, char operation, const mpq_class& b);

}  // namespace wendulix::test
