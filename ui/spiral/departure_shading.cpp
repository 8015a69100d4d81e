// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/spiral/departure_shading.h"

#include <QColor>
#include <algorithm>
#include <cmath>

namespace wendulix {
// Turns a departure in standard deviations into a pixel colour: DepartureColour measures it
// against the scale, and MixRgb blends each channel, rounded to the nearest.
QRgb MixRgb(QRgb from, QRgb to, double share) {
  const auto channel = [share](int a, int b) {
    return static_cast<int>(std::lround(a + (b - a) * share));
  };
  return qRgb(channel(qRed(from), qRed(to)), channel(qGreen(from), qGreen(to)),
              channel(qBlue(from), qBlue(to)));
}

QRgb DepartureColour(const DepartureScale& scale, double departure) {
  // At contrast 2 a departure of 1 is 1 * 2 / 4 = 0.5 along and takes 0.25 of the colour; from 2
  // on it is full.
  const double along = std::min(std::abs(departure) * scale.contrast / kFullDeparture, 1.0);
  return MixRgb(scale.neutral, departure < 0 ? scale.poor : scale.rich, along * along);
}

QRgb RichColour(bool darkBackground) {
  return darkBackground ? qRgb(0xfd, 0x8d, 0x3c) : qRgb(0xd9, 0x48, 0x01);
}

QRgb PoorColour(bool darkBackground) {
  return darkBackground ? qRgb(0x6b, 0xae, 0xd6) : qRgb(0x21, 0x66, 0xac);
}

}  // namespace wendulix
