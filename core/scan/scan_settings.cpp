// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/scan/scan_settings.h"

#include <charconv>
#include <cmath>
#include <limits>

#include "core/numbers/checked_math.h"
#include "core/numbers/number_text.h"
#include "core/numbers/scan_failure.h"
#include "core/scan/scan_output.h"

namespace wendulix {
namespace {

// Division of two doubles as the angle arithmetic does it: a zero divisor is a failure, never an
// infinity.
double DivideDoubles(double dividend, double divisor) {
  if (divisor == 0.0) throw ScanFailure(FailureKind::DivisionByZero);
  return dividend / divisor;
}

// A square in double that leaves the double range is a failure, never an infinity in a hint.
double SquareDouble(double value) {
  const double square = value * value;
  if (std::isinf(square)) throw ScanFailure(FailureKind::Overflow);
  return square;
}

// The double rounded to 15 significant digits, staying a double: the user reads "1e-30" as it
// stands, where the decimal type would hold only 0.
double RoundToFifteenDigits(double value) {
  char digits[std::numeric_limits<double>::max_digits10 + 16];
  const auto written =
      std::to_chars(std::begin(digits), std::end(digits), value, std::chars_format::scientific, 14);
  double rounded = value;
  std::from_chars(std::begin(digits), written.ptr, rounded);
  return rounded;
}

// Where the character of the given index starts in a UTF-8 text, or its end: "pi" is looked for
// by character, so "5×pi" has it as its third and fourth.
std::size_t CharacterOffset(std::string_view text, std::size_t index) {
  std::size_t seen = 0;
  for (std::size_t offset = 0; offset < text.size(); ++offset) {
    const bool startsCharacter = (static_cast<unsigned char>(text[offset]) & 0xC0) != 0x80;
    if (startsCharacter && seen++ == index) return offset;
  }
  return text.size();
}

std::string_view Characters(std::string_view text, std::size_t first, std::size_t count) {
  const std::string_view rest = text.substr(CharacterOffset(text, first));
  return rest.substr(0, CharacterOffset(rest, count));
}

std::string PlainWithoutBlank(double value) {
  return std::string(TrimBlanks(FormatPlain(value)));
}

RayAngle StraightRay() {
  return {DecimalValue(), 0.0, ""};
}

RayAngle DegreesRay(std::string_view text, bool autoAlignment) {
  RayAngle ray;
  ray.turnFraction = DecimalValue::FromDouble(ParseLeadingNumber(text) / 360.0);
  if (autoAlignment) {
    // The reciprocal runs in decimal, its square in double: "120" gives 1/9.00000000000002.
    const double reciprocal = (DecimalValue::FromInteger(1) / ray.turnFraction).ToDouble();
    const double square = SquareDouble(reciprocal);
    ray.automaticAlignment = 1.0 / square;
    ray.hint = "1/" + PlainWithoutBlank(square);
  }
  return ray;
}

RayAngle RadiansRay(std::string_view text, bool autoAlignment) {
  // "pi" is read as one full turn. The multiple in front of it is a decimal when it is written
  // out ("5pi / 12" divides in decimal), a plain whole number otherwise (divides in double).
  std::optional<DecimalValue> multiple;
  double wholeMultiple = 0.0;
  if (Characters(text, 0, 2) == "pi") {
    wholeMultiple = 1.0;
  } else if (Characters(text, 1, 2) == "pi") {
    multiple = DecimalValue::FromDouble(ParseLeadingNumber(Characters(text, 0, 1)));
  } else if (Characters(text, 2, 2) == "pi") {
    multiple = DecimalValue::FromDouble(ParseLeadingNumber(Characters(text, 0, 2)));
  }
  const std::size_t slash = text.find('/');
  const double denominator = slash == std::string_view::npos
                                 ? 1.0
                                 : ParseLeadingNumber(TrimBlanks(text.substr(slash + 1)));

  RayAngle ray;
  if (multiple) {
    ray.turnFraction = *multiple / DecimalValue::FromDouble(denominator);
  } else {
    ray.turnFraction = DecimalValue::FromDouble(DivideDoubles(wholeMultiple, denominator));
  }
  if (autoAlignment) {
    const double m = multiple ? multiple->ToDouble() : wholeMultiple;
    const double multipleSquare = SquareDouble(m);
    const double denominatorSquare = SquareDouble(denominator);
    ray.automaticAlignment = DivideDoubles(multipleSquare, denominatorSquare);
    ray.hint = PlainWithoutBlank(multipleSquare) + "/" + PlainWithoutBlank(denominatorSquare);
  }
  return ray;
}

RayAngle FractionsRay(std::string_view text, bool autoAlignment,
                      std::string_view decimalSeparator) {
  if (text == "1") return {DecimalValue::FromInteger(1), 1.0, ""};
  const std::size_t slash = text.find('/');
  if (slash == std::string_view::npos) throw ScanFailure(FailureKind::InvalidArgument);
  const double numerator = ParseLeadingNumber(text.substr(0, slash));
  const double denominator = ParseLeadingNumber(text.substr(slash + 1));

  RayAngle ray;
  if (autoAlignment) {
    ray.automaticAlignment = DivideDoubles(SquareDouble(numerator), SquareDouble(denominator));
    // The hint squares the numbers as the user would read them, to 15 significant digits.
    const auto hintSquare = [&](double x) {
      return FormatGeneral(SquareDouble(RoundToFifteenDigits(x)), decimalSeparator);
    };
    ray.hint = hintSquare(numerator) + "/" + hintSquare(denominator);
  }
  ray.turnFraction = DecimalValue::FromDouble(DivideDoubles(numerator, denominator));
  return ray;
}

}  // namespace

AngleUnit AngleUnitAt(int index) {
  if (index < 0 || index >= kAngleUnitCount) return AngleUnit::Degrees;
  return static_cast<AngleUnit>(index);
}

std::optional<CurveFamily> CurveFamilyAt(int index) {
  if (index < 0 || index >= kCurveFamilyCount) return std::nullopt;
  return static_cast<CurveFamily>(index);
}

RayAngle ParseRayAngle(AngleUnit unit, std::string_view angleText, bool autoAlignment,
                       std::string_view decimalSeparator) {
  if (angleText == "0") return StraightRay();
  switch (unit) {
    case AngleUnit::Degrees:
      return DegreesRay(angleText, autoAlignment);
    case AngleUnit::Radians:
      return RadiansRay(angleText, autoAlignment);
    case AngleUnit::Fractions:
      return FractionsRay(angleText, autoAlignment, decimalSeparator);
  }
  return StraightRay();
}

ScanPath ReadScanPath(ScanOutput& window) {
  try {
    if (window.LinesModeSelected()) {
      const RayAngle ray =
          ParseRayAngle(AngleUnitAt(window.SelectedAngleUnit()), window.AngleText(),
                        /*autoAlignment=*/false, window.DecimalSeparator());
      return RayPath{ray.turnFraction.ToDouble()};
    }
    const std::optional<CurveFamily> family = CurveFamilyAt(window.SelectedCurveFamily());
    if (!family) return {};
    const DecimalValue offset = DecimalValue::FromDouble(ParseLeadingNumber(window.AngleText()));
    return CurvePath{*family, offset.Floor()};
  } catch (const ScanFailure&) {
    return {};
  }
}

std::optional<QuadraticCurve> CurveOfPath(const CurvePath& path) {
  const DecimalValue whole = path.offset.Floor();
  constexpr auto kLargest = static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max());
  if (whole.MantissaHigh() != 0 || whole.MantissaLow() > kLargest) return std::nullopt;
  const auto magnitude = static_cast<std::int64_t>(whole.MantissaLow());
  return FamilyCurve(path.family, whole.IsNegative() ? -magnitude : magnitude);
}

SettingsReading ReadScanSettings(ScanOutput& window) {
  SettingsReading reading;
  ScanSettings& settings = reading.settings;

  const std::string rotationsText = window.RotationsText();
  settings.rotationLimit = CheckedAdd(RoundToInt32(ParseLeadingNumber(rotationsText)), 1);
  if (settings.rotationLimit > kRotationLimitMax) {
    window.RefuseRotations(kTooManyRotations);
    reading.outcome = SettingsOutcome::Refused;
    return reading;
  }
  window.ResetResults();
  settings.rotationsText = rotationsText;
  settings.decimalSeparator = window.DecimalSeparator();

  if (window.LinesModeSelected()) {
    const bool autoAlignment = window.AutoAlignmentOn();
    const RayAngle ray = ParseRayAngle(AngleUnitAt(window.SelectedAngleUnit()), window.AngleText(),
                                       autoAlignment, settings.decimalSeparator);
    settings.turnFraction = ray.turnFraction;
    // The hint is shown even when the value it stands for overflows the decimal type next.
    window.SetAlignmentHint(ray.hint);
    if (autoAlignment) {
      settings.alignmentValue =
          DecimalValue::FromDouble(ray.automaticAlignment.value_or(0.0)).RoundToPlaces(6);
    } else {
      settings.alignmentValue =
          DecimalValue::FromDouble(ParseLeadingNumber(window.ToleranceText()));
    }
  } else {
    settings.curveOffset = DecimalValue::FromDouble(ParseLeadingNumber(window.AngleText()));
  }

  settings.listComposites = window.CompositesChecked();
  settings.listPrimes = window.PrimesChecked();
  if (!settings.listComposites && !settings.listPrimes) {
    reading.outcome = SettingsOutcome::NothingToList;
  }
  return reading;
}

}  // namespace wendulix
