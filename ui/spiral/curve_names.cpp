// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/spiral/curve_names.h"

#include "core/curve/curve_family.h"

namespace wendulix {
namespace {

// The family's window name and the offset's size: the minus family for an offset below 0.
QString FamilyCurveName(CurveFamily plus, CurveFamily minus, std::int64_t offset) {
  const std::string_view name = EntryOf(offset < 0 ? minus : plus).windowName;
  // In unsigned arithmetic, where the size of the lowest 64-bit value exists.
  const auto size = static_cast<std::uint64_t>(offset);
  return QStringLiteral("%1 %2")
      .arg(QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size())))
      .arg(static_cast<qulonglong>(offset < 0 ? 0 - size : size));
}

}  // namespace

QString PronicCurveName(std::int64_t offset) {
  return FamilyCurveName(CurveFamily::PronicPlus, CurveFamily::PronicMinus, offset);
}

QString SquareCurveName(std::int64_t offset) {
  return FamilyCurveName(CurveFamily::SquarePlus, CurveFamily::SquareMinus, offset);
}

QString RayName(double turnFraction) {
  return QStringLiteral("Ray %1\u00b0").arg(turnFraction * 360, 0, 'g', 6);
}

}  // namespace wendulix
