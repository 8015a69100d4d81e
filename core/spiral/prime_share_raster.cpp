// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/spiral/prime_share_raster.h"

#include <algorithm>
#include <atomic>
#include <new>
#include <stdexcept>

#include "core/spiral/counting_workers.h"
#include "core/spiral/spiral_traversal.h"

namespace wendulix {

// Tallies numbers and primes per pixel in parallel. The span is cut into segments, workers draw
// these from a shared atomic counter and count into private rasters, so counting needs no lock,
// and the rasters that could be allocated are added together afterwards.
std::optional<PrimeShareRaster> RasterizePrimeShare(const SpiralViewport& view, IntegerSpan span,
                                                    const PrimeSieve& sieve, int threadCount,
                                                    std::stop_token stop) {
  if (span.last > sieve.LastNumber()) {
    throw std::invalid_argument("RasterizePrimeShare: the span reaches past the sieve");
  }
  const std::size_t pixelCount = static_cast<std::size_t>(std::max(view.width, 0)) *
                                 static_cast<std::size_t>(std::max(view.height, 0));
  const std::vector<IntegerSpan> segments = PictureSegments(view, span);
  // At least one worker even with no segments, so that there is a raster to return; otherwise no
  // more workers than segments.
  const std::size_t workers =
      std::clamp<std::size_t>(static_cast<std::size_t>(std::max(threadCount, 1)), 1,
                              std::max<std::size_t>(segments.size(), 1));

  std::vector<std::vector<PixelTally>> tallies(workers);
  std::atomic<std::size_t> nextSegment = 0;
  const auto count = [&](std::size_t worker) {
    std::vector<PixelTally>& pixels = tallies[worker];
    try {
      pixels.assign(pixelCount, {});
    } catch (const std::bad_alloc&) {
      return;  // under a memory limit: the workers that have a raster count this one's share
    }
    // The atomic increment hands out each segment index once, whichever worker asks. A stop
    // request is noticed between segments, not inside one.
    for (std::size_t segment = nextSegment++; segment < segments.size(); segment = nextSegment++) {
      if (stop.stop_requested()) return;
      WalkSegment(
          view, segments[segment], [&](std::int64_t first, std::int64_t last, int column, int row) {
            PixelTally& pixel =
                pixels[static_cast<std::size_t>(row) * static_cast<std::size_t>(view.width) +
                       static_cast<std::size_t>(column)];
            pixel.integers += static_cast<std::uint32_t>(last - first + 1);
            pixel.primes += static_cast<std::uint32_t>(sieve.CountPrimes(first, last));
          });
    }
  };
  const std::size_t ran = RunCountingWorkers(workers, count);
  tallies.resize(ran);
  // A worker whose allocation failed left its raster empty and took no segment, so dropping it
  // loses no counts.
  std::erase_if(tallies, [pixelCount](const auto& pixels) { return pixels.size() != pixelCount; });
  // After a stop the tallies may cover only some segments, so none are returned.
  if (stop.stop_requested() || tallies.empty()) return std::nullopt;

  // The first raster becomes the sum, which saves allocating another.
  PrimeShareRaster raster{view.width, view.height, std::move(tallies[0])};
  for (std::size_t worker = 1; worker < tallies.size(); ++worker) {
    for (std::size_t i = 0; i < pixelCount; ++i) {
      raster.pixels[i].integers += tallies[worker][i].integers;
      raster.pixels[i].primes += tallies[worker][i].primes;
    }
  }
  return raster;
}

}  // namespace wendulix
