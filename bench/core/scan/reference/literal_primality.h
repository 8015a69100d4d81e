#pragma once

#include <cstdint>

namespace wendulix::reference {

// Primality exactly as it was first defined: trial division by every whole divisor from 2 up to
// the square root, each division done in DecimalValue arithmetic through FracOfQuotient. Slow by
// design; it is the yardstick for IsPrime's speed and the oracle for its results.
bool LiteralIsPrime(std::int32_t n);

}  // namespace wendulix::reference
