// SPDX-License-Identifier: GPL-3.0-or-later
#include "bench/core/curves/plain_root_sieve.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <primesieve.hpp>
#include <thread>
#include <vector>

namespace wendulix::reference {
namespace {

// Montgomery arithmetic modulo an odd p < 2^32, R = 2^32.
struct Montgomery {
  std::uint32_t p;
  std::uint32_t pInverse;  // p^-1 mod 2^32
  std::uint32_t one;       // R mod p
  std::uint32_t rSquared;  // R^2 mod p

  explicit Montgomery(std::uint32_t prime) : p(prime) {
    // An odd p is its own inverse modulo 8, so the start is right in 3 bits. Each Newton step
    // doubles that, 6, 12, 24 and 48, so four steps cover all 32.
    pInverse = p;
    for (int i = 0; i < 4; ++i) pInverse *= 2 - p * pInverse;
    one = static_cast<std::uint32_t>((std::uint64_t{1} << 32) % p);
    rSquared = static_cast<std::uint32_t>(std::uint64_t{one} * one % p);
  }
  // Returns t / R mod p and needs t < p * R, which any product of two residues meets. q * p has
  // the same low word as t, so only the high words need subtracting. Their difference lies between
  // -p and p, and one added p brings a negative one back into range.
  std::uint32_t Reduce(std::uint64_t t) const {
    const std::uint32_t q = static_cast<std::uint32_t>(t) * pInverse;
    const auto hi = static_cast<std::uint32_t>(t >> 32);
    const auto qp = static_cast<std::uint32_t>((std::uint64_t{q} * p) >> 32);
    return hi >= qp ? hi - qp : hi - qp + p;
  }
  std::uint32_t Mul(std::uint32_t x, std::uint32_t y) const { return Reduce(std::uint64_t{x} * y); }
  std::uint32_t To(std::uint32_t x) const { return Mul(x, rSquared); }
  // x is expected in Montgomery form and the result is in it too; an exponent of 0 gives mont one.
  // The exponent's bits are used from the lowest up, with x squared at each step.
  std::uint32_t Pow(std::uint32_t x, std::uint32_t e) const {
    std::uint32_t result = one;
    for (; e != 0; e >>= 1) {
      if (e & 1) result = Mul(result, x);
      x = Mul(x, x);
    }
    return result;
  }
};

// Needs an odd m. Each factor 2 taken out of n flips the sign when m is 3 or 5 modulo 8, and each
// swap flips it when both are 3 modulo 4. So (2, 7) gives 1 and (2, 5) gives -1; a common factor
// gives 0.
int Jacobi(std::uint32_t n, std::uint32_t m) {
  int sign = 1;
  while (n != 0) {
    while ((n & 1) == 0) {
      n >>= 1;
      if ((m & 7) == 3 || (m & 7) == 5) sign = -sign;
    }
    std::swap(n, m);
    if ((n & 3) == 3 && (m & 3) == 3) sign = -sign;
    n %= m;
  }
  return m == 1 ? sign : 0;
}

// The square root of d modulo p by Tonelli-Shanks, or false when d is no square.
bool SquareRoot(const Montgomery& mont, std::uint32_t d, std::uint32_t& root) {
  if (d == 0) {
    root = 0;
    return true;
  }
  const std::uint32_t p = mont.p;
  std::uint32_t q = p - 1;
  int s = 0;
  // Splits p - 1 into q * 2^s with q odd.
  while ((q & 1) == 0) {
    q >>= 1;
    ++s;
  }
  const std::uint32_t dm = mont.To(d);
  const std::uint32_t h = mont.Pow(dm, (q - 1) / 2);
  std::uint32_t x = mont.Mul(h, dm);  // d^((q+1)/2)
  std::uint32_t t = mont.Mul(h, x);   // d^q
  std::uint32_t c = 0;
  int m = s;
  // Each round keeps x^2 = d * t, so x is the root once t is 1. The order of t is a power of two
  // that shrinks every round, which ends the loop.
  while (t != mont.one) {
    int i = 0;
    for (std::uint32_t t2 = t; t2 != mont.one; t2 = mont.Mul(t2, t2)) {
      // i counts the squarings that take t to 1. A square d needs fewer than m, so reaching m
      // proves that d has no root.
      if (++i == m) return false;
    }
    // The non-square is looked for only when a round needs it. Primes that are 3 modulo 4 have s =
    // 1 and never get here.
    if (c == 0) {
      std::uint32_t z = 2;
      while (Jacobi(z, p) != -1) ++z;
      c = mont.Pow(mont.To(z), q);
    }
    std::uint32_t bb = c;
    for (int k = 0; k < m - i - 1; ++k) bb = mont.Mul(bb, bb);
    x = mont.Mul(x, bb);
    c = mont.Mul(bb, bb);
    t = mont.Mul(t, c);
    m = i;
  }
  root = mont.Reduce(x);
  return true;
}

bool IsPrimeByTrial(std::uint64_t n) {
  if (n < 2) return false;
  for (std::uint64_t d = 2; d * d <= n; ++d) {
    if (n % d == 0) return false;
  }
  return true;
}

}  // namespace

std::int64_t PlainRootSieveCount(std::int64_t b, std::int64_t c, std::int64_t rotations,
                                 unsigned threads) {
  const auto value = [b, c](std::uint64_t r) { return r * r + b * r + c; };
  const auto largest = value(rotations - 1);
  // The added 1 makes up for the root being cut to a whole number. Values below 2^63 keep the
  // bound below 2^32, so every sieving prime fits 32 bits.
  const auto bound = static_cast<std::uint64_t>(std::sqrt(static_cast<double>(largest))) + 1;
  // Values up to the bound could be sieving primes themselves: test those one by one.
  std::uint64_t sieveFirst = 0;
  std::int64_t primes = 0;
  // Values grow with r, so the loop stops at the first one above the bound. A prime value left to
  // the sieve here would be struck by itself, and a value of 1, which no prime divides, would
  // count as prime.
  for (; sieveFirst < static_cast<std::uint64_t>(rotations) && value(sieveFirst) <= bound;
       ++sieveFirst) {
    primes += IsPrimeByTrial(value(sieveFirst));
  }
  // A set bit r means that value(r) has a prime divisor up to the bound.
  std::vector<std::uint64_t> bits((rotations + 63) / 64);

  const auto rootsOf = [b, c](std::uint32_t p, std::uint32_t roots[2]) {
    int count = 0;
    // The formula below divides by 2, which has no inverse modulo 2, so r = 0 and r = 1 are tried
    // directly.
    if (p == 2) {
      if (c % 2 == 0) roots[count++] = 0;
      if ((1 + b + c) % 2 == 0) roots[count++] = 1;
      return count;
    }
    const Montgomery mont(p);
    const std::uint64_t bp = b % p;
    const std::uint64_t d = (bp * bp % p + 4 * (p - c % p)) % p;
    std::uint32_t s = 0;
    if (!SquareRoot(mont, static_cast<std::uint32_t>(d), s)) return 0;
    // half is the inverse of 2 modulo p. For b = 1, c = 41 and p = 43, d is 9, s is 40 and the
    // roots are 41 and 1, whose values 1763 and 43 are both multiples of 43.
    const std::uint64_t half = (p + 1) / 2;
    roots[count++] = static_cast<std::uint32_t>((p - bp + s) % p * half % p);
    if (s != 0) roots[count++] = static_cast<std::uint32_t>((2 * p - bp - s) % p * half % p);
    return count;
  };
  // The calling thread works as number 0. The jthreads join when pool is destroyed, so all marking
  // is done on return.
  const auto runOnThreads = [threads](auto worker) {
    std::vector<std::jthread> pool;
    for (unsigned t = 1; t < threads; ++t) pool.emplace_back(worker, t);
    worker(0u);
  };

  // Small primes strike every word many times: each thread marks them over a slice of its own.
  constexpr std::uint32_t kSmallBound = 1 << 16;
  std::vector<std::uint32_t> small;
  primesieve::generate_primes(std::min<std::uint64_t>(bound, kSmallBound), &small);
  const std::uint64_t words = bits.size();
  runOnThreads([&](unsigned t) {
    // Slices begin and end on whole words, so no two threads write the same one and a plain OR is
    // enough.
    const std::uint64_t first = words * t / threads * 64;
    const std::uint64_t end = std::min<std::uint64_t>(words * (t + 1) / threads * 64, rotations);
    for (const std::uint32_t p : small) {
      std::uint32_t roots[2];
      const int count = rootsOf(p, roots);
      for (int k = 0; k < count; ++k) {
        // Starts at the first r in the slice that is congruent to the root: with p = 43, root 1
        // and first = 7488, the offset is 38 and r is 7526.
        for (std::uint64_t r = first + (roots[k] + p - first % p) % p; r < end; r += p) {
          bits[r >> 6] |= std::uint64_t{1} << (r & 63);
        }
      }
    }
  });

  // Large primes strike seldom: the threads take blocks of them and mark with atomic ORs.
  constexpr std::uint64_t kBlock = 1 << 20;
  std::atomic<std::uint64_t> nextBlock{0};
  runOnThreads([&](unsigned) {
    std::vector<std::uint32_t> blockPrimes;
    for (std::uint64_t block = nextBlock++; kSmallBound + block * kBlock <= bound;
         block = nextBlock++) {
      const std::uint64_t low = kSmallBound + 1 + block * kBlock;
      blockPrimes.clear();
      primesieve::generate_primes(low, std::min(bound, low + kBlock - 1), &blockPrimes);
      for (const std::uint32_t p : blockPrimes) {
        std::uint32_t roots[2];
        const int count = rootsOf(p, roots);
        for (int k = 0; k < count; ++k) {
          for (std::uint64_t r = roots[k]; r < static_cast<std::uint64_t>(rotations); r += p) {
            const std::uint64_t bit = std::uint64_t{1} << (r & 63);
            if (threads > 1) {
              // Threads with different primes can hit the same word, where a plain OR could lose a
              // bit. Relaxed order is enough because the bits are read only after the join.
              std::atomic_ref(bits[r >> 6]).fetch_or(bit, std::memory_order_relaxed);
            } else {
              bits[r >> 6] |= bit;
            }
          }
        }
      }
    }
  });

  // Starts after the values already tested by trial. Whole words are counted at once, r += 63 plus
  // the loop's own step moving on by 64; the ragged ends go bit by bit.
  for (std::uint64_t r = sieveFirst; r < static_cast<std::uint64_t>(rotations); ++r) {
    if (r % 64 == 0 && r + 64 <= static_cast<std::uint64_t>(rotations)) {
      primes += __builtin_popcountll(~bits[r >> 6]);
      r += 63;
    } else {
      primes += ((bits[r >> 6] >> (r & 63)) & 1) == 0;
    }
  }
  return primes;
}

}  // namespace wendulix::reference
