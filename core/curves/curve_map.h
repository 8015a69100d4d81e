// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/curves/curve_constant.h"
#include "core/curves/family_offsets.h"
#include "core/curves/parallel_work.h"
#include "core/curves/quadratic_curve.h"

namespace wendulix {

// The curve map of a family a*r^2 + b*r + sign*k: one column per offset k, one row per band of
// consecutive rotations, so that every curve of the family, however it winds round the spiral,
// is a straight column, and a curve rich in primes stands out from its neighbours band after
// band.
struct CurveMapRequest : FamilyOffsets {
  std::int64_t bands = 1;

  // The rotations of the band: the range cut into `bands` runs whose lengths differ by one at
  // most, the longer ones last.
  RotationRange BandRotations(std::int64_t band) const;
};

// The most cells a map holds: 8 bytes each, so at most 64 MiB.
inline constexpr std::int64_t kMostMapCells = std::int64_t{1} << 23;

// Why the map cannot be made: no offsets, no band, a band without rotations, too many cells, or
// a curve or range CountRangeProblem refuses. The column sieve keeps every prime up to the
// square root of the largest value, so the values must stay below 2^52.
std::optional<std::string> CurveMapProblem(const CurveMapRequest& request);

// What chance and Hardy and Littlewood's conjecture say of the primes among some of a curve's
// values.
struct MapFigures {
  std::int64_t primes = 0;
  double chance = 0;    // the sum of 1 / ln f(r): what values of their size hold by chance
  double expected = 0;  // C(f) times that: what the conjecture expects of this curve
};

// How far a count departs from what was expected of it, in standard deviations of a count of
// that mean: (primes - expected) / sqrt(expected). The values of one curve are not the coin
// flips of a binomial: at small values C(f) / ln f(r) may pass 1, so the spread taken is the
// Poisson one, sqrt(expected). None when nothing is expected.
std::optional<double> DepartureOf(std::int64_t primes, double expected);

// Which expectation the map's departures are measured against.
enum class MapMeasure {
  Chance,      // rich curves stand out: their C(f) lifts them above chance
  Conjecture,  // the conjecture tested: a curve is grey where C(f) foresees its primes
};

double ExpectedUnder(const MapFigures& figures, MapMeasure measure);

// The counted map: a cell per offset and band, a constant per offset.
class CurveMap {
 public:
  CurveMap(const CurveMapRequest& request, std::vector<CurveConstant> constants);

  const CurveMapRequest& Request() const { return request_; }
  std::int64_t Offsets() const { return request_.Offsets(); }
  std::int64_t Bands() const { return request_.bands; }
  // The first bands counted in full; fewer than Bands() when the map was cancelled, and only
  // these bands' cells and the columns over them are meaningful.
  std::int64_t CountedBands() const { return countedBands_; }
  bool Partial() const { return countedBands_ < request_.bands; }

  // By place: column 0 is firstOffset.
  const CurveConstant& ConstantAt(std::int64_t column) const {
    return constants_[static_cast<std::size_t>(column)];
  }
  MapFigures CellAt(std::int64_t column, std::int64_t band) const;
  // The column over the counted bands.
  MapFigures ColumnAt(std::int64_t column) const;

  // For the counting: one cell as the column sieve tallied it.
  void SetCell(std::int64_t column, std::int64_t band, std::int64_t primes, long double chance);
  // Once the first `bands` bands are set: their columns added up.
  void FinishColumns(std::int64_t bands);

 private:
  struct Cell {
    // Fewer than 2^32 primes: a parabola takes the values from 2 up to 2^52 on fewer than 2^28
    // rotations.
    std::uint32_t primes = 0;
    float chance = 0;
  };

  std::size_t CellIndex(std::int64_t column, std::int64_t band) const {
    return static_cast<std::size_t>(band) * static_cast<std::size_t>(Offsets()) +
           static_cast<std::size_t>(column);
  }

  CurveMapRequest request_;
  std::vector<CurveConstant> constants_;
  std::vector<Cell> cells_;  // band by band, each band's columns in order
  std::vector<double> columnChance_;
  std::vector<std::int64_t> columnPrimes_;
  std::int64_t countedBands_ = 0;
};

// Counts the map: the constants first, then band by band on the threads, each band's whole row
// of offsets in one pass of the column sieve. The bands are taken in order and every band taken
// is finished unless cancelled, so a cancelled map holds its first bands. A worker's failure (a
// refused allocation) is thrown here.
CurveMap CountCurveMap(const CurveMapRequest& request, const WorkControl& control = {});

}  // namespace wendulix
