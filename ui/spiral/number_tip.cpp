// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/spiral/number_tip.h"

#include <QStringList>
#include <vector>

#include "core/spiral/family_offsets.h"
#include "core/spiral/number_factors.h"
#include "ui/spiral/curve_names.h"

namespace wendulix {
namespace {

QString Kind(std::int64_t n) {
  if (n == 1) return QStringLiteral("%1: unity").arg(n);
  const std::vector<std::int64_t> factors = PrimeFactors(n);
  if (factors.size() == 1) return QStringLiteral("%1: prime").arg(n);
  QStringList product;
  for (const std::int64_t factor : factors) product.append(QString::number(factor));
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
