// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <vector>

#include "core/spiral/spiral_geometry.h"
#include "core/spiral/spiral_viewport.h"

namespace wendulix {

// The pieces of span whose numbers can show in the picture, in increasing order, none longer
// than a rotation: only numbers whose radius lies in the picture's ring, and, for a picture away
// from the centre, whose angle lies in the picture's wedge. A number outside the pieces never
// falls inside the picture.
std::vector<IntegerSpan> PictureSegments(const SpiralViewport& view, IntegerSpan span);

// Numbers that share a pixel come in runs: along an arm neighbours lie π units apart, so zoomed
// out dozens of them fall on one pixel. WalkSegment finds those runs while computing only one
// or two positions per pixel. From each computed position it extends the arm by the straight
// line of its direction, with a bound on how far the arm can bend away from that line (it turns
// by at most (π + 0.1) / √n radians per number), and takes as many numbers as stay inside the
// pixel even at that bound. Next to an edge it computes every position, so each number is
// counted on exactly the pixel its own computed position gives.
//
// Calls visit(first, last, column, row) for every longest run of consecutive numbers of the
// segment whose positions fall on pixel (column, row), in order; numbers outside the picture are
// passed over the same way, by how far they are from it.
template <typename VisitRun>
void WalkSegment(const SpiralViewport& view, IntegerSpan segment, VisitRun&& visit);

// A number whose position lies in a picture, with that position in pixels.
struct VisibleInteger {
  std::int64_t n = 0;
  PixelPoint at;
};

// The numbers of span whose positions lie in the picture or within border pixels of it, in
// increasing order: what a picture of single dots draws.
std::vector<VisibleInteger> VisibleIntegers(const SpiralViewport& view, IntegerSpan span,
                                            double border);

namespace traversal_detail {

// The numbers after n that surely land where n does, with n's pixel if it is in the picture.
struct Stride {
  bool inside = false;
  int column = 0;
  int row = 0;
  std::int64_t alike = 0;
};

// Walks one segment: the bounds that hold for all its numbers are worked out once.
class SegmentStrider {
 public:
  SegmentStrider(const SpiralViewport& view, IntegerSpan segment);
  Stride At(std::int64_t n) const;

 private:
  const SpiralViewport& view_;
  std::int64_t last_;
  double reach_;       // the most one number moves, in pixels
  double speedSlack_;  // how much slower than at the segment's start a number can move
  double margin_;      // the rounding of two computed positions, in pixels
};

}  // namespace traversal_detail

template <typename VisitRun>
void WalkSegment(const SpiralViewport& view, IntegerSpan segment, VisitRun&& visit) {
  if (segment.last < segment.first) return;
  const traversal_detail::SegmentStrider strider(view, segment);
  // Strides on one pixel are joined, so each pixel crossing is visited once.
  bool pending = false;
  IntegerSpan run;
  int runColumn = 0;
  int runRow = 0;
  for (std::int64_t n = segment.first; n <= segment.last;) {
    const traversal_detail::Stride stride = strider.At(n);
    if (stride.inside) {
      if (pending && run.last + 1 == n && runColumn == stride.column && runRow == stride.row) {
        run.last = n + stride.alike;
      } else {
        if (pending) visit(run.first, run.last, runColumn, runRow);
        pending = true;
        run = {n, n + stride.alike};
        runColumn = stride.column;
        runRow = stride.row;
      }
    }
    n += stride.alike + 1;
  }
  if (pending) visit(run.first, run.last, runColumn, runRow);
}

}  // namespace wendulix
