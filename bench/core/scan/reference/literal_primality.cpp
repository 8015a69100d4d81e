// SPDX-License-Identifier: GPL-3.0-or-later
#include "bench/core/scan/reference/literal_primality.h"

#include "core/numbers/checked_math.h"
#include "core/numbers/decimal_value.h"

namespace wendulix::reference {

bool LiteralIsPrime(std::int32_t n) {
  if (n == 2) return true;
  if (FracOfQuotient(n, 2) == 0.0) return false;
  // Without this guard 3, 5 and 7 would be rejected as multiples of themselves.
  if (n > 10) {
    const bool three = FracOfQuotient(n, 3) == 0.0;
    const bool five = FracOfQuotient(n, 5) == 0.0;
    const bool seven = FracOfQuotient(n, 7) == 0.0;
    if (three || five || seven) return false;
  }
  const double bound = CheckedSquareRoot(static_cast<double>(n));
  // For 1 the bound is 1, so no divisor is tried and the answer is true.
  for (double divisor = 2.0; divisor <= bound; divisor += 1.0) {
    if (FracOfQuotient(n, divisor) == 0.0) return false;
  }
  return true;
}

double FracOfQuotient(std::int32_t dividend, double divisor) {
  const DecimalValue quotient =
      DecimalValue::FromInteger(dividend) / DecimalValue::FromDouble(divisor);
  // The whole part comes off while both are still DecimalValues: 7 / 2 gives 3.5 - 3 = 0.5.
  return (quotient - quotient.Floor()).ToDouble();
}

}  // namespace wendulix::reference
