// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/curves/mellin_kernels.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <numbers>
#include <vector>

namespace wendulix {
namespace {

// Each piece of the table is [c (1 - 1/8), c (1 + 1/8)] around its centre c, the next one starting
// where it ends. K(mu, x) is analytic but for x <= 0, so its Taylor series in s = x / c - 1
// converges with ratio 1/16 there: 19 coefficients leave less than 10^-18.
constexpr double kPieceRadius = 1.0 / 16;
constexpr int kCoefficients = 19;

// K(nu, c) = c e^c E_nu(c), from the continued fraction of the incomplete gamma function (modified
// Lentz), which converges for every c > 0 and every real nu > 0.
long double KernelByContinuedFraction(long double nu, long double c) {
  constexpr long double kTiny = 1e-4000L;
  long double b = c + nu;
  long double front = 1 / kTiny;
  long double back = 1 / b;
  long double value = back;
  for (int i = 1; i < 20000; ++i) {
    const long double a = -i * (nu - 1 + i);
    b += 2;
    back = 1 / (a * back + b);
    front = b + a / front;
    const long double step = front * back;
    value *= step;
    if (std::fabs(step - 1) < 2 * LDBL_EPSILON) break;
  }
  return c * value;
}

// binom(t, k) for real t.
long double Binomial(long double t, int k) {
  long double value = 1;
  for (int j = 0; j < k; ++j) value *= (t - j) / (j + 1);
  return value;
}

// From here on a piece gives K(3, x) and K(7/2, x) and steps down to the others by
// K(mu, x) = 1 - mu K(mu + 1, x) / x, which damps errors while mu < x.
constexpr double kStepDownStart = 4;

struct MellinTable {
  std::vector<double> centre;
  std::vector<double> upper;  // where each piece ends
  std::vector<double> error;  // MellinTableError
  std::vector<int> used;      // coefficients read in double: fewer where the terms are small
  std::vector<std::array<std::array<long double, kMellinOrders>, kCoefficients>> precise;
  // coefficients[piece][k][order], the Taylor coefficients of K(mu, c (1 + s)) in s, the orders
  // side by side so that their Horner steps run together.
  std::vector<std::array<std::array<double, kMellinOrders>, kCoefficients>> coefficients;
};

// K(nu, c) for nu = 1/2, 1, ..., (count + 1) / 2: below 1 from the series and the rising
// recurrence (which damps errors there, K falling with nu), above from the continued fraction.
std::vector<long double> KernelsAt(long double c, std::size_t count) {
  std::vector<long double> kernels(count);
  if (c < kMellinSeriesEnd) {
    const MellinKernels start = MellinKernelsNearZero(c, std::exp(-c));
    for (std::size_t i = 0; i < count; ++i) {
      kernels[i] = i < start.size() ? start[i] : c * (1 - kernels[i - 2]) / ((i - 1) / 2.0L);
    }
    return kernels;
  }
  for (std::size_t i = 0; i < count; ++i) kernels[i] = KernelByContinuedFraction((i + 1) / 2.0L, c);
  return kernels;
}

// K(mu, c (1 + s)) = (1 + s)^mu * sum_k binom(-mu, k) K(mu + k, c) s^k, from the derivatives
// d/dx int_0^inf e^-u (x + u)^-mu du = -mu int_0^inf e^-u (x + u)^(-mu-1) du.
MellinTable BuildTable() {
  MellinTable table;
  constexpr int kMeasured = kCoefficients + 8;
  // binom(mu, j) binom(-mu, k - j), the same for every piece.
  std::array<std::array<std::array<long double, kMeasured>, kMeasured>, kMellinOrders> binomials;
  for (int order = 0; order < kMellinOrders; ++order) {
    const long double mu = (order + 1) / 2.0L;
    for (int k = 0; k < kMeasured; ++k) {
      for (int j = 0; j <= k; ++j) binomials[order][k][j] = Binomial(mu, j) * Binomial(-mu, k - j);
    }
  }
  double centre = kMellinTableStart / (1 - kPieceRadius);
  while (centre * (1 - kPieceRadius) < kMellinKernelEnd) {
    table.centre.push_back(centre);
    table.upper.push_back(centre * (1 + kPieceRadius));
    auto& piece = table.coefficients.emplace_back();
    auto& precise = table.precise.emplace_back();
    // A term at x weighs about e^-x against the first ones, so a piece far out may drop more
    // of its series and still add no more than a unit of the double to the sum.
    const long double lowest = centre * (1 - kPieceRadius);
    const long double tolerance =
        std::min(1e-3L, DBL_EPSILON * std::exp(std::max(0.0L, lowest - 8)));
    int used = kCoefficients;
    // K(nu, c) for nu = 1/2, 1, ..., every order the products below reach, and 8 coefficients
    // past those kept, to bound what is dropped.
    const std::vector<long double> kernels = KernelsAt(centre, 2 * kMeasured + kMellinOrders);
    std::array<std::array<long double, kMeasured>, kMellinOrders> series{};
    for (int order = 0; order < kMellinOrders; ++order) {
      for (int k = 0; k < kMeasured; ++k) {
        long double sum = 0;
        for (int j = 0; j <= k; ++j) sum += binomials[order][k][j] * kernels[order + 2 * (k - j)];
        series[order][k] = sum;
        if (k < kCoefficients) {
          piece[k][order] = static_cast<double>(sum);
          precise[k][order] = sum;
        }
      }
    }
    // The relative error of reading `count` coefficients: the coefficients fall faster than 1/2
    // per step past those measured, so twice the measured rest bounds all that is dropped.
    const auto dropping = [&](int count) {
      long double worst = 0;
      for (int order = 0; order < kMellinOrders; ++order) {
        long double kept = 0;  // sum of |c_k| r^k, 1 <= k < count: how far K strays from c_0
        long double dropped = 0;
        long double reach = 1;
        for (int k = 0; k < kMeasured; ++k) {
          if (k >= count) dropped += std::fabs(series[order][k]) * reach;
          if (k >= 1 && k < count) kept += std::fabs(series[order][k]) * reach;
          reach *= kPieceRadius;
        }
        worst = std::max(worst, 2 * dropped / (series[order][0] - kept));
      }
      return worst;
    };
    while (used > 2 && dropping(used - 1) < tolerance) --used;
    // The evaluation rounds a few times, on falling terms; stepping down a few more.
    const double rounding = (lowest >= kStepDownStart ? 7 : 3) * DBL_EPSILON;
    table.error.push_back(static_cast<double>(dropping(used)) + rounding);
    table.used.push_back(used);
    centre *= (1 + kPieceRadius) / (1 - kPieceRadius);
  }
  return table;
}

const MellinTable& Table() {
  static const MellinTable table = BuildTable();
  return table;
}

}  // namespace

MellinKernels MellinKernelsNearZero(long double x, long double decay) {
  constexpr long double kRootPi = 1.772453850905516027298167483341145183L;
  // 1/k, 1/k^2 and 1/(2k + 1): the series below multiply rather than divide.
  static const auto kFractions = [] {
    std::array<std::array<long double, 3>, 41> fractions{};
    for (int k = 1; k < 41; ++k) fractions[k] = {1.0L / k, 1.0L / k / k, 1.0L / (2 * k + 1)};
    return fractions;
  }();
  // E1(x) = -gamma - ln x - sum_k (-x)^k / (k k!) and
  // erfc(sqrt x) = 1 - 2 sqrt(x / pi) sum_k (-x)^k / (k! (2k + 1)): for x < 2, 40 terms leave
  // less than 10^-35, and no term is above 2.
  long double power = 1;
  long double exponential = 0;
  long double error = 1;
  for (int k = 1; k < 41; ++k) {
    power *= -x * kFractions[k][0];
    exponential += power * kFractions[k][0];
    error += power * kFractions[k][2];
  }
  const long double e1 = -std::numbers::egamma_v<long double> - std::log(x) - exponential;
  const long double root = std::sqrt(x);
  const long double grow = 1 / decay;
  MellinKernels kernels;
  kernels[0] = root * grow * (kRootPi - 2 * root * error);
  kernels[1] = x * grow * e1;
  // K(mu + 1, x) = x (1 - K(mu, x)) / mu: for x < 2 the differences lose under four bits in all.
  for (int order = 2; order < kMellinOrders; ++order) {
    const long double mu = (order - 1) / 2.0L;
    kernels[order] = x * (1 - kernels[order - 2]) / mu;
  }
  return kernels;
}

namespace {

int FindPiece(const MellinTable& table, double x, int piece) {
  const int pieces = static_cast<int>(table.centre.size());
  if (piece < 0 || piece >= pieces || x < table.centre[piece] * (1 - kPieceRadius)) piece = 0;
  while (piece + 1 < pieces && x > table.upper[piece]) ++piece;
  return piece;
}

}  // namespace

MellinKernels PreciseMellinKernels(long double x, int& piece) {
  const MellinTable& table = Table();
  piece = FindPiece(table, static_cast<double>(x), piece);
  const long double s = x / table.centre[piece] - 1;
  const auto& coefficients = table.precise[piece];
  MellinKernels sums = coefficients[kCoefficients - 1];
  for (int k = kCoefficients - 2; k >= 0; --k) {
    for (int order = 0; order < kMellinOrders; ++order) {
      sums[order] = sums[order] * s + coefficients[k][order];
    }
  }
  return sums;
}

std::array<double, kMellinOrders> MellinKernelsFromTable(double x, int& piece) {
  const MellinTable& table = Table();
  piece = FindPiece(table, x, piece);
  const double s = x / table.centre[piece] - 1;
  const auto& coefficients = table.coefficients[piece];
  const int used = table.used[piece];
  std::array<double, kMellinOrders> sums;
  if (table.centre[piece] * (1 - kPieceRadius) < kStepDownStart) {
    sums = coefficients[used - 1];
    for (int k = used - 2; k >= 0; --k) {
      for (int order = 0; order < kMellinOrders; ++order) {
        sums[order] = sums[order] * s + coefficients[k][order];
      }
    }
    return sums;
  }
  // K(3) and K(7/2), each as its even and odd halves in s^2, four short chains side by side.
  constexpr int kThree = 5;
  constexpr int kSevenHalves = 6;
  const double square = s * s;
  double evenThree = 0, oddThree = 0, evenSeven = 0, oddSeven = 0;
  for (int k = (used - 1) / 2 * 2; k >= 0; k -= 2) {
    evenThree = evenThree * square + coefficients[k][kThree];
    evenSeven = evenSeven * square + coefficients[k][kSevenHalves];
    if (k + 1 < used) {
      oddThree = oddThree * square + coefficients[k + 1][kThree];
      oddSeven = oddSeven * square + coefficients[k + 1][kSevenHalves];
    } else {
      oddThree *= square;
      oddSeven *= square;
    }
  }
  sums[kThree] = evenThree + s * oddThree;
  sums[kSevenHalves] = evenSeven + s * oddSeven;
  const double inverse = 1 / x;
  for (int order = kSevenHalves - 2; order >= 0; --order) {
    sums[order] = 1 - (order + 1) / 2.0 * sums[order + 2] * inverse;
  }
  return sums;
}

double MellinTableError(int piece) {
  return Table().error[static_cast<std::size_t>(piece)];
}

}  // namespace wendulix
