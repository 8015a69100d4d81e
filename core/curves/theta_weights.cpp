// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/curves/theta_weights.h"

#include <algorithm>
#include <atomic>
#include <cfloat>
#include <cmath>
#include <utility>
#include <vector>

#include "core/curves/mellin_kernels.h"
#include "core/curves/parallel_work.h"

namespace wendulix {
namespace {

// Taylor coefficients kept per piece, and those measured past them to bound what is dropped.
constexpr int kCoefficients = 14;
constexpr int kMeasured = kCoefficients + 8;

// A piece [lower, lower + width] has its centre c in the middle. W is analytic but for x <= 0,
// so where the width is lower / 31.5 (radius c / 64) its series in s = x / c - 1 converges with
// ratio 1/64; further out W falls like e^-x, whose series in s has terms (c s)^k / k!, so the
// width stays 1/8 (|c s| <= 1/16). Short pieces keep the Horner chains short, which is what a
// term costs, and lose next to nothing to cancellation.
constexpr double kWidthRatio = 31.5;
constexpr double kWidestPiece = 0.125;

// The relative error of the long double values the coefficients are built from, in units of the
// long double: the kernels (a few units; K(3/2) below 2, from the rising recurrence, up to some
// 40), the exponential and the divisions; each rising step below adds four more.
constexpr long double kBaseUnits = 64;
constexpr long double kStepUnits = 4;

struct Piece {
  double centre = 0;
  double inverse = 0;  // 1 / centre
  double upper = 0;    // where the piece ends
  long double preciseInverse = 0;
  int used = 0;         // coefficients read in double
  int preciseUsed = 0;  // in long double
  double error = 0;
  long double preciseError = 0;
  // coefficients[k][s - 1], the orders side by side so that their Horner steps run together.
  std::array<std::array<double, kThetaOrders>, kCoefficients> coefficients{};
  std::array<std::array<long double, kThetaOrders>, kCoefficients> precise{};
};

using Series = std::array<long double, kMeasured>;

// G(b, c) for b = -1/2, 0, 1/2, 1 (index 2b + 1) from the kernels, G(b, c) = e^-c / c K(1 - b, c),
// and G(3/2, c) = (G(1/2, c) / 2 + e^-c) / c.
std::array<long double, 5> LowIntegrals(long double c) {
  const long double decay = std::exp(-c);
  int piece = 0;
  const MellinKernels kernels =
      c < kMellinSeriesEnd ? MellinKernelsNearZero(c, decay) : PreciseMellinKernels(c, piece);
  const long double front = decay / c;
  const long double half = front * kernels[0];
  return {front * kernels[2], front * kernels[1], half, front, (half / 2 + decay) / c};
}

// The coefficients (-1)^k c^k G(a + k, c) / k! of G(a, c (1 + s)) in s (d/dx G(a, x) =
// -G(a + 1, x)), with bounds on their absolute errors. T_k = c^k G(a + k, c) / k! rises by
// T_(k+1) = ((a + k) T_k + c^k e^-c / k!) / (k + 1), a sum of positive parts once a + k >= 0;
// for a = -1/2 the first step would cancel, so it starts from T_1 = c G(1/2, c).
void AddIntegralSeries(long double a, long double c, const std::array<long double, 5>& low,
                       Series& series, Series& error) {
  int first = 0;
  long double t = low[static_cast<int>(2 * a + 1)];
  long double u = std::exp(-c);
  if (a < 0) {
    first = 1;
    t = c * low[2];
    u *= c;
  }
  for (int k = 0; k < first; ++k) {
    // T_0 of a = -1/2 is G(-1/2, c) itself.
    series[k] += low[0];
    error[k] += kBaseUnits * LDBL_EPSILON * low[0];
  }
  for (int k = first; k < kMeasured; ++k) {
    const long double sign = k % 2 == 0 ? 1 : -1;
    series[k] += sign * t;
    error[k] += (kBaseUnits + kStepUnits * k) * LDBL_EPSILON * t;
    t = ((a + k) * t + u) / (k + 1);
    u *= c / (k + 1);
  }
}

// The relative error bounds of one order of a piece when `count` coefficients are read, and the
// coefficients' sums they rest on.
struct OrderBounds {
  long double dropped = 0;    // twice the measured rest: the coefficients fall faster than 1/2
  long double condition = 0;  // sum |c_k| r^k over those read
  long double horner = 0;     // sum (k + 1) |c_k| r^k: Horner's rounding, in half units
  long double slope = 0;      // sum k |c_k| r^(k-1): how a rounding of s moves the value
  long double built = 0;      // sum err_k r^k: the coefficients' own error
  long double lowest = 0;     // |c_0| - sum_(k >= 1) |c_k| r^k: the least |W| on the piece
};

OrderBounds BoundsOf(const Series& series, const Series& error, long double radius, int count) {
  OrderBounds b;
  long double reach = 1;
  long double spread = 0;
  for (int k = 0; k < kMeasured; ++k) {
    const long double term = std::fabs(series[k]) * reach;
    if (k >= count) {
      b.dropped += 2 * term;
    } else {
      b.condition += term;
      b.horner += (k + 1) * term;
      b.built += error[k] * reach;
      if (k >= 1) {
        spread += term;
        b.slope += k * std::fabs(series[k]) * reach / radius;
      }
    }
    reach *= radius;
  }
  b.lowest = std::fabs(series[0]) - spread - b.dropped;
  return b;
}

// The relative error of reading the coefficients in a type whose unit is `unit`, x off by at most
// two units: s = (x - c) / c is off by unit (r + 2 (1 + r)), the x - c being exact. Horner's
// step k rounds twice, by half a unit of values below sum_(j >= k) |c_j| r^(j-k), and |s|^k
// carries that to the result: unit * sum (k + 1) |c_k| r^k in all, to first order.
long double RelativeError(const OrderBounds& b, long double radius, long double unit,
                          long double rounding) {
  const long double shift = unit * (radius + 2 * (1 + radius));
  const long double horner = 1.001L * unit * b.horner + rounding * b.condition;
  return (b.dropped + horner + shift * b.slope + b.built) / b.lowest;
}

Piece BuildPiece(bool odd, double lower, double width) {
  Piece piece;
  piece.centre = lower + width / 2;
  piece.upper = lower + width;
  piece.inverse = 1 / piece.centre;
  const long double c = piece.centre;
  piece.preciseInverse = 1 / c;
  const long double radius = (width / 2) / c;
  const std::array<long double, 5> low = LowIntegrals(c);
  std::array<Series, kThetaOrders> series{};
  std::array<Series, kThetaOrders> error{};
  const long double delta = odd ? 1 : 0;
  for (int s = 1; s <= kThetaOrders; ++s) {
    Series sum{};
    Series sumError{};
    AddIntegralSeries((s + delta) / 2, c, low, sum, sumError);
    AddIntegralSeries((1 - s + delta) / 2, c, low, sum, sumError);
    if (odd) {
      // Times x^(1/2) = c^(1/2) (1 + s)^(1/2).
      std::array<long double, kMeasured> root{};
      root[0] = std::sqrt(c);
      for (int j = 1; j < kMeasured; ++j) root[j] = root[j - 1] * (1.5L - j) / j;
      for (int k = 0; k < kMeasured; ++k) {
        long double value = 0;
        long double bound = 0;
        for (int j = 0; j <= k; ++j) {
          value += root[j] * sum[k - j];
          bound += std::fabs(root[j]) *
                   (sumError[k - j] + (k + 4) * LDBL_EPSILON * std::fabs(sum[k - j]));
        }
        series[s - 1][k] = value;
        error[s - 1][k] = bound;
      }
    } else {
      series[s - 1] = sum;
      error[s - 1] = sumError;
    }
    for (int k = 0; k < kCoefficients; ++k) {
      piece.precise[k][s - 1] = series[s - 1][k];
      piece.coefficients[k][s - 1] = static_cast<double>(series[s - 1][k]);
    }
  }
  // A term at x weighs about e^-x against the first ones, so a piece far out may drop more of its
  // series in double and still add no more than a unit of the double to the sum.
  const long double tolerance =
      std::min(1e-3L, DBL_EPSILON * std::exp(std::max(0.0L, lower - 8.0L)));
  const auto worst = [&](int count, long double unit, long double rounding, bool droppedOnly) {
    long double bound = 0;
    for (int s = 0; s < kThetaOrders; ++s) {
      const OrderBounds b = BoundsOf(series[s], error[s], radius, count);
      bound = std::max(
          bound, droppedOnly ? b.dropped / b.lowest : RelativeError(b, radius, unit, rounding));
    }
    return bound;
  };
  piece.used = kCoefficients;
  while (piece.used > 2 && worst(piece.used - 1, 0, 0, true) < tolerance) --piece.used;
  piece.preciseUsed = kCoefficients;
  while (piece.preciseUsed > 2 && worst(piece.preciseUsed - 1, 0, 0, true) < LDBL_EPSILON / 16) {
    --piece.preciseUsed;
  }
  // Rounding the coefficients to double: half a unit of each.
  piece.error = static_cast<double>(worst(piece.used, DBL_EPSILON, DBL_EPSILON / 2, false));
  piece.preciseError = worst(piece.preciseUsed, LDBL_EPSILON, 0, false);
  return piece;
}

// The pieces of one parity, built on every core: a constant's first large discriminant waits for
// them.
std::vector<Piece> BuildTable(bool odd) {
  std::vector<std::pair<double, double>> bounds;  // lower end and width of each piece
  for (double lower = kThetaWeightStart; lower < kThetaWeightEnd;) {
    const double width = std::min(lower / kWidthRatio, kWidestPiece);
    bounds.emplace_back(lower, width);
    lower += width;
  }
  std::vector<Piece> pieces(bounds.size());
  std::atomic<std::size_t> next{0};
  const auto work = [&] {
    for (std::size_t i = next++; i < pieces.size(); i = next++) {
      pieces[i] = BuildPiece(odd, bounds[i].first, bounds[i].second);
    }
  };
  const WorkControl control;
  RunInParallel(ThreadsFor(control, static_cast<long long>(pieces.size()), 64), work, control,
                [] { return 1.0; });
  return pieces;
}

const std::vector<Piece>& Pieces(bool odd) {
  if (odd) {
    static const std::vector<Piece> oddPieces = BuildTable(true);
    return oddPieces;
  }
  static const std::vector<Piece> evenPieces = BuildTable(false);
  return evenPieces;
}

int FindPiece(const std::vector<Piece>& pieces, double x, int piece) {
  const int count = static_cast<int>(pieces.size());
  if (piece < 0 || piece >= count ||
      x < pieces[piece].centre - (pieces[piece].upper - pieces[piece].centre)) {
    piece = 0;
  }
  while (piece + 1 < count && x > pieces[piece].upper) ++piece;
  return piece;
}

// W at every x of a run within one piece, the coefficients' count fixed so that the chains of
// neighbouring x run side by side.
template <int kUsed, class Real, class Coefficients>
void RunWithCount(const Coefficients& c, Real centre, Real inverse, std::span<const Real> x,
                  std::span<Real> first, std::span<Real> second) {
  for (std::size_t i = 0; i < x.size(); ++i) {
    const Real s = (x[i] - centre) * inverse;
    Real a = c[kUsed - 1][0];
    Real b = c[kUsed - 1][1];
    for (int k = kUsed - 2; k >= 0; --k) {
      a = a * s + c[k][0];
      b = b * s + c[k][1];
    }
    first[i] = a;
    second[i] = b;
  }
}

template <class Real, class Coefficients, int... kCounts>
void RunOnPiece(std::integer_sequence<int, kCounts...>, int used, const Coefficients& c,
                Real centre, Real inverse, std::span<const Real> x, std::span<Real> first,
                std::span<Real> second) {
  ((used == kCounts + 2 ? RunWithCount<kCounts + 2>(c, centre, inverse, x, first, second) : void()),
   ...);
}

template <class Real>
void Run(bool odd, std::span<const Real> x, std::span<Real> first, std::span<Real> second,
         std::span<Real> error) {
  constexpr bool kPrecise = sizeof(Real) > sizeof(double);
  const std::vector<Piece>& pieces = Pieces(odd);
  int piece = 0;
  for (std::size_t i = 0; i < x.size();) {
    piece = FindPiece(pieces, static_cast<double>(x[i]), piece);
    const Piece& p = pieces[piece];
    std::size_t end = i;
    while (end < x.size() && x[end] <= p.upper) ++end;
    if (end == i) end = i + 1;  // past the last piece: no term is asked for there
    const std::size_t count = end - i;
    constexpr auto kCounts = std::make_integer_sequence<int, kCoefficients - 1>();
    if constexpr (kPrecise) {
      RunOnPiece<Real>(kCounts, p.preciseUsed, p.precise, p.centre, p.preciseInverse,
                       x.subspan(i, count), first.subspan(i, count), second.subspan(i, count));
    } else {
      RunOnPiece<Real>(kCounts, p.used, p.coefficients, p.centre, p.inverse, x.subspan(i, count),
                       first.subspan(i, count), second.subspan(i, count));
    }
    std::fill_n(error.begin() + static_cast<std::ptrdiff_t>(i), count,
                kPrecise ? static_cast<Real>(p.preciseError) : static_cast<Real>(p.error));
    i = end;
  }
}

}  // namespace

void ThetaWeightRun(bool odd, std::span<const double> x, std::span<double> first,
                    std::span<double> second, std::span<double> error) {
  Run<double>(odd, x, first, second, error);
}

void PreciseThetaWeightRun(bool odd, std::span<const long double> x, std::span<long double> first,
                           std::span<long double> second, std::span<long double> error) {
  Run<long double>(odd, x, first, second, error);
}

}  // namespace wendulix
