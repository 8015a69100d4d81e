// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <span>

namespace wendulix {

// The n-th term of the theta series of L(s, chi) for s = 1 and 2, before its character and the
// normalisation of s, as one function of x = pi n^2 / |d0| for each parity of chi:
//   W(s, x) = x^(delta/2) (G(a, x) + G(a', x)),  G(a, x) = int_1^inf e^(-x t) t^(a-1) dt,
// a = (s + delta) / 2, a' = (1 - s + delta) / 2, delta = 1 for an odd character. Read from Taylor
// tables in short pieces, a term costs two Horner chains and no exponential: what a discriminant
// of 10^16, with its 3 * 10^8 terms, needs.
inline constexpr int kThetaOrders = 2;
inline constexpr double kThetaWeightStart = 0x1p-52;
inline constexpr double kThetaWeightEnd = 48;

// W(1, x) and W(2, x) at each of a rising run of x, kThetaWeightStart <= x <= kThetaWeightEnd,
// in double, with a bound on the relative error of each: the dropped Taylor terms, the
// coefficients' own error and the evaluation's rounding, x itself off by at most two units of its
// last place. Thread-safe: the tables are built once.
void ThetaWeightRun(bool odd, std::span<const double> x, std::span<double> first,
                    std::span<double> second, std::span<double> error);

// The same in long double.
void PreciseThetaWeightRun(bool odd, std::span<const long double> x, std::span<long double> first,
                           std::span<long double> second, std::span<long double> error);

}  // namespace wendulix
