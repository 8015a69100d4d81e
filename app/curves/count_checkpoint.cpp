// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/curves/count_checkpoint.h"

#include <string_view>
#include <vector>

#include "app/command_line/terminal_text.h"
#include "app/curves/checkpoint_file.h"

namespace wendulix {
namespace {

// Turns a CountLedger into checkpoint text and back. CountLine names the plan on the second line:
// writing puts it there and reading compares it whole, so a file of other work is refused before
// its stretches are looked at. ReadCheckpointText then records each stretch in a new ledger, and
// LoadCheckpoint and SaveCheckpoint join the text to the file on disk. A refusal carries an error
// and no ledger.
std::string CountLine(const CountPlan& plan) {
  return "count " + std::to_string(plan.curve.a) + " " + std::to_string(plan.curve.b) + " " +
         std::to_string(plan.curve.c) + " " + std::to_string(plan.range.first) + " " +
         std::to_string(plan.range.end) + " " + std::to_string(plan.stretchRotations);
}

CheckpointReading Refused(std::string error) {
  return {std::nullopt, std::move(error)};
}

}  // namespace

std::string CheckpointText(const CountLedger& ledger) {
  std::string text = std::string(kCheckpointVersionLine) + "\n" + CountLine(ledger.Plan()) + "\n";
  for (std::int64_t index = 0; index < ledger.Plan().StretchCount(); ++index) {
    // An unfinished stretch has no tally and gets no line, so the indices in the file may have
    // gaps.
    if (const auto& tally = ledger.TallyOf(index)) {
      text += "stretch " + std::to_string(index) + " " + std::to_string(tally->primes) + " " +
              CheckpointFigure(tally->inverseLogSum) + "\n";
    }
  }
  return text + "end\n";
}

CheckpointReading ReadCheckpointText(const std::string& text, const CountPlan& plan) {
  const std::string damaged(kDamagedCheckpoint);
  const auto lines = CheckpointLines(text);
  if (!lines) return Refused(damaged);
  if ((*lines)[1] != CountLine(plan)) return Refused(OtherWorkRefusal((*lines)[1], "count"));
  CountLedger ledger(plan);
  std::int64_t next = 0;  // stretches are listed in index order, each once
  // Skips the version and work lines and stops before "end": of five lines, k takes 2 and 3.
  for (std::size_t k = 2; k + 1 < lines->size(); ++k) {
    const std::vector<std::string_view> words = CheckpointWords((*lines)[k]);
    if (words.size() != 4 || words[0] != "stretch") return Refused(damaged);
    const auto index = CheckpointWholeNumber(words[1]);
    const auto primes = CheckpointWholeNumber(words[2]);
    const auto sum = CheckpointFigureOf(words[3]);
    // Comparing with next refuses a negative, repeated or out-of-order index at once: after
    // stretch 4, next is 5, so 4 and 3 are refused while 7 may follow. The upper bound must hold
    // before plan.Stretch is asked for the index below.
    if (!index || !primes || !sum || *index < next || *index >= plan.StretchCount())
      return Refused(damaged);
    // No stretch has more primes than rotations, nor a larger sum: each 1 / ln v is below 1.5.
    const auto rotations = static_cast<long double>(plan.Stretch(*index).size());
    // For a stretch of 1000 rotations, up to 1000 primes and a sum up to 1500 pass. A negative sum
    // was already refused by CheckpointFigureOf.
    if (*primes < 0 || *primes > plan.Stretch(*index).size() || *sum > 1.5L * rotations)
      return Refused(damaged);
    ledger.Record(*index, {*primes, *sum});
    next = *index + 1;
  }
  return {std::move(ledger), {}};
}

CheckpointReading LoadCheckpoint(const std::string& path, const CountPlan& plan) {
  CheckpointFileText file = ReadCheckpointFile(path);
  // This error already names the file, so it goes back as it is; those of ReadCheckpointText do
  // not and get the name below.
  if (!file.error.empty()) return Refused(std::move(file.error));
  // With no file the count starts from a ledger without finished stretches, and that is no error.
  if (!file.text) return {CountLedger(plan), {}};
  CheckpointReading reading = ReadCheckpointText(*file.text, plan);
  if (!reading.error.empty())
    reading.error = "the checkpoint " + QuotedForTerminal(path) + " " + reading.error;
  return reading;
}

std::string SaveCheckpoint(const std::string& path, const CountLedger& ledger) {
  return ReplaceCheckpointFile(path, CheckpointText(ledger));
}

}  // namespace wendulix
