// SPDX-License-Identifier: GPL-3.0-or-later
// A plain click on the spiral names the curves through the spot: the family curves passing the
// numbers there, ranked by how far their primes depart from chance, with the figures the curve
// engine gives, and the ray; choosing one asks for it in the curves table. Dragging and clicking
// a scan's mark do what they did.

#include "ui/spiral/spot_curves.h"

#include <QAction>
#include <QMenu>
#include <QSignalSpy>
#include <QTest>
#include <cmath>

#include "core/curves/curve_constant.h"
#include "core/curves/curve_expectation.h"
#include "core/curves/prime_count.h"
#include "core/spiral/spiral_geometry.h"
#include "ui/spiral/spiral_view.h"

using wendulix::ExplorerCurve;
using wendulix::SpiralPosition;
using wendulix::SpiralView;
using wendulix::SpotCurve;
using wendulix::SpotCurveList;

// Drives a spiral view and the curve list built on it with synthetic mouse and wheel events, then
// checks what the list offers. A click passes from the view to the list, which announces Shown
// once its rated entries and menu are ready; triggering a menu entry sends CurveChosen. One test
// skips the widgets and rates fixed curves directly, comparing them with figures recomputed
// through the curve engine. Pixel positions depend on the current zoom, so they are asked for
// again after the view changes.
Q_DECLARE_METATYPE(wendulix::ExplorerCurve)

namespace {

constexpr int kSide = 300;
constexpr std::int64_t kRotations = 100;

// Reads the viewport as it is at the call, so a point taken before a zoom or a drag no longer
// marks n afterwards.
QPointF PixelOf(const SpiralView& view, double n) {
  const wendulix::PixelPoint at = view.Viewport().ToPixel(SpiralPosition(n));
  return {at.x, at.y};
}

// Delivers the event synchronously and straight to the widget, which therefore need not be shown.
// The buttons argument is the state after the event: left while held, none on release.
void SendMouse(QWidget& widget, QEvent::Type type, QPointF at, Qt::MouseButtons buttons) {
  QMouseEvent event(type, at, widget.mapToGlobal(at), Qt::LeftButton, buttons, Qt::NoModifier);
  QApplication::sendEvent(&widget, &event);
}

// Press and release fall on the same point with no move between, which sets a click apart from a
// drag.
void Click(QWidget& widget, QPointF at) {
  SendMouse(widget, QEvent::MouseButtonPress, at, Qt::LeftButton);
  SendMouse(widget, QEvent::MouseButtonRelease, at, Qt::NoButton);
}

void Wheel(QWidget& widget, QPointF at, int notches) {
  // Qt counts wheel angles in eighths of a degree and a usual notch is 15 degrees, hence 120 per
  // notch: 16 notches send 1920 in one event.
  QWheelEvent event(at, widget.mapToGlobal(at), QPoint(), QPoint(0, 120 * notches), Qt::NoButton,
                    Qt::NoModifier, Qt::NoScrollPhase, false);
  QApplication::sendEvent(&widget, &event);
}

// The result points into the vector passed in, so it is valid only while that vector lives
// unchanged; null means no entry has that name.
const SpotCurve* Named(const std::vector<SpotCurve>& listed, const QString& name) {
  for (const SpotCurve& curve : listed) {
    if (curve.curve.name == name) return &curve;
  }
  return nullptr;
}

}  // namespace

class SpotCurvesTest : public QObject {
  Q_OBJECT

 private slots:
  void init();
  void cleanup();
  void clickNamesTheCurvesThroughTheSpot_data();
  void clickNamesTheCurvesThroughTheSpot();
  void figuresAreTheCurveEnginesAndRankTheList();
  void choosingAnEntryAsksForItsCurve();
  void dragsAndMarksAreNoSpotClicks();

 private:
  std::unique_ptr<SpiralView> view_;
  std::unique_ptr<SpotCurveList> list_;
};

void SpotCurvesTest::init() {
  view_ = std::make_unique<SpiralView>();
  view_->resize(kSide, kSide);
  view_->SetRotations(kRotations);
  list_ = std::make_unique<SpotCurveList>(view_.get());
}

void SpotCurvesTest::cleanup() {
  // The list was built with a pointer to the view, so it must go first.
  list_.reset();
  view_.reset();
}

void SpotCurvesTest::clickNamesTheCurvesThroughTheSpot_data() {
  QTest::addColumn<std::int64_t>("n");
  QTest::addColumn<int>("notches");  // of the wheel, zooming in on n
  QTest::addColumn<QString>("named");
  // 1681 = 41^2 begins rotation 41, and is 40 * 41 + 41: the richest of the pronic curves.
  QTest::newRow("1681 zoomed in") << std::int64_t{1681} << 16 << "Pronic + 41";
  // Without zoom, 100 rotations share a 300-pixel widget, about 1.5 pixels to a rotation, so the
  // click cannot single out one number and the curve must still be listed.
  QTest::newRow("1681 on the whole range") << std::int64_t{1681} << 0 << "Pronic + 41";
  // 1763 = 42^2 - 1, the last number before rotation 42 begins.
  QTest::newRow("a square's neighbour") << std::int64_t{1763} << 16 << "Square - 1";
  // The same click as in the first row, looking for another name: 1681 = 41^2 lies on both curves,
  // and both must be listed.
  QTest::newRow("a square") << std::int64_t{1681} << 16 << "Square + 0";
}

void SpotCurvesTest::clickNamesTheCurvesThroughTheSpot() {
  QFETCH(std::int64_t, n);
  QFETCH(int, notches);
  QFETCH(QString, named);
  if (notches > 0) Wheel(*view_, PixelOf(*view_, static_cast<double>(n)), notches);
  // The spy has to exist before the click. Its wait() counts only signals that arrive after it
  // starts, so Shown must come through the event loop and not from within the click.
  QSignalSpy shown(list_.get(), &SpotCurveList::Shown);
  Click(*view_, PixelOf(*view_, static_cast<double>(n)));
  QVERIFY(shown.wait(10000));
  const std::vector<SpotCurve>& listed = list_->Listed();
  QVERIFY2(Named(listed, named), qPrintable(named));
  // The ray through the spot closes the list.
  QVERIFY(listed.back().curve.name.startsWith("Ray "));
  // A ray has no quadratic behind it, so its optional curve stays empty.
  QVERIFY(!listed.back().curve.curve);
  QCOMPARE(list_->Menu()->actions().size(), static_cast<qsizetype>(listed.size()));
  QVERIFY(list_->Menu()->isVisible());
}

void SpotCurvesTest::figuresAreTheCurveEnginesAndRankTheList() {
  // Over 1,000 rotations, as the table counts them: r = 0 to 1000.
  constexpr std::int64_t kRated = 1000;
  // Each triple holds the coefficients of r^2, r and 1, so {1, 1, 41} is r^2 + r + 41, named
  // "Pronic + 41". The curves are passed out of rank order on purpose of the check: those with a
  // departure must move ahead of the others.
  const std::vector<SpotCurve> rated = wendulix::RateSpotCurves(
      {{1, 0, 0}, {1, 1, 40}, {1, 1, 41}, {1, 0, -1}, {1, 1, -41}}, kRated);
  // r^2 and r^2 - 1 = (r - 1)(r + 1) factor and r^2 + r + 40 is always even, so chance expects
  // nothing of them and they have no departure: they rank last, in the order they came.
  QCOMPARE(rated.size(), std::size_t{5});
  QVERIFY(rated[0].departure && rated[1].departure);
  QCOMPARE(rated[2].curve.name, QString("Square + 0"));
  QCOMPARE(rated[3].curve.name, QString("Pronic + 40"));
  QCOMPARE(rated[4].curve.name, QString("Square - 1"));
  QVERIFY(!rated[2].departure && !rated[3].departure && !rated[4].departure);
  for (std::size_t i = 1; i < rated.size(); ++i) {
    // A missing departure counts as minus infinity, below any real figure, and two missing ones
    // compare as equal, so the check holds across the whole list.
    QVERIFY(rated[i - 1].departure.value_or(-INFINITY) >= rated[i].departure.value_or(-INFINITY));
  }
  for (const SpotCurve& spot : rated) {
    const wendulix::QuadraticCurve curve = *spot.curve.curve;
    // The end of the range is exclusive: {0, 1001} takes in r = 0 to 1000.
    const wendulix::CurveCount count = wendulix::CountCurvePrimes(curve, {0, kRated + 1});
    const wendulix::CurveExpectation expectation =
        wendulix::ExpectationOf(wendulix::ConstantOfCurve(curve, wendulix::ConstantPrimes()).value,
                                count.inverseLogSum, count.primes);
    QCOMPARE(spot.primes, count.primes);
    // Both sides are narrowed to double so that QCOMPARE applies its tolerant floating-point
    // comparison.
    QCOMPARE(static_cast<double>(spot.expected), static_cast<double>(expectation.expected));
    if (expectation.expected > 0) {
      QVERIFY(spot.departure);
      // The departure is the surplus of primes in units of the square root of the expectation: 582
      // primes against an expected 400 would give 182 / 20 = 9.1. An expectation of zero would
      // divide by zero, hence the branch.
      const double departure = static_cast<double>((count.primes - expectation.expected) /
                                                   std::sqrt(expectation.expected));
      QCOMPARE(*spot.departure, departure);
    } else {
      QVERIFY(!spot.departure);
    }
  }
  // What the entry says.
  // 582 of its values at r = 0 .. 1000 are prime, by trial division.
  QVERIFY(wendulix::SpotCurveText(*Named(rated, "Pronic + 41"))
              .contains(QRegularExpression("^Pronic \\+ 41: 582 primes, [0-9.,]+ expected, ratio "
                                           "[0-9.]+, departure [+-][0-9.]+$")));
}

void SpotCurvesTest::choosingAnEntryAsksForItsCurve() {
  Wheel(*view_, PixelOf(*view_, 1681), 16);
  QSignalSpy shown(list_.get(), &SpotCurveList::Shown);
  QSignalSpy chosen(list_.get(), &SpotCurveList::CurveChosen);
  Click(*view_, PixelOf(*view_, 1681));
  QVERIFY(shown.wait(10000));
  const QList<QAction*> actions = list_->Menu()->actions();
  // The order depends on the ratings, so the entry is found by its text; the colon keeps a longer
  // offset such as 410 from matching.
  const auto entry = std::ranges::find_if(
      actions, [](const QAction* action) { return action->text().startsWith("Pronic + 41:"); });
  QVERIFY(entry != actions.end());
  (*entry)->trigger();
  QCOMPARE(chosen.count(), 1);
  // Unpacking the curve from the signal's QVariant relies on the metatype declared at the top.
  const auto curve = chosen.at(0).at(0).value<ExplorerCurve>();
  QCOMPARE(curve.name, QString("Pronic + 41"));
  QVERIFY(curve.curve == wendulix::PronicCurve(41));
  QVERIFY((curve.guide == wendulix::SpiralGuide{wendulix::QuadraticCurve{1, 1, 41}}));
}

void SpotCurvesTest::dragsAndMarksAreNoSpotClicks() {
  Wheel(*view_, PixelOf(*view_, 1681), 16);
  QSignalSpy spots(view_.get(), &SpiralView::SpotClicked);
  QSignalSpy candidates(view_.get(), &SpiralView::CandidateClicked);
  const QPointF at = PixelOf(*view_, 1681);
  SendMouse(*view_, QEvent::MouseButtonPress, at, Qt::LeftButton);
  // The pointer travels 40 pixels with the button held, so the release ends a drag.
  SendMouse(*view_, QEvent::MouseMove, at + QPointF(40, 0), Qt::LeftButton);
  SendMouse(*view_, QEvent::MouseButtonRelease, at + QPointF(40, 0), Qt::NoButton);
  QCOMPARE(spots.count(), 0);
  view_->AppendCandidate(1723, true);
  // sqrt(1723) is about 41.51, so the mark sits roughly half a turn from 1681 and the last click,
  // at 1681, does not land on it.
  Click(*view_, PixelOf(*view_, 1723));
  QCOMPARE(candidates.count(), 1);
  QCOMPARE(spots.count(), 0);
  Click(*view_, PixelOf(*view_, 1681));
  // A plain click still counts, which shows that the zeros above do not come from a signal that is
  // never sent.
  QCOMPARE(spots.count(), 1);
}

QTEST_MAIN(SpotCurvesTest)
#include "spot_curves_test.moc"
