// SPDX-License-Identifier: GPL-3.0-or-later
#include "bench/core/scan/plain_curve_scan.h"

#include <charconv>
#include <cmath>
#include <string_view>

#include "core/scan/primality.h"

namespace wendulix::reference {
namespace {

std::int64_t CurveNumber(CurveFamily family, std::int64_t offset, std::int64_t k) {
  switch (family) {
    case CurveFamily::PronicPlus:
      return k * (k + 1) + offset;
    case CurveFamily::PronicMinus:
      return k * (k + 1) - offset;
    case CurveFamily::SquarePlus:
      return k * k + offset;
    case CurveFamily::SquareMinus:
      return k * k - offset;
  }
  // Reached only by a family outside the four enumerators.
  return 0;
}

// Writes no terminator and checks no room: the caller's buffer must be large enough. The returned
// end is where the next Put goes on.
char* Put(char* out, std::string_view text) {
  for (const char c : text) *out++ = c;
  return out;
}

char* Put(char* out, std::int64_t value) {
  // The longest 64-bit value, -9223372036854775808, takes exactly 20 characters, so the conversion
  // cannot run out of room.
  return std::to_chars(out, out + 20, value).ptr;
}

void AppendCount(std::string& text, std::int64_t count, std::string_view word) {
  char digits[20];
  text.append(digits, std::to_chars(digits, digits + sizeof digits, count).ptr);
  text += ' ';
  text += word;
  if (count != 1) text += 's';
}

}  // namespace

std::string PlainCurveScanText(CurveFamily family, std::int64_t offset, std::int32_t lastRotation) {
  std::string text;
  text.reserve(static_cast<std::size_t>(lastRotation + 1) * 80);
  std::int64_t primes = 0;
  std::int64_t composites = 0;
  bool unity = false;
  char line[128];
  for (std::int64_t k = 0; k <= lastRotation; ++k) {
    const std::int64_t number = CurveNumber(family, offset, k);
    // The number must fit 32 bits here; 29999 * 30000 + 41 = 899,970,041 does.
    const bool prime = IsPrime(static_cast<std::int32_t>(number));
    unity |= number == 1;
    (prime ? primes : composites) += 1;

    // For PronicPlus with offset 41, k = 2 gives the fields 2, 4 - 9, 6, 47 : P and 6.86, parted
    // by commas and tabs.
    char* end = Put(line, " ");
    end = Put(end, k);
    end = Put(end, " , \t ");
    end = Put(end, k * k);
    end = Put(end, " - ");
    end = Put(end, (k + 1) * (k + 1));
    end = Put(end, " , \t");
    end = Put(end, k * (k + 1));
    end = Put(end, " , \t");
    end = Put(end, number);
    if (prime && number > 1) end = Put(end, " : P");
    end = Put(end, " , \t");
    end = std::to_chars(end, std::end(line), std::sqrt(static_cast<double>(number)),
                        std::chars_format::fixed, 2)
              .ptr;
    *end++ = '\n';
    text.append(line, static_cast<std::size_t>(end - line));
  }
  // The summary names 1 apart, so it is taken back out of the primes. This relies on IsPrime(1)
  // being true, as LiteralIsPrime(1) is; SquarePlus with offset 1 meets it at k = 0.
  if (unity) {
    text += "1 (Unity) , ";
    --primes;
  }
  AppendCount(text, primes, "Prime");
  text += " , ";
  AppendCount(text, composites, "Composite");
  text += ". (Press Q to copy short integer sequence.)\n";
  return text;
}

}  // namespace wendulix::reference
