// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "core/curves/quadratic_curve.h"

namespace wendulix {

// The Jacobi symbol (n / m) for odd m >= 1; for a prime m it is the Legendre symbol.
int JacobiSymbol(std::uint64_t n, std::uint64_t m);
int JacobiSymbol(Uint128 n, Uint128 m);

// The Kronecker symbol (d / n) for n >= 1: the Jacobi symbol extended to even n, which is the
// character of the discriminant d.
int KroneckerSymbol(Int128 d, std::uint64_t n);

// A square root of n modulo the odd prime p when n is a square there, else 0.
std::uint64_t SquareRootModulo(std::uint64_t n, std::uint64_t p);

// The r modulo p where p divides f(r). `everyRotation` when p divides every value (p divides a,
// b and c, or p = 2 and f(r) is always even); otherwise `count` roots, at most two, distinct.
struct CurveRoots {
  bool everyRotation = false;
  int count = 0;
  std::array<std::uint64_t, 2> roots{};
};

// p any prime below 2^64.
CurveRoots CurveRootsModulo(const QuadraticCurve& curve, std::uint64_t p);

// The arithmetic the roots are found in: for each prime the narrowest that holds it, or the
// 64-bit Montgomery form that primes past 2^32 need for every one (which the benchmarks set
// against the narrow one on the same primes).
enum class RootArithmetic { Fitting, Wide };

// roots[k] = CurveRootsModulo(curve, primes[k]) for every k, several primes at a time.
void CurveRootsModuloEach(const QuadraticCurve& curve, std::span<const std::uint64_t> primes,
                          std::span<CurveRoots> roots,
                          RootArithmetic arithmetic = RootArithmetic::Fitting);

// n modulo p in [0, p), for any sign of n.
std::uint64_t Residue(Int128 n, std::uint64_t p);

}  // namespace wendulix
