// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/curve/curve_family.h"

#include <limits>

namespace wendulix {

// The match is exact and case-sensitive, on commandName alone: "pronic+" is found, the window's
// "Pronic +" is not.
std::optional<CurveFamily> FamilyNamed(std::string_view commandName) {
  for (const CurveFamilyEntry& entry : kCurveFamilyTable) {
    if (entry.commandName == commandName) return entry.family;
  }
  return std::nullopt;
}

QuadraticCurve FamilyCurve(CurveFamily family, std::int64_t offset) {
  const CurveFamilyEntry& entry = EntryOf(family);
  // With PronicMinus, offset 3 gives c = -3 and offset -3 gives c = 3.
  return {entry.a, entry.b, entry.offsetSign * offset};
}

QuadraticCurve PronicCurve(std::int64_t offset) {
  return FamilyCurve(CurveFamily::PronicPlus, offset);
}

QuadraticCurve SquareCurve(std::int64_t offset) {
  return FamilyCurve(CurveFamily::SquarePlus, offset);
}

std::optional<FamilyOffset> FamilyOfCurve(const QuadraticCurve& curve) {
  // -c of the lowest 64-bit value does not exist.
  if (curve.c == std::numeric_limits<std::int64_t>::min()) return std::nullopt;
  // The plus and minus entries of a base share a and b, so only this sign tells them apart.
  const int sign = curve.c < 0 ? -1 : 1;
  for (const CurveFamilyEntry& entry : kCurveFamilyTable) {
    if (entry.a == curve.a && entry.b == curve.b && entry.offsetSign == sign) {
      // For c = -3 the offset is -1 * -3 = 3, from which FamilyCurve rebuilds the same curve.
      return FamilyOffset{entry.family, sign * curve.c};
    }
  }
  return std::nullopt;
}

}  // namespace wendulix
