// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/curves/curve_constant.h"

#include <algorithm>
#include <cmath>
#include <numeric>

#include "core/curves/dirichlet_l.h"
#include "core/curves/factorization.h"
#include "core/curves/modular_roots.h"
#include "core/curves/sieving_primes.h"

namespace wendulix {
namespace {

constexpr std::uint32_t kConstantPrimeBound = 3'000'000;
// The theta series of L(s, chi) takes about 4 sqrt(|d|) terms.
constexpr Int128 kAcceleratedDiscriminantLimit = 10'000'000'000'000;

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

long double EulerFactor(int roots, long double p) {
  return (1 - roots / p) / (1 - 1 / p);
}

// Significant digits left by the neglected factors 1 + O(1/p^3) beyond the last prime P: their
// product is off by about 1 / (P^2 ln P).
int AcceleratedDigits(std::uint32_t lastPrime) {
  const double p = lastPrime;
  const double error = 1 / (p * p * std::log(p));
  return std::clamp(static_cast<int>(-std::log10(error)), 1, 16);
}

// The plain product misses about sqrt(1 / (P ln P)): the factors beyond P are 1 +- 1/p.
int PlainDigits(std::uint32_t lastPrime) {
  const double p = lastPrime;
  return std::max(1, static_cast<int>(-std::log10(std::sqrt(1 / (p * std::log(p))))));
}

CurveConstant PlainProduct(const QuadraticCurve& curve, std::span<const std::uint32_t> primes) {
  long double product = 1;
  for (const std::uint32_t p : primes) {
    product *= EulerFactor(CurveRootsModulo(curve, p).count, p);
  }
  return {product, PlainDigits(primes.back())};
}

// The primes above the last prime of the product that still need their exact factor: those
// dividing 2a or d, where w(p) is not 1 + chi(p).
std::vector<std::uint64_t> PrimesBeyond(std::uint64_t n, std::uint32_t lastPrime) {
  std::vector<std::uint64_t> beyond;
  for (const PrimePower& factor : PrimeFactors(n)) {
    if (factor.prime > lastPrime) beyond.push_back(factor.prime);
  }
  return beyond;
}

}  // namespace

std::span<const std::uint32_t> ConstantPrimes() {
  static const std::vector<std::uint32_t> primes = PrimesUpTo(kConstantPrimeBound);
  return primes;
}

CurveConstant ConstantOfCurve(const QuadraticCurve& curve, std::span<const std::uint32_t> primes) {
  const Int128 d = Discriminant(curve);
  if (IsSquare(d) || EveryValueShares(curve)) return {0, 99};
  if (d > kAcceleratedDiscriminantLimit || d < -kAcceleratedDiscriminantLimit) {
    return PlainProduct(curve, primes);
  }
  // C = prod_p F(p), F(p) = (1 - w(p)/p) / (1 - 1/p). Where p does not divide 2ad, w(p) =
  // 1 + chi(p) and F(p) = (1 - chi(p)/p)(1 - chi(p)/p^2)(1 + O(1/p^3)), so dividing each factor
  // by those two and the whole by L(1, chi) L(2, chi) leaves a product whose tail beyond P is about
  // 1 / (P^2 ln P).
  const auto discriminant = static_cast<std::int64_t>(d);
  const std::int64_t fundamental = FundamentalDiscriminant(discriminant);
  const CharacterL l = QuadraticCharacterL(fundamental);
  const auto factor = [&](std::uint64_t prime, int roots) {
    const long double p = static_cast<long double>(prime);
    const int chi = KroneckerSymbol(fundamental, prime);
    return EulerFactor(roots, p) / ((1 - chi / p) * (1 - chi / (p * p)));
  };
  long double product = 1 / (l.atOne * l.atTwo);
  const std::uint64_t twoA = 2 * static_cast<std::uint64_t>(curve.a);
  const auto absoluteD =
      static_cast<std::uint64_t>(discriminant < 0 ? -discriminant : discriminant);
  for (const std::uint32_t p : primes) {
    const bool special = twoA % p == 0 || absoluteD % p == 0;
    const int roots =
        special ? CurveRootsModulo(curve, p).count : 1 + KroneckerSymbol(discriminant, p);
    product *= factor(p, roots);
  }
  std::vector<std::uint64_t> beyond = PrimesBeyond(twoA, primes.back());
  for (const std::uint64_t p : PrimesBeyond(absoluteD, primes.back())) beyond.push_back(p);
  std::sort(beyond.begin(), beyond.end());
  beyond.erase(std::unique(beyond.begin(), beyond.end()), beyond.end());
  // Such a large p divides a (f is a line modulo p, one root unless p also divides b, and then
  // none, as p cannot divide every value here) or only d (one double root).
  for (const std::uint64_t p : beyond) {
    const bool dividesA = static_cast<std::uint64_t>(curve.a) % p == 0;
    const bool dividesB = Residue(curve.b, p) == 0;
    product *= factor(p, dividesA && dividesB ? 0 : 1);
  }
  return {product, AcceleratedDigits(primes.back())};
}

}  // namespace wendulix
