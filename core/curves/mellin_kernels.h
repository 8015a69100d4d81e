// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>

namespace wendulix {

// The theta series of L(s, chi) weighs its n-th term by integrals int_1^inf e^(-x t) t^(a-1) dt,
// x = pi n^2 / q. For a <= 1/2 such an integral is e^-x / x * K(1 - a, x) with
//   K(mu, x) = x e^x int_1^inf e^(-x t) t^(-mu) dt = int_0^inf e^-u (1 + u/x)^-mu du,
// which lies in (0, 1] and varies slowly. These are K for mu = 1/2, 1, ..., 7/2 (index 2 mu - 1).
inline constexpr int kMellinOrders = 7;
using MellinKernels = std::array<long double, kMellinOrders>;

// The tables cover kMellinTableStart .. kMellinKernelEnd (past that no term is asked for), the
// series 0 .. kMellinSeriesEnd.
inline constexpr double kMellinTableStart = 0.5;
inline constexpr double kMellinSeriesEnd = 2;
inline constexpr double kMellinKernelEnd = 48;

// For x < kMellinSeriesEnd, decay = e^-x: from the series of E1 and erf in long double, each K
// to a few units of the long double (what the tables are built from below 1).
MellinKernels MellinKernelsNearZero(long double x, long double decay);

// For kMellinTableStart <= x <= kMellinKernelEnd: the tables read in long double, each K to a
// few units of the long double; `piece` as below.
MellinKernels PreciseMellinKernels(long double x, int& piece);

// For kMellinTableStart <= x <= kMellinKernelEnd: Taylor tables built once (thread-safe) and read
// in double. `piece` is the table's piece for an x a little smaller, so that a rising x finds its
// piece in a step or two (start it at 0); on return it is the piece that gave the values.
std::array<double, kMellinOrders> MellinKernelsFromTable(double x, int& piece);

// A bound on the relative error of every K the piece gives: its dropped Taylor terms and the
// rounding of its coefficients and of the evaluation in double.
double MellinTableError(int piece);

}  // namespace wendulix
