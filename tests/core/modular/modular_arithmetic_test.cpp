// SPDX-License-Identifier: GPL-3.0-or-later
// The residues' product and power in both widths, against GMP.
#include "core/modular/modular_arithmetic.h"

#include <gmp.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>

namespace wendulix {
namespace {

// Compares the modular power with GMP's, first on chosen edges and then on random input, and the
// modular product with a plain 128-bit remainder. The template argument is the type that holds a
// product before it is reduced. With 128 bits it is tried on moduli of up to 64 bits; with 64 bits
// only while the modulus fits in 32, because two residues below 2^32 multiply to less than 2^64.
__extension__ typedef unsigned __int128 Wide;

// Both are usable where a constant is needed: 3^4 = 81 = 11 * 7 + 4.
static_assert(PowerModulo<std::uint64_t>(3, 4, 7) == 4);
// UINT64_MAX - 1 is -1 modulo UINT64_MAX, and -1 times -1 is 1. The product needs almost 128 bits,
// so 64-bit arithmetic would wrap before the reduction.
static_assert(MultiplyModulo<Wide>(UINT64_MAX - 1, UINT64_MAX - 1, UINT64_MAX) == 1);

// GMP's b^e mod m; unsigned long is 64 bits on the machines we build for.
std::uint64_t GmpPower(std::uint64_t base, std::uint64_t exponent, std::uint64_t m) {
  mpz_t b;
  mpz_t e;
  mpz_t modulus;
  mpz_t result;
  mpz_init_set_ui(b, base);
  mpz_init_set_ui(e, exponent);
  mpz_init_set_ui(modulus, m);
  mpz_init(result);
  mpz_powm(result, b, e, modulus);
  const std::uint64_t value = mpz_get_ui(result);
  // mpz_clears reads its arguments until a null pointer, so the list must end with one. The result
  // has to be read out before this frees it.
  mpz_clears(b, e, modulus, result, nullptr);
  return value;
}

struct PowerCase {
  std::uint64_t base;
  std::uint64_t exponent;
  std::uint64_t m;
};

// Where the two widths part and where the loop's ends lie: modulus 1, exponent 0, a base
// past the modulus, and moduli at the tops of 32 and 64 bits.
const PowerCase kEdges[] = {{5, 3, 1},
                            {0, 0, 7},
                            {7, 0, 1},
                            {0, 5, 7},
                            {10, 3, 7},
                            {2, 4294967290, 4294967291},
                            {4294967290, 4294967295, 4294967291},
                            {UINT64_MAX, 2, 4294967295},
                            {2, UINT64_MAX - 1, UINT64_MAX},
                            {UINT64_MAX - 1, UINT64_MAX, 18446744073709551557ULL},
                            {3, 1ULL << 63, 1ULL << 63}};

TEST(PowerModulo, AgreesWithGmpAtTheEdges) {
  for (const PowerCase& c : kEdges) {
    const std::uint64_t expected = GmpPower(c.base, c.exponent, c.m);
    EXPECT_EQ(PowerModulo<Wide>(c.base, c.exponent, c.m), expected)
        << c.base << "^" << c.exponent << " mod " << c.m;
    if (c.m <= UINT32_MAX) {
      EXPECT_EQ(PowerModulo<std::uint64_t>(c.base, c.exponent, c.m), expected)
          << c.base << "^" << c.exponent << " mod " << c.m;
    }
  }
}

TEST(PowerModulo, AgreesWithGmpOnRandomResidues) {
  // The fixed seed draws the same cases on every run, so a failure can be repeated.
  std::mt19937_64 random(2026);
  for (int i = 0; i < 2000; ++i) {
    // The shift of 0 to 63 bits spreads the moduli over all sizes; unshifted draws would almost
    // never fit in 32 bits and reach the narrow check below. A shift can leave 0, which is raised
    // to 1 because nothing can be reduced modulo 0.
    const std::uint64_t m = std::max<std::uint64_t>(random() >> (random() % 64), 1);
    const std::uint64_t base = random();
    const std::uint64_t exponent = random() >> (random() % 64);
    const std::uint64_t expected = GmpPower(base, exponent, m);
    ASSERT_EQ(PowerModulo<Wide>(base, exponent, m), expected)
        << base << "^" << exponent << " mod " << m;
    if (m <= UINT32_MAX) {
      ASSERT_EQ(PowerModulo<std::uint64_t>(base, exponent, m), expected)
          << base << "^" << exponent << " mod " << m;
    }
  }
}

TEST(MultiplyModulo, KeepsTheWholeProductOfResidues) {
  std::mt19937_64 random(7);
  for (int i = 0; i < 2000; ++i) {
    const std::uint64_t m = std::max<std::uint64_t>(random() >> (random() % 64), 1);
    const std::uint64_t x = random() % m;
    const std::uint64_t y = random() % m;
    // Widening x first makes the multiplication itself 128 bits wide; widening the finished
    // product would come too late.
    const auto expected = static_cast<std::uint64_t>(Wide{x} * y % m);
    ASSERT_EQ(MultiplyModulo<Wide>(x, y, m), expected) << x << " * " << y << " mod " << m;
    if (m <= UINT32_MAX) {
      ASSERT_EQ(MultiplyModulo<std::uint64_t>(x, y, m), expected)
          << x << " * " << y << " mod " << m;
    }
  }
}

}  // namespace
}  // namespace wendulix
