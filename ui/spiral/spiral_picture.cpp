// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/spiral/spiral_picture.h"

#include <QPainter>
#include <QPalette>
#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <optional>
#include <vector>

#include "core/spiral/counting_workers.h"
#include "core/spiral/factor_counts.h"
#include "core/spiral/prime_share_raster.h"
#include "core/spiral/prime_sieve.h"
#include "core/spiral/ray_departure.h"
#include "core/spiral/spiral_traversal.h"
#include "ui/spiral/departure_shading.h"

namespace wendulix {
namespace {

constexpr double kShadedUpTo = 0.7;  // pixels per unit
constexpr double kDottedFrom = 2.0;
// The pixels on each side of a pixel on its ray that its shading pools with.
constexpr int kRayReach = 8;

// How much of a pixel a number's dot covers, and so how strongly a sparse pixel is inked.
double DotArea(double pixelsPerUnit) {
  const double radius = DotRadius(pixelsPerUnit);
  return std::numbers::pi * radius * radius;
}

// Each pixel is coloured by how far the primes of its stretch of ray depart from the share
// expected at that distance from the centre, 1 / ln n (RayDepartures): a pixel far out holds
// thousands of numbers, and the few percent of primes among them (fewer the farther out) would
// otherwise show one even grey, while the curves rich or poor in primes differ from it by a
// tenth or so. The colour is laid on as thickly as the pixel's dots would cover it, so the
// sparse rim fades into the background.
QImage ShadedPicture(const PrimeShareRaster& raster, const std::vector<float>& departures,
                     const SpiralViewport& view, const SpiralColours& colours, double contrast) {
  const DepartureScale scale{colours.poor, colours.composite, colours.rich, contrast};
  QImage picture(raster.width, raster.height, QImage::Format_RGB32);
  const double dotArea = DotArea(view.pixelsPerUnit);
  for (int row = 0; row < raster.height; ++row) {
    auto* line = reinterpret_cast<QRgb*>(picture.scanLine(row));
    for (int column = 0; column < raster.width; ++column) {
      const std::size_t at = static_cast<std::size_t>(row) * raster.width + column;
      const std::uint32_t integers = raster.pixels[at].integers;
      if (integers == 0) {
        line[column] = colours.background;
        continue;
      }
      const QRgb ink = DepartureColour(scale, departures[at]);
      line[column] = MixRgb(colours.background, ink, std::min(1.0, integers * dotArea));
    }
  }
  return picture;
}

// How much of each pixel the dots of one class cover, in 255ths: an anti-aliased disc per
// number, the stronger cover kept where dots overlap. A byte a pixel keeps the covers of several
// workers small.
class DotCover {
 public:
  DotCover(int width, int height)
      : width_(width), height_(height), cover_(static_cast<std::size_t>(width) * height, 0) {}

  void AddDot(PixelPoint centre, double radius) {
    const int firstColumn = std::max(0, static_cast<int>(std::floor(centre.x - radius - 1)));
    const int lastColumn = std::min(width_ - 1, static_cast<int>(std::ceil(centre.x + radius)));
    const int firstRow = std::max(0, static_cast<int>(std::floor(centre.y - radius - 1)));
    const int lastRow = std::min(height_ - 1, static_cast<int>(std::ceil(centre.y + radius)));
    // A million dots are drawn at a time: the pixels the disc misses cost no root.
    const double outer = (radius + 0.5) * (radius + 0.5);
    for (int row = firstRow; row <= lastRow; ++row) {
      const double dy = row + 0.5 - centre.y;
      for (int column = firstColumn; column <= lastColumn; ++column) {
        const double dx = column + 0.5 - centre.x;
        const double squared = dx * dx + dy * dy;
        if (squared >= outer) continue;
        const double share = std::clamp(radius + 0.5 - std::sqrt(squared), 0.0, 1.0);
        const auto cover = static_cast<std::uint8_t>(std::lround(share * 255));
        std::uint8_t& pixel = cover_[static_cast<std::size_t>(row) * width_ + column];
        pixel = std::max(pixel, cover);
      }
    }
  }
  void Merge(const DotCover& other) {
    for (std::size_t i = 0; i < cover_.size(); ++i)
      cover_[i] = std::max(cover_[i], other.cover_[i]);
  }
  double At(int column, int row) const {
    return cover_[static_cast<std::size_t>(row) * width_ + column] / 255.0;
  }

 private:
  int width_;
  int height_;
  std::vector<std::uint8_t> cover_;
};

// Whether n is of the kind the dots show (for the distinct factors: whether it has any).
class DotClassifier {
 public:
  DotClassifier(const DotsChoice& dots, const PrimeSieve& sieve, std::int64_t lastNumber)
      : dots_(dots), sieve_(sieve) {
    if (dots.shown == DotsShown::Semiprimes || dots.shown == DotsShown::DistinctFactors) {
      counter_.emplace(lastNumber);
    }
  }

  // The factor counts of the visible numbers, in runs of consecutive ones, where the dots need
  // them.
  std::vector<FactorCount> FactorCounts(const std::vector<VisibleInteger>& visible) const {
    std::vector<FactorCount> counts;
    if (!counter_) return counts;
    counts.reserve(visible.size());
    for (std::size_t first = 0; first < visible.size();) {
      std::size_t end = first + 1;
      while (end < visible.size() && visible[end].n == visible[end - 1].n + 1) ++end;
      const std::vector<FactorCount> run =
          counter_->CountsOf({visible[first].n, visible[end - 1].n});
      counts.insert(counts.end(), run.begin(), run.end());
      first = end;
    }
    return counts;
  }

  bool Vivid(std::int64_t n, FactorCount factors) const {
    switch (dots_.shown) {
      case DotsShown::Primes:
        return sieve_.IsPrime(n);
      case DotsShown::TwinPrimes:
        return sieve_.IsPrime(n) && (IsPrime(n - 2) || IsPrime(n + 2));
      case DotsShown::Semiprimes:
        return factors.withMultiplicity == 2;
      case DotsShown::DistinctFactors:
        return factors.distinct > 0;
      case DotsShown::MultiplesOf:
        return dots_.prime > 0 && n % dots_.prime == 0;
    }
    return false;
  }

  double Radius(double radius, FactorCount factors) const {
    if (dots_.shown != DotsShown::DistinctFactors || factors.distinct == 0) return radius;
    return std::max(0.5, radius * std::sqrt(static_cast<double>(factors.distinct)));
  }

 private:
  // A range ends on a square, so no prime of it has its twin past the end: the bound only
  // keeps the look-up inside the sieve.
  bool IsPrime(std::int64_t n) const {
    return n >= 0 && n <= sieve_.LastNumber() && sieve_.IsPrime(n);
  }

  DotsChoice dots_;
  const PrimeSieve& sieve_;
  std::optional<FactorCounter> counter_;
};

// The dots of a million numbers are placed on a few threads, each taking the next of many
// equal runs of the numbers and drawing into covers of its own, merged at the end.
constexpr int kMostDotThreads = 4;
constexpr std::int64_t kDotRuns = 64;

QImage DottedPicture(const SpiralPictureRequest& request, const PrimeSieve& sieve,
                     int threadCount) {
  const SpiralViewport& view = request.viewport;
  const double radius = DotRadius(view.pixelsPerUnit);
  // Dots of several primes' sizes reach farther than the plain one.
  const double reach = request.dots.shown == DotsShown::DistinctFactors ? 3 * radius : radius;
  const DotClassifier classifier(request.dots, sieve, request.numbers.last);
  const std::int64_t total =
      std::max<std::int64_t>(0, request.numbers.last - request.numbers.first + 1);
  const auto workers = static_cast<std::size_t>(std::clamp(threadCount, 1, kMostDotThreads));
  struct Covers {
    DotCover faint;
    DotCover vivid;
  };
  std::vector<Covers> covers;
  for (std::size_t i = 0; i < workers; ++i) {
    covers.push_back({DotCover(view.width, view.height), DotCover(view.width, view.height)});
  }
  std::atomic<std::int64_t> nextRun{0};
  RunCountingWorkers(workers, [&](std::size_t worker) {
    Covers& mine = covers[worker];
    for (std::int64_t run = nextRun++; run < kDotRuns; run = nextRun++) {
      const IntegerSpan numbers{request.numbers.first + total * run / kDotRuns,
                                request.numbers.first + total * (run + 1) / kDotRuns - 1};
      const std::vector<VisibleInteger> visible = VisibleIntegers(view, numbers, reach + 1);
      const std::vector<FactorCount> factors = classifier.FactorCounts(visible);
      for (std::size_t i = 0; i < visible.size(); ++i) {
        const FactorCount counted = factors.empty() ? FactorCount{} : factors[i];
        (classifier.Vivid(visible[i].n, counted) ? mine.vivid : mine.faint)
            .AddDot(visible[i].at, classifier.Radius(radius, counted));
      }
    }
  });
  DotCover& faint = covers[0].faint;
  DotCover& vivid = covers[0].vivid;
  for (std::size_t i = 1; i < covers.size(); ++i) {
    faint.Merge(covers[i].faint);
    vivid.Merge(covers[i].vivid);
  }

  QImage picture(view.width, view.height, QImage::Format_RGB32);
  const SpiralColours& colours = request.colours;
  for (int row = 0; row < view.height; ++row) {
    auto* line = reinterpret_cast<QRgb*>(picture.scanLine(row));
    for (int column = 0; column < view.width; ++column) {
      const QRgb under = MixRgb(colours.background, colours.composite, faint.At(column, row));
      line[column] = MixRgb(under, colours.prime, vivid.At(column, row));
    }
  }

  return picture;
}

}  // namespace

SpiralColours SpiralColours::FromPalette(const QPalette& palette) {
  const QColor base = palette.color(QPalette::Base);
  const QRgb text = palette.color(QPalette::Text).rgb();
  const bool dark = base.lightnessF() < 0.5;
  return {base.rgb(), MixRgb(base.rgb(), text, 0.22), text, RichColour(dark), PoorColour(dark)};
}

double DotWeight(double pixelsPerUnit) {
  const double along = (std::log(pixelsPerUnit) - std::log(kShadedUpTo)) /
                       (std::log(kDottedFrom) - std::log(kShadedUpTo));
  const double t = std::clamp(along, 0.0, 1.0);
  return t * t * (3 - 2 * t);
}

double DotRadius(double pixelsPerUnit) {
  return std::clamp(0.3 * pixelsPerUnit, 0.5, 6.0);
}

bool DrawsDotsAlone(const SpiralViewport& view, IntegerSpan numbers) {
  if (DotWeight(view.pixelsPerUnit) == 1) return true;
  std::int64_t inView = 0;
  for (const IntegerSpan& segment : PictureSegments(view, numbers)) {
    inView += segment.last - segment.first + 1;
    if (inView > kMostDottedNumbers) return false;
  }
  return true;
}

QImage DrawSpiralPicture(const SpiralPictureRequest& request, const PrimeSieve& sieve,
                         int threadCount, std::stop_token stop, PictureReadings* readings) {
  const SpiralViewport& view = request.viewport;
  if (view.width <= 0 || view.height <= 0) return {};
  if (DrawsDotsAlone(view, request.numbers)) return DottedPicture(request, sieve, threadCount);
  const double dots = DotWeight(view.pixelsPerUnit);

  QImage shaded;
  if (dots < 1) {
    std::optional<PrimeShareRaster> raster =
        RasterizePrimeShare(view, request.numbers, sieve, threadCount, stop);
    if (!raster) return {};
    std::vector<float> departures = RayDepartures(*raster, view, kRayReach, threadCount);
    shaded = ShadedPicture(*raster, departures, view, request.colours, request.contrast);
    if (readings) *readings = {std::move(*raster), std::move(departures)};
    if (dots == 0) return shaded;
  }
  if (stop.stop_requested()) return {};
  QImage dotted = DottedPicture(request, sieve, threadCount);
  if (shaded.isNull()) return dotted;
  QPainter painter(&shaded);
  painter.setOpacity(dots);
  painter.drawImage(0, 0, dotted);
  painter.end();
  return shaded;
}

}  // namespace wendulix
