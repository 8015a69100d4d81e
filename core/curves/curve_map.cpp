// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/curves/curve_map.h"

#include <algorithm>
#include <atomic>
#include <cmath>

#include "core/curves/offset_sieve.h"

namespace wendulix {
namespace {

// The column sieve keeps every prime up to the square root of the values: to 2^26 that is a few
// MB, as in the surveys.
constexpr Int128 kMapValueLimit = Int128{kMostColumnSieveBound} * kMostColumnSieveBound;

// The constants cost about a tenth of the whole on the first map of 20,001 offsets at 29,999
// rotations: their share of the progress.
constexpr double kConstantsShare = 0.1;
// A constant of a small discriminant takes some tens of microseconds, about what starting a
// thread does: a thread is worth it for a handful of them.
constexpr long long kConstantsPerThread = 8;

// One map's counting: every thread takes constants, then bands, each in order.
class MapCounting {
 public:
  MapCounting(const CurveMapRequest& request, const WorkControl& control)
      : request_(request), control_(control), constants_(request.Offsets()) {}

  CurveMap Run() && {
    const std::int64_t offsets = request_.Offsets();
    RunInParallel(
        ThreadsFor(control_, offsets, kConstantsPerThread), [this] { CountConstants(); }, control_,
        [this] { return kConstantsShare * DoneShare(nextColumn_, request_.Offsets()); });
    // Cancelled among the constants, no band is taken.
    CurveMap map(request_, std::move(constants_));
    done_.assign(static_cast<std::size_t>(request_.bands), 0);
    RunInParallel(
        ThreadsFor(control_, request_.bands, 1), [this, &map] { CountBands(map); }, control_,
        [this] {
          return kConstantsShare +
                 (1 - kConstantsShare) * DoneShare(finishedBands_, request_.bands);
        });
    const auto counted = std::ranges::find(done_, 0) - done_.begin();
    map.FinishColumns(counted);
    return map;
  }

 private:
  static double DoneShare(const std::atomic<std::int64_t>& next, std::int64_t all) {
    return static_cast<double>(std::min(next.load(), all)) / static_cast<double>(all);
  }

  void CountConstants() {
    while (!control_.Cancelled()) {
      const std::int64_t column = nextColumn_++;
      if (column >= request_.Offsets()) break;
      constants_[static_cast<std::size_t>(column)] =
          ConstantOfCurve(request_.CurveOfOffset(request_.firstOffset + column));
    }
  }

  void CountBands(CurveMap& map) {
    // Each band's sieve runs on this thread alone: the threads share the bands out instead.
    WorkControl alone;
    alone.cancel = control_.cancel;
    alone.threads = 1;
    while (!control_.Cancelled()) {
      const std::int64_t band = nextBand_++;
      if (band >= request_.bands) break;
      if (!CountBand(map, band, alone)) break;
      done_[static_cast<std::size_t>(band)] = 1;
      ++finishedBands_;
    }
  }

  // Whether the band was counted in full. The sieve takes at most kMostSievedOffsets offsets at
  // once, so a wider family is sieved a stretch of columns at a time.
  bool CountBand(CurveMap& map, std::int64_t band, const WorkControl& alone) const {
    const RotationRange rotations = request_.BandRotations(band);
    const std::int64_t offsets = request_.Offsets();
    for (std::int64_t from = 0; from < offsets; from += kMostSievedOffsets) {
      const std::int64_t to = std::min(offsets, from + kMostSievedOffsets);
      // c runs over one interval, upwards or downwards from the stretch's first offset.
      const std::int64_t firstC = request_.CurveOfOffset(request_.firstOffset + from).c;
      const std::int64_t lastC = request_.CurveOfOffset(request_.firstOffset + to - 1).c;
      const OffsetTallies tallies = SieveOffsets(request_.a, request_.b, std::min(firstC, lastC),
                                                 std::max(firstC, lastC), rotations, alone);
      if (tallies.countedEnd < rotations.end) return false;
      for (std::int64_t column = from; column < to; ++column) {
        const auto i =
            static_cast<std::size_t>(request_.offsetSign > 0 ? column - from : to - 1 - column);
        map.SetCell(column, band, tallies.primes[i], tallies.inverseLogSums[i]);
      }
    }
    return true;
  }

  const CurveMapRequest& request_;
  const WorkControl& control_;
  std::vector<CurveConstant> constants_;
  std::vector<std::uint8_t> done_;  // by band; each written by the one thread that counted it
  std::atomic<std::int64_t> nextColumn_{0};
  std::atomic<std::int64_t> nextBand_{0};
  std::atomic<std::int64_t> finishedBands_{0};  // what the progress tells
};

}  // namespace

RotationRange CurveMapRequest::BandRotations(std::int64_t band) const {
  // In 128 bits: rotations times bands may pass 2^63.
  const auto at = [this](std::int64_t b) {
    return rotations.first + static_cast<std::int64_t>(Int128{rotations.size()} * b / bands);
  };
  return {at(band), at(band + 1)};
}

std::optional<std::string> CurveMapProblem(const CurveMapRequest& request) {
  if (request.firstOffset > request.lastOffset) return "the range of offsets is empty";
  if (request.bands < 1) return "the map needs at least one band";
  if (request.rotations.size() < request.bands) {
    return "the map has more bands than rotations";
  }
  if (Int128{request.Offsets()} * request.bands > kMostMapCells) {
    return "the map would hold more than " + std::to_string(kMostMapCells) +
           " cells: fewer offsets or bands";
  }
  for (const std::int64_t offset : {request.firstOffset, request.lastOffset}) {
    const QuadraticCurve curve = request.CurveOfOffset(offset);
    if (auto problem = CountRangeProblem(curve, request.rotations)) return problem;
    if (LargestValue(curve, request.rotations) >= kMapValueLimit) {
      return "the curve's values reach 2^52 in this range";
    }
  }
  return std::nullopt;
}

std::optional<double> DepartureOf(std::int64_t primes, double expected) {
  if (!(expected > 0)) return std::nullopt;
  return (static_cast<double>(primes) - expected) / std::sqrt(expected);
}

double ExpectedUnder(const MapFigures& figures, MapMeasure measure) {
  return measure == MapMeasure::Chance ? figures.chance : figures.expected;
}

CurveMap::CurveMap(const CurveMapRequest& request, std::vector<CurveConstant> constants)
    : request_(request),
      constants_(std::move(constants)),
      cells_(static_cast<std::size_t>(request.Offsets() * request.bands)),
      columnChance_(static_cast<std::size_t>(request.Offsets())),
      columnPrimes_(static_cast<std::size_t>(request.Offsets())) {}

MapFigures CurveMap::CellAt(std::int64_t column, std::int64_t band) const {
  const Cell& cell = cells_[CellIndex(column, band)];
  return {cell.primes, cell.chance, static_cast<double>(ConstantAt(column).value) * cell.chance};
}

MapFigures CurveMap::ColumnAt(std::int64_t column) const {
  const auto at = static_cast<std::size_t>(column);
  return {columnPrimes_[at], columnChance_[at],
          static_cast<double>(ConstantAt(column).value) * columnChance_[at]};
}

void CurveMap::SetCell(std::int64_t column, std::int64_t band, std::int64_t primes,
                       long double chance) {
  cells_[CellIndex(column, band)] = {static_cast<std::uint32_t>(primes),
                                     static_cast<float>(chance)};
}

void CurveMap::FinishColumns(std::int64_t bands) {
  countedBands_ = bands;
  for (std::int64_t band = 0; band < bands; ++band) {
    for (std::int64_t column = 0; column < Offsets(); ++column) {
      const Cell& cell = cells_[CellIndex(column, band)];
      columnPrimes_[static_cast<std::size_t>(column)] += cell.primes;
      columnChance_[static_cast<std::size_t>(column)] += cell.chance;
    }
  }
}

CurveMap CountCurveMap(const CurveMapRequest& request, const WorkControl& control) {
  return MapCounting(request, control).Run();
}

}  // namespace wendulix
