// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/spiral/curve_names.h"

#include "core/curve/curve_family.h"
#include "core/curves/quadratic_curve.h"

namespace wendulix {
namespace {

// "Pronic - 3": the family's window name and the offset's size.
QString FamilyName(CurveFamily family, std::uint64_t size) {
  const std::string_view name = EntryOf(family).windowName;
  return QStringLiteral("%1 %2")
      .arg(QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size())))
      .arg(static_cast<qulonglong>(size));
}

// The plus family's curve of a signed offset is the minus family's below 0. The size is taken in
// unsigned arithmetic, where that of the lowest 64-bit value exists.
QString SignedOffsetName(CurveFamily plus, CurveFamily minus, std::int64_t offset) {
  const auto size = static_cast<std::uint64_t>(offset);
  return offset < 0 ? FamilyName(minus, 0 - size) : FamilyName(plus, size);
}

}  // namespace

QString PronicCurveName(std::int64_t offset) {
  return SignedOffsetName(CurveFamily::PronicPlus, CurveFamily::PronicMinus, offset);
}

QString SquareCurveName(std::int64_t offset) {
  return SignedOffsetName(CurveFamily::SquarePlus, CurveFamily::SquareMinus, offset);
}

QString ExplorerCurveName(const QuadraticCurve& curve) {
  const std::optional<FamilyOffset> family = FamilyOfCurve(curve);
  if (!family) return QString::fromStdString(CurveText(curve));
  return FamilyName(family->family, static_cast<std::uint64_t>(family->offset));
}

QString RayName(double turnFraction) {
  return QStringLiteral("Ray %1\u00b0").arg(turnFraction * 360, 0, 'g', 6);
}

}  // namespace wendulix
