// SPDX-License-Identifier: GPL-3.0-or-later
// The pieces of the L-series: the kernels of its terms and the character values.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

#include "core/curves/mellin_kernels.h"
#include "core/curves/modular_roots.h"
#include "core/curves/quadratic_character.h"

namespace wendulix {
namespace {

// K(1/2, x) = sqrt(pi x) e^x erfc(sqrt x) and K(1, x) = x e^x E1(x), from the standard library.
long double HalfKernel(long double x) {
  return std::sqrt(std::numbers::pi_v<long double> * x) * std::exp(x) * std::erfc(std::sqrt(x));
}
long double WholeKernel(long double x) {
  return x * std::exp(x) * -std::expint(-x);
}

TEST(MellinKernels, MatchTheStandardFunctions) {
  for (const long double x : {1e-12L, 1e-5L, 0.01L, 0.3L, 0.999L, 1.5L, 1.999L}) {
    const MellinKernels k = MellinKernelsNearZero(x, std::exp(-x));
    EXPECT_NEAR(static_cast<double>(k[0] / HalfKernel(x)), 1.0, 1e-17) << x;
    EXPECT_NEAR(static_cast<double>(k[1] / WholeKernel(x)), 1.0, 1e-15) << x;
  }
  int piece = 0;
  for (const double x : {0.5, 0.8, 1.5, 3.99, 4.01, 7.0, 20.0}) {
    const MellinKernels precise = PreciseMellinKernels(x, piece);
    const auto quick = MellinKernelsFromTable(x, piece);
    EXPECT_NEAR(static_cast<double>(precise[0] / HalfKernel(x)), 1.0, 1e-17) << x;
    EXPECT_NEAR(static_cast<double>(precise[1] / WholeKernel(x)), 1.0, 1e-15) << x;
    for (int order = 0; order < kMellinOrders; ++order) {
      EXPECT_LE(std::fabs(quick[order] / precise[order] - 1), MellinTableError(piece))
          << x << " order " << order;
    }
  }
}

// Where the series and the tables overlap, and across the step down from K(3) and K(7/2), every
// order agrees: a wrong recurrence or coefficient shows in the higher orders first.
TEST(MellinKernels, SeriesAndTablesAgreeWhereBothReach) {
  int piece = 0;
  for (const long double x : {0.5L, 0.7L, 0.9L, 1.3L, 1.999L}) {
    const MellinKernels series = MellinKernelsNearZero(x, std::exp(-x));
    const MellinKernels table = PreciseMellinKernels(x, piece);
    for (int order = 0; order < kMellinOrders; ++order) {
      EXPECT_NEAR(static_cast<double>(series[order] / table[order]), 1.0, 1e-17)
          << x << " order " << order;
    }
  }
}

// The character of d0 from its multiplicativity against the Kronecker symbol itself, past the
// small primes' tables, for d0 with a prime factor (5003, 10007) among the n.
TEST(CharacterValues, AgreeWithTheKroneckerSymbol) {
  for (const std::int64_t d0 : {-4LL, 5LL, -163LL, -4LL * 5003 * 3, 5LL * 10007 * 13}) {
    const std::uint64_t last = 30'000;
    const CharacterValues characters(d0, last);
    std::vector<std::int8_t> values;
    characters.Fill(1, last + 1, values);
    for (std::uint64_t n = 1; n <= last; ++n) {
      ASSERT_EQ(values[n - 1], KroneckerSymbol(d0, n)) << d0 << " " << n;
    }
    characters.Fill(20'011, 20'100, values);
    EXPECT_EQ(values[0], KroneckerSymbol(d0, 20'011)) << d0;
  }
}

}  // namespace
}  // namespace wendulix
