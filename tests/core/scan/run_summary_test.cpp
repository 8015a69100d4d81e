// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/scan/run_summary.h"

#include <gtest/gtest.h>

#include "core/scan/standalone_output.h"

namespace wendulix {
namespace {

// Checks the text and window changes that close a scan. SummarySentence builds its wording from
// the list switches, the counts, the unity flag and the number of lines; WriteRunSummary puts that
// sentence in the status, selects the first line and may replace the tolerance text with the
// alignment in percent. The tables below compare whole strings, so spacing, plurals and the
// closing hint are all fixed by them.
const std::string kHint = " (Press Q to copy short integer sequence.)";

// The spacing differs by switches: primes alone give "5Primes.", composites alone start with a
// blank as in " 7Composites.", and both together give "5 Primes , 1 Composite.". An empty list
// gets no hint.
struct SentenceCase {
  bool primes;
  bool composites;
  // Includes 1 when unity is set: a count of 4 then reads "1 (Unity) , 3Primes.". With both
  // switches on, a count of 1 leaves no other prime and the primes part is dropped.
  std::int32_t primeCount;
  std::int32_t compositeCount;
  // Has no effect on the sentence when only composites are listed.
  bool unity;
  // With primes alone and unity seen, a list of one line or none gives just "1 (Unity)", without
  // full stop or hint, even for a prime count of 3.
  int lineCount;
  std::string expected;
};

class Summary : public testing::TestWithParam<SentenceCase> {};

TEST_P(Summary, SentenceForTheSwitchesAndCounts) {
  const SentenceCase& c = GetParam();
  EXPECT_EQ(
      SummarySentence(c.primes, c.composites, c.primeCount, c.compositeCount, c.unity, c.lineCount),
      c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    PrimesOnly, Summary,
    testing::Values(SentenceCase{true, false, 0, 0, false, 0, "0Primes."},
                    SentenceCase{true, false, 1, 0, false, 1, "1Prime." + kHint},
                    SentenceCase{true, false, 5, 0, false, 5, "5Primes." + kHint},
                    SentenceCase{true, false, 4, 0, true, 4, "1 (Unity) , 3Primes." + kHint},
                    SentenceCase{true, false, 2, 0, true, 2, "1 (Unity) , 1Prime." + kHint},
                    // Decided by the lines the list holds, not by the count.
                    SentenceCase{true, false, 3, 0, true, 1, "1 (Unity)"},
                    SentenceCase{true, false, 1, 0, true, 0, "1 (Unity)"}));

INSTANTIATE_TEST_SUITE_P(
    CompositesOnly, Summary,
    testing::Values(SentenceCase{false, true, 0, 0, false, 0, " 0Composites."},
                    SentenceCase{false, true, 0, 1, false, 1, " 1Composite." + kHint},
                    SentenceCase{false, true, 0, 7, true, 7, " 7Composites." + kHint}));

// With unity seen, the prime count leaves 1 out; the composite count is shown whole.
INSTANTIATE_TEST_SUITE_P(
    Both, Summary,
    testing::Values(
        SentenceCase{true, true, 0, 0, false, 0, "0 Primes , 0 Composites."},
        SentenceCase{true, true, 5, 1, false, 6, "5 Primes , 1 Composite." + kHint},
        SentenceCase{true, true, 1, 12, false, 13, "1 Prime , 12 Composites." + kHint},
        SentenceCase{true, true, 4, 1, true, 5, "1 (Unity) , 3 Primes , 1 Composite." + kHint},
        SentenceCase{true, true, 2, 2, true, 4, "1 (Unity) , 1 Prime , 2 Composites." + kHint},
        SentenceCase{true, true, 1, 5, true, 6, "1 (Unity) , 5 Composites." + kHint},
        SentenceCase{true, true, 1, 0, true, 1, "1 (Unity) , 0 Composites." + kHint}));

// The text changes only in Lines mode, with automatic alignment on and at least one aligned
// candidate; the last three cases each break one of these conditions.
struct WriteBackCase {
  bool lines;
  bool autoAlignment;
  // Used for both the composite and the aligned count of the tally; 0 stands for a scan that hit
  // nothing.
  std::int32_t aligned;
  const char* alignment;
  std::string separator;
  // Always two decimals after scaling by 100: 0.000977 is 0.0977 percent and shows as "0.10". The
  // separator from the settings replaces the point, as in "25,00".
  std::string tolerance;
};

class AlignmentWriteBack : public testing::TestWithParam<WriteBackCase> {};

TEST_P(AlignmentWriteBack, ShowsTheAutomaticAlignmentAsPercentage) {
  const WriteBackCase& c = GetParam();
  StandaloneOutput window;
  // Mode and automatic alignment are set on the window, not in the settings, so the write-back
  // depends on the window's state at the end of the scan.
  window.linesMode = c.lines;
  window.autoAlignment = c.autoAlignment;
  // A text that no number would produce, so an untouched field can be told from a rewritten one.
  window.toleranceText = "as typed";
  ScanSettings settings;
  settings.listPrimes = settings.listComposites = true;
  settings.alignmentValue = DecimalValue::FromDouble(std::stod(c.alignment));
  settings.decimalSeparator = c.separator;
  WriteRunSummary(settings, ScanTally{0, c.aligned, c.aligned, false}, window);
  EXPECT_EQ(window.toleranceText, c.tolerance);
}

INSTANTIATE_TEST_SUITE_P(Examples, AlignmentWriteBack,
                         testing::Values(WriteBackCase{true, true, 1, "0.25", ".", "25.00"},
                                         WriteBackCase{true, true, 1, "0.0625", ".", "6.25"},
                                         WriteBackCase{true, true, 1, "1", ".", "100.00"},
                                         WriteBackCase{true, true, 1, "0", ".", "0.00"},
                                         WriteBackCase{true, true, 1, "0.000977", ".", "0.10"},
                                         WriteBackCase{true, true, 1, "0.25", ",", "25,00"},
                                         WriteBackCase{true, true, 0, "0.25", ".", "as typed"},
                                         WriteBackCase{true, false, 1, "0.25", ".", "as typed"},
                                         WriteBackCase{false, true, 1, "0.25", ".", "as typed"}));

TEST(WriteRunSummary, SelectsTheFirstLineAndWritesTheSentence) {
  StandaloneOutput window;
  window.lines = {"a", "b"};
  ScanSettings settings;
  settings.listPrimes = true;
  // The window stays in Curves mode here, so this call only selects and writes the sentence.
  WriteRunSummary(settings, ScanTally{2, 0, 2, false}, window);
  EXPECT_EQ(window.selectedLines, std::vector<int>{0});
  EXPECT_EQ(window.statusText, "2Primes." + kHint);

  StandaloneOutput empty;
  WriteRunSummary(settings, ScanTally{}, empty);
  // With no lines there is nothing to select, but the sentence is still written.
  EXPECT_TRUE(empty.selectedLines.empty());
  EXPECT_EQ(empty.statusText, "0Primes.");
}

}  // namespace
}  // namespace wendulix
