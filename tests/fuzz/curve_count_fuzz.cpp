// SPDX-License-Identifier: GPL-3.0-or-later
// Counts short ranges of arbitrary small curves with the engine, on one thread or two, and
// checks every count against trial division and every sum against one taken value by value.
//
// Input layout: a, b and c as 2, 4 and 4 little-endian bytes, the first rotation as 2 bytes,
// the length as 2 bytes, and a byte whose lowest bit asks for two threads; missing bytes are 0.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "core/curves/prime_count.h"

namespace {

// Values stay below about 2^32, so trial division is quick.
constexpr std::int64_t kLargestA = 100;
constexpr std::int64_t kLargestCoefficient = std::int64_t{1} << 20;
constexpr std::int64_t kLastFirstRotation = 4096;
constexpr std::int64_t kLongestRange = 300;

class Bytes {
 public:
  Bytes(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
  std::uint64_t Take(int count) {
    std::uint64_t value = 0;
    for (int i = 0; i < count; ++i) {
      const std::uint64_t byte = at_ < size_ ? data_[at_] : 0;
      ++at_;
      value |= byte << (8 * i);
    }
    return value;
  }

 private:
  const std::uint8_t* data_;
  std::size_t size_;
  std::size_t at_ = 0;
};

bool IsPrimeByTrialDivision(std::int64_t v) {
  if (v < 2) return false;
  if (v % 2 == 0) return v == 2;
  for (std::int64_t d = 3; d * d <= v; d += 2) {
    if (v % d == 0) return false;
  }
  return true;
}

std::int64_t Signed(std::uint64_t bits, std::int64_t limit) {
  return static_cast<std::int64_t>(bits % static_cast<std::uint64_t>(2 * limit + 1)) - limit;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  Bytes bytes(data, size);
  const wendulix::QuadraticCurve curve{1 + static_cast<std::int64_t>(bytes.Take(2) % kLargestA),
                                       Signed(bytes.Take(4), kLargestCoefficient),
                                       Signed(bytes.Take(4), kLargestCoefficient)};
  const auto first = static_cast<std::int64_t>(bytes.Take(2) % (kLastFirstRotation + 1));
  const auto length = static_cast<std::int64_t>(bytes.Take(2) % (kLongestRange + 1));
  wendulix::WorkControl control;
  control.threads = 1 + (bytes.Take(1) & 1);
  const wendulix::RotationRange range{first, first + length};
  if (wendulix::CountRangeProblem(curve, range)) {
    std::fprintf(stderr, "a small range refused\n");
    std::abort();
  }

  const wendulix::CurveCount count = wendulix::CountCurvePrimes(curve, range, control);
  std::int64_t primes = 0;
  long double sum = 0;
  for (std::int64_t r = range.first; r < range.end; ++r) {
    const auto value = static_cast<std::int64_t>(wendulix::CurveValue(curve, r));
    primes += IsPrimeByTrialDivision(value);
    if (value >= 2) sum += 1 / std::log(static_cast<long double>(value));
  }
  const bool sumAgrees = std::fabs(count.inverseLogSum - sum) <= 1e-9L * (1 + sum);
  if (count.partial() || count.primes != primes || !sumAgrees) {
    std::fprintf(stderr, "%lld r^2 + %lld r + %lld over [%lld, %lld): %lld primes, %lld by trial\n",
                 static_cast<long long>(curve.a), static_cast<long long>(curve.b),
                 static_cast<long long>(curve.c), static_cast<long long>(range.first),
                 static_cast<long long>(range.end), static_cast<long long>(count.primes),
                 static_cast<long long>(primes));
    std::abort();
  }
  return 0;
}
