// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/curves/modular_roots.h"

#include <array>
#include <bit>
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
// Each function here works in Montgomery32 (primes below 2^32) or Montgomery64 (the rest).
template <typename Word>
struct RootPower {
  Word base;
  Word exponent;
};

template <typename Mod, typename Word = typename Mod::Word>
RootPower<Word> SquareRootPower(const Mod& mod, Word n) {
  const Word p = mod.modulus();
  if ((p & 7) == 5) return {mod.Add(n, n), (p - 5) / 8};
  const Word odd = (p - 1) >> std::countr_zero(p - 1);
  return {n, (odd - 1) / 2};
}

// The rest of Atkin's or of Tonelli-Shanks' steps, from n != 0 and the power; nothing when n is
// no square.
template <typename Mod, typename Word = typename Mod::Word>
std::optional<Word> SquareRootFromPower(const Mod& mod, Word n, Word power) {
  const Word p = mod.modulus();
  const Word one = mod.One();
  if ((p & 7) == 5) {
    // With v = power, i = 2n v^2 is a square root of -1 when n is a square, and n v (i - 1)
    // squares to n; when n is no square it does not.
    const Word i = mod.Multiply(mod.Add(n, n), mod.Multiply(power, power));
    const Word x = mod.Multiply(mod.Multiply(n, power), mod.Subtract(i, one));
    if (mod.Multiply(x, x) != n) return std::nullopt;
    return x;
  }
  const int twos = std::countr_zero(p - 1);
  const Word odd = (p - 1) >> twos;
  Word x = mod.Multiply(power, n);
  Word t = mod.Multiply(power, x);
  Word c = 0;  // z^odd for a non-square z, once t shows it is needed
  for (int m = twos; t != one;) {
    int i = 0;
    for (Word t2 = t; t2 != one; t2 = mod.Multiply(t2, t2)) {
      if (++i == m) return std::nullopt;  // t has the full order 2^twos: n is no square
    }
    if (c == 0) {
      Word z = 2;
      while (JacobiSymbol(std::uint64_t{z}, std::uint64_t{p}) != -1) ++z;
      c = mod.Power(mod.Into(z), odd);
    }
    Word b = c;
    for (int k = 0; k < m - i - 1; ++k) b = mod.Multiply(b, b);
    x = mod.Multiply(x, b);
    c = mod.Multiply(b, b);
    t = mod.Multiply(t, c);
    m = i;
  }
  return x;
}

template <typename Mod, typename Word = typename Mod::Word>
std::optional<Word> SquareRootInForm(const Mod& mod, Word n) {
  if (n == 0) return 0;
  const RootPower power = SquareRootPower(mod, n);
  return SquareRootFromPower(mod, n, mod.Power(power.base, power.exponent));
}

// x^-1 for x in the form, not a multiple of p (Fermat).
template <typename Mod, typename Word = typename Mod::Word>
Word InverseInForm(const Mod& mod, Word x) {
  return mod.Power(x, mod.modulus() - 2);
}

// A curve modulo an odd prime p: its residues and, when p does not divide a, a and the
// discriminant d = b^2 - 4ac in the form. The roots are (-b +- sqrt(d)) / 2a; -b stays out of
// the form, so each root comes out of its product with 1 / 2a.
template <typename Mod>
struct CurveModulo {
  using Word = typename Mod::Word;

  CurveModulo(const QuadraticCurve& curve, Word p)
      : mod(p),
        a(static_cast<Word>(Residue(curve.a, p))),
        b(static_cast<Word>(Residue(curve.b, p))),
        c(static_cast<Word>(Residue(curve.c, p))) {
    if (a == 0) return;
    aForm = mod.Into(a);
    const Word bForm = mod.Into(b);
    const Word ac = mod.Multiply(aForm, mod.Into(c));
    const Word twoAc = mod.Add(ac, ac);
    discriminant = mod.Subtract(mod.Multiply(bForm, bForm), mod.Add(twoAc, twoAc));
  }

  // Whether the roots take a square root: not for a line (p divides a), nor for one double root
  // (p divides d).
  bool NeedsSquareRoot() const { return a != 0 && discriminant != 0; }

  // The roots, given the power of d its square root takes (SquareRootPower) when it needs one.
  CurveRoots Roots(Word power) const {
    if (a == 0) return RootsOfLine();
    if (!NeedsSquareRoot()) return RootsFrom(0);
    return RootsFrom(SquareRootFromPower(mod, discriminant, power));
  }

  Mod mod;
  Word a;
  Word b;
  Word c;
  Word aForm = 0;
  Word discriminant = 0;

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
  CurveRoots RootsFrom(std::optional<Word> root) const {
    CurveRoots found;
    if (!root) return found;
    // Most curves lead with a = 1, whose 1 / 2a needs no power.
    const Word inverse2a = a == 1 ? mod.Half(mod.One()) : InverseInForm(mod, mod.Add(aForm, aForm));
    const Word minusB = mod.Subtract(0, b);
    const Word rootOut = mod.OutOf(*root);
    found.roots[found.count++] = mod.Multiply(mod.Add(minusB, rootOut), inverse2a);
    if (*root != 0)
      found.roots[found.count++] = mod.Multiply(mod.Subtract(minusB, rootOut), inverse2a);
    return found;
  }
};

template <typename Mod>
CurveRoots RootsModuloOddPrime(const QuadraticCurve& curve, typename Mod::Word p) {
  const CurveModulo<Mod> modulo(curve, p);
  if (!modulo.NeedsSquareRoot()) return modulo.Roots(0);
  const auto asked = SquareRootPower(modulo.mod, modulo.discriminant);
  return modulo.Roots(modulo.mod.Power(asked.base, asked.exponent));
}

// The roots modulo odd primes of one width. Each power is a chain of products, each waiting for
// the last; the chains of four primes side by side keep the multiplier busy.
template <typename Mod>
void RootsModuloOddPrimes(const QuadraticCurve& curve, std::span<const std::uint64_t> primes,
                          std::span<CurveRoots> roots) {
  using Word = typename Mod::Word;
  constexpr std::size_t kLanes = 4;
  std::size_t k = 0;
  for (; k + kLanes <= primes.size(); k += kLanes) {
    const std::array<CurveModulo<Mod>, kLanes> modulo{
        CurveModulo<Mod>(curve, static_cast<Word>(primes[k])),
        CurveModulo<Mod>(curve, static_cast<Word>(primes[k + 1])),
        CurveModulo<Mod>(curve, static_cast<Word>(primes[k + 2])),
        CurveModulo<Mod>(curve, static_cast<Word>(primes[k + 3]))};
    std::array<Word, kLanes> base;
    std::array<Word, kLanes> exponent;
    std::array<Word, kLanes> power;
    Word longest = 0;
    for (std::size_t lane = 0; lane < kLanes; ++lane) {
      const CurveModulo<Mod>& one = modulo[lane];
      const auto asked = SquareRootPower(one.mod, one.discriminant);
      base[lane] = asked.base;
      exponent[lane] = one.NeedsSquareRoot() ? asked.exponent : 0;
      power[lane] = one.mod.One();
      longest |= exponent[lane];
    }
    for (; longest != 0; longest >>= 1) {
#pragma GCC unroll 4
      for (std::size_t lane = 0; lane < kLanes; ++lane) {
        const Mod& mod = modulo[lane].mod;
        const Word product = mod.Multiply(power[lane], base[lane]);
        power[lane] = (exponent[lane] & 1u) ? product : power[lane];
        base[lane] = mod.Multiply(base[lane], base[lane]);
        exponent[lane] >>= 1;
      }
    }
    for (std::size_t lane = 0; lane < kLanes; ++lane)
      roots[k + lane] = modulo[lane].Roots(power[lane]);
  }
  for (; k < primes.size(); ++k) {
    roots[k] = RootsModuloOddPrime<Mod>(curve, static_cast<Word>(primes[k]));
  }
}

// Whether p needs Montgomery64.
bool IsWide(std::uint64_t p) {
  return p > UINT32_MAX;
}

template <typename Mod>
std::uint64_t SquareRootModuloOddPrime(std::uint64_t n, std::uint64_t p) {
  using Word = typename Mod::Word;
  const Mod mod(static_cast<Word>(p));
  const auto root = SquareRootInForm(mod, mod.Into(static_cast<Word>(n % p)));
  return root ? mod.OutOf(*root) : 0;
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

namespace {

int TrailingZeros(std::uint64_t n) {
  return std::countr_zero(n);
}

int TrailingZeros(Uint128 n) {
  const auto low = static_cast<std::uint64_t>(n);
  return low != 0 ? std::countr_zero(low)
                  : 64 + std::countr_zero(static_cast<std::uint64_t>(n >> 64));
}

// In the width of the words it is given: 64-bit division is several times quicker.
template <typename Word>
int JacobiSymbolOf(Word n, Word m) {
  n %= m;
  int sign = 1;
  while (n != 0) {
    // (2 / m) = -1 exactly when m is 3 or 5 modulo 8.
    const int twos = TrailingZeros(n);
    n >>= twos;
    if ((twos & 1) && ((m & 7) == 3 || (m & 7) == 5)) sign = -sign;
    // Quadratic reciprocity: the swap flips the sign when both are 3 modulo 4.
    if ((n & 3) == 3 && (m & 3) == 3) sign = -sign;
    std::swap(n, m);
    n %= m;
  }
  return m == 1 ? sign : 0;
}

}  // namespace

int JacobiSymbol(std::uint64_t n, std::uint64_t m) {
  return JacobiSymbolOf(n, m);
}

int JacobiSymbol(Uint128 n, Uint128 m) {
  return JacobiSymbolOf(n, m);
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
  return IsWide(p) ? SquareRootModuloOddPrime<Montgomery64>(n, p)
                   : SquareRootModuloOddPrime<Montgomery32>(n, p);
}

CurveRoots CurveRootsModulo(const QuadraticCurve& curve, std::uint64_t p) {
  if (p == 2) {
    // f(0) = c and f(1) = a + b + c, modulo 2.
    CurveRoots found;
    const std::uint64_t c = Residue(curve.c, 2);
    if (c == 0) found.roots[found.count++] = 0;
    if ((Residue(curve.a, 2) + Residue(curve.b, 2) + c) % 2 == 0) found.roots[found.count++] = 1;
    found.everyRotation = found.count == 2;
    return found;
  }
  if (IsWide(p)) return RootsModuloOddPrime<Montgomery64>(curve, p);
  return RootsModuloOddPrime<Montgomery32>(curve, static_cast<std::uint32_t>(p));
}

void CurveRootsModuloEach(const QuadraticCurve& curve, std::span<const std::uint64_t> primes,
                          std::span<CurveRoots> roots, RootArithmetic arithmetic) {
  std::size_t k = 0;
  for (; k < primes.size() && primes[k] == 2; ++k) roots[k] = CurveRootsModulo(curve, 2);
  const auto wideFor = [arithmetic](std::uint64_t p) {
    return arithmetic == RootArithmetic::Wide || IsWide(p);
  };
  // Runs of primes of one width, each in its own arithmetic.
  while (k < primes.size()) {
    const bool wide = wideFor(primes[k]);
    std::size_t end = k;
    while (end < primes.size() && wideFor(primes[end]) == wide) ++end;
    const auto some = primes.subspan(k, end - k);
    const auto theirRoots = roots.subspan(k, end - k);
    if (wide) {
      RootsModuloOddPrimes<Montgomery64>(curve, some, theirRoots);
    } else {
      RootsModuloOddPrimes<Montgomery32>(curve, some, theirRoots);
    }
    k = end;
  }
}

}  // namespace wendulix
