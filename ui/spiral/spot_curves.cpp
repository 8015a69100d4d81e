// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/spiral/spot_curves.h"

#include <QLocale>
#include <QMenu>
#include <algorithm>
#include <cmath>

#include "core/curves/curve_constant.h"
#include "core/curves/curve_expectation.h"
#include "core/curves/prime_count.h"
#include "core/spiral/spiral_geometry.h"
#include "ui/spiral/curve_names.h"
#include "ui/spiral/spiral_picture.h"
#include "ui/spiral/spiral_view.h"
#include "ui/spiral/table_text.h"

namespace wendulix {
namespace {

// How near the spot a curve must pass, in pixels, at least: a click a few pixels off a streak
// still names it.
constexpr double kLeastReach = 4;
// The curves counted for one click: those of the few numbers nearest the spot.
constexpr std::size_t kMostCurves = 12;

// Whether the table could count the curve over the range: the same refusals as its rows'.
bool Countable(const QuadraticCurve& curve, RotationRange range) {
  return !CurveProblem(curve) && !CountRangeProblem(curve, range) &&
         (range.empty() || LargestValue(curve, range) < kValueLimit);
}

}  // namespace

std::vector<SpotCurve> RateSpotCurves(const std::vector<QuadraticCurve>& curves,
                                      std::int64_t rotations, const WorkControl& control) {
  const RotationRange range{0, rotations + 1};  // as the curves table counts
  std::vector<SpotCurve> rated;
  for (const QuadraticCurve& curve : curves) {
    if (control.Cancelled()) return {};
    SpotCurve spot{{ExplorerCurveName(curve), curve, curve}};
    if (!Countable(curve, range)) continue;
    const CurveCount count = CountCurvePrimes(curve, range, control);
    if (count.partial()) return {};
    const CurveExpectation expectation = ExpectationOf(
        ConstantOfCurve(curve, ConstantPrimes()).value, count.inverseLogSum, count.primes);
    spot.primes = count.primes;
    spot.expected = expectation.expected;
    spot.ratio = expectation.ratio;
    if (expectation.expected > 0) {
      spot.departure = static_cast<double>((count.primes - expectation.expected) /
                                           std::sqrt(expectation.expected));
    }
    rated.push_back(std::move(spot));
  }
  // Those with no departure (nothing expected: a curve that factors) go last.
  std::ranges::stable_sort(rated, [](const SpotCurve& a, const SpotCurve& b) {
    return a.departure.value_or(-INFINITY) > b.departure.value_or(-INFINITY);
  });
  return rated;
}

QString SpotCurveText(const SpotCurve& curve) {
  if (!curve.curve.curve) return curve.curve.name;
  const QLocale locale;
  const QString departure =
      curve.departure ? QStringLiteral("%1%2").arg(*curve.departure >= 0 ? "+" : "",
                                                   locale.toString(*curve.departure, 'f', 1))
                      : kNoFigure;
  return QObject::tr("%1: %2 primes, %3 expected, ratio %4, departure %5")
      .arg(curve.curve.name, locale.toString(static_cast<qlonglong>(curve.primes)),
           ExpectedText(curve.expected), RatioText(curve.ratio), departure);
}

SpotCurveList::SpotCurveList(SpiralView* view)
    : QObject(view), view_(view), menu_(new QMenu(view)) {
  connect(view_, &SpiralView::SpotClicked, this, &SpotCurveList::List);
}

void SpotCurveList::List(QPointF at) {
  const SpiralViewport viewport = view_->Viewport();
  const IntegerSpan numbers = NumbersOfRotations(view_->Rotations());
  const std::int64_t rotations = view_->Rotations();
  const double reach = std::max(kLeastReach, DotRadius(viewport.pixelsPerUnit) + 1);
  const PixelPoint spot{at.x(), at.y()};
  const SpotCurve ray{ExplorerCurve{RayName(TurnFractionAt(viewport, spot)),
                                    SpiralRay{TurnFractionAt(viewport, spot)}, std::nullopt}};
  // Only the newest click's list is shown.
  work_.CancelAll();
  work_.Post<std::vector<SpotCurve>>(
      [=](const WorkControl& control) {
        std::vector<SpotCurve> listed = RateSpotCurves(
            FamilyCurvesNear(viewport, numbers, spot, reach, kMostCurves), rotations, control);
        listed.push_back(ray);
        return listed;
      },
      [this, at](std::vector<SpotCurve> listed) { Show(std::move(listed), at); });
}

void SpotCurveList::Show(std::vector<SpotCurve> listed, QPointF at) {
  listed_ = std::move(listed);
  menu_->clear();
  for (const SpotCurve& curve : listed_) {
    const ExplorerCurve chosen = curve.curve;
    menu_->addAction(SpotCurveText(curve), this, [this, chosen] { emit CurveChosen(chosen); });
  }
  menu_->popup(view_->mapToGlobal(at.toPoint()));
  emit Shown();
}

}  // namespace wendulix
