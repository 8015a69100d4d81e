// SPDX-License-Identifier: GPL-3.0-or-later
// The pieces of the L-series: the kernels of its terms and the character values.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <span>
#include <vector>

#include "core/curves/mellin_kernels.h"
#include "core/curves/modular_roots.h"
#include "core/curves/quadratic_character.h"
#include "core/curves/theta_weights.h"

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

// W(1, x) and W(2, x) from PARI/GP (incgam, 30 digits) at x exact in binary: the smallest x a
// term of |d0| = 10^16 reaches, pieces of both kinds, the edge of the series' reach and the
// last terms. Read in one rising run, so the pieces are found by stepping; each value lies
// within the bound it comes with, and the bounds are small where the terms are large.
struct ThetaWeightCase {
  double x;
  long double one;
  long double two;
};

constexpr ThetaWeightCase kEvenWeights[] = {
    {0x1p-40, 1858577.71783865987163554385274L, 1099511627776.99999661931484449L},
    {0x1p-15, 328.668462058476827197007820154L, 32768.9804932600840996002681055L},
    {0.1875, 3.48740379374603785664422825984L, 5.25020497609292819851563994400L},
    {0.8125, 0.701656978225675588748605187585L, 0.786921753779326551125159635489L},
    {1.96875, 0.110716039854495255804806290563L, 0.115312632777341200160861298292L},
    {5.25, 0.00178056355266973719515430506842L, 0.00179848141058345682723739228383L},
    {17.5, 2.75787047696349659421714517127e-9L, 2.76147563027117306517774753271e-9L},
    {37.75, 2.09497571527703551796946822379e-18L, 2.09563369229997108568522457424e-18L},
};
constexpr ThetaWeightCase kOddWeights[] = {
    {0x1p-40, 1048577.77245098988256680956009L, 974416809383.481794631140401785L},
    {0x1p-15, 182.775217216161029175546767272L, 29039.9344589285915162303197136L},
    {0.1875, 2.87220226572392497251593454686L, 5.02072009006571021068908145780L},
    {0.8125, 0.851031037871990483641706718636L, 0.986782493948039149713940963006L},
    {1.96875, 0.183211622428102594232145860494L, 0.192422283007896989043969986062L},
    {5.25, 0.00440606349885213178023795713511L, 0.00445564006062392768003922576170L},
    {17.5, 1.18463108211942926149067630999e-8L, 1.18625290771929658781930030258e-8L},
    {37.75, 1.30369855110534575369175280269e-17L, 1.30411786139902884256012647131e-17L},
};

TEST(ThetaWeights, MatchPariWithinTheirBounds) {
  for (const bool odd : {false, true}) {
    const std::span<const ThetaWeightCase> cases = odd ? kOddWeights : kEvenWeights;
    std::vector<double> x;
    std::vector<long double> preciseX;
    for (const ThetaWeightCase& c : cases) {
      x.push_back(c.x);
      preciseX.push_back(c.x);
    }
    std::vector<double> one(x.size()), two(x.size()), error(x.size());
    ThetaWeightRun(odd, x, one, two, error);
    std::vector<long double> preciseOne(x.size()), preciseTwo(x.size()), preciseError(x.size());
    PreciseThetaWeightRun(odd, preciseX, preciseOne, preciseTwo, preciseError);
    for (std::size_t i = 0; i < cases.size(); ++i) {
      const ThetaWeightCase& c = cases[i];
      EXPECT_LE(std::fabs(one[i] / c.one - 1), error[i]) << odd << " " << c.x;
      EXPECT_LE(std::fabs(two[i] / c.two - 1), error[i]) << odd << " " << c.x;
      EXPECT_LE(std::fabs(preciseOne[i] / c.one - 1), preciseError[i]) << odd << " " << c.x;
      EXPECT_LE(std::fabs(preciseTwo[i] / c.two - 1), preciseError[i]) << odd << " " << c.x;
      if (c.x < 8) {
        EXPECT_LT(error[i], 1e-14) << odd << " " << c.x;
        EXPECT_LT(preciseError[i], 2e-17L) << odd << " " << c.x;
      }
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

// Past 2^24 the sieving primes run past the small primes' tables too; a d0 of the size the
// leading L-values see, with a prime factor among the n (10007) and one past them, in windows at
// the start, across the wheel's words and at the end.
TEST(CharacterValues, AgreeWithTheKroneckerSymbolPastTheSmallPrimes) {
  constexpr std::uint64_t kLast = 20'000'000;
  for (const std::int64_t d0 : {-10'000'000'000'003LL, 8LL * 10007 * 1'000'000'007}) {
    const CharacterValues characters(d0, kLast);
    std::vector<std::int8_t> values;
    for (const std::uint64_t first : {std::uint64_t{1}, std::uint64_t{10'007 * 997},
                                      std::uint64_t{12'345'678}, kLast - 4'999}) {
      characters.Fill(first, first + 5'000, values);
      for (std::uint64_t n = first; n < first + 5'000; ++n) {
        ASSERT_EQ(values[n - first], KroneckerSymbol(d0, n)) << d0 << " " << n;
      }
    }
  }
}

}  // namespace
}  // namespace wendulix
