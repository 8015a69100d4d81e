// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/curves/modular_roots.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <vector>

#include "core/curves/sieving_primes.h"

namespace wendulix {
namespace {

std::vector<std::uint32_t> RootsByTrying(const QuadraticCurve& curve, std::uint32_t p) {
  std::vector<std::uint32_t> roots;
  for (std::uint32_t r = 0; r < p; ++r) {
    if (Residue(CurveValue(curve, r), p) == 0) roots.push_back(r);
  }
  return roots;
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
