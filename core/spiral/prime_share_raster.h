// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <optional>
#include <stop_token>
#include <vector>

#include "core/spiral/prime_sieve.h"
#include "core/spiral/spiral_geometry.h"
#include "core/spiral/spiral_viewport.h"

namespace wendulix {

// What falls on one pixel: how many numbers, and how many of them are prime.
struct PixelTally {
  std::uint32_t integers = 0;
  std::uint32_t primes = 0;

  friend bool operator==(const PixelTally&, const PixelTally&) = default;
};

// The tallies of a whole picture, row by row from the top.
struct PrimeShareRaster {
  int width = 0;
  int height = 0;
  std::vector<PixelTally> pixels;

  const PixelTally& At(int column, int row) const {
    return pixels[static_cast<std::size_t>(row) * static_cast<std::size_t>(width) +
                  static_cast<std::size_t>(column)];
  }
};

// Counts exactly, for every pixel of the picture, the numbers of span (within 1..the sieve's last
// number) whose positions fall on it and the primes among them. The rotations are shared out
// among threadCount threads as they finish, each counting into a raster of its own, and the
// rasters are summed at the end; so the memory is threadCount tallies of the picture, and the
// result does not depend on the sharing. Returns nothing once stop is requested, or when not
// one raster's memory can be had.
std::optional<PrimeShareRaster> RasterizePrimeShare(const SpiralViewport& view, IntegerSpan span,
                                                    const PrimeSieve& sieve, int threadCount,
                                                    std::stop_token stop = {});

}  // namespace wendulix
