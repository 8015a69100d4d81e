// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/spiral/curve_names.h"

namespace wendulix {
namespace {

QString FamilyCurveName(const char* base, std::int64_t offset) {
  return QStringLiteral("%1 %2 %3")
      .arg(QLatin1String(base), offset < 0 ? QStringLiteral("-") : QStringLiteral("+"))
      .arg(offset < 0 ? -offset : offset);
}

}  // namespace

QString PronicCurveName(std::int64_t offset) {
  return FamilyCurveName("Pronic", offset);
}

QString SquareCurveName(std::int64_t offset) {
  return FamilyCurveName("Square", offset);
}

QString RayName(double turnFraction) {
  return QStringLiteral("Ray %1\u00b0").arg(turnFraction * 360, 0, 'g', 6);
}

}  // namespace wendulix
