// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "core/curve/curve_family.h"
#include "core/numbers/decimal_value.h"

namespace wendulix {

class ScanOutput;

// The entries of the unit list (Lines), in the order the window lists them; the scan reads the
// selected entry by its position, as it reads the family list (Curves) in the families' order.
enum class AngleUnit { Degrees, Radians, Fractions };
inline constexpr int kAngleUnitCount = 3;

inline constexpr std::int32_t kRotationLimitMax = 30000;
inline constexpr std::string_view kTooManyRotations = "Cannot exceed 30,000 rotations.";

// One scan's inputs, read from the window when the scan starts.
struct ScanSettings {
  std::string rotationsText;       // as typed, for the progress text
  std::int32_t rotationLimit = 0;  // rotations typed + 1: the loop walks rotation 0 as well
  DecimalValue turnFraction;       // Lines: the ray as a fraction of a full turn
  DecimalValue alignmentValue;     // Lines: automatic (6 places) or the tolerance text, unscaled
  DecimalValue curveOffset;        // Curves: the offset text's number
  bool listComposites = false;
  bool listPrimes = false;
  std::string decimalSeparator = ".";  // the user's, for the numbers written into the window
};

// A ray's angle as the scan reads it.
struct RayAngle {
  DecimalValue turnFraction;
  // The square of the turn fraction in double, before its conversion and rounding; present with
  // Auto and for the texts "0" and "1" that need no arithmetic.
  std::optional<double> automaticAlignment;
  std::string hint;
};

// The unit of the selected angle-unit entry; no entry (-1) reads as Degrees.
AngleUnit AngleUnitAt(int index);
// The family of the selected family entry; none for no entry (-1), where a scan keeps the
// candidate it had.
std::optional<CurveFamily> CurveFamilyAt(int index);

// Throws InvalidArgument (a fraction without "/"), DivisionByZero or Overflow.
RayAngle ParseRayAngle(AngleUnit unit, std::string_view angleText, bool autoAlignment,
                       std::string_view decimalSeparator);

enum class SettingsOutcome { Ready, Refused, NothingToList };

struct SettingsReading {
  SettingsOutcome outcome = SettingsOutcome::Ready;
  ScanSettings settings;
};

// The ray or the curve the inputs describe, read as a scan reads them, with the window's decimal
// separator; nothing where a scan would fail on them. The turn fraction is rounded to a double:
// it places a line in a picture.
struct RayPath {
  double turnFraction = 0;
};
struct CurvePath {
  CurveFamily family = CurveFamily::PronicPlus;
  DecimalValue offset;  // rounded down to a whole number, as the scan does
};
using ScanPath = std::variant<std::monostate, RayPath, CurvePath>;
// Auto decides how the candidates align, not where the ray runs, so it is not read.
ScanPath ReadScanPath(ScanOutput& window);

// The curve the scan walks on the path, exactly; none for an offset beyond the 64-bit
// coefficients, which the scan walks in decimal but no curve can hold.
std::optional<QuadraticCurve> CurveOfPath(const CurvePath& path);

// Reads the window's inputs, refuses more than 29,999 rotations, resets the previous results and
// sets the alignment hint. Throws ScanFailure.
SettingsReading ReadScanSettings(ScanOutput& window);

}  // namespace wendulix
