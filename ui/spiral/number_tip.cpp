// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/spiral/number_tip.h"

#include <QLocale>
#include <QStringList>
#include <cmath>
#include <vector>

#include "core/curves/factorization.h"
#include "core/spiral/family_offsets.h"
#include "ui/spiral/curve_names.h"

namespace wendulix {
namespace {

// Words the hover texts for a single number and for a shaded pixel. Kind takes 1 apart first, as
// it has no prime factors, and otherwise repeats a prime by its exponent, so 12 reads "12 = 2 x 2
// x 3"; n must be positive, since it is cast to unsigned. NumberTip puts that before the rotation
// and curve names, while PixelTip builds its text from counts already taken.
QString Kind(std::int64_t n) {
  if (n == 1) return QStringLiteral("%1: unity").arg(n);
  const std::vector<PrimePower> factors = PrimeFactors(static_cast<std::uint64_t>(n));
  if (factors.size() == 1 && factors[0].exponent == 1) return QStringLiteral("%1: prime").arg(n);
  QStringList product;
  for (const PrimePower& factor : factors) {
    for (int k = 0; k < factor.exponent; ++k) product.append(QString::number(factor.prime));
  }
  return QStringLiteral("%1 = %2").arg(n).arg(product.join(QStringLiteral(" x ")));
}

}  // namespace

QString NumberTip(std::int64_t n) {
  const FamilyOffsets curves = FamilyOffsetsOf(n);
  // The next square lies ahead of n, so its distance is negated: 1763 is 1 short of 42 squared and
  // reads "Square - 1".
  return QStringLiteral("%1, rotation %2\n%3; %4; %5")
      .arg(Kind(n))
      .arg(curves.rotation)
      .arg(PronicCurveName(curves.pronic), SquareCurveName(curves.square),
           SquareCurveName(-curves.nextSquare));
}

QString PixelTip(const PixelReading& pixel) {
  const QLocale locale;
  const auto whole = [&locale](std::int64_t n) {
    return locale.toString(static_cast<qlonglong>(n));
  };
  const QString primes = pixel.primes == 1 ? QStringLiteral("1 prime")
                                           : QStringLiteral("%1 primes").arg(whole(pixel.primes));
  // Two places say how far from chance a pixel stands; the shading's own scale runs to 4.
  QString departure;
  // Anything smaller would print as 0.00 and still claim a direction.
  if (std::abs(pixel.departure) < 0.005) {
    departure = QStringLiteral("along its ray as chance gives");
  } else {
    // The sign goes into the word, so -1.4 reads "1.40 standard deviations poorer".
    departure = QStringLiteral("along its ray %1 standard deviations %2")
                    .arg(locale.toString(std::abs(pixel.departure), 'f', 2),
                         pixel.departure > 0 ? QStringLiteral("richer") : QStringLiteral("poorer"));
  }
  return QStringLiteral("Numbers %1 to %2: %3 on this pixel\n%4, %5 expected; %6")
      .arg(whole(pixel.smallest), whole(pixel.largest), whole(pixel.numbers), primes,
           locale.toString(pixel.expected, 'f', 1), departure);
}

}  // namespace wendulix
