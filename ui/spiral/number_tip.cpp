// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/spiral/number_tip.h"

#include <QStringList>
#include <vector>

#include "core/curves/factorization.h"
#include "core/spiral/family_offsets.h"
#include "ui/spiral/curve_names.h"

namespace wendulix {
namespace {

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
  return QStringLiteral("%1, rotation %2\n%3; %4; %5")
      .arg(Kind(n))
      .arg(curves.rotation)
      .arg(PronicCurveName(curves.pronic), SquareCurveName(curves.square),
           SquareCurveName(-curves.nextSquare));
}

}  // namespace wendulix
