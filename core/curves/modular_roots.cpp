// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/curves/modular_roots.h"

#include <array>
#include <cstdint>
#include <optional>
#include <utility>

#include "core/curves/montgomery.h"

namespace wendulix {
namespace {

// A square root of n (in the form) modulo the odd prime p takes one power, whose base and
// exponent these are. For p = 5 (mod 8) it is Atkin's (2n)^((p - 5) / 8). Otherwise it is
// Tonelli-Shanks' n^((odd - 1) / 2) for p - 1 = odd * 2^twos, which gives both a candidate root
// x = n^((odd + 1) / 2) and t = n^odd, whose order tells a square from a non-square.
struct RootPower {
  std::uint32_t base;
  std::uint32_t exponent;
};

RootPower SquareRootPower(const Montgomery32& mod, std::uint32_t n) {
  const std::uint32_t p = mod.modulus();
  if ((p & 7) == 5) return {mod.Add(n, n), (p - 5) / 8};
  const std::uint32_t odd = (p - 1) >> __builtin_ctz(p - 1);
  return {n, (odd - 1) / 2};
}

// The rest of Atkin's or of Tonelli-Shanks' steps, from n != 0 and the power; nothing when n is
// no square.
std::optional<std::uint32_t> SquareRootFromPower(const Montgomery32& mod, std::uint32_t n,
                                                 std::uint32_t power) {
  const std::uint32_t p = mod.modulus();
  const std::uint32_t one = mod.One();
  if ((p & 7) == 5) {
    // With v = power, i = 2n v^2 is a square root of -1 when n is a square, and n v (i - 1)
    // squares to n; when n is no square it does not.
    const std::uint32_t i = mod.Multiply(mod.Add(n, n), mod.Multiply(power, power));
    const std::uint32_t x = mod.Multiply(mod.Multiply(n, power), mod.Subtract(i, one));
    if (mod.Multiply(x, x) != n) return std::nullopt;
    return x;
  }
  const int twos = __builtin_ctz(p - 1);
  const std::uint32_t odd = (p - 1) >> twos;
  std::uint32_t x = mod.Multiply(power, n);
  std::uint32_t t = mod.Multiply(power, x);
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

std::optional<std::uint32_t> SquareRootInForm(const Montgomery32& mod, std::uint32_t n) {
  if (n == 0) return 0;
  const RootPower power = SquareRootPower(mod, n);
  return SquareRootFromPower(mod, n, mod.Power(power.base, power.exponent));
}

// x^-1 for x in the form, not a multiple of p (Fermat).
std::uint32_t InverseInForm(const Montgomery32& mod, std::uint32_t x) {
  return mod.Power(x, mod.modulus() - 2);
}

// A curve modulo an odd prime p < 2^32: its residues and, when p does not divide a, a and the
// discriminant d = b^2 - 4ac in the form. The roots are (-b +- sqrt(d)) / 2a; -b stays out of
// the form, so each root comes out of its product with 1 / 2a.
struct CurveModulo {
  CurveModulo(const QuadraticCurve& curve, std::uint32_t p)
      : mod(p),
        a(static_cast<std::uint32_t>(Residue(curve.a, p))),
        b(static_cast<std::uint32_t>(Residue(curve.b, p))),
        c(static_cast<std::uint32_t>(Residue(curve.c, p))) {
    if (a == 0) return;
    aForm = mod.Into(a);
    const std::uint32_t bForm = mod.Into(b);
    const std::uint32_t ac = mod.Multiply(aForm, mod.Into(c));
    const std::uint32_t twoAc = mod.Add(ac, ac);
    discriminant = mod.Subtract(mod.Multiply(bForm, bForm), mod.Add(twoAc, twoAc));
  }

  // Whether the roots take a square root: not for a line (p divides a), nor for one double root
  // (p divides d).
  bool NeedsSquareRoot() const { return a != 0 && discriminant != 0; }

  // The roots, given the power of d its square root takes (SquareRootPower) when it needs one.
  CurveRoots Roots(std::uint32_t power) const {
    if (a == 0) return RootsOfLine();
    if (!NeedsSquareRoot()) return RootsFrom(0);
    return RootsFrom(SquareRootFromPower(mod, discriminant, power));
  }

  Montgomery32 mod;
  std::uint32_t a;
  std::uint32_t b;
  std::uint32_t c;
  std::uint32_t aForm = 0;
  std::uint32_t discriminant = 0;

 private:
  // The root of b*r + c, or every rotation when p divides both.
  CurveRoots RootsOfLine() const {
    CurveRoots found;
    if (b != 0) {
      found.roots[found.count++] =
          mod.Multiply(mod.Subtract(0, c), InverseInForm(mod, mod.Into(b)));
    } else {
      found.everyRotation = c == 0;
    }
    return found;
  }

  // The roots from the square root of d (in the form), or none when d is no square.
  CurveRoots RootsFrom(std::optional<std::uint32_t> root) const {
    CurveRoots found;
    if (!root) return found;
    // Most curves lead with a = 1, whose 1 / 2a needs no power.
    const std::uint32_t inverse2a =
        a == 1 ? mod.Half(mod.One()) : InverseInForm(mod, mod.Add(aForm, aForm));
    const std::uint32_t minusB = mod.Subtract(0, b);
    const std::uint32_t rootOut = mod.OutOf(*root);
    found.roots[found.count++] = mod.Multiply(mod.Add(minusB, rootOut), inverse2a);
    if (*root != 0)
      found.roots[found.count++] = mod.Multiply(mod.Subtract(minusB, rootOut), inverse2a);
    return found;
  }
};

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
  if (p == 2) {
    // f(0) = c and f(1) = a + b + c, modulo 2.
    CurveRoots found;
    const std::uint64_t c = Residue(curve.c, 2);
    if (c == 0) found.roots[found.count++] = 0;
    if ((Residue(curve.a, 2) + Residue(curve.b, 2) + c) % 2 == 0) found.roots[found.count++] = 1;
    found.everyRotation = found.count == 2;
    return found;
  }
  const CurveModulo modulo(curve, p);
  if (!modulo.NeedsSquareRoot()) return modulo.Roots(0);
  const RootPower asked = SquareRootPower(modulo.mod, modulo.discriminant);
  return modulo.Roots(modulo.mod.Power(asked.base, asked.exponent));
}

void CurveRootsModuloEach(const QuadraticCurve& curve, std::span<const std::uint64_t> primes,
                          std::span<CurveRoots> roots) {
  // Each power is a chain of products, each waiting for the last; the chains of four primes
  // side by side keep the multiplier busy.
  constexpr std::size_t kLanes = 4;
  std::size_t k = 0;
  for (; k < primes.size() && primes[k] == 2; ++k) roots[k] = CurveRootsModulo(curve, 2);
  for (; k + kLanes <= primes.size(); k += kLanes) {
    const std::array<CurveModulo, kLanes> modulo{
        CurveModulo(curve, static_cast<std::uint32_t>(primes[k])),
        CurveModulo(curve, static_cast<std::uint32_t>(primes[k + 1])),
        CurveModulo(curve, static_cast<std::uint32_t>(primes[k + 2])),
        CurveModulo(curve, static_cast<std::uint32_t>(primes[k + 3]))};
    std::array<std::uint32_t, kLanes> base;
    std::array<std::uint32_t, kLanes> exponent;
    std::array<std::uint32_t, kLanes> power;
    std::uint32_t longest = 0;
    for (std::size_t lane = 0; lane < kLanes; ++lane) {
      const CurveModulo& one = modulo[lane];
      const RootPower asked = SquareRootPower(one.mod, one.discriminant);
      base[lane] = asked.base;
      exponent[lane] = one.NeedsSquareRoot() ? asked.exponent : 0;
      power[lane] = one.mod.One();
      longest |= exponent[lane];
    }
    for (; longest != 0; longest >>= 1) {
#pragma GCC unroll 4
      for (std::size_t lane = 0; lane < kLanes; ++lane) {
        const Montgomery32& mod = modulo[lane].mod;
        const std::uint32_t product = mod.Multiply(power[lane], base[lane]);
        power[lane] = (exponent[lane] & 1u) ? product : power[lane];
        base[lane] = mod.Multiply(base[lane], base[lane]);
        exponent[lane] >>= 1;
      }
    }
    for (std::size_t lane = 0; lane < kLanes; ++lane)
      roots[k + lane] = modulo[lane].Roots(power[lane]);
  }
  for (; k < primes.size(); ++k) {
    roots[k] = CurveRootsModulo(curve, static_cast<std::uint32_t>(primes[k]));
  }
}

}  // namespace wendulix
