#include "core/scan/scan_settings.h"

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

std::string PlainWithoutBlank(double value) {
  return std::string(TrimBlanks(FormatPlain(value)));
}

RayAngle StraightRay() {
  return {DecimalValue(), DecimalValue(), ""};
}

RayAngle DegreesRay(std::string_view text, bool autoAlignment) {
  RayAngle ray;
  ray.turnFraction = DecimalValue::FromDouble(ParseLeadingNumber(text) / 360.0);
  if (autoAlignment) {
    // The reciprocal runs in decimal, its square in double: "120" gives 1/9.00000000000002.
    const double reciprocal = (DecimalValue::FromInteger(1) / ray.turnFraction).ToDouble();
    const double square = reciprocal * reciprocal;
    ray.automaticAlignment = DecimalValue::FromDouble(1.0 / square);
    ray.hint = "1/" + PlainWithoutBlank(square);
  }
  return ray;
}

RayAngle RadiansRay(std::string_view text, bool autoAlignment) {
  // "pi" is read as one full turn. The multiple in front of it is a decimal when it is written
  // out ("5pi / 12" divides in decimal), a plain whole number otherwise (divides in double).
  std::optional<DecimalValue> multiple;
  double wholeMultiple = 0.0;
  if (text.substr(0, 2) == "pi") {
    wholeMultiple = 1.0;
  } else if (text.size() >= 3 && text.substr(1, 2) == "pi") {
    multiple = DecimalValue::FromDouble(ParseLeadingNumber(text.substr(0, 1)));
  } else if (text.size() >= 4 && text.substr(2, 2) == "pi") {
    multiple = DecimalValue::FromDouble(ParseLeadingNumber(text.substr(0, 2)));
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
    const double multipleSquare = m * m;
    const double denominatorSquare = denominator * denominator;
    ray.automaticAlignment =
        DecimalValue::FromDouble(DivideDoubles(multipleSquare, denominatorSquare));
    ray.hint = PlainWithoutBlank(multipleSquare) + "/" + PlainWithoutBlank(denominatorSquare);
  }
  return ray;
}

RayAngle FractionsRay(std::string_view text, bool autoAlignment,
                      std::string_view decimalSeparator) {
  if (text == "1") return {DecimalValue::FromInteger(1), DecimalValue::FromInteger(1), ""};
  const std::size_t slash = text.find('/');
  if (slash == std::string_view::npos) throw ScanFailure(FailureKind::InvalidArgument);
  const double numerator = ParseLeadingNumber(text.substr(0, slash));
  const double denominator = ParseLeadingNumber(text.substr(slash + 1));

  RayAngle ray;
  if (autoAlignment) {
    ray.automaticAlignment =
        DecimalValue::FromDouble(DivideDoubles(numerator * numerator, denominator * denominator));
    // The hint squares the numbers as the user would read them, to 15 significant digits.
    const auto hintSquare = [&](double x) {
      const double shown = DecimalValue::FromDouble(x).ToDouble();
      return FormatGeneral(shown * shown, decimalSeparator);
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
    return CurvePath{*family, offset.Floor().ToDouble()};
  } catch (const ScanFailure&) {
    return {};
  }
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
    window.SetAlignmentHint(ray.hint);
    if (autoAlignment) {
      settings.alignmentValue = ray.automaticAlignment.value_or(DecimalValue()).RoundToPlaces(6);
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
