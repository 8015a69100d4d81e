// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/scanner/json_report.h"

#include <charconv>
#include <cstddef>
#include <cstdint>

namespace wendulix {
namespace {

constexpr std::string_view kReplacementCharacter = "\xEF\xBF\xBD";

// The length of the well-formed UTF-8 sequence at the start of the text, or 0 when it is
// ill-formed; then *consumed tells how many bytes make up the maximal ill-formed subpart that one
// replacement character stands for (at least 1).
std::size_t WellFormedLength(std::string_view text, std::size_t* consumed) {
  const auto byte = [&](std::size_t i) { return static_cast<std::uint8_t>(text[i]); };
  const std::uint8_t lead = byte(0);
  std::size_t length = 0;
  std::uint8_t secondLow = 0x80;
  std::uint8_t secondHigh = 0xBF;
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    if (lead == 0xE0) secondLow = 0xA0;   // no overlong forms
    if (lead == 0xED) secondHigh = 0x9F;  // no surrogates
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    if (lead == 0xF0) secondLow = 0x90;   // no overlong forms
    if (lead == 0xF4) secondHigh = 0x8F;  // nothing beyond U+10FFFF
  } else {
    *consumed = 1;
    return 0;
  }
  for (std::size_t i = 1; i < length; ++i) {
    const std::uint8_t low = i == 1 ? secondLow : 0x80;
    const std::uint8_t high = i == 1 ? secondHigh : 0xBF;
    if (i >= text.size() || byte(i) < low || byte(i) > high) {
      *consumed = i;
      return 0;
    }
  }
  return length;
}

void AppendEscaped(std::string& json, char c) {
  static constexpr char kHexDigits[] = "0123456789abcdef";
  switch (c) {
    case '"':
      json += "\\\"";
      return;
    case '\\':
      json += "\\\\";
      return;
    case '\b':
      json += "\\b";
      return;
    case '\f':
      json += "\\f";
      return;
    case '\n':
      json += "\\n";
      return;
    case '\r':
      json += "\\r";
      return;
    case '\t':
      json += "\\t";
      return;
    default:
      break;
  }
  const auto code = static_cast<std::uint8_t>(c);
  if (code < 0x20) {
    json += "\\u00";
    json += kHexDigits[code >> 4];
    json += kHexDigits[code & 0xF];
  } else {
    json += c;
  }
}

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

void AppendJsonString(std::string& json, std::string_view text) {
  json += '"';
  std::size_t i = 0;
  while (i < text.size()) {
    // Runs of printable ASCII, most of every line, go in one piece.
    std::size_t plain = i;
    while (plain < text.size() && text[plain] >= 0x20 && text[plain] != '"' &&
           text[plain] != '\\' && static_cast<std::uint8_t>(text[plain]) < 0x80) {
      ++plain;
    }
    json.append(text, i, plain - i);
    i = plain;
    if (i == text.size()) break;
    if (static_cast<std::uint8_t>(text[i]) < 0x80) {
      AppendEscaped(json, text[i]);
      ++i;
      continue;
    }
    std::size_t consumed = 0;
    const std::size_t length = WellFormedLength(text.substr(i), &consumed);
    if (length > 0) {
      json += text.substr(i, length);
      i += length;
    } else {
      json += kReplacementCharacter;
      i += consumed;
    }
  }
  json += '"';
}

void AppendInteger(std::string& json, std::int64_t value) {
  char digits[24];
  const char* end = std::to_chars(digits, digits + sizeof digits, value).ptr;
  json.append(digits, static_cast<std::size_t>(end - digits));
}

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

std::string JsonString(std::string_view text) {
  std::string json;
  json.reserve(text.size() + 2);
  AppendJsonString(json, text);
  return json;
}

std::string JsonReport(const ScanOutcome& outcome, const StandaloneOutput& window) {
  // Room for every line with its quotes, comma and escaped tabs, and for the series' numbers, so
  // that a maximum scan's report grows at most once or twice.
  std::size_t size = 512 + window.statusText.size() + window.series.shortSeries.size() +
                     window.series.seriesValues.size() * 11;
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
  json += '}';
  return json;
}

}  // namespace wendulix
