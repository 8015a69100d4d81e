// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/scan/rotation_scan.h"

#include <cmath>

#include "core/numbers/checked_math.h"
#include "core/numbers/number_text.h"
#include "core/scan/primality.h"
#include "core/scan/scan_output.h"

namespace wendulix {
namespace {

constexpr std::int32_t kShortSeriesLength = 12;
constexpr int kCurrentLineStride = 100;
constexpr std::string_view kPrimeMark = " : P";

// What one rotation of the spiral holds: the squares at both ends and the pronic between them.
struct Rotation {
  std::int32_t index = 0;  // i; the line shows the rotation number i - 1
  std::int32_t previousSquare = 0;
  std::int32_t square = 0;
  double pronic = 0.0;
};

struct Candidate {
  DecimalValue value;
  bool aligned = false;
};

// On the ray: (i + f)^2, squared in double. The index is i, not the rotation number, so a
// candidate lies one rotation beyond the square range on its line.
Candidate RayCandidate(const Rotation& rotation, const ScanSettings& settings, bool automatic) {
  const DecimalValue offset = DecimalValue::FromInteger(rotation.index) + settings.turnFraction;
  const double distance = offset.ToDouble();
  const DecimalValue value = DecimalValue::FromDouble(distance * distance);
  const DecimalValue whole = value.Floor();
  const bool aligned = automatic ? value.RoundToPlaces(6) == whole + settings.alignmentValue
                                 : !(value - whole > settings.alignmentValue * value);
  return {aligned ? whole : value, aligned};
}

// On the curve: a whole-number offset from the pronic or the square of the rotation shown. An
// unknown family leaves the candidate as the previous rotation had it.
Candidate CurveCandidate(const Rotation& rotation, const ScanSettings& settings,
                         std::optional<CurveFamily> family, const DecimalValue& previous) {
  const DecimalValue offset = settings.curveOffset.Floor();
  DecimalValue value = previous;
  if (family) {
    switch (*family) {
      case CurveFamily::PronicPlus:
        value = DecimalValue::FromDouble(rotation.pronic) + offset;
        break;
      case CurveFamily::PronicMinus:
        value = DecimalValue::FromDouble(rotation.pronic) - offset;
        break;
      case CurveFamily::SquarePlus:
        value = DecimalValue::FromInteger(rotation.previousSquare) + offset;
        break;
      case CurveFamily::SquareMinus:
        value = DecimalValue::FromInteger(rotation.previousSquare) - offset;
        break;
    }
  }
  return {value, !value.IsNegative()};
}

// Writes the result line into the loop's one line text, which keeps its room from line to line.
void WriteResultLine(std::string& line, const Rotation& rotation, const DecimalValue& candidate,
                     std::string_view mark, std::string_view decimalSeparator) {
  const double root = CheckedSquareRoot(candidate.ToDouble());
  line.clear();
  AppendPlain(line, rotation.index - 1);
  line += " , \t";
  AppendPlain(line, rotation.previousSquare);
  line += " - ";
  AppendPlain(line, rotation.square, LeadingBlank::Dropped);
  line += " , \t";
  AppendPlain(line, rotation.pronic, LeadingBlank::Dropped);
  line += " , \t";
  AppendPlain(line, candidate, LeadingBlank::Dropped);
  line += mark;
  line += " , \t";
  AppendFixed2(line, root, decimalSeparator);
}

// " 12 of 29999 rotations", written into the loop's one progress text.
void WriteProgress(std::string& progress, const Rotation& rotation, const ScanSettings& settings) {
  progress.clear();
  AppendPlain(progress, rotation.index - 1);
  progress += " of ";
  progress += settings.rotationsText;
  progress += " rotations";
}

// The series keeps each listed candidate at the position of its aligned order; positions of
// candidates that were not listed read 0 once a later one is stored.
void StoreSeriesValue(ScanSeries& series, std::int32_t position, std::int32_t value) {
  series.seriesValues.resize(static_cast<std::size_t>(position) + 1);
  series.seriesValues[static_cast<std::size_t>(position)] = value;
}

void AppendShortSeries(ScanSeries& series, std::int32_t position, const DecimalValue& value) {
  if (position >= kShortSeriesLength) return;
  AppendPlain(series.shortSeries, value, LeadingBlank::Dropped);
  if (position < kShortSeriesLength - 1) series.shortSeries += ',';
}

}  // namespace

ScanTally RunRotationLoop(const ScanSettings& settings, ScanOutput& window, ScanSeries& series) {
  ScanTally tally;
  Rotation rotation;
  DecimalValue candidate;
  std::int32_t previousCandidate = 0;
  std::string line;
  std::string progress;

  for (rotation.index = 1; rotation.index <= settings.rotationLimit;
       rotation.index = CheckedAdd(rotation.index, 1)) {
    rotation.square = CheckedMultiply(rotation.index, rotation.index);
    rotation.pronic =
        std::floor(static_cast<double>(CheckedAdd(rotation.square, rotation.previousSquare)) / 2);

    const Candidate found =
        window.LinesModeSelected()
            ? RayCandidate(rotation, settings, window.AutoAlignmentOn())
            : CurveCandidate(rotation, settings, CurveFamilyAt(window.SelectedCurveFamily()),
                             candidate);
    candidate = found.value;
    const std::int32_t whole = candidate.ToInt32();

    if (found.aligned) {
      const bool repeat = candidate == DecimalValue::FromInteger(previousCandidate);
      if (IsPrime(whole)) {
        if (settings.listPrimes && !repeat) {
          if (whole == 1) tally.unitySeen = true;
          tally.primeCount = CheckedAdd(tally.primeCount, 1);
          const bool marked = settings.listComposites && whole > 1;
          WriteResultLine(line, rotation, candidate, marked ? kPrimeMark : "",
                          settings.decimalSeparator);
          window.AppendResultLine(line, {whole, true});
          StoreSeriesValue(series, tally.alignedCount, whole);
        }
      } else if (settings.listComposites) {
        // A composite repeat is counted but not listed again.
        tally.compositeCount = CheckedAdd(tally.compositeCount, 1);
        if (!repeat) {
          WriteResultLine(line, rotation, candidate, "", settings.decimalSeparator);
          window.AppendResultLine(line, {whole, false});
          StoreSeriesValue(series, tally.alignedCount, whole);
        }
      }
      AppendShortSeries(series, tally.alignedCount, candidate);
      tally.alignedCount = CheckedAdd(tally.alignedCount, 1);
    }

    previousCandidate = whole;
    rotation.previousSquare = rotation.square;

    const int lineCount = window.ResultLineCount();
    if (lineCount % kCurrentLineStride == 0) window.SetCurrentLine(lineCount - 1);
    WriteProgress(progress, rotation, settings);
    window.SetStatusText(progress);
    window.YieldToEvents();
  }
  return tally;
}

}  // namespace wendulix
