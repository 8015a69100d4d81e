// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <cstdint>

namespace wendulix {

// What hovering a number of the spiral tells: the number, prime or its factors, its rotation,
// and the curves of the four families that pass it in its own rotation, e.g.
//   1763 = 41 x 43, rotation 41
//   Pronic + 41; Square + 82; Square - 1
QString NumberTip(std::int64_t n);

// What a pixel of the shaded picture holds: the numbers that fall on it (the smallest, the
// largest, how many), its primes and the primes chance gives them at their distance from the
// centre, and how far the primes of its stretch of ray depart from chance, in standard
// deviations, as its colour shows (RayDepartures).
struct PixelReading {
  std::int64_t smallest = 0;
  std::int64_t largest = 0;
  std::uint32_t numbers = 0;
  std::uint32_t primes = 0;
  double expected = 0;
  double departure = 0;
};

// What hovering a shaded pixel tells, e.g.
//   Numbers 160,801 to 161,604: 14 on this pixel
//   3 primes, 1.2 expected; along its ray 1.4 standard deviations richer
QString PixelTip(const PixelReading& pixel);

}  // namespace wendulix
