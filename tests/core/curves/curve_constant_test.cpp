// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/curves/curve_constant.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string_view>

#include "core/curves/dirichlet_l.h"
#include "core/curves/modular_roots.h"
#include "core/curves/sieving_primes.h"

namespace wendulix {
namespace {

// L(1, chi) from the class number formula and L(2, chi_-4), Catalan's constant.
TEST(QuadraticCharacterL, MatchesKnownValues) {
  constexpr long double kPi = std::numbers::pi_v<long double>;
  struct Case {
    std::int64_t fundamental;
    long double atOne;
  };
  const Case cases[] = {
      {-4, kPi / 4},                                                   // h = 1, w = 4
      {-3, kPi / (3 * std::sqrt(3.0L))},                               // h = 1, w = 6
      {-163, kPi / std::sqrt(163.0L)},                                 // h = 1
      {-23, 3 * kPi / std::sqrt(23.0L)},                               // h = 3
      {5, 2 * std::log((1 + std::sqrt(5.0L)) / 2) / std::sqrt(5.0L)},  // h = 1, unit (1 + sqrt5)/2
      {12, std::log(2 + std::sqrt(3.0L)) / std::sqrt(3.0L)},           // h = 1, unit 2 + sqrt3
  };
  for (const Case& c : cases) {
    EXPECT_NEAR(static_cast<double>(QuadraticCharacterL(c.fundamental).atOne),
                static_cast<double>(c.atOne), 1e-15)
        << c.fundamental;
  }
  EXPECT_NEAR(static_cast<double>(QuadraticCharacterL(-4).atTwo), 0.915965594177219015, 1e-15);
  // L(2, chi_5) = 4 pi^2 / (25 sqrt 5).
  EXPECT_NEAR(static_cast<double>(QuadraticCharacterL(5).atTwo),
              static_cast<double>(4 * kPi * kPi / (25 * std::sqrt(5.0L))), 1e-15);
}

TEST(FundamentalDiscriminant, TakesOutTheSquareFactor) {
  EXPECT_EQ(FundamentalDiscriminant(-163), -163);
  EXPECT_EQ(FundamentalDiscriminant(-4), -4);
  EXPECT_EQ(FundamentalDiscriminant(-16), -4);
  EXPECT_EQ(FundamentalDiscriminant(-36), -4);
  EXPECT_EQ(FundamentalDiscriminant(-12), -3);
  EXPECT_EQ(FundamentalDiscriminant(8), 8);
  EXPECT_EQ(FundamentalDiscriminant(20), 5);
  EXPECT_EQ(FundamentalDiscriminant(-4 * 2003 * 2003), -4);
  EXPECT_EQ(FundamentalDiscriminant(4 * 3), 12);
}

TEST(ConstantOfCurve, ReproducesThePublishedDigits) {
  const CurveConstant euler = ConstantOfCurve({1, 1, 41}, ConstantPrimes());
  EXPECT_NEAR(static_cast<double>(euler.value / 2), 3.3197731774714, 1e-13);
  const CurveConstant squarePlusOne = ConstantOfCurve({1, 0, 1}, ConstantPrimes());
  EXPECT_NEAR(static_cast<double>(squarePlusOne.value / 2), 0.68640673140912, 1e-14);
  EXPECT_GE(euler.digits, 14);
}

// The plain product over the primes to 3 * 10^6 against the accelerated one: the plain product's
// tail is about 1/sqrt(P ln P), so a few digits must agree, for curves whose primes of 2ad are
// treated apart (a > 1, b odd, a square factor in d, a large prime in a).
TEST(ConstantOfCurve, AgreesWithThePlainProductToAFewDigits) {
  const QuadraticCurve curves[] = {{1, 1, 41}, {1, 0, 1},           {2, 1, 1},
                                   {1, 0, 2},  {3, 1, 5},           {1, 0, -2},
                                   {6, 6, 1},  {1, 0, 9 * 4 + 1},   {4, 4, 5},
                                   {1, 1, -1}, {2000003 * 2, 1, 1}, {1, 0, 2003 * 2003}};
  const std::vector<std::uint32_t> primes = PrimesUpTo(3'000'000);
  for (const QuadraticCurve& curve : curves) {
    long double plain = 1;
    for (const std::uint32_t p : primes) {
      const long double q = p;
      plain *= (1 - CurveRootsModulo(curve, p).count / q) / (1 - 1 / q);
    }
    const CurveConstant accelerated = ConstantOfCurve(curve, ConstantPrimes());
    EXPECT_NEAR(static_cast<double>(accelerated.value / plain), 1.0, 1e-3) << CurveText(curve);
  }
}

TEST(ConstantOfCurve, IsZeroWhenTheValuesCannotBeRichInPrimes) {
  struct Case {
    std::string_view why;
    QuadraticCurve curve;
  };
  const Case cases[] = {
      {"reducible: (r - 7)(r + 7)", {1, 0, -49}}, {"reducible: r^2", {1, 0, 0}},
      {"reducible: (2r + 1)(r + 1)", {2, 3, 1}},  {"always even: r(r + 1)", {1, 1, 0}},
      {"always even: r^2 + r + 2", {1, 1, 2}},    {"common factor 3", {3, 6, 9}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ConstantOfCurve(c.curve, ConstantPrimes()).value, 0) << c.why;
  }
}

}  // namespace
}  // namespace wendulix
