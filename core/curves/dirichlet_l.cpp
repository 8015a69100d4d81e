// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/curves/dirichlet_l.h"

#include <algorithm>
#include <atomic>
#include <cfloat>
#include <cmath>
#include <cstdlib>
#include <numbers>
#include <span>
#include <vector>

#include "core/curves/factorization.h"
#include "core/curves/mellin_kernels.h"
#include "core/curves/parallel_work.h"
#include "core/curves/quadratic_character.h"
#include "core/curves/theta_weights.h"

namespace wendulix {
namespace {

constexpr long double kPi = std::numbers::pi_v<long double>;
// The terms stop once x = pi n^2 / |d0| passes this: e^-46 < 1.1 * 10^-20.
constexpr long double kLastArgument = 46;
// The terms are summed in stretches of this many, each on its own, and the stretches' sums added
// in order: the value does not depend on how many threads ran.
constexpr std::uint64_t kStretchTerms = std::uint64_t{1} << 15;
// Relative error bounds of one term: in long double (the series or the tables, three steps of
// the kernels' recurrence and the weights' own steps, each a few units); in double from the
// tables, on top of the piece's own bound (e^-x, the division, the square root, three rising
// steps, the compensated sum).
constexpr long double kSeriesTermError = 64 * LDBL_EPSILON;
constexpr double kTableTermError = 8 * DBL_EPSILON;
// The first terms, the largest, are always taken in long double.
constexpr std::uint64_t kPreciseTerms = 64;

// Neumaier's compensated sum: its error is a few units of the sum, not of the terms' count.
class CompensatedSum {
 public:
  void Add(long double term) {
    const long double next = sum_ + term;
    carry_ += std::fabs(sum_) >= std::fabs(term) ? (sum_ - next) + term : (term - next) + sum_;
    sum_ = next;
  }
  void Add(const CompensatedSum& other) {
    Add(other.sum_);
    Add(other.carry_);
  }
  long double Value() const { return sum_ + carry_; }

 private:
  long double sum_ = 0;
  long double carry_ = 0;
};

struct StretchSums {
  std::array<CompensatedSum, kLOrders> value;
  std::array<long double, kLOrders> error{};  // the sum of |term| times its relative error
};

// The n-th term of L(s, chi)'s series before its sign and the normalisation of s:
//   x^(delta/2) * (G(a, x) + G(a', x)),  G(a, x) = int_1^inf e^(-x t) t^(a-1) dt,
// a = (s + delta) / 2, a' = (1 - s + delta) / 2, delta = 1 for an odd character. G(a') is
// e^-x / x * K(1 - a', x); G(a) rises from G(1/2) and G(1) = e^-x / x by
// G(a + 1) = (a G(a) + e^-x) / x, a sum of positive parts.
template <class Real, class Kernels>
std::array<Real, kLOrders> TermWeights(Real x, Real decay, const Kernels& kernel, bool odd) {
  const Real inverse = 1 / x;
  const Real front = decay * inverse;
  std::array<Real, kMellinOrders + 1> rising{};  // rising[i] = G(i / 2, x)
  rising[1] = front * kernel[0];
  rising[2] = front;
  for (int i = 1; i + 2 <= kMellinOrders; ++i) {
    rising[i + 2] = (static_cast<Real>(i) / 2 * rising[i] + decay) * inverse;
  }
  const int delta = odd ? 1 : 0;
  const Real scale = odd ? std::sqrt(x) : Real{1};
  std::array<Real, kLOrders> weights;
  for (int s = 1; s <= kLOrders; ++s) {
    weights[s - 1] = scale * (rising[s + delta] + front * kernel[s - delta]);
  }
  return weights;
}

// A compensated sum in double for the many small terms, its error a few units of the sum: each
// addition's rounding is found exactly (Knuth's two-sum, no branch) and carried.
class QuickSum {
 public:
  void Add(double term) {
    const double next = sum_ + term;
    const double back = next - sum_;
    carry_ += (sum_ - (next - back)) + (term - back);
    sum_ = next;
  }
  double Sum() const { return sum_; }
  double Carry() const { return carry_; }

 private:
  double sum_ = 0;
  double carry_ = 0;
};

StretchSums SumStretch(const CharacterValues& characters, long double q, bool odd,
                       std::uint64_t first, std::uint64_t end) {
  std::vector<std::int8_t> chi;
  characters.Fill(first, end, chi);
  // x = pi n^2 / q; below 1 every term is taken in long double.
  const double scale = static_cast<double>(kPi / q);
  const double preciseSquares = static_cast<double>(q / kPi);
  StretchSums sums;
  std::array<QuickSum, kLOrders> quick;
  std::array<double, kLOrders> quickError{};
  int piece = 0;
  for (std::uint64_t n = first; n < end; ++n) {
    const int sign = chi[n - first];
    if (sign == 0) continue;
    const auto square = static_cast<double>(n * n);
    if (square < preciseSquares || n < kPreciseTerms) {
      const long double m = static_cast<long double>(n);
      const long double x = kPi * m * m / q;
      const long double decay = std::exp(-x);
      const auto weights = TermWeights(
          x, decay,
          x < kMellinSeriesEnd ? MellinKernelsNearZero(x, decay) : PreciseMellinKernels(x, piece),
          odd);
      for (int s = 0; s < kLOrders; ++s) {
        sums.value[s].Add(sign * weights[s]);
        sums.error[s] += weights[s] * kSeriesTermError;
      }
      continue;
    }
    // Step in double: these terms are below e^-1 of the first ones.
    const double near = square * scale;
    const auto weights =
        TermWeights(near, std::exp(-near), MellinKernelsFromTable(near, piece), odd);
    const double error = MellinTableError(piece) + kTableTermError;
    for (int s = 0; s < kLOrders; ++s) {
      quick[s].Add(sign * weights[s]);
      quickError[s] += weights[s] * error;
    }
  }
  for (int s = 0; s < kLOrders; ++s) {
    sums.value[s].Add(quick[s].Sum());
    sums.value[s].Add(quick[s].Carry());
    sums.error[s] += quickError[s];
  }
  return sums;
}

// A bound on the terms left out past the n-th, their x = pi n^2 / q past 20 where each G is below
// e^-x / (x - 5/2), and falling at least geometrically, by e^(-2 pi n / q) from one to the next.
long double OmittedTerms(std::uint64_t terms, long double q, bool odd) {
  const long double after = static_cast<long double>(terms + 1);
  const long double x = kPi * after * after / q;
  return 2 * (odd ? std::sqrt(x) : 1) * std::exp(-x) / (x - 2.5L) * (1 + q / (2 * kPi * after));
}

// pi^(s/2) / (q^(s/2) Gamma((s + delta) / 2)): what turns the series' sum into L(s, chi).
long double Normalisation(long double q, bool odd, int s) {
  return std::pow(kPi / q, s / 2.0L) / std::tgamma((s + (odd ? 1 : 0)) / 2.0L);
}

// The leading L-values' terms stop once the omitted ones are below this, against L(s) itself.
constexpr long double kLeadingOmitted = 1e-16L;
// Their terms are taken in long double while x < kPreciseArgument, the largest ones, but at most
// kMostPreciseTerms of them: past that (|d0| above 5 * 10^13) the double's rounding costs a digit
// rather than the time.
constexpr long double kPreciseArgument = 0.25;
constexpr std::uint64_t kMostPreciseTerms = std::uint64_t{1} << 21;

// The leading L-values' terms are summed in stretches of this many (longer than the six
// values', the characters' sieve costing less per term then), in runs of kWeightRun.
constexpr std::uint64_t kLeadingStretchTerms = std::uint64_t{1} << 17;
constexpr std::uint64_t kWeightRun = std::uint64_t{1} << 12;

struct LeadingSums {
  std::array<CompensatedSum, kThetaOrders> value;
  std::array<long double, kThetaOrders> error{};
};

// W(1) and W(2) of the terms first <= n < end times chi(n), summed, with the sum of |term| times
// its relative error: in long double before preciseEnd, in double after.
template <class Real>
void SumRun(std::span<const std::int8_t> chi, long double q, bool odd, std::uint64_t first,
            LeadingSums& sums) {
  const std::size_t count = chi.size();
  if (count == 0) return;
  std::vector<Real> x(count);
  std::vector<Real> one(count);  // W(1, x)
  std::vector<Real> two(count);  // W(2, x)
  std::vector<Real> error(count);
  // x = n^2 (pi / q): n^2, pi / q and their product are each off by half a unit at most, so x is
  // off by less than two.
  const auto scale = static_cast<Real>(kPi / q);
  for (std::size_t i = 0; i < count; ++i) {
    const std::uint64_t n = first + i;
    x[i] = static_cast<Real>(n * n) * scale;
  }
  std::array<Real, kThetaOrders> compensatedSum{};
  std::array<Real, kThetaOrders> carry{};
  std::array<Real, kThetaOrders> weighted{};   // sum of |term| times its relative error
  std::array<Real, kThetaOrders> magnitude{};  // sum of |term|
  if constexpr (sizeof(Real) > sizeof(double)) {
    PreciseThetaWeightRun(odd, x, one, two, error);
  } else {
    ThetaWeightRun(odd, x, one, two, error);
  }
  // Knuth's two-sum, no branch: each rounding of the sum is carried exactly, which leaves a few
  // units of the sum and a second-order rest, counted below.
  const auto add = [](Real& sum, Real& carried, Real term) {
    const Real next = sum + term;
    const Real back = next - sum;
    carried += (sum - (next - back)) + (term - back);
    sum = next;
  };
  for (std::size_t i = 0; i < count; ++i) {
    const Real sign = chi[i];
    add(compensatedSum[0], carry[0], sign * one[i]);
    add(compensatedSum[1], carry[1], sign * two[i]);
    weighted[0] += one[i] * error[i];
    weighted[1] += two[i] * error[i];
    magnitude[0] += one[i];
    magnitude[1] += two[i];
  }
  constexpr Real kUnit = sizeof(Real) > sizeof(double) ? LDBL_EPSILON : DBL_EPSILON;
  for (int s = 0; s < kThetaOrders; ++s) {
    sums.value[s].Add(compensatedSum[s]);
    sums.value[s].Add(carry[s]);
    sums.error[s] += weighted[s] + 4 * kUnit * std::fabs(compensatedSum[s]) +
                     static_cast<Real>(count) * kUnit * kUnit * magnitude[s];
  }
}

LeadingSums SumLeadingStretch(const CharacterValues& characters, long double q, bool odd,
                              std::uint64_t preciseEnd, std::uint64_t first, std::uint64_t end) {
  std::vector<std::int8_t> chi;
  characters.Fill(first, end, chi);
  const std::span<const std::int8_t> all = chi;
  LeadingSums sums;
  const std::uint64_t split = std::clamp(preciseEnd, first, end);
  // In runs short enough that their weights stay in cache.
  for (std::uint64_t n = first; n < end; n += kWeightRun) {
    const std::uint64_t stop = std::min(end, n + kWeightRun);
    const std::uint64_t middle = std::clamp(split, n, stop);
    SumRun<long double>(all.subspan(n - first, middle - n), q, odd, n, sums);
    SumRun<double>(all.subspan(middle - first, stop - middle), q, odd, middle, sums);
  }
  return sums;
}

// The terms 1 .. terms in stretches of stretchTerms, each summed by sum(first, end) on the
// threads; the stretches' sums in order.
template <typename Sums, typename SumOfStretch>
std::vector<Sums> SumInStretches(std::uint64_t terms, std::uint64_t stretchTerms,
                                 const SumOfStretch& sum) {
  const std::uint64_t stretches = (terms + stretchTerms - 1) / stretchTerms;
  std::vector<Sums> parts(stretches);
  std::atomic<std::uint64_t> next{0};
  const auto work = [&] {
    for (std::uint64_t i = next++; i < stretches; i = next++) {
      const std::uint64_t first = 1 + i * stretchTerms;
      parts[i] = sum(first, std::min(terms + 1, first + stretchTerms));
    }
  };
  const WorkControl control;
  RunInParallel(
      ThreadsFor(control, static_cast<long long>(terms), static_cast<long long>(stretchTerms)),
      work, control, [] { return 1.0; });
  return parts;
}

// L(s, chi) for each order s from the stretches' sums, added in stretch order so the value does
// not depend on how many threads ran: each error bound holds the terms left out, the terms' own
// errors and the rounding of the sum and of its normalisation.
template <typename L, typename Sums>
L AddUpStretches(const std::vector<Sums>& parts, long double omitted, long double q, bool odd) {
  L l;
  for (std::size_t order = 0; order < l.value.size(); ++order) {
    CompensatedSum sum;
    long double error = omitted;
    for (const Sums& part : parts) {
      sum.Add(part.value[order]);
      error += part.error[order];
    }
    const long double normal = Normalisation(q, odd, static_cast<int>(order) + 1);
    const long double total = sum.Value();
    l.value[order] = total * normal;
    l.error[order] = (error + 4 * LDBL_EPSILON * std::fabs(total)) * normal +
                     8 * LDBL_EPSILON * std::fabs(l.value[order]);
  }
  return l;
}

}  // namespace

std::uint64_t LeadingLTerms(std::int64_t fundamental) {
  const long double q = std::fabs(static_cast<long double>(fundamental));
  const bool odd = fundamental < 0;
  // Enough terms that those left out stay below kLeadingOmitted of 1 / (3 ln q), a size L(1) is
  // not seen to fall below; the error bound counts them whatever L(1) is.
  const long double least = 1 / (3 * std::log(q));
  for (long double x = 20;; x += 0.25L) {
    const auto terms = static_cast<std::uint64_t>(std::sqrt(x * q / kPi)) + 1;
    const long double omitted = OmittedTerms(terms, q, odd);
    if (x >= kLastArgument || omitted * Normalisation(q, odd, 1) < kLeadingOmitted * least) {
      return terms;
    }
  }
}

LeadingL LeadingCharacterL(std::int64_t fundamental, const CharacterValues& characters) {
  const long double q = std::fabs(static_cast<long double>(fundamental));
  const bool odd = fundamental < 0;
  const std::uint64_t terms = LeadingLTerms(fundamental);
  const std::uint64_t preciseEnd = std::min(
      static_cast<std::uint64_t>(std::sqrt(kPreciseArgument * q / kPi)) + 1, kMostPreciseTerms);
  const auto parts = SumInStretches<LeadingSums>(
      terms, kLeadingStretchTerms, [&](std::uint64_t first, std::uint64_t end) {
        return SumLeadingStretch(characters, q, odd, preciseEnd, first, end);
      });
  return AddUpStretches<LeadingL>(parts, OmittedTerms(terms, q, odd), q, odd);
}

std::int64_t FundamentalDiscriminant(std::int64_t d) {
  std::int64_t kernel = d < 0 ? -1 : 1;
  for (const PrimePower& factor : PrimeFactors(static_cast<std::uint64_t>(std::llabs(d)))) {
    if (factor.exponent % 2 == 1) kernel *= static_cast<std::int64_t>(factor.prime);
  }
  // A discriminant is 0 or 1 modulo 4; a square-free kernel of 2 or 3 needs the factor 4.
  const std::int64_t residue = ((kernel % 4) + 4) % 4;
  return residue == 1 ? kernel : 4 * kernel;
}

CharacterL QuadraticCharacterL(std::int64_t fundamental) {
  const long double q = std::fabs(static_cast<long double>(fundamental));
  const bool odd = fundamental < 0;  // chi(-1) = -1
  const auto terms = static_cast<std::uint64_t>(std::sqrt(kLastArgument * q / kPi)) + 1;
  const CharacterValues characters(fundamental, terms);
  const auto parts = SumInStretches<StretchSums>(
      terms, kStretchTerms, [&](std::uint64_t first, std::uint64_t end) {
        return SumStretch(characters, q, odd, first, end);
      });
  return AddUpStretches<CharacterL>(parts, OmittedTerms(terms, q, odd), q, odd);
}

}  // namespace wendulix
