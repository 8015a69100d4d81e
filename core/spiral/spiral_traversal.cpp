// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/spiral/spiral_traversal.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace wendulix {
namespace {

double TurnsOf(double x, double y) {
  return std::atan2(y, x) / (2 * std::numbers::pi);
}

// Numbers from a double bound, kept inside the span so that a far-out picture cannot overflow.
std::int64_t ClampedNumber(double bound, IntegerSpan span) {
  return static_cast<std::int64_t>(
      std::clamp(bound, static_cast<double>(span.first), static_cast<double>(span.last)));
}

// Every rotation of first..last, each cut to that range.
std::vector<IntegerSpan> WholeRotations(std::int64_t first, std::int64_t last) {
  std::vector<IntegerSpan> segments;
  for (std::int64_t k = RotationOf(first); k * k <= last; ++k) {
    segments.push_back({std::max(k * k, first), std::min(k * k + 2 * k, last)});
  }
  return segments;
}

// The largest j with a*j² + b*j < room, for a > 0 and room > 0, in the form that stays exact
// when a is tiny.
double LargestStrideWithin(double a, double b, double room) {
  return 2 * room / (b + std::sqrt(b * b + 4 * a * room));
}

}  // namespace

namespace traversal_detail {

SegmentStrider::SegmentStrider(const SpiralViewport& view, IntegerSpan segment)
    : view_(view),
      last_(segment.last),
      reach_(NeighbourDistanceBound(segment.first) * view.pixelsPerUnit),
      // A number moves at least π units, at most π + 1 / (8πn): the spiral's speed falls.
      speedSlack_(view.pixelsPerUnit / (8 * std::numbers::pi * static_cast<double>(segment.first))),
      // Rounding √n loses about n * 2^-52 units of arc at radius √n, the pixel arithmetic far
      // less; keeping this far from every edge makes a number that is not computed land where its
      // own computed position would.
      margin_(1e-6 + 1e-14 * view.pixelsPerUnit * static_cast<double>(segment.last)) {}

Stride SegmentStrider::At(std::int64_t n) const {
  const auto number = static_cast<double>(n);
  const SpiralPoint position = SpiralPosition(number);
  const PixelPoint at = view_.ToPixel(position);
  const auto rest = static_cast<double>(last_ - n);
  const double column = std::floor(at.x);
  const double row = std::floor(at.y);

  if (!(column >= 0 && column < view_.width && row >= 0 && row < view_.height)) {
    // Outside: every number nearer than the picture's distance stays outside.
    const double dx = std::max({0.0, -at.x, at.x - view_.width});
    const double dy = std::max({0.0, -at.y, at.y - view_.height});
    const double room = (std::hypot(dx, dy) - margin_) / reach_;
    return {false, 0, 0, room >= 1 ? static_cast<std::int64_t>(std::min(room, rest)) : 0};
  }

  Stride stride{true, static_cast<int>(column), static_cast<int>(row), 0};
  const double toRight = column + 1 - at.x - margin_;
  const double toLeft = at.x - column - margin_;
  const double toBottom = row + 1 - at.y - margin_;
  const double toTop = at.y - row - margin_;
  if (std::min({toRight, toLeft, toBottom, toTop}) <= 0) return stride;
  // The move of one number, in pixels (y down): radially 1 / 2√n, along the arm π.
  const double root = std::sqrt(number);
  const double dx =
      view_.pixelsPerUnit * (position.x / (2 * number) - std::numbers::pi * position.y / root);
  const double dy =
      -view_.pixelsPerUnit * (position.y / (2 * number) + std::numbers::pi * position.x / root);
  // j numbers on, the arm has turned by at most j * turn radians and the position strays from
  // the straight line by at most bend * j² + speedSlack_ * j pixels on either axis.
  const double turn = (std::numbers::pi + 0.1) / root;
  const double bend = 0.5 * reach_ * turn;
  const double alike = std::min({LargestStrideWithin(bend, speedSlack_ + dx, toRight),
                                 LargestStrideWithin(bend, speedSlack_ - dx, toLeft),
                                 LargestStrideWithin(bend, speedSlack_ + dy, toBottom),
                                 LargestStrideWithin(bend, speedSlack_ - dy, toTop), rest});
  stride.alike = static_cast<std::int64_t>(alike);
  return stride;
}

}  // namespace traversal_detail

std::vector<IntegerSpan> PictureSegments(const SpiralViewport& view, IntegerSpan span) {
  span.first = std::max<std::int64_t>(span.first, 1);
  if (span.last < span.first || view.width <= 0 || view.height <= 0) return {};

  // The picture's rectangle in the plane, a pixel wider on every side so that rounding cannot
  // shut out a number on its edge.
  const double halfWidth = (0.5 * view.width + 1) / view.pixelsPerUnit;
  const double halfHeight = (0.5 * view.height + 1) / view.pixelsPerUnit;
  const double left = view.centre.x - halfWidth;
  const double right = view.centre.x + halfWidth;
  const double bottom = view.centre.y - halfHeight;
  const double top = view.centre.y + halfHeight;
  const double corners[4][2] = {{left, bottom}, {right, bottom}, {right, top}, {left, top}};

  const double inner = std::hypot(std::clamp(0.0, left, right), std::clamp(0.0, bottom, top));
  double outer = 0;
  for (const auto& corner : corners) outer = std::max(outer, std::hypot(corner[0], corner[1]));
  if (inner * inner > static_cast<double>(span.last) + 1) return {};
  // One number more at each end of the ring covers the rounding of the squares.
  const std::int64_t ringFirst = ClampedNumber(std::floor(inner * inner) - 1, span);
  const std::int64_t ringLast = ClampedNumber(std::ceil(outer * outer) + 1, span);
  if (inner == 0) return WholeRotations(ringFirst, ringLast);

  // The wedge the rectangle fills, seen from the centre: less than half a turn, since the
  // rectangle leaves the centre out. Its corners' angles are taken relative to its middle.
  const double middle = TurnsOf(view.centre.x, view.centre.y);
  double low = 0;
  double high = 0;
  for (const auto& corner : corners) {
    double turns = TurnsOf(corner[0], corner[1]) - middle;
    turns -= std::round(turns);
    low = std::min(low, turns);
    high = std::max(high, turns);
  }
  // A wide wedge saves little and would make the pieces of neighbouring arms meet.
  constexpr double kWidestWedge = 0.25;
  if (high - low > kWidestWedge) return WholeRotations(ringFirst, ringLast);
  constexpr double kAngleSlack = 1e-9;
  const double from = middle + low - kAngleSlack;
  const double to = middle + high + kAngleSlack;

  // A number lies in the wedge when √n - m is in [from, to] for a whole m: once per arm.
  const std::int64_t firstArm = std::max<std::int64_t>(
      static_cast<std::int64_t>(std::floor(inner - to)), RotationOf(ringFirst) - 1);
  const std::int64_t lastArm = std::min<std::int64_t>(
      static_cast<std::int64_t>(std::ceil(outer - from)), RotationOf(ringLast) + 1);
  std::vector<IntegerSpan> segments;
  for (std::int64_t m = firstArm; m <= lastArm; ++m) {
    const double lowRoot = std::max(static_cast<double>(m) + from, inner);
    const double highRoot = std::min(static_cast<double>(m) + to, outer);
    if (highRoot < lowRoot) continue;
    std::int64_t first = ClampedNumber(std::floor(lowRoot * lowRoot) - 1, span);
    if (!segments.empty()) first = std::max(first, segments.back().last + 1);
    const std::int64_t last =
        std::min(ClampedNumber(std::ceil(highRoot * highRoot) + 1, span), ringLast);
    if (first <= last) segments.push_back({std::max(first, ringFirst), last});
  }
  return segments;
}

std::vector<VisibleInteger> VisibleIntegers(const SpiralViewport& view, IntegerSpan span,
                                            double border) {
  // Walk a picture widened by the border, then give the positions in the picture's own pixels.
  const auto widening = static_cast<int>(std::ceil(std::max(border, 0.0)));
  SpiralViewport widened = view;
  widened.width += 2 * widening;
  widened.height += 2 * widening;
  std::vector<VisibleInteger> visible;
  for (const IntegerSpan& segment : PictureSegments(widened, span)) {
    WalkSegment(widened, segment, [&](std::int64_t first, std::int64_t last, int, int) {
      for (std::int64_t n = first; n <= last; ++n) {
        const PixelPoint at = view.ToPixel(SpiralPosition(static_cast<double>(n)));
        if (at.x >= -border && at.x < view.width + border && at.y >= -border &&
            at.y < view.height + border) {
          visible.push_back({n, at});
        }
      }
    });
  }
  return visible;
}

}  // namespace wendulix
