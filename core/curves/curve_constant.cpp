// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/curves/curve_constant.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cfloat>
#include <cmath>
#include <numbers>
#include <numeric>
#include <primesieve.hpp>
#include <vector>

#include "core/curves/dirichlet_l.h"
#include "core/curves/factorization.h"
#include "core/curves/modular_roots.h"
#include "core/curves/parallel_work.h"
#include "core/curves/quadratic_character.h"
#include "core/curves/sieving_primes.h"

namespace wendulix {
namespace {

constexpr std::uint32_t kConstantPrimeBound = 3'000'000;
// The Euler product is taken exactly over the primes to here; the rest is left to the L-values.
constexpr std::uint32_t kExplicitPrimeBound = 1024;

// Where p does not divide 2ad, w(p) = 1 + chi(p) and, x = 1/p, the factor
//   F(p) = (1 - (1 + chi) x) / (1 - x)
// agrees to x^order with G(p) = prod_k (1 - chi x^k)^e_k (1 - chi0 x^k)^f_k, chi0 = chi^2
// (matching the logarithms' series for chi = 1 and chi = -1 term by term gives the exponents).
// The product of G over all primes is prod_k L(k, chi)^-e_k L(k, chi0)^-f_k.
struct Accelerator {
  std::array<int, kLOrders> character;  // e_k
  std::array<int, kLOrders> principal;  // f_k
  long double weight;                   // sum_k k (e_k + f_k): bounds G's part of the series
};
// To x^6, for the product to kExplicitPrimeBound.
constexpr Accelerator kSixOrders{{1, 1, 1, 2, 3, 5}, {0, 0, 1, 1, 3, 4}, 105};
// To x^2, for the product to kLeadingPrimeBound: L(3, chi0) is free, and with it the x^3 left is
// -chi x^3, the same size for either chi.
constexpr Accelerator kLeadingOrders{{1, 1, 0, 0, 0, 0}, {0, 0, 1, 0, 0, 0}, 6};

// Past this |d0| its L-series costs more than a longer product: the product runs to
// kLeadingPrimeBound and needs L(1, chi) and L(2, chi) alone. The product's tail there is below
// 3.6 * 10^-16 (sum over p > 10^7 of p^-3).
constexpr std::int64_t kLeadingOnlyFrom = 10'000'000'000;
constexpr std::uint32_t kLeadingPrimeBound = 10'000'000;
// The residual of log F - log G past kExplicitPrimeBound is taken in double to x^this.
constexpr int kResidualOrder = 10;

// zeta(k) for k = 1 .. 6 (zeta(1) is never used: f_1 = f_2 = 0).
constexpr long double kPi = std::numbers::pi_v<long double>;
constexpr std::array<long double, kLOrders> kZeta = {
    0,
    kPi* kPi / 6,
    1.202056903159594285399738161511449990765L,
    kPi* kPi* kPi* kPi / 90,
    1.036927755143369926331365486457034168057L,
    kPi* kPi* kPi* kPi* kPi* kPi / 945,
};

bool IsSquare(Int128 d) {
  if (d < 0) return false;
  const auto n = static_cast<std::uint64_t>(d);
  if (static_cast<Int128>(n) != d) {
    const auto root = static_cast<Uint128>(std::sqrt(static_cast<long double>(d)));
    for (Uint128 s = root > 2 ? root - 2 : 0; s <= root + 2; ++s) {
      if (s * s == static_cast<Uint128>(d)) return true;
    }
    return false;
  }
  const std::uint64_t root = IntegerSquareRoot(n);
  return root * root == n;
}

// Some prime divides every value: a common factor of a, b and c, or f(r) always even.
bool EveryValueShares(const QuadraticCurve& curve) {
  const std::int64_t common = std::gcd(std::gcd(curve.a, curve.b), curve.c);
  return common > 1 || CurveRootsModulo(curve, 2).everyRotation;
}

long double LogFactor(int roots, long double p) {
  return std::log1p(-roots / p) - std::log1p(-1 / p);
}

// log G(p) for chi(p) = chi.
long double LogAccelerator(const Accelerator& g, int chi, long double p) {
  long double sum = 0;
  long double power = 1;
  for (int k = 0; k < kLOrders; ++k) {
    power /= p;
    sum +=
        g.character[k] * std::log1p(-chi * power) + g.principal[k] * std::log1p(-chi * chi * power);
  }
  return sum;
}

// log F(p) - log G(p) for the primes to kExplicitPrimeBound where p does not divide 2ad, for
// chi(p) = 1 and -1: they depend on nothing else.
struct OrdinaryFactors {
  std::vector<long double> splitting;  // chi(p) = 1: two roots
  std::vector<long double> inert;      // chi(p) = -1: none
  std::size_t primes = 0;              // how many of SmallCharacterPrimes() they cover
};

OrdinaryFactors BuildOrdinary(const Accelerator& g) {
  OrdinaryFactors table;
  for (const std::uint32_t p : SmallCharacterPrimes()) {
    if (p > kExplicitPrimeBound) break;
    const long double q = p;
    table.splitting.push_back(LogFactor(2, q) - LogAccelerator(g, 1, q));
    table.inert.push_back(LogFactor(0, q) - LogAccelerator(g, -1, q));
    ++table.primes;
  }
  return table;
}

const OrdinaryFactors& Ordinary(bool leading) {
  static const OrdinaryFactors six = BuildOrdinary(kSixOrders);
  static const OrdinaryFactors two = BuildOrdinary(kLeadingOrders);
  return leading ? two : six;
}

// The coefficients r_k of log F - log G = sum_k r_k x^k for chi = 1 and -1 under kLeadingOrders:
// F's are (1 - (1 + chi)^k) / k, and (1 - y x^j)^e gives -e y^(k/j) / (k/j) where j divides k.
using Residual = std::array<double, kResidualOrder + 1>;
Residual LeadingResidual(int chi) {
  Residual r{};
  for (int k = 1; k <= kResidualOrder; ++k) {
    long double coefficient = (1 - std::pow(1.0L + chi, k)) / k;
    for (int j = 1; j <= kLOrders; ++j) {
      if (k % j != 0) continue;
      const int m = k / j;
      coefficient +=
          kLeadingOrders.character[j - 1] * std::pow(static_cast<long double>(chi), m) / m;
      coefficient += kLeadingOrders.principal[j - 1] * 1.0L / m;
    }
    r[k] = static_cast<double>(coefficient);
  }
  return r;
}

// An upper bound on the sum of p^-s over the primes p > bound, primesUpTo = pi(bound), from
// Rosser and Schoenfeld's pi(x) < x / ln x (1 + 3 / (2 ln x)) for x > 1 and partial summation:
//   sum = -pi(P) P^-s + s int_P^inf pi(t) t^(-s-1) dt.
long double PrimePowerSumBeyond(long double bound, long double primesUpTo, int s) {
  const long double log = std::log(bound);
  return -primesUpTo * std::pow(bound, -s) +
         s * (1 + 1.5L / log) * std::pow(bound, 1 - s) / ((s - 1) * log);
}

// The factors left beyond kExplicitPrimeBound are exp(r(p)), |r| <= sum over k >= 7 of
// (2^k + kSixOrders.weight) x^k / k: F's series has coefficients (2^k - 1)/k or 1/k, G's at most
// the weight / k.
long double TailBound(std::size_t primesUpTo) {
  const long double x = 1.0L / kExplicitPrimeBound;
  const long double perPrime = (128 / (1 - 2 * x) + kSixOrders.weight / (1 - x)) / 7;
  return perPrime * PrimePowerSumBeyond(kExplicitPrimeBound, primesUpTo, 7);
}

// What the leading product leaves: past kLeadingPrimeBound, |r| <= x^3 + sum over k >= 4 of
// (2^k + weight) x^k / k; between kExplicitPrimeBound and it, what the residual's series drops
// past x^kResidualOrder, bounded the same way.
long double LeadingTailBound(std::size_t primesToExplicit, std::size_t primesToLeading) {
  const auto rest = [](long double bound, int from) {
    const long double x = 1 / bound;
    return (std::pow(2.0L, from) / (1 - 2 * x) + kLeadingOrders.weight / (1 - x)) / from;
  };
  const long double far = kLeadingPrimeBound;
  return PrimePowerSumBeyond(far, primesToLeading, 3) +
         rest(far, 4) * PrimePowerSumBeyond(far, primesToLeading, 4) +
         rest(kExplicitPrimeBound, kResidualOrder + 1) *
             PrimePowerSumBeyond(kExplicitPrimeBound, primesToExplicit, kResidualOrder + 1);
}

// sum over the primes kExplicitPrimeBound < p <= kLeadingPrimeBound that divide neither 2a nor d
// of the residual r(p), with a bound on its rounding and how many primes it ran over.
struct ResidualSum {
  long double value = 0;
  long double rounding = 0;
  std::size_t primes = 0;
};

ResidualSum LeadingResidualSum(const CharacterValues& characters,
                               const std::vector<std::uint64_t>& special) {
  static const Residual splitting = LeadingResidual(1);
  static const Residual inert = LeadingResidual(-1);
  constexpr std::uint64_t kStretch = std::uint64_t{1} << 20;
  const std::uint64_t stretches = kLeadingPrimeBound / kStretch + 1;
  std::vector<ResidualSum> parts(stretches);
  std::atomic<std::uint64_t> next{0};
  const auto work = [&] {
    for (std::uint64_t i = next++; i < stretches; i = next++) {
      const std::uint64_t low = std::max<std::uint64_t>(i * kStretch, kExplicitPrimeBound + 1);
      const std::uint64_t high =
          std::min<std::uint64_t>((i + 1) * kStretch - 1, kLeadingPrimeBound);
      double sum = 0;
      double size = 0;  // sum of |r_k| x^k over the terms: what the roundings are relative to
      std::size_t count = 0;
      primesieve::iterator it(low, high);
      for (std::uint64_t p = it.next_prime(); p <= high; p = it.next_prime()) {
        ++count;
        if (std::ranges::binary_search(special, p)) continue;
        const Residual& r = characters.PrimeCharacter(p) > 0 ? splitting : inert;
        const double x = 1.0 / static_cast<double>(p);
        double value = r[kResidualOrder];
        double magnitude = std::fabs(r[kResidualOrder]);
        for (int k = kResidualOrder - 1; k >= 3; --k) {
          value = value * x + r[k];
          magnitude = magnitude * x + std::fabs(r[k]);
        }
        const double cube = x * x * x;
        sum += value * cube;
        size += magnitude * cube;
      }
      // Each term to (2 kResidualOrder + 4) units, the plain sum one unit per term.
      parts[i] = {sum, (2 * kResidualOrder + 4 + count) * DBL_EPSILON * size, count};
    }
  };
  const WorkControl control;
  RunInParallel(ThreadsFor(control, static_cast<long long>(stretches), 1), work, control,
                [] { return 1.0; });
  ResidualSum total;
  for (const ResidualSum& part : parts) {
    total.value += part.value;
    total.rounding += part.rounding;
    total.primes += part.primes;
  }
  total.rounding += 4 * LDBL_EPSILON * std::fabs(total.value);
  return total;
}

// The significant digits of value that its absolute error leaves certain, within one unit of
// the last: that unit must be at least twice the error, half for the rounding when printed.
int CertainDigits(long double value, long double error) {
  if (!(error > 0)) return kMostConstantDigits;
  const long double magnitude = std::floor(std::log10(std::fabs(value)));
  const long double digits = magnitude + 1 + std::floor(-std::log10(2 * error));
  return static_cast<int>(std::clamp<long double>(digits, 0, kMostConstantDigits));
}

CurveConstant PlainProduct(const QuadraticCurve& curve, std::span<const std::uint32_t> primes) {
  long double product = 1;
  for (const std::uint32_t p : primes) {
    product *= std::exp(LogFactor(CurveRootsModulo(curve, p).count, p));
  }
  // Without L(1, chi) nothing bounds the factors past the last prime: an estimate.
  return {product, 0, false};
}

// w(p) for a prime p > kExplicitPrimeBound dividing 2a or d: f is a line modulo a p dividing a
// (one root, none when p divides b too, as p cannot divide c as well here); otherwise p divides d
// only, and the root is double.
int RootsBeyond(const QuadraticCurve& curve, std::uint64_t p) {
  if (static_cast<std::uint64_t>(curve.a) % p != 0) return 1;
  return Residue(curve.b, p) == 0 ? 0 : 1;
}

}  // namespace

std::span<const std::uint32_t> ConstantPrimes() {
  static const std::vector<std::uint32_t> primes = PrimesUpTo(kConstantPrimeBound);
  return primes;
}

int ShownDigits(const CurveConstant& constant, int most) {
  if (constant.exact) return most;
  if (constant.digits == 0) return std::min(kEstimateDigits, most);
  return std::min(constant.digits, most);
}

CurveConstant ConstantOfCurve(const QuadraticCurve& curve) {
  return ConstantOfCurve(curve, ConstantPrimes());
}

CurveConstant ConstantOfCurve(const QuadraticCurve& curve, std::span<const std::uint32_t> primes) {
  const Int128 d = Discriminant(curve);
  if (IsSquare(d) || EveryValueShares(curve)) return {0, 0, true};
  if (d >= kValueLimit || d <= -kValueLimit) return PlainProduct(curve, primes);
  const auto discriminant = static_cast<std::int64_t>(d);
  const std::int64_t fundamental = FundamentalDiscriminant(discriminant);
  if (fundamental > kLSeriesLimit || fundamental < -kLSeriesLimit) {
    return PlainProduct(curve, primes);
  }
  const bool leading = fundamental > kLeadingOnlyFrom || fundamental < -kLeadingOnlyFrom;
  const Accelerator& accelerator = leading ? kLeadingOrders : kSixOrders;

  // log C = sum over p <= P of (log F - log G) + the same over the p > P dividing 2ad
  //         - sum_k (e_k log L(k, chi) + f_k log L(k, chi0)) + the tail.
  long double logC = 0;
  long double logCarry = 0;  // Neumaier's compensation
  long double rounding = 0;  // a bound on the rounding of the logarithms, absolute
  const auto add = [&](long double term, long double error) {
    const long double next = logC + term;
    logCarry += std::fabs(logC) >= std::fabs(term) ? (logC - next) + term : (term - next) + logC;
    logC = next;
    rounding += error;
  };
  const OrdinaryFactors& ordinary = Ordinary(leading);
  const std::uint64_t twoA = 2 * static_cast<std::uint64_t>(curve.a);
  const auto special = [&](std::uint64_t p, int roots, int chi) {
    const long double q = static_cast<long double>(p);
    const long double local = LogFactor(roots, q);
    const long double factor = LogAccelerator(accelerator, chi, q);
    add(local - factor, 8 * LDBL_EPSILON * (std::fabs(local) + std::fabs(factor)));
  };
  const std::span<const std::uint32_t> small = SmallCharacterPrimes();
  for (std::size_t i = 0; i < ordinary.primes; ++i) {
    const std::uint32_t p = small[i];
    const int chiD = SmallPrimeCharacter(d, i);
    if (twoA % p != 0 && chiD != 0) {
      const long double term = chiD > 0 ? ordinary.splitting[i] : ordinary.inert[i];
      add(term, 8 * LDBL_EPSILON * (2.0L / p));
    } else {
      special(p, CurveRootsModulo(curve, p).count, SmallPrimeCharacter(fundamental, i));
    }
  }
  const auto magnitude =
      static_cast<std::uint64_t>(discriminant < 0 ? -discriminant : discriminant);
  std::vector<std::uint64_t> beyond;
  for (const std::uint64_t n : {twoA, magnitude}) {
    for (const PrimePower& factor : PrimeFactors(n)) {
      if (factor.prime > kExplicitPrimeBound) beyond.push_back(factor.prime);
    }
  }
  std::ranges::sort(beyond);
  beyond.erase(std::unique(beyond.begin(), beyond.end()), beyond.end());
  for (const std::uint64_t p : beyond) {
    special(p, RootsBeyond(curve, p), KroneckerSymbol(fundamental, p));
  }

  // The L-values of chi, and the tail of the product they leave.
  std::array<long double, kLOrders> lValue{};
  std::array<long double, kLOrders> lError{};
  long double tail = 0;
  if (leading) {
    const CharacterValues characters(
        fundamental, std::max<std::uint64_t>(LeadingLTerms(fundamental), kLeadingPrimeBound));
    const ResidualSum residual = LeadingResidualSum(characters, beyond);
    add(residual.value, residual.rounding);
    tail = LeadingTailBound(ordinary.primes, ordinary.primes + residual.primes);
    const LeadingL l = LeadingCharacterL(fundamental, characters);
    std::copy(l.value.begin(), l.value.end(), lValue.begin());
    std::copy(l.error.begin(), l.error.end(), lError.begin());
  } else {
    const CharacterL l = QuadraticCharacterL(fundamental);
    lValue = l.value;
    lError = l.error;
    tail = TailBound(ordinary.primes);
  }

  // L(k, chi0) is zeta(k) without the Euler factors of the primes of d0.
  long double valueError = 0;  // relative
  const auto magnitude0 = static_cast<std::uint64_t>(fundamental < 0 ? -fundamental : fundamental);
  const std::vector<PrimePower> primesOfD0 = PrimeFactors(magnitude0);
  for (int k = 1; k <= kLOrders; ++k) {
    const int e = accelerator.character[k - 1];
    if (e != 0) {
      const long double value = lValue[k - 1];
      const long double error = lError[k - 1];
      add(-e * std::log(value), 4 * LDBL_EPSILON * std::fabs(std::log(value)));
      valueError += e * error / (value - error);
    }
    const int f = accelerator.principal[k - 1];
    if (f == 0) continue;
    long double principal = kZeta[k - 1];
    for (const PrimePower& factor : primesOfD0) {
      principal *= 1 - std::pow(static_cast<long double>(factor.prime), -k);
    }
    add(-f * std::log(principal), 16 * LDBL_EPSILON);
  }
  const long double total = logC + logCarry;
  const long double value = std::exp(total);
  const long double relative =
      valueError + tail + rounding + 4 * LDBL_EPSILON * (std::fabs(total) + 2);
  return {value, CertainDigits(value, relative * value), false};
}

}  // namespace wendulix
