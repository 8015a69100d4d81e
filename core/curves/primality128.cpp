// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/curves/primality128.h"

#include <array>
#include <cstdint>

#include "core/curves/modular_roots.h"
#include "core/curves/montgomery.h"
#include "core/curves/primality64.h"
#include "core/curves/sieving_primes.h"

namespace wendulix {
namespace {

// Most composites show a small factor; dividing by these first spares them the two tests.
constexpr std::array<std::uint32_t, 24> kSmallPrimes = {
    2, 3, 5, 7, 11, 13, 17, 19, 23, 29, 31, 37, 41, 43, 47, 53, 59, 61, 67, 71, 73, 79, 83, 89};

bool IsStrongProbablePrimeToBaseTwo(const Montgomery128& mod) {
  const Uint128 n = mod.modulus();
  Uint128 odd = n - 1;
  int twos = 0;
  for (; (odd & 1u) == 0; odd >>= 1) ++twos;
  const Uint128 minusOne = mod.Subtract(0, mod.One());
  Uint128 x = mod.Power(mod.Add(mod.One(), mod.One()), odd);
  if (x == mod.One() || x == minusOne) return true;
  for (int k = 1; k < twos; ++k) {
    x = mod.Multiply(x, x);
    if (x == minusOne) return true;
  }
  return false;
}

// D modulo n for a small D of either sign.
Uint128 ResidueOfSmall(std::int64_t d, Uint128 n) {
  return d >= 0 ? static_cast<Uint128>(d) : n - static_cast<Uint128>(-d);
}

// Selfridge's parameters: the first D of 5, -7, 9, -11, ... with (D / n) = -1, P = 1 and
// Q = (1 - D) / 4; then the strong test on the Lucas sequences U and V of n + 1 = odd * 2^twos.
// n is odd, not a square and has no factor among the small primes.
bool IsStrongLucasProbablePrime(const Montgomery128& mod) {
  const Uint128 n = mod.modulus();
  std::int64_t d = 5;
  for (;; d = d > 0 ? -(d + 2) : -d + 2) {
    const int symbol = JacobiSymbol(ResidueOfSmall(d, n), n);
    if (symbol == -1) break;
    if (symbol == 0) return false;  // n shares a factor with the small D
  }
  const Uint128 dForm = mod.Into(ResidueOfSmall(d, n));
  const Uint128 q = mod.Into(ResidueOfSmall((1 - d) / 4, n));

  Uint128 odd = n + 1;
  int twos = 0;
  for (; (odd & 1u) == 0; odd >>= 1) ++twos;
  int bit = 127;
  while (((odd >> bit) & 1u) == 0) --bit;
  // U_1 = 1, V_1 = P = 1, Q^1; then doubling (and one step on for each 1 bit) down the bits.
  Uint128 u = mod.One();
  Uint128 v = mod.One();
  Uint128 qPower = q;
  for (--bit; bit >= 0; --bit) {
    u = mod.Multiply(u, v);
    v = mod.Subtract(mod.Multiply(v, v), mod.Add(qPower, qPower));
    qPower = mod.Multiply(qPower, qPower);
    if ((odd >> bit) & 1u) {
      const Uint128 nextU = mod.Half(mod.Add(u, v));
      v = mod.Half(mod.Add(mod.Multiply(dForm, u), v));
      u = nextU;
      qPower = mod.Multiply(qPower, q);
    }
  }
  if (u == 0 || v == 0) return true;
  for (int k = 1; k < twos; ++k) {
    v = mod.Subtract(mod.Multiply(v, v), mod.Add(qPower, qPower));
    if (v == 0) return true;
    qPower = mod.Multiply(qPower, qPower);
  }
  return false;
}

bool IsSquare(Uint128 n) {
  const std::uint64_t root = IntegerSquareRoot(n);
  return static_cast<Uint128>(root) * root == n;
}

}  // namespace

bool IsProbablePrime128(Uint128 n) {
  if (n <= UINT64_MAX) return IsPrime64(static_cast<std::uint64_t>(n));
  return PassesBailliePsw(n);
}

bool PassesBailliePsw(Uint128 n) {
  for (const std::uint32_t p : kSmallPrimes) {
    if (n % p == 0) return n == p;
  }
  if (n < 2) return false;
  // A square has no D with (D / n) = -1.
  if (IsSquare(n)) return false;
  const Montgomery128 mod(n);
  return IsStrongProbablePrimeToBaseTwo(mod) && IsStrongLucasProbablePrime(mod);
}

}  // namespace wendulix
