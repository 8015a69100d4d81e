// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/spiral/spiral_guide.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>

namespace wendulix {
namespace {

std::vector<SpiralPoint> RayPath(const SpiralRay& ray, std::int64_t rotations) {
  // The ray's last candidate, (rotations + 1 + f)², lies up to one rotation past the range.
  const auto radius = static_cast<double>(std::max<std::int64_t>(rotations, 0) + 2);
  const double angle = 2 * std::numbers::pi * ray.turnFraction;
  return {{0, 0}, {radius * std::cos(angle), radius * std::sin(angle)}};
}

// The curve's candidate at the rotation number k, in double: it only places a point.
double CurveNumber(const QuadraticCurve& curve, double k) {
  const auto a = static_cast<double>(curve.a);
  const auto b = static_cast<double>(curve.b);
  const auto c = static_cast<double>(curve.c);
  return (a * k + b) * k + c;
}

SpiralPoint PointAt(double root, double turns) {
  const double angle = 2 * std::numbers::pi * turns;
  return {root * std::cos(angle), root * std::sin(angle)};
}

// A value of the curve as the spiral places it: its radius and its turns, 0 to 1.
struct CurveValue {
  double root = 0;
  double turns = 0;
};

// Calls step(from, to, change) for each pair of neighbouring values not below 0, change the turn
// between them the short way round, after first(value) for the first of them.
template <typename First, typename Step>
void WalkValues(const QuadraticCurve& curve, std::int64_t rotations, const First& first,
                const Step& step) {
  std::optional<CurveValue> last;
  for (std::int64_t k = 0; k <= rotations; ++k) {
    const double number = CurveNumber(curve, static_cast<double>(k));
    if (number < 0) continue;
    const double root = std::sqrt(number);
    const CurveValue value{root, root - std::floor(root)};
    if (!last) {
      first(value);
    } else {
      double change = value.turns - last->turns;
      change -= std::round(change);  // the short way round
      step(*last, value, change);
    }
    last = value;
  }
}

// The pieces from one value to the next, the start left out: pieces of at most 1/64 turn, but
// no more than 8: values that lie farther apart form no line to follow.
void AppendJoin(std::vector<SpiralPoint>& path, CurveValue from, CurveValue to, double change) {
  constexpr double kPiecesPerTurn = 64;
  constexpr double kMostPieces = 8;
  const double pieces = std::clamp(std::ceil(std::abs(change) * kPiecesPerTurn), 1.0, kMostPieces);
  for (double piece = 1; piece <= pieces; ++piece) {
    const double along = piece / pieces;
    path.push_back(PointAt(from.root + along * (to.root - from.root), from.turns + along * change));
  }
}

std::vector<SpiralPoint> CurvePath(const QuadraticCurve& curve, std::int64_t rotations) {
  std::vector<SpiralPoint> path;
  WalkValues(
      curve, rotations, [&](CurveValue value) { path.push_back(PointAt(value.root, value.turns)); },
      [&](CurveValue from, CurveValue to, double change) { AppendJoin(path, from, to, change); });
  return path;
}

GuideShape CurveShape(const QuadraticCurve& curve, std::int64_t rotations) {
  GuideShape shape;
  std::vector<SpiralPoint> path;
  // The last value, until it is known whether it starts a path or stands alone.
  std::optional<SpiralPoint> alone;
  const auto endPath = [&] {
    if (path.size() >= 2) shape.paths.push_back(std::move(path));
    path.clear();
  };
  WalkValues(
      curve, rotations, [&](CurveValue value) { alone = PointAt(value.root, value.turns); },
      [&](CurveValue from, CurveValue to, double change) {
        if (std::abs(change) <= kJoinedTurns) {
          if (alone) path.push_back(*alone);
          alone.reset();
          AppendJoin(path, from, to, change);
          return;
        }
        if (alone) shape.marks.push_back(*alone);
        endPath();
        alone = PointAt(to.root, to.turns);
      });
  if (alone) shape.marks.push_back(*alone);
  endPath();
  return shape;
}

}  // namespace

GuideShape ShapeOfGuide(const SpiralGuide& guide, std::int64_t rotations) {
  if (const auto* ray = std::get_if<SpiralRay>(&guide)) return {{RayPath(*ray, rotations)}, {}};
  if (const auto* curve = std::get_if<QuadraticCurve>(&guide)) return CurveShape(*curve, rotations);
  return {};
}

std::vector<SpiralPoint> GuidePath(const SpiralGuide& guide, std::int64_t rotations) {
  if (const auto* ray = std::get_if<SpiralRay>(&guide)) return RayPath(*ray, rotations);
  if (const auto* curve = std::get_if<QuadraticCurve>(&guide)) return CurvePath(*curve, rotations);
  return {};
}

}  // namespace wendulix
