// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/curves/curve_constant.h"

#include <algorithm>
#include <array>
#include <cfloat>
#include <cmath>
#include <numbers>
#include <numeric>
#include <vector>

#include "core/curves/dirichlet_l.h"
#include "core/curves/factorization.h"
#include "core/curves/modular_roots.h"
#include "core/curves/quadratic_character.h"
#include "core/curves/sieving_primes.h"

namespace wendulix {
namespace {

constexpr std::uint32_t kConstantPrimeBound = 3'000'000;
// The Euler product is taken exactly over the primes to here; the rest is left to the L-values.
constexpr std::uint32_t kExplicitPrimeBound = 1024;

// Where p does not divide 2ad, w(p) = 1 + chi(p) and, x = 1/p, the factor
//   F(p) = (1 - (1 + chi) x) / (1 - x)
// agrees to x^6 with G(p) = prod_k (1 - chi x^k)^e_k (1 - chi0 x^k)^f_k, chi0 = chi^2 (matching
// the logarithms' series for chi = 1 and chi = -1 term by term gives these exponents). The
// product of G over all primes is prod_k L(k, chi)^-e_k L(k, chi0)^-f_k.
constexpr std::array<int, kLOrders> kCharacterExponents = {1, 1, 1, 2, 3, 5};
constexpr std::array<int, kLOrders> kPrincipalExponents = {0, 0, 1, 1, 3, 4};
// sum_k k (e_k + f_k): bounds G's part of the series past x^6.
constexpr long double kExponentWeight = 105;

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
long double LogAccelerator(int chi, long double p) {
  long double sum = 0;
  long double power = 1;
  for (int k = 0; k < kLOrders; ++k) {
    power /= p;
    sum += kCharacterExponents[k] * std::log1p(-chi * power) +
           kPrincipalExponents[k] * std::log1p(-chi * chi * power);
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

const OrdinaryFactors& Ordinary() {
  static const OrdinaryFactors factors = [] {
    OrdinaryFactors table;
    for (const std::uint32_t p : SmallCharacterPrimes()) {
      if (p > kExplicitPrimeBound) break;
      const long double q = p;
      table.splitting.push_back(LogFactor(2, q) - LogAccelerator(1, q));
      table.inert.push_back(LogFactor(0, q) - LogAccelerator(-1, q));
      ++table.primes;
    }
    return table;
  }();
  return factors;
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
// (2^k + kExponentWeight) x^k / k: F's series has coefficients (2^k - 1)/k or 1/k, G's at most
// kExponentWeight / k.
long double TailBound(std::size_t primesUpTo) {
  const long double x = 1.0L / kExplicitPrimeBound;
  const long double perPrime = (128 / (1 - 2 * x) + kExponentWeight / (1 - x)) / 7;
  return perPrime * PrimePowerSumBeyond(kExplicitPrimeBound, primesUpTo, 7);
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
  const CharacterL l = QuadraticCharacterL(fundamental);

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
  const OrdinaryFactors& ordinary = Ordinary();
  const std::uint64_t twoA = 2 * static_cast<std::uint64_t>(curve.a);
  const auto special = [&](std::uint64_t p, int roots, int chi) {
    const long double q = static_cast<long double>(p);
    const long double local = LogFactor(roots, q);
    const long double accelerator = LogAccelerator(chi, q);
    add(local - accelerator, 8 * LDBL_EPSILON * (std::fabs(local) + std::fabs(accelerator)));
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

  // The L-values: L(k, chi0) is zeta(k) without the Euler factors of the primes of d0.
  long double valueError = 0;  // relative
  const auto magnitude0 = static_cast<std::uint64_t>(fundamental < 0 ? -fundamental : fundamental);
  const std::vector<PrimePower> primesOfD0 = PrimeFactors(magnitude0);
  for (int k = 1; k <= kLOrders; ++k) {
    const long double value = l.value[k - 1];
    const long double error = l.error[k - 1];
    add(-kCharacterExponents[k - 1] * std::log(value),
        4 * LDBL_EPSILON * std::fabs(std::log(value)));
    valueError += kCharacterExponents[k - 1] * error / (value - error);
    if (kPrincipalExponents[k - 1] == 0) continue;
    long double principal = kZeta[k - 1];
    for (const PrimePower& factor : primesOfD0) {
      principal *= 1 - std::pow(static_cast<long double>(factor.prime), -k);
    }
    add(-kPrincipalExponents[k - 1] * std::log(principal), 16 * LDBL_EPSILON);
  }
  const long double total = logC + logCarry;
  const long double value = std::exp(total);
  const long double relative = valueError + TailBound(ordinary.primes) + rounding +
                               4 * LDBL_EPSILON * (std::fabs(total) + 2);
  return {value, CertainDigits(value, relative * value), false};
}

}  // namespace wendulix
