// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/spiral/curve_map_picture.h"

#include <algorithm>
#include <atomic>
#include <cmath>

#include "core/curves/parallel_work.h"

namespace wendulix {
namespace {

// The primes and the expectation of each pixel of a level, band by band.
struct PooledCells {
  int columns = 0;
  // Both vectors hold the counted bands only, one after the other, and are read through At with
  // the same index.
  std::vector<std::int64_t> primes;
  std::vector<float> expected;

  // At(0, n) is also the number of cells in n bands, which CellsOf and Halved use as the size.
  // With 5 columns, At(3, 2) is 13.
  std::size_t At(int column, int band) const {
    return static_cast<std::size_t>(band) * static_cast<std::size_t>(columns) +
           static_cast<std::size_t>(column);
  }
};

// Runs paint(band) for every band of 0 .. bands - 1 on every core: a band is a line of each
// picture, written by one thread alone.
template <typename Paint>
void PaintBands(int bands, const Paint& paint) {
  std::atomic<int> next{0};
  const WorkControl control;
  RunInParallel(
      ThreadsFor(control, bands, 8),
      [&] {
        // next++ hands out each band once, so no two threads write the same line; a thread that
        // draws a number past the last band stops.
        for (int band = next++; band < bands; band = next++) paint(band);
      },
      control, [] { return 0.0; });
}

QImage ImageOf(const PooledCells& cells, int bands, int countedBands, const DepartureScale& scale) {
  QImage image(cells.columns, bands, QImage::Format_RGB32);
  // Only the counted bands are painted below. The others show this fill, as a new QImage starts
  // with undefined pixels.
  image.fill(scale.neutral);
  PaintBands(countedBands, [&](int band) {
    // scanLine would detach from shared pixels; image has no copy while the threads run, so they
    // all write into the one buffer.
    auto* line = reinterpret_cast<QRgb*>(image.scanLine(band));
    for (int column = 0; column < cells.columns; ++column) {
      const std::size_t at = cells.At(column, band);
      // A cell without a departure is coloured as one of 0.
      line[column] =
          DepartureColour(scale, DepartureOf(cells.primes[at], cells.expected[at]).value_or(0));
    }
  });
  return image;
}

PooledCells CellsOf(const CurveMap& map, MapMeasure measure) {
  PooledCells cells{static_cast<int>(map.Offsets()), {}, {}};
  const std::size_t size = cells.At(0, static_cast<int>(map.CountedBands()));
  cells.primes.resize(size);
  cells.expected.resize(size);
  PaintBands(static_cast<int>(map.CountedBands()), [&](int band) {
    for (int column = 0; column < cells.columns; ++column) {
      // Called from several threads at once, so CellAt must stay free of side effects.
      const MapFigures cell = map.CellAt(column, band);
      cells.primes[cells.At(column, band)] = cell.primes;
      cells.expected[cells.At(column, band)] = static_cast<float>(ExpectedUnder(cell, measure));
    }
  });
  return cells;
}

PooledCells Halved(const PooledCells& finer, int countedBands) {
  // Rounded up to keep an odd last column: 5 columns become 3, the last one holding column 4
  // alone.
  PooledCells coarser{(finer.columns + 1) / 2, {}, {}};
  const std::size_t size = coarser.At(0, countedBands);
  coarser.primes.resize(size);
  coarser.expected.resize(size);
  PaintBands(countedBands, [&](int band) {
    for (int column = 0; column < coarser.columns; ++column) {
      const std::size_t at = coarser.At(column, band);
      const std::size_t left = finer.At(2 * column, band);
      coarser.primes[at] = finer.primes[left];
      coarser.expected[at] = finer.expected[left];
      if (2 * column + 1 < finer.columns) {
        // Sums, not averages: ImageOf works out the departure afresh from the pooled figures.
        coarser.primes[at] += finer.primes[left + 1];
        coarser.expected[at] += finer.expected[left + 1];
      }
    }
  });
  return coarser;
}

}  // namespace

int CurveMapPicture::LevelFor(double columnsPerPixel) const {
  // A level's columns narrower than a pixel would be sampled, some of them never drawn.
  const int finest =
      columnsPerPixel > 1 ? static_cast<int>(std::ceil(std::log2(columnsPerPixel))) : 0;
  // At 3 columns a pixel log2 is about 1.58, so level 2 is taken, with 4 columns to each of its
  // own. Past the last level the coarsest serves. There must be at least one level, or the clamp's
  // bounds would cross; paintEvent asks first.
  return std::clamp(finest, 0, static_cast<int>(levels.size()) - 1);
}

CurveMapPicture DrawCurveMapPicture(const CurveMap& map, MapMeasure measure,
                                    const DepartureScale& scale) {
  CurveMapPicture picture;
  const auto bands = static_cast<int>(map.Bands());
  const auto counted = static_cast<int>(map.CountedBands());
  PooledCells cells = CellsOf(map, measure);
  // Draws before it tests, so the level of one column is kept too: 5 columns give levels of 5, 3,
  // 2 and 1. The map needs at least one column, since 0 halves to 0 and would never end the loop.
  for (;;) {
    picture.levels.push_back(ImageOf(cells, bands, counted, scale));
    if (cells.columns == 1) break;
    cells = Halved(cells, counted);
  }
  return picture;
}

}  // namespace wendulix
