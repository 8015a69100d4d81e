#pragma once

#include <cstdint>

namespace wendulix {

// True for 1, 2 and every prime; false for 0, every even number and every odd composite.
// Throws InvalidArgument for a negative odd number (it has no square root to bound the divisors).
bool IsPrime(std::int32_t n);

// The fractional part of dividend / divisor, divided as DecimalValues: always in [0, 1), so
// (-3, 2) gives 0.5. divisor is a whole number other than 0.
double FracOfQuotient(std::int32_t dividend, double divisor);

}  // namespace wendulix
