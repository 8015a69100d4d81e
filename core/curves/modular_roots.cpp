// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/curves/modular_roots.h"

#include <cstdint>
#include <utility>

#include "core/curves/modular_arithmetic.h"

namespace wendulix {
namespace {

// The primes here are below 2^32, so the product of two residues fits in 64 bits.
using Product = std::uint64_t;

// x^-1 modulo the prime p, x not a multiple of p (Fermat).
std::uint64_t InverseModulo(std::uint64_t x, std::uint64_t p) {
  return PowerModulo<Product>(x, p - 2, p);
}

}  // namespace

std::uint64_t Residue(Int128 n, std::uint64_t p) {
  // Most values fit in 64 bits, where the division is several times cheaper.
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
  n %= p;
  if (n == 0) return 0;
  if ((p & 3) == 3) return PowerModulo<Product>(n, (p + 1) / 4, p);
  // p - 1 = odd * 2^twos; z is any non-square, found by trying 2, 3, ...
  std::uint64_t odd = p - 1;
  int twos = 0;
  while ((odd & 1u) == 0) {
    odd >>= 1;
    ++twos;
  }
  std::uint64_t z = 2;
  while (JacobiSymbol(z, p) != -1) ++z;
  std::uint64_t c = PowerModulo<Product>(z, odd, p);
  std::uint64_t x = PowerModulo<Product>(n, (odd + 1) / 2, p);
  std::uint64_t t = PowerModulo<Product>(n, odd, p);
  int m = twos;
  while (t != 1) {
    int i = 0;
    for (std::uint64_t t2 = t; t2 != 1; t2 = MultiplyModulo<Product>(t2, t2, p)) ++i;
    std::uint64_t b = c;
    for (int k = 0; k < m - i - 1; ++k) b = MultiplyModulo<Product>(b, b, p);
    x = MultiplyModulo<Product>(x, b, p);
    c = MultiplyModulo<Product>(b, b, p);
    t = MultiplyModulo<Product>(t, c, p);
    m = i;
  }
  return x;
}

CurveRoots CurveRootsModulo(const QuadraticCurve& curve, std::uint32_t p) {
  const std::uint64_t a = Residue(curve.a, p);
  const std::uint64_t b = Residue(curve.b, p);
  const std::uint64_t c = Residue(curve.c, p);
  CurveRoots found;
  const auto add = [&found](std::uint64_t root) {
    found.roots[found.count++] = static_cast<std::uint32_t>(root);
  };
  if (p == 2) {
    // f(0) = c and f(1) = a + b + c, modulo 2.
    if (c == 0) add(0);
    if ((a + b + c) % 2 == 0) add(1);
    found.everyRotation = found.count == 2;
    return found;
  }
  if (a == 0) {
    // A line modulo p: b*r + c.
    if (b != 0) {
      add(MultiplyModulo<Product>((p - c) % p, InverseModulo(b, p), p));
    } else {
      found.everyRotation = c == 0;
    }
    return found;
  }
  const std::uint64_t d = Residue(Discriminant(curve), p);
  const int character = JacobiSymbol(d, p);
  if (character == -1) return found;
  // r = (-b +- sqrt(d)) / 2a.
  const std::uint64_t inverse2a = InverseModulo(2 * a % p, p);
  const std::uint64_t root = SquareRootModulo(d, p);
  const std::uint64_t minusB = (p - b) % p;
  add(MultiplyModulo<Product>((minusB + root) % p, inverse2a, p));
  if (character == 1) add(MultiplyModulo<Product>((minusB + p - root) % p, inverse2a, p));
  return found;
}

}  // namespace wendulix
