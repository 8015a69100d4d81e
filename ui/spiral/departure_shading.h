// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QRgb>

namespace wendulix {

// The diverging colour scale of the shaded picture: pixels richer in primes than chance at their
// radius take one colour, poorer ones another, and those as expected stay neutral. The contrast
// says how far a departure must go, in standard deviations, before its colour is full: at
// contrast 1 that is kFullDeparture, at contrast 2 half of it. On the way the colour grows with
// the square of the departure, so that the deviation or two chance gives every pixel stays
// near neutral while a curve's lasting excess colours it fully.
struct DepartureScale {
  QRgb poor = 0;
  QRgb neutral = 0;
  QRgb rich = 0;
  double contrast = 1;

  friend bool operator==(const DepartureScale&, const DepartureScale&) = default;
};

inline constexpr double kFullDeparture = 4;
inline constexpr double kLeastContrast = 0.25;
inline constexpr double kMostContrast = 8;

// The colour share of the way from `from` to `to`.
QRgb MixRgb(QRgb from, QRgb to, double share);

// departure as RayDepartures gives it.
QRgb DepartureColour(const DepartureScale& scale, double departure);

// Colours that read on light and dark backgrounds alike: orange for rich, blue for poor (apart
// also for the common kinds of colour blindness), a little darker on a light background.
QRgb RichColour(bool darkBackground);
QRgb PoorColour(bool darkBackground);

}  // namespace wendulix
