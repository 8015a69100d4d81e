// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/curves/curve_map.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <future>
#include <string>

#include "core/curves/curve_constant.h"
#include "core/curves/curve_survey.h"
#include "core/curves/offset_sieve.h"
#include "core/curves/prime_count.h"
#include "tests/core/curves/brute_force.h"

namespace wendulix {
namespace {

using std::chrono::steady_clock;

CurveMapRequest Map(std::int64_t a, std::int64_t b, int sign, std::int64_t first, std::int64_t last,
                    std::int64_t rotations, std::int64_t bands) {
  CurveMapRequest request;
  request.a = a;
  request.b = b;
  request.offsetSign = sign;
  request.firstOffset = first;
  request.lastOffset = last;
  request.rotations = {0, rotations + 1};  // as a scan of that many rotations walks them
  request.bands = bands;
  return request;
}

// A cell keeps its sum of 1 / ln f(r) in single precision.
void ExpectChanceNear(double chance, long double exact, const std::string& where) {
  EXPECT_NEAR(chance, static_cast<double>(exact), 1e-6 * static_cast<double>(exact) + 1e-9)
      << where;
}

struct CellCase {
  const char* name;
  CurveMapRequest request;
};

class MapCells : public testing::TestWithParam<CellCase> {};

// Every cell against the curve's own values one by one, the offsets crossing 0 so that some
// values are negative, 0 or 1, and the bands of unequal lengths.
TEST_P(MapCells, EveryCellIsItsBandsCountOneByOne) {
  const CurveMapRequest& request = GetParam().request;
  ASSERT_EQ(CurveMapProblem(request), std::nullopt);
  const CurveMap map = CountCurveMap(request);
  ASSERT_FALSE(map.Partial());
  ASSERT_EQ(map.CountedBands(), request.bands);
  for (std::int64_t column = 0; column < map.Offsets(); ++column) {
    const QuadraticCurve curve = request.CurveOfOffset(request.firstOffset + column);
    const double constant = static_cast<double>(ConstantOfCurve(curve).value);
    EXPECT_EQ(map.ConstantAt(column).value, ConstantOfCurve(curve).value) << CurveText(curve);
    for (std::int64_t band = 0; band < map.Bands(); ++band) {
      const RotationRange rotations = request.BandRotations(band);
      const std::string where = CurveText(curve) + ", band " + std::to_string(band);
      const MapFigures cell = map.CellAt(column, band);
      EXPECT_EQ(cell.primes, CountOneByOne(curve, rotations)) << where;
      ExpectChanceNear(cell.chance, InverseLogSumOneByOne(curve, rotations), where);
      EXPECT_DOUBLE_EQ(cell.expected, constant * cell.chance) << where;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Families, MapCells,
                         testing::Values(CellCase{"PronicPlus", Map(1, 1, 1, -60, 60, 500, 7)},
                                         CellCase{"PronicMinus", Map(1, 1, -1, -60, 60, 400, 5)},
                                         CellCase{"SquarePlus", Map(1, 0, 1, -50, 50, 600, 6)},
                                         CellCase{"SquareMinus", Map(1, 0, -1, 0, 40, 300, 3)},
                                         CellCase{"AnyQuadratic", Map(2, -3, 1, -20, 20, 200, 9)},
                                         CellCase{"ABandPerRotation", Map(1, 1, 1, -5, 45, 49, 50)},
                                         CellCase{"OneOffset", Map(1, 1, 1, 41, 41, 2000, 4)}),
                         [](const testing::TestParamInfo<CellCase>& info) {
                           return info.param.name;
                         });

// The bands tile the rotations in order, none empty, their lengths a rotation apart at most.
TEST(CurveMapRequest, BandsTileTheRotations) {
  for (const auto& [rotations, bands] :
       {std::pair<std::int64_t, std::int64_t>{29'999, 300}, {10, 10}, {10, 3}, {7, 1}}) {
    const CurveMapRequest request = Map(1, 1, 1, 0, 0, rotations, bands);
    std::int64_t shortest = rotations + 1;
    std::int64_t longest = 0;
    std::int64_t next = 0;
    for (std::int64_t band = 0; band < bands; ++band) {
      const RotationRange range = request.BandRotations(band);
      EXPECT_EQ(range.first, next) << rotations << " in " << bands;
      next = range.end;
      shortest = std::min(shortest, range.size());
      longest = std::max(longest, range.size());
    }
    EXPECT_EQ(next, rotations + 1);
    EXPECT_GE(shortest, 1);
    EXPECT_LE(longest - shortest, 1);
  }
}

// A column added up over its bands is the curve's count over the whole range: the survey's.
TEST(CountCurveMap, ColumnsAreTheSurveysCounts) {
  for (const CurveMapRequest& request :
       {Map(1, 1, 1, -2000, 2000, 5000, 13), Map(1, 0, -1, 0, 1500, 4000, 11)}) {
    const CurveMap map = CountCurveMap(request);
    const SurveyRequest survey{request, static_cast<std::size_t>(request.Offsets()),
                               SurveyOrder::Count};
    const SurveyResult result = RunSurvey(survey);
    ASSERT_EQ(result.rows.size(), survey.top);
    for (const SurveyRow& row : result.rows) {
      const MapFigures column = map.ColumnAt(row.offset - request.firstOffset);
      EXPECT_EQ(column.primes, row.primes) << CurveText(row.curve);
      const auto expected = static_cast<double>(row.expectation.expected);
      EXPECT_NEAR(column.expected, expected, 1e-6 * expected + 1e-9) << CurveText(row.curve);
    }
  }
}

// Wider than the column sieve takes at once: the columns on both sides of the stretches' edge
// are those of their own curves, for the plus and the minus sign alike.
TEST(CountCurveMap, AFamilyWiderThanOneSieveIsSievedInStretches) {
  for (const int sign : {1, -1}) {
    const std::int64_t first = sign > 0 ? 0 : -kMostSievedOffsets - 5;
    const CurveMapRequest request = Map(1, 1, sign, first, first + kMostSievedOffsets + 9, 3, 2);
    const CurveMap map = CountCurveMap(request);
    for (std::int64_t column = kMostSievedOffsets - 2; column < kMostSievedOffsets + 2; ++column) {
      const QuadraticCurve curve = request.CurveOfOffset(request.firstOffset + column);
      for (std::int64_t band = 0; band < 2; ++band) {
        const RotationRange rotations = request.BandRotations(band);
        const MapFigures cell = map.CellAt(column, band);
        EXPECT_EQ(cell.primes, CountOneByOne(curve, rotations)) << CurveText(curve);
        ExpectChanceNear(cell.chance, InverseLogSumOneByOne(curve, rotations), CurveText(curve));
      }
    }
  }
}

struct ProblemCase {
  const char* name;
  CurveMapRequest request;
  const char* problem;
};

class MapProblems : public testing::TestWithParam<ProblemCase> {};

TEST_P(MapProblems, IsRefusedWithItsReason) {
  const std::optional<std::string> problem = CurveMapProblem(GetParam().request);
  ASSERT_TRUE(problem.has_value());
  EXPECT_NE(problem->find(GetParam().problem), std::string::npos) << *problem;
}

INSTANTIATE_TEST_SUITE_P(
    Requests, MapProblems,
    testing::Values(
        ProblemCase{"NoOffsets", Map(1, 1, 1, 5, 4, 100, 10), "offsets is empty"},
        ProblemCase{"NoBand", Map(1, 1, 1, 0, 10, 100, 0), "at least one band"},
        // 101 rotations, 0 .. 100.
        ProblemCase{"MoreBandsThanRotations", Map(1, 1, 1, 0, 10, 100, 102), "more bands"},
        ProblemCase{"TooManyCells", Map(1, 1, 1, -10'000, 10'000, 29'999, 420), "8388608 cells"},
        // (2^26)^2 = 2^52 at the last rotation.
        ProblemCase{"ValuesPast2To52", Map(1, 0, 1, 0, 0, std::int64_t{1} << 26, 1), "2^52"},
        ProblemCase{"NoCurve", Map(0, 1, 1, 0, 10, 100, 10), "leading coefficient"}),
    [](const testing::TestParamInfo<ProblemCase>& info) { return info.param.name; });

TEST(CurveMapProblem, TheLargestMapsAreAccepted) {
  EXPECT_EQ(CurveMapProblem(Map(1, 1, 1, -10'000, 10'000, 29'999, 419)), std::nullopt);
  EXPECT_EQ(CurveMapProblem(Map(1, 0, 1, 0, 0, (std::int64_t{1} << 26) - 1, 1)), std::nullopt);
}

struct DepartureCase {
  std::int64_t primes;
  double expected;
  std::optional<double> departure;
};

TEST(DepartureOf, CountsStandardDeviationsOfAPoissonCount) {
  for (const DepartureCase& check :
       {DepartureCase{25, 25, 0.0}, DepartureCase{35, 25, 2.0}, DepartureCase{0, 4, -2.0},
        DepartureCase{1, 0.25, 1.5}, DepartureCase{0, 0, std::nullopt},
        DepartureCase{1, 0, std::nullopt}}) {
    const std::optional<double> departure = DepartureOf(check.primes, check.expected);
    ASSERT_EQ(departure.has_value(), check.departure.has_value()) << check.primes;
    if (departure) {
      EXPECT_DOUBLE_EQ(*departure, *check.departure) << check.primes;
    }
  }
}

// The measures: Euler's curve is far richer than chance, yet as rich as its constant says; an
// even curve holds no prime against a chance that expects some, and the conjecture expects none.
TEST(CountCurveMap, RichCurvesStandOutAgainstChanceNotAgainstTheirConstant) {
  const CurveMapRequest request = Map(1, 1, 1, 40, 42, 29'999, 1);
  const CurveMap map = CountCurveMap(request);
  const MapFigures euler = map.ColumnAt(1);
  EXPECT_GT(*DepartureOf(euler.primes, ExpectedUnder(euler, MapMeasure::Chance)), 50);
  EXPECT_LT(std::abs(*DepartureOf(euler.primes, ExpectedUnder(euler, MapMeasure::Conjecture))), 5);
  const MapFigures even = map.ColumnAt(0);
  EXPECT_EQ(even.primes, 0);
  EXPECT_LT(*DepartureOf(even.primes, ExpectedUnder(even, MapMeasure::Chance)), -20);
  EXPECT_EQ(DepartureOf(even.primes, ExpectedUnder(even, MapMeasure::Conjecture)), std::nullopt);
}

// Cancelled from another thread once its progress passes `cancelAt`, each far too long to
// finish first: it ends soon, holding exactly the bands it finished.
class MapCancel : public testing::TestWithParam<double> {};

TEST_P(MapCancel, EndsSoonWithItsFirstBandsExact) {
  // Bands of 120 rotations with values past 10^11: a few milliseconds each.
  const CurveMapRequest request = Map(1, 1, 1, -500, 500, 600'000, 5000);
  std::atomic<bool> cancel{false};
  std::atomic<bool> due{false};
  WorkControl control;
  control.cancel = &cancel;
  // Two threads: at most two bands are cut short, so most of those finished are the first ones.
  control.threads = 2;
  const double cancelAt = GetParam();
  control.progress = [&](double fraction) {
    if (fraction >= cancelAt) due = true;
  };
  if (cancelAt == 0) cancel = true;
  std::future<CurveMap> running =
      std::async(std::launch::async, [&] { return CountCurveMap(request, control); });
  const auto started = steady_clock::now();
  while (!due && steady_clock::now() - started < std::chrono::seconds(20) &&
         running.wait_for(std::chrono::milliseconds(5)) != std::future_status::ready) {
  }
  const auto cancelTime = steady_clock::now();
  cancel = true;
  const CurveMap map = running.get();
  const std::chrono::duration<double> stopping = steady_clock::now() - cancelTime;
  EXPECT_LT(stopping.count(), 2.0);
  ASSERT_TRUE(map.Partial());
  if (cancelAt == 0) {
    EXPECT_EQ(map.CountedBands(), 0);
    return;
  }
  ASSERT_GT(map.CountedBands(), 0);
  const RotationRange counted{0, request.BandRotations(map.CountedBands() - 1).end};
  for (const std::int64_t offset : {-500, -499, 0, 41, 500}) {
    const QuadraticCurve curve = request.CurveOfOffset(offset);
    EXPECT_EQ(map.ColumnAt(offset - request.firstOffset).primes,
              CountCurvePrimes(curve, counted).primes)
        << CurveText(curve);
  }
}

// Before the start, and some twenty bands in.
INSTANTIATE_TEST_SUITE_P(Map, MapCancel, testing::Values(0.0, 0.104));

}  // namespace
}  // namespace wendulix
