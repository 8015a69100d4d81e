// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "core/curves/modular_roots.h"

namespace wendulix {

// One large sieving prime below 2^32 with its roots, as a count keeps it between stretches.
struct KeptPrime {
  // No root modulo p is this large: the prime divides every value.
  static constexpr std::uint32_t kEveryRotation = UINT32_MAX;

  std::uint32_t p;
  std::uint32_t root;       // kEveryRotation when p divides every value
  std::uint32_t otherRoot;  // root again when there is one root
};

// The roots of one curve modulo the large sieving primes, a block of primes at a time, kept by
// the first stretch of a count that finds them for every later stretch of the same count: a
// count cut into many stretches then finds each prime's roots once, not once a stretch. Only
// primes below 2^32 are kept (the roots past it are wider and the primes far more), and only
// as many as `budgetBytes` allows; the rest are found again by each stretch.
//
// Blocks are numbered by the sieve. A block is kept by one thread, of a stretch's sieve or of
// FindKeptRoots, and read only once those threads are done, so no two threads touch one block
// at once.
class KeptRoots {
 public:
  explicit KeptRoots(std::size_t budgetBytes) : budgetBytes_(budgetBytes) {}
  KeptRoots(const KeptRoots&) = delete;
  KeptRoots& operator=(const KeptRoots&) = delete;

  // Room for the blocks 0 .. blocks - 1; called before a stretch's threads start.
  void Reserve(std::size_t blocks);

  bool Has(std::size_t block) const { return kept_[block]; }
  std::span<const KeptPrime> Block(std::size_t block) const { return blocks_[block]; }

  // Keeps the roots of every prime of the block that has any (primes[k] has roots[k]); false,
  // and nothing kept, when that would pass the budget, or `within` bytes kept in all, or the
  // memory is not there.
  bool Keep(std::size_t block, std::span<const std::uint64_t> primes,
            std::span<const CurveRoots> roots, std::size_t within = SIZE_MAX);

  // The kept blocks as words, for another process that counts the same count: each block's
  // number and length, then its primes, three words each.
  std::vector<std::uint32_t> Packed() const;
  // Keeps the blocks of Packed() that are not kept yet; the budget was shared out among the
  // processes that pack, so none is refused.
  void Unpack(std::span<const std::uint32_t> words);

 private:
  const std::size_t budgetBytes_;
  std::atomic<std::size_t> usedBytes_{0};
  std::vector<std::vector<KeptPrime>> blocks_;
  std::vector<char> kept_;  // not vector<bool>: threads set neighbouring entries at once
};

}  // namespace wendulix
