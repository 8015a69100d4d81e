// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/scanner/json_report.h"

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

std::string JsonTally(const std::optional<ScanTally>& tally) {
  if (!tally) return "null";
  return "{\"primeCount\":" + std::to_string(tally->primeCount) +
         ",\"compositeCount\":" + std::to_string(tally->compositeCount) +
         ",\"alignedCount\":" + std::to_string(tally->alignedCount) +
         ",\"unitySeen\":" + (tally->unitySeen ? "true" : "false") + "}";
}

template <typename Items, typename Write>
std::string JsonArray(const Items& items, Write write) {
  std::string json = "[";
  for (const auto& item : items) {
    if (json.size() > 1) json += ',';
    json += write(item);
  }
  return json + "]";
}

}  // namespace

std::string JsonString(std::string_view text) {
  std::string json = "\"";
  json.reserve(text.size() + 2);
  std::size_t i = 0;
  while (i < text.size()) {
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
  return json + "\"";
}

std::string JsonReport(const ScanOutcome& outcome, const StandaloneOutput& window) {
  return "{\"outcome\":" + JsonString(OutcomeWord(outcome.end)) +
         ",\"message\":" + JsonString(outcome.message) +
         ",\"lines\":" + JsonArray(window.lines, JsonString) +
         ",\"status\":" + JsonString(window.statusText) +
         ",\"tolerance\":" + JsonString(window.toleranceText) +
         ",\"hint\":" + JsonString(window.alignmentHint) +
         ",\"shortSeries\":" + JsonString(window.series.shortSeries) + ",\"seriesValues\":" +
         JsonArray(window.series.seriesValues, [](std::int32_t v) { return std::to_string(v); }) +
         ",\"tally\":" + JsonTally(outcome.tally) + "}";
}

}  // namespace wendulix
