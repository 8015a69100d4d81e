// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

#include "core/curve/quadratic_curve.h"

namespace wendulix {

// The curves a whole-number offset k away from the pronic r(r + 1) or the square r² of every
// rotation r, in the order the window lists them: the scan reads the selected entry by its
// position.
enum class CurveFamily { PronicPlus, PronicMinus, SquarePlus, SquareMinus };
inline constexpr int kCurveFamilyCount = 4;

// A family's names and its curves: a r² + b r + offsetSign k.
struct CurveFamilyEntry {
  CurveFamily family;
  std::string_view commandName;  // what the command-line tools read
  std::string_view windowName;   // what the window lists
  std::int64_t a;
  std::int64_t b;
  int offsetSign;
};

inline constexpr std::array<CurveFamilyEntry, kCurveFamilyCount> kCurveFamilyTable{{
    {CurveFamily::PronicPlus, "pronic+", "Pronic +", 1, 1, 1},
    {CurveFamily::PronicMinus, "pronic-", "Pronic -", 1, 1, -1},
    {CurveFamily::SquarePlus, "square+", "Square +", 1, 0, 1},
    {CurveFamily::SquareMinus, "square-", "Square -", 1, 0, -1},
}};

// Each family's entry stands at its position, so the lists made from the table keep the order
// the scan reads.
static_assert([] {
  for (std::size_t i = 0; i < kCurveFamilyTable.size(); ++i) {
    if (static_cast<std::size_t>(kCurveFamilyTable[i].family) != i) return false;
  }
  return true;
}());

constexpr const CurveFamilyEntry& EntryOf(CurveFamily family) {
  return kCurveFamilyTable[static_cast<std::size_t>(family)];
}

// The family the tools call by this name, or none.
std::optional<CurveFamily> FamilyNamed(std::string_view commandName);

// The family's curve k away from its base; k may have either sign ("pronic + -5" is
// "pronic - 5"), but not the one 64-bit value without a negation.
QuadraticCurve FamilyCurve(CurveFamily family, std::int64_t offset);

// The pronic curve r(r + 1) + offset and the square curve r² + offset, the offset signed:
// "pronic - k" is the pronic curve of -k.
QuadraticCurve PronicCurve(std::int64_t offset);
QuadraticCurve SquareCurve(std::int64_t offset);

// A curve as one of the families and its offset k >= 0: r² + r - 3 is pronic - 3, and an offset
// of 0 is the plus family's. None for any other curve.
struct FamilyOffset {
  CurveFamily family;
  std::int64_t offset;

  friend bool operator==(const FamilyOffset&, const FamilyOffset&) = default;
};
std::optional<FamilyOffset> FamilyOfCurve(const QuadraticCurve& curve);

}  // namespace wendulix
