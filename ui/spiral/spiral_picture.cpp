// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/spiral/spiral_picture.h"

#include <QPainter>
#include <QPalette>
#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>
#include <vector>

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

// How much of each pixel the dots of one class cover: an anti-aliased disc per number, the
// stronger cover kept where dots overlap.
class DotCover {
 public:
  DotCover(int width, int height)
      : width_(width), height_(height), cover_(static_cast<std::size_t>(width) * height, 0.0f) {}

  void AddDot(PixelPoint centre, double radius) {
    const int firstColumn = std::max(0, static_cast<int>(std::floor(centre.x - radius - 1)));
    const int lastColumn = std::min(width_ - 1, static_cast<int>(std::ceil(centre.x + radius)));
    const int firstRow = std::max(0, static_cast<int>(std::floor(centre.y - radius - 1)));
    const int lastRow = std::min(height_ - 1, static_cast<int>(std::ceil(centre.y + radius)));
    for (int row = firstRow; row <= lastRow; ++row) {
      for (int column = firstColumn; column <= lastColumn; ++column) {
        const double distance = std::hypot(column + 0.5 - centre.x, row + 0.5 - centre.y);
        const auto cover = static_cast<float>(std::clamp(radius + 0.5 - distance, 0.0, 1.0));
        float& pixel = cover_[static_cast<std::size_t>(row) * width_ + column];
        pixel = std::max(pixel, cover);
      }
    }
  }
  float At(int column, int row) const {
    return cover_[static_cast<std::size_t>(row) * width_ + column];
  }

 private:
  int width_;
  int height_;
  std::vector<float> cover_;
};

QImage DottedPicture(const SpiralPictureRequest& request, const PrimeSieve& sieve) {
  const SpiralViewport& view = request.viewport;
  const double radius = DotRadius(view.pixelsPerUnit);
  const std::vector<VisibleInteger> visible = VisibleIntegers(view, request.numbers, radius + 1);
  DotCover composites(view.width, view.height);
  DotCover primes(view.width, view.height);
  for (const VisibleInteger& number : visible) {
    (sieve.IsPrime(number.n) ? primes : composites).AddDot(number.at, radius);
  }

  QImage picture(view.width, view.height, QImage::Format_RGB32);
  const SpiralColours& colours = request.colours;
  for (int row = 0; row < view.height; ++row) {
    auto* line = reinterpret_cast<QRgb*>(picture.scanLine(row));
    for (int column = 0; column < view.width; ++column) {
      const QRgb under = MixRgb(colours.background, colours.composite, composites.At(column, row));
      line[column] = MixRgb(under, colours.prime, primes.At(column, row));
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

QImage DrawSpiralPicture(const SpiralPictureRequest& request, const PrimeSieve& sieve,
                         int threadCount, std::stop_token stop, PictureReadings* readings) {
  const SpiralViewport& view = request.viewport;
  if (view.width <= 0 || view.height <= 0) return {};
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
  QImage dotted = DottedPicture(request, sieve);
  if (shaded.isNull()) return dotted;
  QPainter painter(&shaded);
  painter.setOpacity(dots);
  painter.drawImage(0, 0, dotted);
  painter.end();
  return shaded;
}

}  // namespace wendulix
