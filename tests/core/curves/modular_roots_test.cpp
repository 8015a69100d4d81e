// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/curves/modular_roots.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <span>
#include <vector>

#include "core/curves/montgomery.h"
#include "core/curves/sieving_primes.h"
#include "core/modular/modular_arithmetic.h"

namespace wendulix {
namespace {

std::vector<std::uint32_t> RootsByTrying(const QuadraticCurve& curve, std::uint32_t p) {
  std::vector<std::uint32_t> roots;
  for (std::uint32_t r = 0; r < p; ++r) {
    if (Residue(CurveValue(curve, r), p) == 0) roots.push_back(r);
  }
  return roots;
}

// f(r) modulo p from the coefficients' residues: f(r) itself may pass 2^120.
std::uint64_t ValueModulo(const QuadraticCurve& curve, std::uint64_t r, std::uint64_t p) {
  const Uint128 rp = r % p;
  const Uint128 ar = Residue(curve.a, p) * rp % p;
  const Uint128 linear = (ar + Residue(curve.b, p)) % p;  // below p, so its product fits
  return static_cast<std::uint64_t>((linear * rp + Residue(curve.c, p)) % p);
}

void ExpectRootsAsTried(const QuadraticCurve& curve, std::uint32_t p) {
  const CurveRoots found = CurveRootsModulo(curve, p);
  const std::vector<std::uint32_t> tried = RootsByTrying(curve, p);
  if (found.everyRotation) {
    EXPECT_EQ(tried.size(), p) << CurveText(curve) << " mod " << p;
    return;
  }
  std::vector<std::uint32_t> roots(found.roots.begin(), found.roots.begin() + found.count);
  std::ranges::sort(roots);
  EXPECT_EQ(roots, tried) << CurveText(curve) << " mod " << p;
}

// Every kind of prime the roots treat apart: 2, primes dividing a (a line), primes dividing the
// discriminant (one double root), primes dividing a, b and c (every rotation), and the rest.
TEST(CurveRootsModulo, AgreesWithTryingEveryResidue) {
  const QuadraticCurve curves[] = {
      {1, 1, 41}, {1, 0, 1},  {1, 1, 0},   {1, 0, -49}, {2, 3, 1},  {3, 0, 3},
      {6, 5, 1},  {5, 10, 5}, {4, 4, 1},   {1, -7, 10}, {9, 6, 1},  {7, 0, -7},
      {1, 0, 0},  {2, 0, 1},  {15, 1, -3}, {1, 1, -1},  {1, 0, -2}, {1, 1, 1000000007},
  };
  for (const QuadraticCurve& curve : curves) {
    for (const std::uint32_t p : PrimesUpTo(200)) ExpectRootsAsTried(curve, p);
  }
}

TEST(CurveRootsModulo, AgreesWithTryingOnSeededRandomCurves) {
  std::mt19937_64 random(20240614);
  std::uniform_int_distribution<std::int64_t> coefficient(-(std::int64_t{1} << 40),
                                                          std::int64_t{1} << 40);
  const std::vector<std::uint32_t> primes = PrimesUpTo(3000);
  for (int k = 0; k < 40; ++k) {
    const QuadraticCurve curve{1 + (coefficient(random) & 0xffff), coefficient(random),
                               coefficient(random)};
    for (int j = 0; j < 20; ++j) ExpectRootsAsTried(curve, primes[random() % primes.size()]);
  }
}

// Near 2^32 and 2^64 the residues' sums and products are widest; coefficients near 2^62 make the
// discriminant need all of 128 bits. Each root found must be one, and there are as many as the
// discriminant's character says.
TEST(CurveRootsModulo, RootsAreRootsForPrimesNearTwoToThe32AndTwoToThe64) {
  constexpr std::int64_t kBig = (std::int64_t{1} << 62) - 1;
  const QuadraticCurve curves[] = {
      {1, 1, 41}, {1, 0, 1}, {kBig, kBig, kBig}, {kBig, -kBig, -kBig}, {1, -kBig, 7}, {3, 0, -kBig},
  };
  // 3, 7, 5 and 1 modulo 8, the 1s through Tonelli-Shanks' longer loop; past 2^32 in 64-bit
  // arithmetic, up to the largest prime below 2^64.
  for (const std::uint64_t p :
       {4294967291ull, 4294967279ull, 4294967197ull, 4294967161ull, 2147483659ull, 4294967311ull,
        4611686018427388097ull, 9223372036854775837ull, 9223372036854775907ull,
        9223372036855776641ull, 18446744073709551557ull}) {
    for (const QuadraticCurve& curve : curves) {
      const CurveRoots found = CurveRootsModulo(curve, p);
      ASSERT_FALSE(found.everyRotation);
      const std::uint64_t d = Residue(Discriminant(curve), p);
      const int expectedCount = Residue(curve.a, p) == 0 ? 1 : 1 + JacobiSymbol(d, p);
      EXPECT_EQ(found.count, expectedCount) << CurveText(curve) << " mod " << p;
      for (int k = 0; k < found.count; ++k) {
        EXPECT_LT(found.roots[k], p);
        EXPECT_EQ(ValueModulo(curve, found.roots[k], p), 0u)
            << CurveText(curve) << " mod " << p << " at " << found.roots[k];
      }
    }
  }
}

// Four primes at a time, whatever mix of kinds falls into one group: 2, primes dividing a, primes
// dividing the discriminant, primes dividing every value, and a tail of fewer than four; in the
// arithmetic that fits each prime and in the wide one for all.
TEST(CurveRootsModuloEach, AgreesWithOnePrimeAtATime) {
  const QuadraticCurve curves[] = {{1, 1, 41}, {15, 1, -3}, {4, 4, 1}, {105, 105, 105}, {3, 7, 0}};
  std::vector<std::uint64_t> primes;
  for (const std::uint32_t p : PrimesUpTo(400)) primes.push_back(p);
  // The widths change past 2^32.
  for (const std::uint64_t p : {2147483659ull, 4294967161ull, 4294967291ull, 4294967311ull,
                                9223372036855776641ull, 18446744073709551557ull}) {
    primes.push_back(p);
  }
  for (const QuadraticCurve& curve : curves) {
    for (std::size_t first = 0; first < 6; ++first) {
      const auto arithmetic = first % 2 == 0 ? RootArithmetic::Fitting : RootArithmetic::Wide;
      const std::span<const std::uint64_t> some(primes.begin() + first / 2, primes.end());
      std::vector<CurveRoots> roots(some.size());
      CurveRootsModuloEach(curve, some, roots, arithmetic);
      for (std::size_t k = 0; k < some.size(); ++k) {
        const CurveRoots one = CurveRootsModulo(curve, some[k]);
        EXPECT_EQ(roots[k].everyRotation, one.everyRotation)
            << CurveText(curve) << " mod " << some[k];
        EXPECT_EQ(roots[k].count, one.count) << CurveText(curve) << " mod " << some[k];
        EXPECT_EQ(roots[k].roots, one.roots) << CurveText(curve) << " mod " << some[k];
      }
    }
  }
}

// Montgomery's form for every odd modulus up to 2^32 - 1, at the residues whose products and
// sums are widest, against plain 128-bit arithmetic.
TEST(Montgomery32, ProductsSumsAndPowersAgreeWithPlainArithmetic) {
  for (const std::uint32_t m : {3u, 5u, 65537u, 2147483659u, 4294967291u, 4294967295u}) {
    const Montgomery32 mod(m);
    for (const std::uint32_t x : {0u, 1u, 2u, m / 2, m - 2, m - 1}) {
      for (const std::uint32_t y : {0u, 1u, m / 3, m - 1}) {
        const std::uint32_t xForm = mod.Into(x);
        const std::uint32_t yForm = mod.Into(y);
        EXPECT_EQ(mod.OutOf(mod.Multiply(xForm, yForm)), Uint128{x} * y % m) << x << " * " << y;
        EXPECT_EQ(mod.OutOf(mod.Add(xForm, yForm)), (Uint128{x} + y) % m) << x << " + " << y;
        EXPECT_EQ(mod.OutOf(mod.Subtract(xForm, yForm)), (Uint128{x} + m - y) % m)
            << x << " - " << y;
      }
      const std::uint32_t xForm = mod.Into(x);
      EXPECT_EQ(mod.OutOf(mod.Half(mod.Add(xForm, xForm))), x) << x << " * 2 / 2";
      EXPECT_EQ(mod.OutOf(mod.Power(mod.Into(x), m - 1)), PowerModulo<Uint128>(x, m - 1, m))
          << x << "^" << m - 1;
    }
  }
}

TEST(Montgomery64, ProductsSumsAndPowersAgreeWithPlainArithmetic) {
  for (const std::uint64_t m :
       {std::uint64_t{3}, std::uint64_t{4294967311}, std::uint64_t{9223372036854775837u},
        std::uint64_t{18446744073709551557u}, ~std::uint64_t{0}}) {
    const Montgomery64 mod(m);
    for (const std::uint64_t x :
         {std::uint64_t{0}, std::uint64_t{1}, std::uint64_t{2}, m / 2, m - 2, m - 1}) {
      for (const std::uint64_t y : {std::uint64_t{0}, std::uint64_t{1}, m / 3, m - 1}) {
        const std::uint64_t xForm = mod.Into(x);
        const std::uint64_t yForm = mod.Into(y);
        EXPECT_EQ(mod.OutOf(mod.Multiply(xForm, yForm)), Uint128{x} * y % m) << x << " * " << y;
        EXPECT_EQ(mod.OutOf(mod.Add(xForm, yForm)), (Uint128{x} + y) % m) << x << " + " << y;
        EXPECT_EQ(mod.OutOf(mod.Subtract(xForm, yForm)), (Uint128{x} + m - y) % m)
            << x << " - " << y;
        EXPECT_EQ(mod.OutOf(mod.Half(xForm)), x % 2 == 0 ? x / 2 : (Uint128{x} + m) / 2 % m) << x;
      }
      EXPECT_EQ(mod.OutOf(mod.Power(mod.Into(x), 65537)), PowerModulo<Uint128>(x, 65537, m)) << x;
    }
  }
}

// n modulo p for values past 64 bits either side of zero, and p past 2^63.
TEST(Residue, StaysInRangeAtEveryWidth) {
  const Int128 twoTo100 = Int128{1} << 100;
  const std::uint64_t bigModulus = (std::uint64_t{1} << 63) + 25;
  EXPECT_EQ(Residue(twoTo100, 4294967291u), 2000u);  // 2^32 = 5 there: 2^100 = 5^3 * 2^4
  EXPECT_EQ(Residue(-twoTo100, 4294967291u), 4294967291u - 2000u);
  EXPECT_EQ(Residue(INT64_MIN, 3), 1u);  // -2^63 = -(3 * 3074457345618258602 + 2)
  EXPECT_EQ(Residue(INT64_MIN, bigModulus), bigModulus - (std::uint64_t{1} << 63));
  EXPECT_EQ(Residue(-1, bigModulus), bigModulus - 1);
  EXPECT_EQ(Residue(INT64_MAX, bigModulus), (std::uint64_t{1} << 63) - 1);
}

// Primes of the forms 4k + 1 and 8k + 1 send Tonelli-Shanks through its longer loop.
TEST(SquareRootModulo, SquaresBackToEveryResidue) {
  for (const std::uint32_t p :
       {3u, 5u, 13u, 17u, 41u, 97u, 257u, 65537u, 998244353u, 4294967291u}) {
    for (std::uint64_t x : {1ull, 2ull, 3ull, 12345ull, p - 1ull}) {
      const std::uint64_t square = x * x % p;
      const std::uint64_t root = SquareRootModulo(square, p);
      EXPECT_EQ(root * root % p, square) << x << " mod " << p;
    }
  }
}

TEST(KroneckerSymbol, MatchesEulersCriterionAndTheRuleAtTwo) {
  for (const std::uint32_t p : PrimesUpTo(300)) {
    for (const Int128 d : {Int128{-163}, Int128{-4}, Int128{5}, Int128{12}, Int128{-3}, Int128{8},
                           Int128{-7}, Int128{1}, Int128{0}}) {
      int expected = 0;
      if (p == 2) {
        const std::uint64_t d8 = Residue(d, 8);
        expected = d8 % 2 == 0 ? 0 : (d8 == 1 || d8 == 7) ? 1 : -1;
      } else if (Residue(d, p) != 0) {
        expected = RootsByTrying({1, 0, -static_cast<std::int64_t>(d)}, p).empty() ? -1 : 1;
      }
      EXPECT_EQ(KroneckerSymbol(d, p), expected) << static_cast<long long>(d) << " / " << p;
    }
  }
}

}  // namespace
}  // namespace wendulix
