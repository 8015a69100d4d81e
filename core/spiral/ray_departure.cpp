// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/spiral/ray_departure.h"

#include <algorithm>
#include <atomic>
#include <cmath>

#include "core/spiral/counting_workers.h"

namespace wendulix {
namespace {

// Scores each pixel by pooling primes, expected primes and variance along the line through it and
// the spiral's centre. ChancesOf first works out every pixel's own terms, because neighbouring
// rays read the same pixels again and again; RayDepartures then shares the rows among workers,
// which only read those terms.
constexpr double kSmallestExpected = 16;

// What one pixel adds to a stretch: its primes, the primes chance gives it, and their variance.
struct PixelChance {
  float primes = 0;
  float expected = 0;
  float variance = 0;
};

std::vector<PixelChance> ChancesOf(const PrimeShareRaster& raster, const SpiralViewport& view) {
  std::vector<PixelChance> chances(raster.pixels.size());
  for (int row = 0; row < raster.height; ++row) {
    for (int column = 0; column < raster.width; ++column) {
      const std::size_t at = static_cast<std::size_t>(row) * raster.width + column;
      const PixelTally& pixel = raster.pixels[at];
      // An empty pixel keeps its zeros and adds nothing to a stretch that crosses it.
      if (pixel.integers == 0) continue;
      const SpiralPoint centre = view.ToPlane({column + 0.5, row + 0.5});
      // The number n sits at radius √n, so the squared distance from the centre is the size of the
      // numbers here.
      const double share = ExpectedPrimeShare(centre.x * centre.x + centre.y * centre.y);
      const double expected = pixel.integers * share;
      chances[at] = {static_cast<float>(pixel.primes), static_cast<float>(expected),
                     static_cast<float>(expected * (1 - share))};
    }
  }
  return chances;
}

}  // namespace

double ExpectedPrimeShare(double n) {
  return 1 / std::log(std::max(n, kSmallestExpected));
}

std::vector<float> RayDepartures(const PrimeShareRaster& raster, const SpiralViewport& view,
                                 int reach, int threadCount) {
  const std::vector<PixelChance> chances = ChancesOf(raster, view);
  std::vector<float> departures(chances.size(), 0.0f);
  const PixelPoint middle = view.ToPixel({0, 0});
  std::atomic<int> nextRow = 0;
  const auto pool = [&](std::size_t) {
    // Each row is handed out once and a worker writes only its own rows of departures, so no lock
    // is needed.
    for (int row = nextRow++; row < raster.height; row = nextRow++) {
      for (int column = 0; column < raster.width; ++column) {
        const std::size_t at = static_cast<std::size_t>(row) * raster.width + column;
        if (raster.pixels[at].integers == 0) continue;
        // Steps along the ray of one pixel on its steeper axis, so that no pixel is met twice.
        const double dx = column + 0.5 - middle.x;
        const double dy = row + 0.5 - middle.y;
        const double longer = std::max(std::abs(dx), std::abs(dy));
        // With dx = 30 and dy = -40 the step is 0.75 across and -1 down.
        const double stepX = longer > 0 ? dx / longer : 0;
        const double stepY = longer > 0 ? dy / longer : 0;
        double primes = 0;
        double expected = 0;
        double variance = 0;
        for (int step = -reach; step <= reach; ++step) {
          // Floor, not a plain cast: a cast would turn -0.3 into 0 and count a point left of the
          // picture as column 0.
          const auto x = static_cast<int>(std::floor(column + 0.5 + step * stepX));
          const auto y = static_cast<int>(std::floor(row + 0.5 + step * stepY));
          // Skips rather than ends the walk, since a stretch that starts outside the picture can
          // still enter it.
          if (x < 0 || y < 0 || x >= raster.width || y >= raster.height) continue;
          const PixelChance& chance = chances[static_cast<std::size_t>(y) * raster.width + x];
          primes += chance.primes;
          expected += chance.expected;
          variance += chance.variance;
          // With both steps 0 every further step would add this same pixel again.
          if (longer == 0) break;  // the centre's pixel has no ray
        }
        if (variance > 0) {
          // Variances add, so a steady excess stands out more as pixels are pooled: 4 extra primes
          // at variance 12 score about 1.15, while three such pixels give 12 / √36 = 2.
          departures[at] = static_cast<float>((primes - expected) / std::sqrt(variance));
        }
      }
    }
  };
  RunCountingWorkers(static_cast<std::size_t>(std::max(threadCount, 1)), pool);
  return departures;
}

}  // namespace wendulix
