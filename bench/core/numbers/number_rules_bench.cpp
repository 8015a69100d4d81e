// SPDX-License-Identifier: GPL-3.0-or-later
// The number conversions that run several times per rotation of a scan.

#include <benchmark/benchmark.h>

#include <array>
#include <cmath>
#include <cstddef>
#include <string_view>

#include "core/numbers/decimal_value.h"
#include "core/numbers/number_text.h"

namespace wendulix {
namespace {

// Square roots and quotients of the kind a scan produces: 15 significant digits, some whole.
std::array<double, 64> TypicalDoubles() {
  std::array<double, 64> values{};
  for (std::size_t i = 0; i < values.size(); ++i) {
    // Every fourth value is a whole square, 0, 16, 64 and so on; the rest are roots divided by 2,
    // 3 or 1, such as sqrt(1037) / 2 for i = 1.
    values[i] =
        i % 4 == 0 ? static_cast<double>(i * i) : std::sqrt(1000.0 + 37.0 * i) / (1 + i % 3);
  }
  return values;
}

// Built from the same doubles, so the benchmarks of both types work on the same numbers.
std::array<DecimalValue, 64> TypicalDecimals() {
  std::array<DecimalValue, 64> values{};
  const std::array<double, 64> doubles = TypicalDoubles();
  for (std::size_t i = 0; i < values.size(); ++i) values[i] = DecimalValue::FromDouble(doubles[i]);
  return values;
}

void DoubleToDecimalValue(benchmark::State& state) {
  const std::array<double, 64> values = TypicalDoubles();
  std::size_t i = 0;
  for (auto _ : state) {
    // Cycling through the 64 inputs keeps the time from resting on one value, and DoNotOptimize
    // keeps the compiler from dropping the unused result.
    benchmark::DoNotOptimize(DecimalValue::FromDouble(values[i++ % values.size()]));
  }
}
BENCHMARK(DoubleToDecimalValue);

void DecimalValueToDouble(benchmark::State& state) {
  // Converted ahead of the loop, so FromDouble is not part of the measured time.
  const std::array<DecimalValue, 64> values = TypicalDecimals();
  std::size_t i = 0;
  for (auto _ : state) benchmark::DoNotOptimize(values[i++ % values.size()].ToDouble());
}
BENCHMARK(DecimalValueToDouble);

void FormatPlainOfADouble(benchmark::State& state) {
  const std::array<double, 64> values = TypicalDoubles();
  std::size_t i = 0;
  for (auto _ : state) benchmark::DoNotOptimize(FormatPlain(values[i++ % values.size()]));
}
BENCHMARK(FormatPlainOfADouble);

void FormatPlainOfADecimalValue(benchmark::State& state) {
  const std::array<DecimalValue, 64> values = TypicalDecimals();
  std::size_t i = 0;
  for (auto _ : state) benchmark::DoNotOptimize(FormatPlain(values[i++ % values.size()]));
}
BENCHMARK(FormatPlainOfADecimalValue);

void ParseLeadingNumberOfAFieldText(benchmark::State& state) {
  // The texts differ in shape: a space between digits, a plain decimal, a number followed by other
  // text, and a long decimal. One iteration parses one text, so the reported time is an average
  // over the four.
  constexpr std::array<std::string_view, 4> texts = {"1 000", "0.10", "7pi /12", "137.5077640500"};
  std::size_t i = 0;
  for (auto _ : state) benchmark::DoNotOptimize(ParseLeadingNumber(texts[i++ % texts.size()]));
}
BENCHMARK(ParseLeadingNumberOfAFieldText);

void FormatFixed2OfASquareRoot(benchmark::State& state) {
  // The input is the square root of 1000 to 15 significant digits, the same text each time.
  for (auto _ : state) benchmark::DoNotOptimize(FormatFixed2("31.6227766016838", "."));
}
BENCHMARK(FormatFixed2OfASquareRoot);

}  // namespace
}  // namespace wendulix
