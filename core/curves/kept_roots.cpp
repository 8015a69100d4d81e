// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/curves/kept_roots.h"

#include <algorithm>
#include <new>

namespace wendulix {

// Stores the curve roots found for blocks of primes so that later passes can read them back.
// Reserve must first make the slots, since Keep indexes them unchecked; Keep then charges a byte
// count shared by its callers and fills one slot. Packed flattens the filled slots to words, and
// Unpack merges such words into another object, growing it as needed.
void KeptRoots::Reserve(std::size_t blocks) {
  if (blocks_.size() < blocks) {
    blocks_.resize(blocks);
    kept_.resize(blocks, 0);
  }
}

bool KeptRoots::Keep(std::size_t block, std::span<const std::uint64_t> primes,
                     std::span<const CurveRoots> roots, std::size_t within) {
  std::size_t entries = 0;
  for (const CurveRoots& found : roots) entries += found.count > 0 || found.everyRotation ? 1 : 0;
  const std::size_t bytes = entries * sizeof(KeptPrime);
  // The bytes are claimed before the test, so concurrent callers cannot jointly pass the limit; a
  // refused claim is given back. Roots counts 2, 0, 1 make two entries, 24 bytes.
  if (usedBytes_.fetch_add(bytes) + bytes > std::min(budgetBytes_, within)) {
    usedBytes_.fetch_sub(bytes);
    return false;
  }
  try {
    std::vector<KeptPrime> kept;
    kept.reserve(entries);
    for (std::size_t k = 0; k < primes.size(); ++k) {
      const CurveRoots& found = roots[k];
      const auto p = static_cast<std::uint32_t>(primes[k]);
      // Tested before count, because modulo 2 a curve can have everyRotation set and count 2
      // together.
      if (found.everyRotation) {
        kept.push_back({p, KeptPrime::kEveryRotation, KeptPrime::kEveryRotation});
      } else if (found.count > 0) {
        const auto root = static_cast<std::uint32_t>(found.roots[0]);
        kept.push_back(
            {p, root, found.count > 1 ? static_cast<std::uint32_t>(found.roots[1]) : root});
      }
    }
    blocks_[block] = std::move(kept);
  } catch (const std::bad_alloc&) {
    // Keeping is a saving, never a need: the stretches find these roots again instead.
    usedBytes_.fetch_sub(bytes);
    return false;
  }
  // Set last, so a failed allocation leaves the block unkept. An empty list with this flag means
  // no prime here has roots.
  kept_[block] = 1;
  return true;
}

std::vector<std::uint32_t> KeptRoots::Packed() const {
  std::vector<std::uint32_t> words;
  for (std::size_t block = 0; block < blocks_.size(); ++block) {
    if (!kept_[block]) continue;
    // Block 3 holding only prime 101 with single root 7 becomes 3, 1, 101, 7, 7.
    words.push_back(static_cast<std::uint32_t>(block));
    words.push_back(static_cast<std::uint32_t>(blocks_[block].size()));
    for (const KeptPrime& prime : blocks_[block]) {
      words.insert(words.end(), {prime.p, prime.root, prime.otherRoot});
    }
  }
  return words;
}

void KeptRoots::Unpack(std::span<const std::uint32_t> words) {
  for (std::size_t at = 0; at + 2 <= words.size();) {
    const std::size_t block = words[at];
    const std::size_t length = words[at + 1];
    at += 2;
    Reserve(block + 1);
    if (!kept_[block]) {
      std::vector<KeptPrime>& kept = blocks_[block];
      kept.resize(length);
      for (std::size_t k = 0; k < length; ++k, at += 3) {
        kept[k] = {words[at], words[at + 1], words[at + 2]};
      }
      usedBytes_ += length * sizeof(KeptPrime);
      kept_[block] = 1;
    } else {
      at += 3 * length;
    }
  }
}

}  // namespace wendulix
