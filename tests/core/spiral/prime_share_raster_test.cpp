// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/spiral/prime_share_raster.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <stop_token>

#include "core/scan/primality.h"
#include "core/spiral/spiral_traversal.h"

namespace wendulix {
namespace {

// Every number's own pixel, computed one by one.
PrimeShareRaster CountOneByOne(const SpiralViewport& view, IntegerSpan span) {
  PrimeShareRaster raster{view.width, view.height,
                          std::vector<PixelTally>(static_cast<std::size_t>(view.width) *
                                                  static_cast<std::size_t>(view.height))};
  for (std::int64_t n = span.first; n <= span.last; ++n) {
    const PixelPoint at = view.ToPixel(SpiralPosition(static_cast<double>(n)));
    // Floor gives a position exactly on a pixel's left or upper edge to that pixel: x = 33.0
    // counts in column 33, not 32.
    const double column = std::floor(at.x);
    const double row = std::floor(at.y);
    // Compared as doubles before the conversion to an index, since converting a value such as -1.0
    // to std::size_t is undefined.
    if (column < 0 || column >= view.width || row < 0 || row >= view.height) continue;
    PixelTally& pixel =
        raster.pixels[static_cast<std::size_t>(row) * static_cast<std::size_t>(view.width) +
                      static_cast<std::size_t>(column)];
    ++pixel.integers;
    // The scan's test calls 1 prime, so 1 is left out by hand. The cast limits this count to spans
    // that end below 2^31.
    if (n != 1 && IsPrime(static_cast<std::int32_t>(n))) ++pixel.primes;
  }
  return raster;
}

struct RasterCase {
  const char* name;
  SpiralViewport view;
  IntegerSpan span;
};

// GoogleTest finds this by the argument's type and prints the case's name in place of its raw
// bytes.
void PrintTo(const RasterCase& c, std::ostream* out) {
  *out << c.name;
}

class PrimeShareRasterOf : public testing::TestWithParam<RasterCase> {};

TEST_P(PrimeShareRasterOf, EqualsCountingEveryNumber) {
  const RasterCase& c = GetParam();
  const PrimeSieve sieve(c.span.last, 2);
  const PrimeShareRaster expected = CountOneByOne(c.view, c.span);
  // One thread and several must both match the plain count, so no number may be lost or counted
  // twice where the work is divided.
  for (const int threads : {1, 5}) {
    const std::optional<PrimeShareRaster> raster =
        RasterizePrimeShare(c.view, c.span, sieve, threads);
    ASSERT_TRUE(raster);
    ASSERT_EQ(raster->width, c.view.width);
    ASSERT_EQ(raster->height, c.view.height);
    for (int row = 0; row < c.view.height; ++row) {
      for (int column = 0; column < c.view.width; ++column) {
        ASSERT_EQ(raster->At(column, row), expected.At(column, row))
            << column << ", " << row << " with " << threads << " threads";
      }
    }
  }
}

// A number n lies √n from the centre, so the span 1 to 1000 · 1000 ends at radius 1000.
// ReachingPastTheRange shows 60 / 0.2 = 300 units, from x = 750 to 1050, and so runs over that
// end; NothingInSight is centred some 7,071 units out, far beyond it.
INSTANTIATE_TEST_SUITE_P(
    Views, PrimeShareRasterOf,
    testing::Values(
        // Hundreds of numbers per pixel.
        RasterCase{"WholeRangeCrowded", FittingViewport(2001, 64, 48), {1, 2001 * 2001}},
        // The squares k fall exactly on the pixel edges x = 32 + k.
        RasterCase{"SquaresOnPixelEdges", {{0, 0}, 1, 64, 64}, {1, 40 * 40}},
        RasterCase{"SingleDots", {{3.5, -2}, 9, 90, 70}, {1, 30 * 30}},
        // Away from the centre, so only a wedge of each rotation can show.
        RasterCase{"OffCentreWedge", {{-700, 420}, 0.6, 50, 40}, {1, 1000 * 1000}},
        RasterCase{"ReachingPastTheRange", {{900, 0}, 0.2, 60, 60}, {1, 1000 * 1000}},
        RasterCase{"PartOfTheRange", FittingViewport(300, 40, 40), {20000, 70000}},
        RasterCase{"NothingInSight", {{5000, 5000}, 1, 30, 30}, {1, 1000 * 1000}}),
    [](const testing::TestParamInfo<RasterCase>& info) { return info.param.name; });

TEST(PrimeShareRaster, EqualsCountingEveryNumberForRandomViews) {
  std::mt19937 random(20261107);
  std::uniform_real_distribution<double> centre(-90, 90);
  // Drawn by logarithm, so that a doubling of the scale is as likely near 0.05 as near 10 and
  // crowded views come up often.
  std::uniform_real_distribution<double> logScale(std::log(0.05), std::log(20.0));
  std::uniform_int_distribution<int> side(1, 40);
  std::uniform_int_distribution<std::int64_t> last(1, 12000);
  const PrimeSieve sieve(12000, 1);
  for (int view = 0; view < 60; ++view) {
    const SpiralViewport viewport{
        {centre(random), centre(random)}, std::exp(logScale(random)), side(random), side(random)};
    // The span starts between 1 and 50 and may end before it starts, as 40 to 7 would; then every
    // tally must stay at zero.
    const IntegerSpan span{1 + last(random) % 50, last(random)};
    const std::optional<PrimeShareRaster> raster = RasterizePrimeShare(viewport, span, sieve, 3);
    ASSERT_TRUE(raster);
    ASSERT_EQ(raster->pixels, CountOneByOne(viewport, span).pixels)
        << "centre " << viewport.centre.x << ", " << viewport.centre.y << " scale "
        << viewport.pixelsPerUnit << " size " << viewport.width << " x " << viewport.height;
  }
}

TEST(PrimeShareRaster, ShowsThePrimeShareOfALargeRangeByPixel) {
  // Every number is counted once, and every prime: the sums over the picture are π(n) and n.
  const IntegerSpan span{1, 3000 * 3000};
  const PrimeSieve sieve(span.last, 4);
  const std::optional<PrimeShareRaster> raster =
      RasterizePrimeShare(FittingViewport(3000, 101, 101), span, sieve, 4);
  ASSERT_TRUE(raster);
  std::int64_t integers = 0;
  std::int64_t primes = 0;
  for (const PixelTally& pixel : raster->pixels) {
    integers += pixel.integers;
    primes += pixel.primes;
  }
  // The span starts at 1, so its last number is also how many it holds, 9,000,000. A number off
  // the picture's edge would be missing from the sum.
  EXPECT_EQ(integers, span.last);
  EXPECT_EQ(primes, sieve.CountPrimes(1, span.last));
}

TEST(PrimeShareRaster, GivesUpWhenStopped) {
  const PrimeSieve sieve(10000, 1);
  std::stop_source stop;
  // Stopped before the work starts, so the outcome does not hang on timing; giving up shows as an
  // empty optional.
  stop.request_stop();
  EXPECT_FALSE(
      RasterizePrimeShare(FittingViewport(100, 20, 20), {1, 10000}, sieve, 2, stop.get_token()));
}

TEST(PictureSegments, KeepToTheWedgeOfAPictureAwayFromTheCentre) {
  const SpiralViewport view{{20000, 5000}, 2, 100, 100};
  std::int64_t numbers = 0;
  for (const IntegerSpan& segment : PictureSegments(view, {1, 900000000})) {
    numbers += segment.last - segment.first + 1;
  }
  // The picture is 50 units across at radius 20,600: it shows about 800 numbers, and the
  // segments about its 2,000 by 50 wedge hold some 100,000; the whole ring would be 4 million.
  EXPECT_LT(numbers, 200000);
}

TEST(VisibleIntegers, AreTheNumbersWhosePositionsLieInTheBorderedPicture) {
  const SpiralViewport view{{-40, 25}, 7, 80, 60};
  const IntegerSpan span{1, 100 * 100};
  const double border = 3;
  std::vector<std::int64_t> expected;
  for (std::int64_t n = span.first; n <= span.last; ++n) {
    const PixelPoint at = view.ToPixel(SpiralPosition(static_cast<double>(n)));
    // With a border of 3 the bounds are -3 <= x < 83 and -3 <= y < 63: the lower ends belong, the
    // upper ones do not.
    if (at.x >= -border && at.x < 80 + border && at.y >= -border && at.y < 60 + border) {
      expected.push_back(n);
    }
  }
  std::vector<std::int64_t> found;
  for (const VisibleInteger& visible : VisibleIntegers(view, span, border))
    found.push_back(visible.n);
  // The expected list rises from span.first, so equality also asks for ascending order and no
  // number twice.
  EXPECT_EQ(found, expected);
}

}  // namespace
}  // namespace wendulix
