#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "decimal_value.h"

namespace wendulix {

class ScanOutput;

enum class ScanMode { Lines, Curves };
enum class AngleUnit { Degrees, Radians, Fractions };

inline constexpr std::int32_t kRotationLimitMax = 30000;
inline constexpr std::string_view kTooManyRotations = "Cannot exceed 30,000 rotations.";

// One scan's inputs, read from the window when the scan starts.
struct ScanSettings {
  std::string rotationsText;         // as typed, for the progress text
  std::int32_t rotationLimit = 0;    // rotations typed + 1: the loop walks rotation 0 as well
  ScanMode mode = ScanMode::Curves;
  AngleUnit angleUnit = AngleUnit::Degrees;
  DecimalValue turnFraction;         // Lines: the ray as a fraction of a full turn
  bool autoAlignment = false;
  DecimalValue alignmentValue;       // Lines: automatic (6 places) or the tolerance text, unscaled
  std::string alignmentHint;         // Lines with Auto: the alignment as a fraction, "1/4"
  DecimalValue curveOffset;          // Curves: the offset text's number
  bool listComposites = false;
  bool listPrimes = false;
  std::string decimalSeparator = ".";  // the user's, for the numbers written into the window
};

// A ray's angle as the scan reads it.
struct RayAngle {
  DecimalValue turnFraction;
  // The square of the turn fraction, before rounding; present with Auto and for the texts "0"
  // and "1" that need no arithmetic.
  std::optional<DecimalValue> automaticAlignment;
  std::string hint;
};

// The unit of the selected angle-unit entry, in the order the window lists them; no entry (-1)
// reads as Degrees.
AngleUnit AngleUnitAt(int index);

// Throws InvalidArgument (a fraction without "/"), DivisionByZero or Overflow.
RayAngle ParseRayAngle(AngleUnit unit, std::string_view angleText, bool autoAlignment,
                       std::string_view decimalSeparator);

enum class SettingsOutcome { Ready, Refused, NothingToList };

struct SettingsReading {
  SettingsOutcome outcome = SettingsOutcome::Ready;
  ScanSettings settings;
};

// Reads the window's inputs, refuses more than 29,999 rotations, resets the previous results and
// sets the alignment hint. Throws ScanFailure.
SettingsReading ReadScanSettings(ScanOutput& window);

}  // namespace wendulix
