// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QColor>
#include <QImage>
#include <cstdint>
#include <stop_token>
#include <vector>

#include "core/spiral/prime_share_raster.h"
#include "core/spiral/spiral_geometry.h"
#include "core/spiral/spiral_viewport.h"

class QPalette;

namespace wendulix {

class PrimeSieve;

// The colours of the spiral picture, from the palette of the view that shows it: primes in the
// strong text colour, composites faint, on the base colour; shaded pixels rich or poor in primes
// in the departure scale's colours for that background.
struct SpiralColours {
  QRgb background = 0;
  QRgb composite = 0;
  QRgb prime = 0;
  QRgb rich = 0;
  QRgb poor = 0;

  static SpiralColours FromPalette(const QPalette& palette);
  friend bool operator==(const SpiralColours&, const SpiralColours&) = default;
};

// What the dots tell apart: each number is a dot, vivid when it is of the kind shown and faint
// otherwise; for the distinct prime factors every number is vivid, its dot's area growing with
// their count.
enum class DotsShown {
  Primes,
  TwinPrimes,       // p with p - 2 or p + 2 prime too
  Semiprimes,       // two prime factors, counted with their multiplicity
  DistinctFactors,  // omega(n) as the dot's size
  MultiplesOf,      // of DotsChoice::prime: where the product curves run
};

struct DotsChoice {
  DotsShown shown = DotsShown::Primes;
  std::int64_t prime = 2;  // whose multiples, for MultiplesOf

  friend bool operator==(const DotsChoice&, const DotsChoice&) = default;
};

// One picture of the spiral's numbers: which part of the plane, at which scale and size (in the
// picture's own pixels), which numbers, in which colours, what the dots show, and how strongly
// the shading departs.
struct SpiralPictureRequest {
  SpiralViewport viewport;
  IntegerSpan numbers;
  SpiralColours colours;
  double contrast = 1;
  DotsChoice dots = {};

  friend bool operator==(const SpiralPictureRequest&, const SpiralPictureRequest&) = default;
};

// How the picture changes with the scale. Zoomed out, many numbers share a pixel, and each pixel
// is shaded by the share of primes among them; zoomed in, each number is a dot. In between,
// from 0.7 to 2 pixels per unit of radius, the two pictures are blended, and there they hardly
// differ: the dots are then about a pixel wide and a pixel holds about one number.
double DotWeight(double pixelsPerUnit);  // 0: only shading, 1: only dots
double DotRadius(double pixelsPerUnit);  // in pixels

// The most numbers a view may hold for each to be drawn as a dot at any scale: so many can be
// told apart by eye and drawn in a blink; past them the picture is shaded as DotWeight says.
inline constexpr std::int64_t kMostDottedNumbers = 1'000'000;
// Whether the picture of the view is dots alone.
bool DrawsDotsAlone(const SpiralViewport& view, IntegerSpan numbers);

// What a shaded picture's colours rest on, pixel by pixel: the tallies, and the departures
// along the rays (RayDepartures) the colours show. Empty where the picture is dots alone.
struct PictureReadings {
  PrimeShareRaster raster;
  std::vector<float> departures;
};

// Draws the picture; a null image once stop is requested. The pixel tallies are counted on up to
// threadCount threads, and the sieve must reach the request's last number. readings, when given,
// receives what the shading rests on, for the readouts of hovering.
QImage DrawSpiralPicture(const SpiralPictureRequest& request, const PrimeSieve& sieve,
                         int threadCount, std::stop_token stop = {},
                         PictureReadings* readings = nullptr);

}  // namespace wendulix
