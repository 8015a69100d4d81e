// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/curves/survey_checkpoint.h"

#include <string_view>
#include <vector>

#include "app/command_line/terminal_text.h"
#include "app/curves/checkpoint_file.h"

namespace wendulix {
namespace {

// Turns a survey ledger into line-based text and back, and loads or replaces the file that holds
// it. Saving passes the ledger through SurveyCheckpointText to ReplaceCheckpointFile. Loading runs
// the other way: the survey line must match the plan's before any run is parsed, then each "row"
// line is checked against the "bands" line it follows, and each completed run is recorded in a
// fresh ledger. Any mismatch ends the reading with an error and no ledger, so a caller never
// receives a partly filled one.
constexpr std::string_view kOrderWords[] = {"count", "ratio", "constant"};

std::string_view OrderWord(SurveyOrder order) {
  // The enumerator's value is the index, so the words must stand in the order of SurveyOrder's
  // values.
  return kOrderWords[static_cast<int>(order)];
}

// Reading compares this line as a whole, so each field is part of the survey's identity: a
// checkpoint written with another top, order or band size is refused.
std::string SurveyLine(const SurveyPlan& plan) {
  const SurveyRequest& request = plan.request;
  return "survey " + std::to_string(request.a) + " " + std::to_string(request.b) + " " +
         std::to_string(request.offsetSign) + " " + std::to_string(request.firstOffset) + " " +
         std::to_string(request.lastOffset) + " " + std::to_string(request.rotations.first) + " " +
         std::to_string(request.rotations.end) + " " + std::to_string(request.top) + " " +
         std::string(OrderWord(request.order)) + " " + std::to_string(plan.bandOffsets);
}

// ReadRowLine picks these eight words by position, so a change of order or number here needs the
// same change there.
std::string RowLine(const SurveyRow& row) {
  return "row " + std::to_string(row.offset) + " " + std::to_string(row.primes) + " " +
         CheckpointFigure(row.inverseLogSum) + " " + CheckpointFigure(row.constant.value) + " " +
         std::to_string(row.constant.digits) + " " + (row.constant.exact ? "1" : "0") + " " +
         (row.probablePrimes ? "1" : "0");
}

SurveyCheckpointReading Refused(std::string error) {
  return {std::nullopt, std::move(error)};
}

// Only the exact words count; "01" or "true" gives nullopt, which makes the whole checkpoint
// refused.
std::optional<bool> Flag(std::string_view word) {
  if (word == "0") return false;
  if (word == "1") return true;
  return std::nullopt;
}

// One run of bands as written: its line and rows, checked against the plan; nullopt when they
// are none that SurveyCheckpointText writes.
struct WrittenRun {
  std::int64_t first = 0;
  std::int64_t end = 0;
  BandRows rows;
};

// `after` is the lowest band this run may begin at, as the runs read before it leave it.
std::optional<WrittenRun> ReadRunLine(std::string_view line, const SurveyPlan& plan,
                                      std::int64_t after) {
  const std::vector<std::string_view> words = CheckpointWords(line);
  if (words.size() != 4 || words[0] != "bands") return std::nullopt;
  const auto first = CheckpointWholeNumber(words[1]);
  const auto end = CheckpointWholeNumber(words[2]);
  const auto probable = Flag(words[3]);
  // Runs are listed in band order, apart, each of at least one band.
  if (!first || !end || !probable || *first < after || *end <= *first || *end > plan.BandCount()) {
    return std::nullopt;
  }
  WrittenRun run{*first, *end, {}};
  // The run's end is exclusive, so its last band is end - 1: "bands 2 5" counts the offsets from
  // the start of band 2 to the end of band 4. The counts are not in the file but come from the
  // plan.
  run.rows.countedOffsets = plan.bands[static_cast<std::size_t>(*end - 1)].offsets.end -
                            plan.bands[static_cast<std::size_t>(*first)].offsets.begin;
  run.rows.countedEnd = plan.request.rotations.end;
  run.rows.probablePrimes = *probable;
  return run;
}

std::optional<SurveyRow> ReadRowLine(std::string_view line, const SurveyPlan& plan,
                                     const WrittenRun& run) {
  const std::vector<std::string_view> words = CheckpointWords(line);
  if (words.size() != 8 || words[0] != "row") return std::nullopt;
  const auto offset = CheckpointWholeNumber(words[1]);
  const auto primes = CheckpointWholeNumber(words[2]);
  const auto sum = CheckpointFigureOf(words[3]);
  const auto constant = CheckpointFigureOf(words[4]);
  const auto digits = CheckpointWholeNumber(words[5]);
  const auto exact = Flag(words[6]);
  const auto probable = Flag(words[7]);
  if (!offset || !primes || !sum || !constant || !digits || !exact || !probable)
    return std::nullopt;
  const SurveyRequest& request = plan.request;
  // Places count from the request's first offset, as the bands' offsets do, so the row's offset is
  // shifted by firstOffset before it is compared.
  const std::int64_t firstPlace = plan.bands[static_cast<std::size_t>(run.first)].offsets.begin;
  const std::int64_t endPlace = plan.bands[static_cast<std::size_t>(run.end - 1)].offsets.end;
  // The row is of an offset of the run; it has no more primes than rotations, nor a larger sum
  // (each 1 / ln v is below 1.5), and the constant's digits are those a constant may claim.
  const auto rotations = request.rotations.size();
  // With firstOffset 100 and a run over places 0 to 50, offset 120 is place 20 and passes, while
  // 150 is place 50 and is refused. A row marked probable also needs its run marked so.
  if (*offset - request.firstOffset < firstPlace || *offset - request.firstOffset >= endPlace ||
      *primes < 0 || *primes > rotations || *sum > 1.5L * static_cast<long double>(rotations) ||
      *digits < 0 || *digits > kMostConstantDigits || (*probable && !run.rows.probablePrimes)) {
    return std::nullopt;
  }
  return RowOfOffset(request, *offset, *primes, *sum,
                     CurveConstant{*constant, static_cast<int>(*digits), *exact}, *probable);
}

}  // namespace

// The rows go out in the ledger's order, which must be best first, since the reader refuses a row
// that does not rank below the one before it.
std::string SurveyCheckpointText(const SurveyLedger& ledger) {
  std::string text = std::string(kCheckpointVersionLine) + "\n" + SurveyLine(ledger.Plan()) + "\n";
  for (const SurveyLedger::Run& run : ledger.Runs()) {
    text += "bands " + std::to_string(run.first) + " " + std::to_string(run.end) + " " +
            (run.rows.probablePrimes ? "1" : "0") + "\n";
    for (const SurveyRow& row : run.rows.rows) text += RowLine(row) + "\n";
  }
  return text + "end\n";
}

SurveyCheckpointReading ReadSurveyCheckpointText(const std::string& text, const SurveyPlan& plan) {
  const std::string damaged(kDamagedCheckpoint);
  const auto lines = CheckpointLines(text);
  if (!lines) return Refused(damaged);
  // Checked before the runs, so that a checkpoint of other work gets its own refusal instead of
  // being called damaged.
  if ((*lines)[1] != SurveyLine(plan)) return Refused(OtherWorkRefusal((*lines)[1], "survey"));
  SurveyLedger ledger(plan);
  std::optional<WrittenRun> run;
  std::int64_t after = 0;  // where the next run may begin
  // A run's rows follow its line, so it can be recorded only once the next "bands" line or the end
  // of the text is reached. Before the first run there is nothing to record.
  const auto keep = [&] {
    if (!run) return;
    ledger.Record(run->first, run->end, run->rows);
    // After "bands 0 3" the next run may begin at 4 at the earliest; one beginning at 3 would
    // touch it and is refused.
    after = run->end + 1;  // neighbouring runs are written as one
  };
  // The version and survey lines come before index 2, and the last line, where the writer puts
  // "end", is left out.
  for (std::size_t k = 2; k + 1 < lines->size(); ++k) {
    if ((*lines)[k].starts_with("bands ")) {
      // Must come before ReadRunLine: it records the run about to be overwritten and moves `after`
      // past it.
      keep();
      run = ReadRunLine((*lines)[k], plan, after);
      if (!run) return Refused(damaged);
      continue;
    }
    // Refuses a row that stands before any "bands" line, and one beyond the `top` rows a run may
    // keep.
    if (!run || run->rows.rows.size() >= plan.request.top) return Refused(damaged);
    const std::optional<SurveyRow> row = ReadRowLine((*lines)[k], plan, *run);
    // Rows are written best first, so each ranks below the one before it, and no offset twice.
    if (!row ||
        (!run->rows.rows.empty() && !RanksAbove(run->rows.rows.back(), *row, plan.request.order))) {
      return Refused(damaged);
    }
    run->rows.rows.push_back(*row);
  }
  // No "bands" line follows the last run, so it is recorded here.
  keep();
  return {std::move(ledger), {}};
}

SurveyCheckpointReading LoadSurveyCheckpoint(const std::string& path, const SurveyPlan& plan) {
  CheckpointFileText file = ReadCheckpointFile(path);
  if (!file.error.empty()) return Refused(std::move(file.error));
  if (!file.text) return {SurveyLedger(plan), {}};
  SurveyCheckpointReading reading = ReadSurveyCheckpointText(*file.text, plan);
  // Refusals of the text do not name the file, so the path is put in front here; errors from
  // ReadCheckpointFile were returned above as they came.
  if (!reading.error.empty())
    reading.error = "the checkpoint " + QuotedForTerminal(path) + " " + reading.error;
  return reading;
}

std::string SaveSurveyCheckpoint(const std::string& path, const SurveyLedger& ledger) {
  return ReplaceCheckpointFile(path, SurveyCheckpointText(ledger));
}

}  // namespace wendulix
