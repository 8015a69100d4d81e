// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/spiral/ray_departure.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace wendulix {
namespace {

TEST(ExpectedPrimeShare, FollowsTheLogarithmFarOutAndStaysFiniteAtTheCentre) {
  EXPECT_DOUBLE_EQ(ExpectedPrimeShare(1e6), 1 / std::log(1e6));
  EXPECT_DOUBLE_EQ(ExpectedPrimeShare(9e8), 1 / std::log(9e8));
  // ln 1 = 0: the centre takes the share at 16.
  EXPECT_DOUBLE_EQ(ExpectedPrimeShare(1), 1 / std::log(16.0));
  EXPECT_DOUBLE_EQ(ExpectedPrimeShare(0), 1 / std::log(16.0));
}

// The departure of one pixel alone: a picture of that single pixel, placed on the positive axis
// where n = e^(1 / share), so that share is what chance gives it; its ray leaves the picture at
// once on both sides.
struct LonePixelCase {
  const char* name;
  unsigned integers;
  unsigned primes;
  double share;
  double departure;
};

class LonePixelDepartureTest : public ::testing::TestWithParam<LonePixelCase> {};

TEST_P(LonePixelDepartureTest, CountsStandardDeviations) {
  const LonePixelCase& c = GetParam();
  const SpiralViewport view{{std::sqrt(std::exp(1 / c.share)), 0}, 1, 1, 1};
  const PrimeShareRaster raster{1, 1, {{c.integers, c.primes}}};
  const std::vector<float> departures = RayDepartures(raster, view, 8, 1);
  ASSERT_EQ(departures.size(), 1u);
  // The pixels' chances are kept in single precision.
  EXPECT_NEAR(departures[0], c.departure, 1e-5 * (1 + std::abs(c.departure)));
}

// 1000 numbers at share 0.1: 100 primes expected, give or take 9.4868.
INSTANTIATE_TEST_SUITE_P(
    Pixels, LonePixelDepartureTest,
    ::testing::Values(LonePixelCase{"Empty", 0, 0, 0.1, 0},
                      LonePixelCase{"AsExpected", 1000, 100, 0.1, 0},
                      LonePixelCase{"Richer", 1000, 130, 0.1, 30 / std::sqrt(90.0)},
                      LonePixelCase{"Poorer", 1000, 70, 0.1, -30 / std::sqrt(90.0)},
                      // The same share of primes in a tenth of the numbers departs less.
                      LonePixelCase{"FewNumbersDepartLess", 100, 13, 0.1, 3 / std::sqrt(9.0)},
                      LonePixelCase{"OnePrimeAlone", 1, 1, 0.05, std::sqrt(0.95 / 0.05)}),
    [](const auto& info) { return std::string(info.param.name); });

// A picture 51 pixels square around the spiral's centre, 100 units a pixel, every pixel holding
// as many numbers as make chance's spread of their primes 25 at its radius, and the primes
// chance gives them; but for a stretch of the ray to the right of the centre, from column 30 to
// the edge, where each pixel holds that one standard deviation's primes more.
constexpr int kRaySide = 51;
constexpr int kRichFrom = 30;
constexpr double kSpread = 25;
constexpr int kReach = 8;
const SpiralViewport kRayView{{0, 0}, 0.01, kRaySide, kRaySide};

PrimeShareRaster RichRayRaster() {
  PrimeShareRaster raster{kRaySide, kRaySide, {}};
  for (int row = 0; row < kRaySide; ++row) {
    for (int column = 0; column < kRaySide; ++column) {
      const SpiralPoint at = kRayView.ToPlane({column + 0.5, row + 0.5});
      const double share = ExpectedPrimeShare(at.x * at.x + at.y * at.y);
      const double integers = std::round(kSpread * kSpread / (share * (1 - share)));
      double primes = integers * share;
      if (row == kRaySide / 2 && column >= kRichFrom) primes += kSpread;
      raster.pixels.push_back(
          {static_cast<std::uint32_t>(integers), static_cast<std::uint32_t>(std::lround(primes))});
    }
  }
  raster.pixels[0] = {};  // a corner with no numbers
  return raster;
}

struct RayCase {
  const char* name;
  int column;
  int row;
  double departure;
};

class RayPoolingTest : public ::testing::TestWithParam<RayCase> {};

TEST_P(RayPoolingTest, PoolsThePixelsWithinReachOnTheRay) {
  const RayCase& c = GetParam();
  const std::vector<float> departures = RayDepartures(RichRayRaster(), kRayView, kReach, 3);
  // Whole primes: each pixel's count is off chance by up to half a prime, a fiftieth of its spread.
  EXPECT_NEAR(departures[static_cast<std::size_t>(c.row * kRaySide + c.column)], c.departure, 0.2);
}

// 8 pixels each side: 17 pixels of one standard deviation more each are √17 of them together.
INSTANTIATE_TEST_SUITE_P(
    RichStretch, RayPoolingTest,
    ::testing::Values(RayCase{"InsideTheRichStretch", 40, 25, std::sqrt(17.0)},
                      RayCase{"WhereTheStretchBegins10Of17", 31, 25, 10 / std::sqrt(17.0)},
                      RayCase{"AtTheEdgeItsRayCutShort9Of9", 50, 25, 3.0},
                      RayCase{"BesideTheStretchOnARayOfItsOwn", 40, 30, 0.0},
                      RayCase{"AcrossTheCentreWhereTheRayRunsBack", 15, 25, 0.0},
                      RayCase{"TheCentresPixelAlone", 25, 25, 0.0},
                      RayCase{"NoNumbers", 0, 0, 0.0}),
    [](const auto& info) { return std::string(info.param.name); });

// How far the pool reaches: on a picture where every pixel holds a thousand numbers and no
// prime, primes added `steps` pixels along a pixel's ray, outward or inward, change its
// departure exactly when they lie within the reach.
struct ReachCase {
  std::string name;
  int reach;
  int column, row;          // whose departure is read
  int stepColumn, stepRow;  // one step along its ray, outward
  int steps;                // how far along the ray the primes are added
  bool pooled;
};

std::vector<ReachCase> ReachCases() {
  struct Ray {
    const char* name;
    int column, row, stepColumn, stepRow;
  };
  // The middle of the picture is pixel (25, 25): to the right of it the ray runs along the row,
  // above it along the column, towards the corner diagonally.
  const Ray rays[] = {{"AlongARow", 38, 25, 1, 0},
                      {"AlongAColumn", 25, 12, 0, -1},
                      {"AlongADiagonal", 38, 38, 1, 1}};
  std::vector<ReachCase> cases;
  for (const int reach : {1, 8}) {
    for (const Ray& ray : rays) {
      const std::string name = std::string(ray.name) + "Reach" + std::to_string(reach);
      const auto add = [&](const char* where, int steps, bool pooled) {
        cases.push_back(
            {name + where, reach, ray.column, ray.row, ray.stepColumn, ray.stepRow, steps, pooled});
      };
      add("OutwardAtTheReach", reach, true);
      add("OutwardPastTheReach", reach + 1, false);
      add("InwardAtTheReach", -reach, true);
      add("InwardPastTheReach", -reach - 1, false);
    }
  }
  return cases;
}

class RayReachTest : public ::testing::TestWithParam<ReachCase> {};

TEST_P(RayReachTest, PoolsExactlyTheReachAlongTheRay) {
  const ReachCase& c = GetParam();
  const PrimeShareRaster plain{kRaySide, kRaySide,
                               std::vector<PixelTally>(kRaySide * kRaySide, {1000, 0})};
  PrimeShareRaster rich = plain;
  const int richColumn = c.column + c.steps * c.stepColumn;
  const int richRow = c.row + c.steps * c.stepRow;
  rich.pixels[static_cast<std::size_t>(richRow * kRaySide + richColumn)].primes = 500;
  const auto at = static_cast<std::size_t>(c.row * kRaySide + c.column);
  const float before = RayDepartures(plain, kRayView, c.reach, 1)[at];
  const float after = RayDepartures(rich, kRayView, c.reach, 1)[at];
  if (c.pooled) {
    EXPECT_GT(after, before + 1);
  } else {
    EXPECT_EQ(after, before);
  }
}

INSTANTIATE_TEST_SUITE_P(AtTheReach, RayReachTest, ::testing::ValuesIn(ReachCases()),
                         [](const auto& info) { return info.param.name; });

TEST(RayDepartures, DoNotDependOnHowTheRowsAreSharedAmongThreads) {
  const PrimeShareRaster raster = RichRayRaster();
  const std::vector<float> alone = RayDepartures(raster, kRayView, kReach, 1);
  for (const int threads : {2, 7, 64}) {
    EXPECT_EQ(RayDepartures(raster, kRayView, kReach, threads), alone) << threads;
  }
}

}  // namespace
}  // namespace wendulix
