// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>

namespace wendulix::reference {

// Primality exactly as it was first defined: trial division by every whole divisor from 2 up to
// the square root, each division done in DecimalValue arithmetic through FracOfQuotient. Slow by
// design; it is the yardstick for IsPrime's speed and the oracle for its results.
bool LiteralIsPrime(std::int32_t n);

// The fractional part of dividend / divisor, divided as DecimalValues: always in [0, 1), so
// (-3, 2) gives 0.5. divisor is a whole number other than 0.
double FracOfQuotient(std::int32_t dividend, double divisor);

}  // namespace wendulix::reference
