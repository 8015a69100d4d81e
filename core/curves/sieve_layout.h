// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>

namespace wendulix {

// How the root sieve shapes its work. The defaults keep a segment's marks in the level-one cache
// and a whole count's marks to one stretch; the tests shrink them to reach every edge cheaply.
// The sieve rounds each to what it can work with.
struct SieveLayout {
  // Marks (one bit each, 768 MB) held at once: a rotation's, or, for a curve whose values of one
  // parity are all even, every other rotation's. Longer runs are taken stretch by stretch, which
  // bounds the memory of any count. Each stretch finds the roots of every large prime again, so
  // it is as long as that memory allows: r^2 + 1 below 10^20 is one stretch.
  std::int64_t stretchMarks = std::int64_t{6} << 30;
  // Rotations tallied together; a multiple of 128, so no two segments share a word of marks.
  std::int64_t segmentRotations = std::int64_t{1} << 18;
  // Primes up to this are sieved segment by segment, each carrying its next mark from one
  // segment to the next: cheap even for those that miss a segment or three, and their marks land
  // in cache. Larger ones are handed out to the threads in blocks of `primeBlock` numbers.
  std::uint32_t smallPrimeBound = 1u << 20;
  std::uint64_t primeBlock = std::uint64_t{1} << 18;
  // The large primes' roots and the values tested one by one in the wide arithmetic that values
  // past 2^64 need (64-bit Montgomery roots, Baillie-PSW in 128 bits) even where the narrow one
  // would do: the benchmarks set the two side by side on the same count.
  bool wideArithmetic = false;
};

// The distance from a rotation whose residue modulo p is firstResidue to the next rotation
// r = root (mod p), root < p: one division per prime serves all its roots.
inline std::uint64_t StepsFromResidue(std::uint64_t firstResidue, std::uint64_t root,
                                      std::uint64_t p) {
  // Never root + p: a prime past 2^63 and its root add up past 64 bits.
  return root >= firstResidue ? root - firstResidue : root + (p - firstResidue);
}

// The distance from `first` to the next rotation r >= first with r = root (mod p), root < p.
inline std::uint64_t StepsToRoot(std::int64_t first, std::uint64_t root, std::uint64_t p) {
  return StepsFromResidue(static_cast<std::uint64_t>(first) % p, root, p);
}

}  // namespace wendulix
