// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/curves/dirichlet_l.h"

#include <cmath>
#include <cstdlib>
#include <numbers>

#include "core/curves/factorization.h"
#include "core/curves/modular_roots.h"

namespace wendulix {
namespace {

constexpr long double kPi = std::numbers::pi_v<long double>;

// The exponential integral E1(x) = integral from x to infinity of e^-t / t, for x > 0: its power
// series up to 2.5, its continued fraction (modified Lentz), which is slow near 1, above.
long double ExponentialIntegral(long double x) {
  if (x <= 2.5L) {
    long double term = 1;
    long double sum = 0;
    for (int k = 1; k < 60; ++k) {
      term *= -x / k;
      sum += term / k;
    }
    return -std::numbers::egamma_v<long double> - std::log(x) - sum;
  }
  constexpr long double kTiny = 1e-4000L;
  long double b = x + 1;
  long double c = 1 / kTiny;
  long double d = 1 / b;
  long double h = d;
  for (int i = 1; i < 400; ++i) {
    const long double a = -static_cast<long double>(i) * i;
    b += 2;
    d = 1 / (a * d + b);
    c = b + a / c;
    const long double delta = c * d;
    h *= delta;
    if (std::fabs(delta - 1) < 1e-19L) break;
  }
  return h * std::exp(-x);
}

}  // namespace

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
  const long double rootQ = std::sqrt(q);
  const bool odd = fundamental < 0;  // chi(-1) = -1
  const auto terms = static_cast<std::int64_t>(3.8L * rootQ) + 10;
  CharacterL l;
  for (std::int64_t n = 1; n <= terms; ++n) {
    const int chi = KroneckerSymbol(fundamental, static_cast<std::uint64_t>(n));
    if (chi == 0) continue;
    const long double m = static_cast<long double>(n);
    const long double x = kPi * m * m / q;
    const long double decay = std::exp(-x);
    const long double tail = std::erfc(std::sqrt(x));
    long double one = 0;
    long double two = 0;
    if (odd) {
      one = decay / m + kPi / rootQ * tail;
      two = (tail + 2 * std::sqrt(x / kPi) * decay) / (m * m) +
            2 * kPi * m * ExponentialIntegral(x) / (q * rootQ);
    } else {
      one = tail / m + ExponentialIntegral(x) / rootQ;
      two = decay / (m * m) + 2 * kPi / q * (decay - kPi * m / rootQ * tail);
    }
    l.atOne += chi * one;
    l.atTwo += chi * two;
  }
  return l;
}

}  // namespace wendulix
