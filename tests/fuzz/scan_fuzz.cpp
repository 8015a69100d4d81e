// SPDX-License-Identifier: GPL-3.0-or-later
// Feeds arbitrary field texts through a whole scan. Whatever the texts hold, the scan must end
// with a result, a refusal or one of the three arithmetic failures, never a crash, a hang or
// undefined behaviour.
//
// Input layout: the first byte holds the option bits, the rest is the rotations text, the angle
// (or offset) text and the tolerance text, split at the first two NUL bytes; the tolerance text
// takes everything after the second one.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "tests/fuzz/scan_checks.h"

namespace {

// Keeps each run short.
constexpr int kFuzzRotations = 40;

std::string_view TakeField(std::string_view& rest) {
  const auto end = rest.find('\0');
  const std::string_view field = rest.substr(0, end);
  rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
  return field;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const std::uint8_t bits = data[0];
  std::string_view rest(reinterpret_cast<const char*>(data + 1), size - 1);

  wendulix::StandaloneOutput window;
  window.linesMode = (bits & 0x01) != 0;
  // Combo1 holds four curve families in Curves mode and three angle units in Lines mode.
  const int combo1Position = (bits >> 1) & 0x03;
  window.listEntry = window.linesMode ? combo1Position % wendulix::kAngleUnitCount : combo1Position;
  window.autoAlignment = (bits & 0x08) != 0;
  window.primes = (bits & 0x10) != 0;
  window.composites = (bits & 0x20) != 0;
  window.decimalSeparator = (bits & 0x40) != 0 ? "," : ".";
  window.rotationsText = wendulix::fuzzing::ShortRotationsText(TakeField(rest), kFuzzRotations);
  window.angleText = TakeField(rest);
  window.toleranceText = rest;

  const auto outcome = wendulix::ScanRotations(window, window.series);
  if (!wendulix::fuzzing::OutcomeIsSound(outcome, window)) {
    std::fprintf(stderr, "unsound scan outcome %d: %s\n", static_cast<int>(outcome.end),
                 outcome.message.c_str());
    std::abort();
  }
  return 0;
}
