// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/spiral/spiral_guide.h"

#include <algorithm>
#include <cmath>
#include <numbers>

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

std::vector<SpiralPoint> CurvePath(const QuadraticCurve& curve, std::int64_t rotations) {
  // Neighbours are joined by pieces of at most 1/64 turn, but by no more than 8: candidates
  // that lie farther apart form no line to follow.
  constexpr double kPiecesPerTurn = 64;
  constexpr double kMostPieces = 8;
  std::vector<SpiralPoint> path;
  double root = 0;
  double turns = 0;
  for (std::int64_t k = 0; k <= rotations; ++k) {
    const double number = CurveNumber(curve, static_cast<double>(k));
    if (number < 0) continue;
    const double nextRoot = std::sqrt(number);
    const double nextTurns = nextRoot - std::floor(nextRoot);
    if (path.empty()) {
      path.push_back(PointAt(nextRoot, nextTurns));
    } else {
      double change = nextTurns - turns;
      change -= std::round(change);  // the short way round
      const double pieces =
          std::clamp(std::ceil(std::abs(change) * kPiecesPerTurn), 1.0, kMostPieces);
      for (double piece = 1; piece <= pieces; ++piece) {
        const double along = piece / pieces;
        path.push_back(PointAt(root + along * (nextRoot - root), turns + along * change));
      }
    }
    root = nextRoot;
    turns = nextTurns;
  }
  return path;
}

}  // namespace

std::vector<SpiralPoint> GuidePath(const SpiralGuide& guide, std::int64_t rotations) {
  if (const auto* ray = std::get_if<SpiralRay>(&guide)) return RayPath(*ray, rotations);
  if (const auto* curve = std::get_if<QuadraticCurve>(&guide)) return CurvePath(*curve, rotations);
  return {};
}

}  // namespace wendulix
