// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/curves/modular_roots.h"

#include <cstdint>
#include <optional>
#include <utility>

#include "core/curves/montgomery.h"

namespace wendulix {
namespace {

// A square root of n (in the form) when n is a square modulo the odd prime p, by
// Tonelli-Shanks: p - 1 = odd * 2^twos; one power of n gives both a candidate root x = n^((odd +
// 1) / 2) and t = n^odd, whose order tells a square from a non-square.
std::optional<std::uint32_t> SquareRootInForm(const Montgomery32& mod, std::uint32_t n) {
  if (n == 0) return 0;
  const std::uint32_t p = mod.modulus();
  const int twos = __builtin_ctz(p - 1);
  const std::uint32_t odd = (p - 1) >> twos;
  const std::uint32_t half = mod.Power(n, (odd - 1) / 2);
  std::uint32_t x = mod.Multiply(half, n);
  std::uint32_t t = mod.Multiply(half, x);
  const std::uint32_t one = mod.One();
  std::uint32_t c = 0;  // z^odd for a non-square z, once t shows it is needed
  for (int m = twos; t != one;) {
    int i = 0;
    for (std::uint32_t t2 = t; t2 != one; t2 = mod.Multiply(t2, t2)) {
      if (++i == m) return std::nullopt;  // t has the full order 2^twos: n is no square
    }
    if (c == 0) {
      std::uint32_t z = 2;
      while (JacobiSymbol(z, p) != -1) ++z;
      c = mod.Power(mod.Into(z), odd);
    }
    std::uint32_t b = c;
    for (int k = 0; k < m - i - 1; ++k) b = mod.Multiply(b, b);
    x = mod.Multiply(x, b);
    c = mod.Multiply(b, b);
    t = mod.Multiply(t, c);
    m = i;
  }
  return x;
}

// x^-1 for x in the form, not a multiple of p (Fermat).
std::uint32_t InverseInForm(const Montgomery32& mod, std::uint32_t x) {
  return mod.Power(x, mod.modulus() - 2);
}

}  // namespace

std::uint64_t Residue(Int128 n, std::uint64_t p) {
  // The curves' small coefficients need no division at all; most values fit in 64 bits, where
  // the division is several times cheaper.
  if (n >= 0 && n < static_cast<Int128>(p)) return static_cast<std::uint64_t>(n);
  if (n >= INT64_MIN && n <= INT64_MAX && p <= static_cast<std::uint64_t>(INT64_MAX)) {
    const std::int64_t rest = static_cast<std::int64_t>(n) % static_cast<std::int64_t>(p);
    return static_cast<std::uint64_t>(rest < 0 ? rest + static_cast<std::int64_t>(p) : rest);
  }
  const Int128 rest = n % static_cast<Int128>(p);
  return static_cast<std::uint64_t>(rest < 0 ? rest + p : rest);
}

int JacobiSymbol(std::uint64_t n, std::uint64_t m) {
  n %= m;
  int sign = 1;
  while (n != 0) {
    // (2 / m) = -1 exactly when m is 3 or 5 modulo 8.
    const int twos = __builtin_ctzll(n);
    n >>= twos;
    if ((twos & 1) && ((m & 7) == 3 || (m & 7) == 5)) sign = -sign;
    // Quadratic reciprocity: the swap flips the sign when both are 3 modulo 4.
    if ((n & 3) == 3 && (m & 3) == 3) sign = -sign;
    std::swap(n, m);
    n %= m;
  }
  return m == 1 ? sign : 0;
}

int KroneckerSymbol(Int128 d, std::uint64_t n) {
  int sign = 1;
  while ((n & 1u) == 0) {
    // (d / 2) is 0 for even d, 1 for d = +-1 (mod 8), -1 for d = +-3 (mod 8).
    const std::uint64_t d8 = Residue(d, 8);
    if ((d8 & 1u) == 0) return 0;
    if (d8 == 3 || d8 == 5) sign = -sign;
    n >>= 1;
  }
  if (n == 1) return sign;
  return sign * JacobiSymbol(Residue(d, n), n);
}

std::uint64_t SquareRootModulo(std::uint64_t n, std::uint64_t p) {
  const Montgomery32 mod(static_cast<std::uint32_t>(p));
  const auto root = SquareRootInForm(mod, mod.Into(static_cast<std::uint32_t>(n % p)));
  return root ? mod.OutOf(*root) : 0;
}

CurveRoots CurveRootsModulo(const QuadraticCurve& curve, std::uint32_t p) {
  const auto a = static_cast<std::uint32_t>(Residue(curve.a, p));
  const auto b = static_cast<std::uint32_t>(Residue(curve.b, p));
  const auto c = static_cast<std::uint32_t>(Residue(curve.c, p));
  CurveRoots found;
  const auto add = [&found](std::uint32_t root) { found.roots[found.count++] = root; };
  if (p == 2) {
    // f(0) = c and f(1) = a + b + c, modulo 2.
    if (c == 0) add(0);
    if ((a + b + c) % 2 == 0) add(1);
    found.everyRotation = found.count == 2;
    return found;
  }
  const Montgomery32 mod(p);
  if (a == 0) {
    // A line modulo p: b*r + c.
    if (b != 0) {
      add(mod.Multiply(mod.Subtract(0, c), InverseInForm(mod, mod.Into(b))));
    } else {
      found.everyRotation = c == 0;
    }
    return found;
  }
  // r = (-b +- sqrt(d)) / 2a with d = b^2 - 4ac, all in the form but -b, which stays out of it,
  // so each root comes out of its product with 1 / 2a.
  const std::uint32_t aForm = mod.Into(a);
  const std::uint32_t bForm = mod.Into(b);
  const std::uint32_t ac = mod.Multiply(aForm, mod.Into(c));
  const std::uint32_t twoAc = mod.Add(ac, ac);
  const std::uint32_t d = mod.Subtract(mod.Multiply(bForm, bForm), mod.Add(twoAc, twoAc));
  const auto root = SquareRootInForm(mod, d);
  if (!root) return found;
  // Most curves lead with a = 1, whose 1 / 2a needs no power.
  const std::uint32_t inverse2a =
      a == 1 ? mod.Half(mod.One()) : InverseInForm(mod, mod.Add(aForm, aForm));
  const std::uint32_t minusB = mod.Subtract(0, b);
  const std::uint32_t rootOut = mod.OutOf(*root);
  add(mod.Multiply(mod.Add(minusB, rootOut), inverse2a));
  if (*root != 0) add(mod.Multiply(mod.Subtract(minusB, rootOut), inverse2a));
  return found;
}

}  // namespace wendulix
