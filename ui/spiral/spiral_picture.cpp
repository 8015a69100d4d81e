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
#include "core/spiral/spiral_traversal.h"

namespace wendulix {
namespace {

constexpr double kShadedUpTo = 0.7;  // pixels per unit
constexpr double kDottedFrom = 2.0;
// Near the centre 1 / ln n has no meaning; there the pixels hold single numbers anyway.
constexpr double kSmallestExpected = 16;

QRgb Mix(QRgb from, QRgb to, double share) {
  const auto channel = [share](int a, int b) {
    return static_cast<int>(std::lround(a + (b - a) * share));
  };
  return qRgb(channel(qRed(from), qRed(to)), channel(qGreen(from), qGreen(to)),
              channel(qBlue(from), qBlue(to)));
}

// How much of a pixel a number's dot covers, and so how strongly a sparse pixel is inked.
double DotArea(double pixelsPerUnit) {
  const double radius = DotRadius(pixelsPerUnit);
  return std::numbers::pi * radius * radius;
}

// Each pixel is inked by its numbers' prime share, as thickly as their dots would cover it. The
// share is weighed against the share expected at that distance from the centre, 1 / ln n: a
// pixel far out holds thousands of numbers, and the few percent of primes among them (fewer the
// farther out) would otherwise show one even grey, while the curves rich or poor in primes
// differ from it by a tenth or so. A pixel with the expected share is inked 40% of the way from
// the composites' colour to the primes', each tenth more or less share moves it 8% further, and
// no prime gives the composites' colour; so a pixel of one prime or one composite keeps its
// class's colour.
QImage ShadedPicture(const PrimeShareRaster& raster, const SpiralViewport& view,
                     const SpiralColours& colours) {
  constexpr double kExpectedInk = 0.4;
  constexpr double kInkPerShare = 0.8;
  QImage picture(raster.width, raster.height, QImage::Format_RGB32);
  const double dotArea = DotArea(view.pixelsPerUnit);
  for (int row = 0; row < raster.height; ++row) {
    auto* line = reinterpret_cast<QRgb*>(picture.scanLine(row));
    for (int column = 0; column < raster.width; ++column) {
      const PixelTally& pixel = raster.At(column, row);
      if (pixel.integers == 0) {
        line[column] = colours.background;
        continue;
      }
      const SpiralPoint centre = view.ToPlane({column + 0.5, row + 0.5});
      const double expected =
          1 / std::log(std::max(centre.x * centre.x + centre.y * centre.y, kSmallestExpected));
      const double share = static_cast<double>(pixel.primes) / pixel.integers;
      const double weight =
          std::clamp(kExpectedInk + kInkPerShare * (share / expected - 1), 0.0, 1.0);
      const QRgb ink = Mix(colours.composite, colours.prime, weight);
      line[column] = Mix(colours.background, ink, std::min(1.0, pixel.integers * dotArea));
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
      const QRgb under = Mix(colours.background, colours.composite, composites.At(column, row));
      line[column] = Mix(under, colours.prime, primes.At(column, row));
    }
  }

  return picture;
}

}  // namespace

SpiralColours SpiralColours::FromPalette(const QPalette& palette) {
  const QRgb base = palette.color(QPalette::Base).rgb();
  const QRgb text = palette.color(QPalette::Text).rgb();
  return {base, Mix(base, text, 0.22), text};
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
                         int threadCount, std::stop_token stop) {
  const SpiralViewport& view = request.viewport;
  if (view.width <= 0 || view.height <= 0) return {};
  const double dots = DotWeight(view.pixelsPerUnit);

  QImage shaded;
  if (dots < 1) {
    const std::optional<PrimeShareRaster> raster =
        RasterizePrimeShare(view, request.numbers, sieve, threadCount, stop);
    if (!raster) return {};
    shaded = ShadedPicture(*raster, view, request.colours);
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
