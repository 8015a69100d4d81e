// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/scanner/json_report.h"

#include <charconv>
#include <cstddef>
#include <cstdint>

#include "app/command_line/json_text.h"

namespace wendulix {
namespace {

// Builds a scan's JSON report by appending to a single string, in a fixed order of keys.
// JsonReport reserves an estimated size first, then passes that string to the helpers, each of
// which adds one complete value; the keys and the commas between them are written by the caller.
// The same keys appear whatever the outcome, so a refused or failed scan has the same shape as a
// finished one.
std::string_view OutcomeWord(ScanEnd end) {
  switch (end) {
    case ScanEnd::Done:
      return "done";
    case ScanEnd::NothingToList:
      return "nothing";
    case ScanEnd::Refused:
      return "refused";
    case ScanEnd::Failed:
      return "failed";
  }
  return "failed";
}

void AppendInteger(std::string& json, std::int64_t value) {
  // The longest value, the lowest 64-bit integer, takes 20 characters with its sign, so to_chars
  // has room for every input.
  char digits[24];
  const char* end = std::to_chars(digits, digits + sizeof digits, value).ptr;
  json.append(digits, static_cast<std::size_t>(end - digits));
}

// A scan without a tally gives null, which keeps the key present and tells it apart from a tally
// of zeros.
void AppendJsonTally(std::string& json, const std::optional<ScanTally>& tally) {
  if (!tally) {
    json += "null";
    return;
  }
  json += "{\"primeCount\":";
  AppendInteger(json, tally->primeCount);
  json += ",\"compositeCount\":";
  AppendInteger(json, tally->compositeCount);
  json += ",\"alignedCount\":";
  AppendInteger(json, tally->alignedCount);
  json += ",\"unitySeen\":";
  json += tally->unitySeen ? "true" : "false";
  json += '}';
}

// The comma goes before each item but the first, so an empty list gives "[]" and none trails.
template <typename Items, typename Append>
void AppendJsonArray(std::string& json, const Items& items, Append append) {
  json += '[';
  bool first = true;
  for (const auto& item : items) {
    if (!first) json += ',';
    first = false;
    append(json, item);
  }
  json += ']';
}

}  // namespace

std::string JsonReport(const ScanOutcome& outcome, const StandaloneOutput& window) {
  // Room for every line with its quotes, comma and escaped tabs, and for the series' numbers, so
  // that a maximum scan's report grows at most once or twice.
  std::size_t size = 512 + window.statusText.size() + window.series.shortSeries.size() +
                     window.series.seriesValues.size() * 11;
  // Quotes and comma take three of the eight bytes, leaving five for escapes; a line needing more
  // costs at most a reallocation.
  for (const auto& line : window.lines) size += line.size() + 8;
  std::string json;
  json.reserve(size);
  json += "{\"outcome\":";
  AppendJsonString(json, OutcomeWord(outcome.end));
  json += ",\"message\":";
  AppendJsonString(json, outcome.message);
  json += ",\"lines\":";
  AppendJsonArray(json, window.lines, AppendJsonString);
  json += ",\"status\":";
  AppendJsonString(json, window.statusText);
  json += ",\"tolerance\":";
  AppendJsonString(json, window.toleranceText);
  json += ",\"hint\":";
  AppendJsonString(json, window.alignmentHint);
  json += ",\"shortSeries\":";
  AppendJsonString(json, window.series.shortSeries);
  json += ",\"seriesValues\":";
  AppendJsonArray(json, window.series.seriesValues, AppendInteger);
  json += ",\"tally\":";
  AppendJsonTally(json, outcome.tally);
  // No line feed is added here; the scanner's main appends it before printing.
  json += '}';
  return json;
}

}  // namespace wendulix
