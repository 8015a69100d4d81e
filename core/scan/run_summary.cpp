// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/scan/run_summary.h"

#include "core/numbers/checked_math.h"
#include "core/numbers/number_text.h"
#include "core/scan/scan_output.h"

namespace wendulix {
namespace {

// Turns a finished scan's tally into the closing status sentence and writes it to the window.
// WriteRunSummary puts the automatic alignment back as a percentage, selects the first line, then
// has SummarySentence build the text from the listed classes, the counts, whether unity was seen
// and how many lines the window holds. Small helpers supply trimmed counts and singular or plural
// words.
constexpr std::string_view kUnity = "1 (Unity)";

std::string Count(std::int32_t count) {
  return std::string(TrimBlanks(FormatPlain(count)));
}

std::string_view PrimeWord(std::int32_t count) {
  return count == 1 ? "Prime" : "Primes";
}

std::string_view CompositeWord(std::int32_t count) {
  return count == 1 ? "Composite" : "Composites";
}

// "5 Primes" in the sentences that name both classes.
std::string Counted(std::int32_t count, std::string_view word) {
  return Count(count) + " " + std::string(word);
}

}  // namespace

// Unity is named apart and so taken out of the prime count; the composite count is shown as it
// is, since 1 was never one of them.
std::string SummarySentence(bool listPrimes, bool listComposites, std::int32_t primeCount,
                            std::int32_t compositeCount, bool unitySeen, int resultLineCount) {
  const std::string_view hint = primeCount > 0 || compositeCount > 0 ? kCopyHint : "";
  // Computed even when unity was not seen, where a prime count of 0 gives -1; only the unity
  // branches read it.
  const std::int32_t primesBeyondUnity = CheckedSubtract(primeCount, 1);
  std::string sentence;

  if (!listComposites) {
    if (!unitySeen) {
      sentence = Count(primeCount) + std::string(PrimeWord(primeCount));
    } else if (resultLineCount > 1) {
      sentence = std::string(kUnity) + " , " + Count(primesBeyondUnity) +
                 std::string(PrimeWord(primesBeyondUnity));
    } else {
      // With at most one result line unity stands alone, and returning here skips the full stop
      // and the hint.
      return std::string(kUnity);
    }
  } else if (!listPrimes) {
    // The composite-only sentence keeps the blank in front of the count.
    sentence = FormatPlain(compositeCount) + std::string(CompositeWord(compositeCount));
  } else if (!unitySeen) {
    sentence = Counted(primeCount, PrimeWord(primeCount)) + " , " +
               Counted(compositeCount, CompositeWord(compositeCount));
  } else if (primeCount > 1) {
    // With 5 primes including unity and 3 composites this gives "1 (Unity) , 4 Primes , 3
    // Composites".
    sentence = std::string(kUnity) + " , " +
               Counted(primesBeyondUnity, PrimeWord(primesBeyondUnity)) + " , " +
               Counted(compositeCount, CompositeWord(compositeCount));
  } else {
    sentence = std::string(kUnity) + " , " + Counted(compositeCount, CompositeWord(compositeCount));
  }
  sentence += '.';
  sentence += hint;
  return sentence;
}

void WriteRunSummary(const ScanSettings& settings, const ScanTally& tally, ScanOutput& window) {
  // Both switches are read from the window again, so a change made during the scan counts here; an
  // alignment value of 0.25 is written as 25 percent.
  if (window.LinesModeSelected() && window.AutoAlignmentOn() && tally.alignedCount != 0) {
    const DecimalValue percent = settings.alignmentValue * DecimalValue::FromInteger(100);
    window.SetToleranceText(
        FormatFixed2(TrimBlanks(FormatPlain(percent)), settings.decimalSeparator));
  }
  if (window.ResultLineCount() > 0) window.SelectResultLine(0);
  window.SetStatusText(SummarySentence(settings.listPrimes, settings.listComposites,
                                       tally.primeCount, tally.compositeCount, tally.unitySeen,
                                       window.ResultLineCount()));
  window.RepaintWindow();
}

}  // namespace wendulix
