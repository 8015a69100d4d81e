// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>

namespace wendulix {

// Arithmetic on residues below the modulus m. Product is the type two residues are multiplied
// in: 64 bits hold the product while m is below 2^32 and are much faster than an unsigned
// __int128, which serves every 64-bit m.

template <typename Product>
constexpr std::uint64_t MultiplyModulo(std::uint64_t x, std::uint64_t y, std::uint64_t m) {
  return static_cast<std::uint64_t>(static_cast<Product>(x) * y % m);
}

template <typename Product>
constexpr std::uint64_t PowerModulo(std::uint64_t base, std::uint64_t exponent, std::uint64_t m) {
  std::uint64_t result = 1 % m;
  base %= m;
  while (exponent > 0) {
    if (exponent & 1u) result = MultiplyModulo<Product>(result, base, m);
    base = MultiplyModulo<Product>(base, base, m);
    exponent >>= 1;
  }
  return result;
}

}  // namespace wendulix
