// SPDX-License-Identifier: GPL-3.0-or-later
// The spiral view on its own: fitting, zooming and panning, what hovering tells, clicking a
// marked candidate, the picture the renderer hands back, and the curves' lines as stroked.

#include "ui/spiral/spiral_view.h"

#include <QFontMetrics>
#include <QLocale>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>
#include <algorithm>
#include <cmath>

#include "core/curves/primality64.h"
#include "core/spiral/ray_departure.h"
#include "core/spiral/spiral_geometry.h"
#include "core/spiral/spiral_guide.h"
#include "ui/spiral/departure_legend.h"
#include "ui/spiral/dots_menu.h"
#include "ui/spiral/number_tip.h"
#include "ui/spiral/on_screen_path.h"
#include "ui/spiral/spiral_picture.h"

using wendulix::FittingViewport;
using wendulix::PixelPoint;
using wendulix::SpiralPoint;
using wendulix::SpiralPosition;
using wendulix::SpiralView;
using wendulix::SpiralViewport;

// Qt Test carries the values of a data table by their metatype, so the types that addColumn and
// QFETCH use below are declared here, outside any namespace and ahead of their first use.
Q_DECLARE_METATYPE(wendulix::SpiralGuide)
Q_DECLARE_METATYPE(wendulix::SpiralViewport)
Q_DECLARE_METATYPE(wendulix::DotsShown)

namespace {

// Both sides of the view as init sets it. Literal points such as (150, 150) below stand for its
// middle, so they have to change along with it.
constexpr int kSide = 300;

// Reads the viewport at the moment of the call. A result kept from before a zoom or a drag points
// at the wrong place afterwards, which is why the tests ask again after each change.
QPointF PixelOf(const SpiralView& view, double n) {
  const PixelPoint at = view.Viewport().ToPixel(SpiralPosition(n));
  return {at.x, at.y};
}

// sendEvent delivers at once, so the view has dealt with the event when this returns and no event
// loop is needed. `buttons` are those held after the event, hence none for a release.
void SendMouse(QWidget& widget, QEvent::Type type, QPointF at, Qt::MouseButtons buttons) {
  QMouseEvent event(type, at, widget.mapToGlobal(at), Qt::LeftButton, buttons, Qt::NoModifier);
  QApplication::sendEvent(&widget, &event);
}

// Moves in two equal steps, so the pan has to add up: from (100, 100) to (160, 70) each step is
// (30, -15), together (60, -30). Measuring both moves from the press and adding them would give 90
// across.
void Drag(QWidget& widget, QPointF from, QPointF to) {
  SendMouse(widget, QEvent::MouseButtonPress, from, Qt::LeftButton);
  SendMouse(widget, QEvent::MouseMove, (from + to) / 2, Qt::LeftButton);
  SendMouse(widget, QEvent::MouseMove, to, Qt::LeftButton);
  SendMouse(widget, QEvent::MouseButtonRelease, to, Qt::NoButton);
}

// Press and release on the same point with no move between, which is what sets a click apart from
// Drag: only this one may select a candidate's line.
void Click(QWidget& widget, QPointF at) {
  SendMouse(widget, QEvent::MouseButtonPress, at, Qt::LeftButton);
  SendMouse(widget, QEvent::MouseButtonRelease, at, Qt::NoButton);
}

// Qt counts 120 to one ordinary notch of a wheel. Four notches double the scale, as
// wheelZoomsAroundThePointer checks, so the 16 used in several tests magnify 16 times unless the
// deepest zoom stops them.
void Wheel(QWidget& widget, QPointF at, int notches) {
  QWheelEvent event(at, widget.mapToGlobal(at), QPoint(), QPoint(0, 120 * notches), Qt::NoButton,
                    Qt::NoModifier, Qt::NoScrollPhase, false);
  QApplication::sendEvent(&widget, &event);
}

// The same colour but for the rounding of anti-aliased edges.
bool Near(QRgb a, QRgb b) {
  // Each channel is judged on its own: (100, 100, 100) and (108, 92, 100) are near, while (109,
  // 100, 100) is not. Alpha is left out.
  return std::abs(qRed(a) - qRed(b)) <= 8 && std::abs(qGreen(a) - qGreen(b)) <= 8 &&
         std::abs(qBlue(a) - qBlue(b)) <= 8;
}

// The scale is compared relative to its size, as it differs widely between views, but the centre
// absolutely, since it is often 0. By default a failed check returns from this helper alone, so
// the calling test is marked failed yet runs on.
void ExpectSameViewport(const SpiralViewport& actual, const SpiralViewport& expected) {
  QCOMPARE(actual.width, expected.width);
  QCOMPARE(actual.height, expected.height);
  QVERIFY(std::abs(actual.pixelsPerUnit - expected.pixelsPerUnit) < 1e-9 * expected.pixelsPerUnit);
  QVERIFY(std::abs(actual.centre.x - expected.centre.x) < 1e-6);
  QVERIFY(std::abs(actual.centre.y - expected.centre.y) < 1e-6);
}

}  // namespace

class SpiralViewTest : public QObject {
  Q_OBJECT

 private slots:
  void init();
  void cleanup();
  void showsTheWholeRangeOfTheRotations();
  void wheelZoomsAroundThePointer();
  void dragPansWithThePointer();
  void homeAndDoubleClickShowTheWholeRangeAgain();
  void keysZoomAndPanWithinTheRange();
  void hoverTellsTheNumberUnderThePointer_data();
  void hoverTellsTheNumberUnderThePointer();
  void clickOnAMarkedCandidateAsksForItsLine();
  void rendererHandsBackThePictureOfTheView();
  void selectedLinesAreRinged();
  void strokedLinesKeepToThePathOnScreen_data();
  void strokedLinesKeepToThePathOnScreen();
  void curvesOfLeapingValuesAreMarksNotChords_data();
  void curvesOfLeapingValuesAreMarksNotChords();
  void scanMarksLieThinBeneathTheCurvesAndHide();
  void clicksQueuedWhileCurvesAreDrawnEachActOnce();
  void hoverZoomedOutTellsWhatThePixelHolds();
  void legendShowsItsScaleInNumbers_data();
  void legendShowsItsScaleInNumbers();
  void hoverOverZoomedOutDotsTellsTheNumber();
  void dotsChoiceSetsWhatTheDotsShow_data();
  void dotsChoiceSetsWhatTheDotsShow();

 private:
  // Owned from init to cleanup, which Qt Test calls around each test function and, for those with
  // a data table, around each row. A row therefore starts from a new view.
  std::unique_ptr<SpiralView> view_;
};

void SpiralViewTest::init() {
  view_ = std::make_unique<SpiralView>();
  // The view is still hidden here. Qt sets the size at once but holds back the resize event until
  // the widget is shown, so Viewport() has to follow the size without waiting for that event.
  view_->resize(kSide, kSide);
}

// Runs after a failed check as well, so a view left halfway through a test is destroyed before the
// next one begins.
void SpiralViewTest::cleanup() {
  view_.reset();
}

void SpiralViewTest::showsTheWholeRangeOfTheRotations() {
  // 100 rotations until a scan says otherwise; the last square, 101², closes the range.
  QCOMPARE(view_->Rotations(), 100);
  // A number n lies at radius sqrt(n), so the closing 101² = 10,201 lies at radius 101, one more
  // than the number of rotations.
  ExpectSameViewport(view_->Viewport(), FittingViewport(101, kSide, kSide));
  view_->SetRotations(29999);
  ExpectSameViewport(view_->Viewport(), FittingViewport(30000, kSide, kSide));
  // A view neither zoomed nor panned is fitted anew when its size changes; dragPansWithThePointer
  // covers one that has been moved.
  view_->resize(kSide, 2 * kSide);
  ExpectSameViewport(view_->Viewport(), FittingViewport(30000, kSide, 2 * kSide));
}

void SpiralViewTest::wheelZoomsAroundThePointer() {
  // Away from the middle on purpose: a zoom around the centre of the view would shift the plane
  // point under this pixel and fail the check below.
  const QPointF pointer(70, 210);
  const SpiralPoint held = view_->Viewport().ToPlane({pointer.x(), pointer.y()});
  const double scale = view_->Viewport().pixelsPerUnit;
  Wheel(*view_, pointer, 4);
  // Four notches double the scale, so one multiplies it by the fourth root of 2, about 1.19.
  QVERIFY(std::abs(view_->Viewport().pixelsPerUnit - 2 * scale) < 1e-9 * scale);
  const SpiralPoint after = view_->Viewport().ToPlane({pointer.x(), pointer.y()});
  QVERIFY(std::abs(after.x - held.x) < 1e-9 && std::abs(after.y - held.y) < 1e-9);
  // As many notches back return to the scale of the whole range, which is also the smallest one
  // allowed.
  Wheel(*view_, pointer, -4);
  QVERIFY(std::abs(view_->Viewport().pixelsPerUnit - scale) < 1e-9 * scale);
}

void SpiralViewTest::dragPansWithThePointer() {
  const QPointF from(100, 100);
  const QPointF to(160, 70);
  // A fixed point of the plane, followed through the drag: its pixel has to move by exactly the
  // pointer's way, 60 to the right and 30 up.
  const PixelPoint before = view_->Viewport().ToPixel({10, 20});
  Drag(*view_, from, to);
  const PixelPoint after = view_->Viewport().ToPixel({10, 20});
  QVERIFY(std::abs(after.x - (before.x + 60)) < 1e-9);
  QVERIFY(std::abs(after.y - (before.y - 30)) < 1e-9);
  // Once panned, a resize keeps the view where it is.
  view_->resize(kSide + 10, kSide);
  QCOMPARE(view_->Viewport().pixelsPerUnit, FittingViewport(101, kSide, kSide).pixelsPerUnit);
}

void SpiralViewTest::homeAndDoubleClickShowTheWholeRangeAgain() {
  const SpiralViewport whole = view_->Viewport();
  // Six notches magnify about 2.8 times and the drag moves the centre, so Home has both a scale
  // and a centre to restore.
  Wheel(*view_, {30, 40}, 6);
  Drag(*view_, {100, 100}, {10, 10});
  QTest::keyClick(view_.get(), Qt::Key_Home);
  ExpectSameViewport(view_->Viewport(), whole);

  // Zooming around a point off the middle moves the centre too, so the double click again has both
  // to put right.
  Wheel(*view_, {30, 40}, 6);
  QTest::mouseDClick(view_.get(), Qt::LeftButton, Qt::NoModifier, QPoint(50, 50));
  ExpectSameViewport(view_->Viewport(), whole);
}

void SpiralViewTest::keysZoomAndPanWithinTheRange() {
  const SpiralViewport whole = view_->Viewport();
  QTest::keyClick(view_.get(), Qt::Key_Plus);
  QTest::keyClick(view_.get(), Qt::Key_Plus);
  // Two presses double the scale, so one multiplies it by the square root of 2.
  QVERIFY(std::abs(view_->Viewport().pixelsPerUnit - 2 * whole.pixelsPerUnit) < 1e-9);
  // An arrow moves the picture an eighth of the view the other way: the view looks right.
  const PixelPoint before = view_->Viewport().ToPixel({10, 20});
  QTest::keyClick(view_.get(), Qt::Key_Right);
  // An eighth of 300 is 37.5 pixels. The shift is measured in pixels, so it is the same at every
  // scale.
  QVERIFY(std::abs(view_->Viewport().ToPixel({10, 20}).x - (before.x - kSide / 8.0)) < 1e-9);
  QTest::keyClick(view_.get(), Qt::Key_Up);
  QVERIFY(std::abs(view_->Viewport().ToPixel({10, 20}).y - (before.y + kSide / 8.0)) < 1e-9);
  // Never out past the whole range, never panned off it, never in past a few numbers.
  for (int i = 0; i < 10; ++i) QTest::keyClick(view_.get(), Qt::Key_Minus);
  QCOMPARE(view_->Viewport().pixelsPerUnit, whole.pixelsPerUnit);
  for (int i = 0; i < 100; ++i) QTest::keyClick(view_.get(), Qt::Key_Left);
  // At the whole range's scale a hundred presses would shift the view by 3,750 pixels, many times
  // the width of the disc. Its centre is held within radius 101 instead.
  QVERIFY(std::hypot(view_->Viewport().centre.x, view_->Viewport().centre.y) <= 101 + 1e-9);
  for (int i = 0; i < 100; ++i) QTest::keyClick(view_.get(), Qt::Key_Plus);
  // Unchecked, a hundred presses would magnify 2^50 times. The limit is 400 pixels a unit, at
  // which 300 pixels show three quarters of the distance between two arms.
  QCOMPARE(view_->Viewport().pixelsPerUnit, 400.0);
}

void SpiralViewTest::hoverTellsTheNumberUnderThePointer_data() {
  QTest::addColumn<double>("n");
  QTest::addColumn<QPointF>("offset");  // from the number's position, in pixels
  // The whole tip, both lines of it; empty where no tip is expected.
  QTest::addColumn<QString>("tip");
  // The curves of the four families through the number in its rotation k: the pronic
  // k(k + 1) + offset, and the squares k² + offset and (k + 1)² - offset at both ends.
  QTest::newRow("prime below its pronic")
      << 17.0 << QPointF(0, 0) << "17: prime, rotation 4\nPronic - 3; Square + 1; Square - 8";
  // 15 lies in rotation 3, as 3² <= 15 < 4². From there 15 - 3 * 4 = +3, 15 - 3² = +6 and 15 - 4²
  // = -1.
  QTest::newRow("composite with its factors")
      << 15.0 << QPointF(0, 0) << "15 = 3 x 5, rotation 3\nPronic + 3; Square + 6; Square - 1";
  // 12 = 3 * 4 is itself pronic, and an offset of nothing is still written with a plus. The
  // repeated factor is spelled out, not given as a power.
  QTest::newRow("a factor twice")
      << 12.0 << QPointF(0, 0) << "12 = 2 x 2 x 3, rotation 3\nPronic + 0; Square + 3; Square - 4";
  // 1 has no prime factor and is no prime, so it gets a word of its own. Its offsets are 1 - 1 * 2
  // = -1, 1 - 1² = 0 and 1 - 2² = -3.
  QTest::newRow("unity") << 1.0 << QPointF(0, 0)
                         << "1: unity, rotation 1\nPronic - 1; Square + 0; Square - 3";
  // A square opens its rotation: 49 belongs to rotation 7, not 6, so it is 0 from 7² and 15 short
  // of 8².
  QTest::newRow("a square") << 49.0 << QPointF(0, 0)
                            << "49 = 7 x 7, rotation 7\nPronic - 7; Square + 0; Square - 15";
  // One short of 10², so still in rotation 9: 99 - 9 * 10 = +9 and 99 - 9² = +18. A rotation
  // rounded to the nearest would give 10 here.
  QTest::newRow("the last of its rotation")
      << 99.0 << QPointF(0, 0)
      << "99 = 3 x 3 x 11, rotation 9\nPronic + 9; Square + 18; Square - 1";
  // 41 * 42 + 41 = 1722 + 41 = 1763, which is also 42² - 1, so it is the last number of rotation
  // 41.
  QTest::newRow("1763 on pronic + 41")
      << 1763.0 << QPointF(0, 0)
      << "1763 = 41 x 43, rotation 41\nPronic + 41; Square + 82; Square - 1";
  // The pointer is about 2.1 pixels from the dot's centre and still has to find 23.
  QTest::newRow("near a dot") << 23.0 << QPointF(1.5, -1.5)
                              << "23: prime, rotation 4\nPronic + 3; Square + 7; Square - 2";
  // The range ends at 101² = 10,201, so 102² = 10,404 has a place in the plane but no tip.
  QTest::newRow("past the range") << 102.0 * 102.0 << QPointF(0, 0) << "";
}

void SpiralViewTest::hoverTellsTheNumberUnderThePointer() {
  QFETCH(double, n);
  QFETCH(QPointF, offset);
  QFETCH(QString, tip);
  // Zoomed in far enough that the dots lie apart.
  view_->SetRotations(100);
  Wheel(*view_, {150, 150}, 16);
  // Brings the number to the middle, as zooming may have left it far outside the view. The drag
  // may start beyond the widget's edge, because the events are sent straight to the view.
  Drag(*view_, PixelOf(*view_, n), {150, 150});
  QCOMPARE(view_->ToolTipAt(PixelOf(*view_, n) + offset), tip);
  // Halfway between two arms there is no dot.
  const SpiralPoint at = SpiralPosition(n);
  // Stretching the position by 1 + 0.5 / r moves it from radius r to r + 0.5 on the same ray,
  // halfway to the next arm. For 49 that is from 7 to 7.5. No number tested is 0, so r is at least
  // 1.
  const double outwards = 0.5 / std::hypot(at.x, at.y);
  const PixelPoint between =
      view_->Viewport().ToPixel({at.x * (1 + outwards), at.y * (1 + outwards)});
  QCOMPARE(view_->ToolTipAt({between.x, between.y}), QString());
}

void SpiralViewTest::clickOnAMarkedCandidateAsksForItsLine() {
  for (const int candidate : {2, 6, 12, 20}) view_->AppendCandidate(candidate, candidate == 2);
  // Zooming around the pixel of 6 keeps that number in place while the marks next to it move
  // apart, so that each can be hit alone.
  Wheel(*view_, PixelOf(*view_, 6), 16);
  QSignalSpy clicked(view_.get(), &SpiralView::CandidateClicked);
  Click(*view_, PixelOf(*view_, 12));
  QCOMPARE(clicked.count(), 1);
  // takeFirst also empties the spy, so the counts of 0 further down speak of the later clicks
  // alone.
  QCOMPARE(clicked.takeFirst().at(0).toInt(), 2);
  QVERIFY(view_->ToolTipAt(PixelOf(*view_, 12) + QPointF(2, 0)).startsWith("12 = 2 x 2 x 3,"));

  // Not on a mark, or dragged from one: no line.
  Click(*view_, {5, 5});
  // The press falls on a mark, but moving 40 pixels before the release makes it a pan, which must
  // not select the line.
  Drag(*view_, PixelOf(*view_, 6), PixelOf(*view_, 6) + QPointF(40, 0));
  QCOMPARE(clicked.count(), 0);

  view_->ClearCandidates();
  // The drag above has moved the picture, so the pixel of 12 is looked up afresh. Only then does
  // silence show that the mark is gone, not that the click missed.
  Click(*view_, PixelOf(*view_, 12));
  QCOMPARE(clicked.count(), 0);
}

void SpiralViewTest::rendererHandsBackThePictureOfTheView() {
  // Set up before the view is shown, so that the first picture's signal cannot slip by unseen.
  QSignalSpy completed(view_.get(), &SpiralView::PictureCompleted);
  view_->show();
  QVERIFY(completed.wait(5000));
  QVERIFY(view_->PictureIsCurrent());
  // Zoomed in on the first numbers, where each is a dot of its own.
  Wheel(*view_, PixelOf(*view_, 2), 16);
  // The wheel changes the viewport at once, while the new picture arrives only once the event loop
  // runs. Until the wait below, the picture held belongs to the old view.
  QVERIFY(!view_->PictureIsCurrent());
  QVERIFY(completed.wait(5000));
  const auto colours = wendulix::SpiralColours::FromPalette(view_->palette());
  const QImage picture = view_->Picture();
  const QPoint two = PixelOf(*view_, 2).toPoint();
  const QPoint four = PixelOf(*view_, 4).toPoint();
  // This midpoint lies about 0.53 units from the spiral's centre. The first number lies at radius
  // 1, so no dot is near and the background shows.
  const QPoint between = ((PixelOf(*view_, 2) + PixelOf(*view_, 4)) / 2).toPoint();
  QCOMPARE(picture.pixel(two), colours.prime);
  QCOMPARE(picture.pixel(four), colours.composite);
  QCOMPARE(picture.pixel(between), colours.background);
}

void SpiralViewTest::selectedLinesAreRinged() {
  for (const int candidate : {2, 6, 12, 20}) view_->AppendCandidate(candidate, candidate == 2);
  Wheel(*view_, PixelOf(*view_, 6), 16);
  // Takes a new picture at each call, so that it sees the selection as it stands then, and walks
  // up from the mark in half pixels until it meets the ring's colour.
  const auto ringedAt = [&](double n) {
    // The ring lies a few pixels outside the mark; look above it, away from the neighbours.
    const QImage picture = view_->Picture();
    const QColor ring = view_->palette().color(QPalette::LinkVisited);
    const QPointF centre = PixelOf(*view_, n);
    for (double radius = 3; radius < 16; radius += 0.5) {
      const QPoint at = (centre - QPointF(0, radius)).toPoint();
      if (picture.valid(at) && Near(picture.pixel(at), ring.rgb())) return true;
    }
    return false;
  };
  QVERIFY(!ringedAt(6));
  view_->SetSelectedLines({1, 3});
  QVERIFY(ringedAt(6));
  QVERIFY(ringedAt(20));
  QVERIFY(!ringedAt(12));
}

void SpiralViewTest::strokedLinesKeepToThePathOnScreen_data() {
  QTest::addColumn<wendulix::SpiralGuide>("guide");
  QTest::addColumn<SpiralViewport>("viewport");
  // The limit keeps the lines cheap to stroke, while the test itself makes sure that no visible
  // part of the path is lost to the thinning.
  QTest::addColumn<double>("mostPointsShare");  // of the path's points, at most, in the lines
  // Has to match the rotations handed to GuidePath in the test, or the viewports and the path
  // would speak of different ranges.
  constexpr int kRotations = 2000;
  const SpiralViewport whole = FittingViewport(kRotations + 1, kSide, kSide);
  // The value of r² + r + 41 at r = 1999, which is 3,998,041. It lies at radius 1999.5, just
  // inside the rim.
  const SpiralPoint rim = SpiralPosition(1999.0 * 2000 + 41);
  QTest::newRow("whole range: thinned to the pixels")
      << wendulix::SpiralGuide(wendulix::QuadraticCurve{1, 1, 41}) << whole << 0.2;
  // 300 pixels at 40 a unit show 7.5 units across, a handful of rotations out of 2,000, so nearly
  // the whole path has to be cut away.
  QTest::newRow("zoomed in on the centre: the rest cut away")
      << wendulix::SpiralGuide(wendulix::QuadraticCurve{1, 0, -1})
      << SpiralViewport{{0, 0}, 40, kSide, kSide} << 0.05;
  QTest::newRow("zoomed in on the rim, where the curve leaves")
      << wendulix::SpiralGuide(wendulix::QuadraticCurve{1, 1, 41})
      << SpiralViewport{rim, 30, kSide, kSide} << 0.05;
  // Two points are the fewest that make a line, so nothing can be saved here and the share is 1.
  QTest::newRow("a ray, two points")
      << wendulix::SpiralGuide(wendulix::SpiralRay{0.3}) << whole << 1.0;
  // The view's centre is some 4,243 units from the spiral's, well past the radius of about 2,001,
  // so not a single point may be left.
  QTest::newRow("wholly off the picture")
      << wendulix::SpiralGuide(wendulix::QuadraticCurve{1, 1, 41})
      << SpiralViewport{{-3000, -3000}, 40, kSide, kSide} << 0.0;
}

void SpiralViewTest::strokedLinesKeepToThePathOnScreen() {
  QFETCH(wendulix::SpiralGuide, guide);
  QFETCH(SpiralViewport, viewport);
  QFETCH(double, mostPointsShare);
  const std::vector<SpiralPoint> path = wendulix::GuidePath(guide, 2000);
  const std::vector<QPolygonF> lines = wendulix::OnScreenPath(path, viewport, 2);
  qsizetype points = 0;
  for (const QPolygonF& line : lines) points += line.size();
  QVERIFY2(static_cast<double>(points) <= mostPointsShare * static_cast<double>(path.size()),
           qPrintable(QStringLiteral("%1 of %2 points").arg(points).arg(path.size())));

  // The shortest way from a pixel position to any of the segments. Without a segment it stays
  // infinite, so a path point in view with no line near it fails the test.
  const auto distanceToLines = [&lines](QPointF at) {
    double nearest = INFINITY;
    for (const QPolygonF& line : lines) {
      for (qsizetype i = 1; i < line.size(); ++i) {
        const QPointF along = line[i] - line[i - 1];
        const double length = QPointF::dotProduct(along, along);
        // `length` is the squared length, so t is how far along the segment the nearest point
        // lies, held between its two ends. A segment of no length gives 0 instead of a division by
        // zero.
        const double t =
            length > 0 ? std::clamp(QPointF::dotProduct(at - line[i - 1], along) / length, 0.0, 1.0)
                       : 0.0;
        const QPointF gap = at - (line[i - 1] + t * along);
        nearest = std::min(nearest, std::hypot(gap.x(), gap.y()));
      }
    }
    return nearest;
  };
  // Each point of the full path that falls on the picture has to lie within half a pixel of the
  // stroked lines. Points outside are skipped, since the lines may be cut there.
  for (const SpiralPoint& point : path) {
    const PixelPoint at = viewport.ToPixel(point);
    if (at.x < 0 || at.y < 0 || at.x > viewport.width || at.y > viewport.height) continue;
    const double distance = distanceToLines({at.x, at.y});
    QVERIFY2(
        distance <= 0.5 + 1e-9,
        qPrintable(QStringLiteral("(%1, %2) lies %3 px off").arg(at.x).arg(at.y).arg(distance)));
  }
}

void SpiralViewTest::curvesOfLeapingValuesAreMarksNotChords_data() {
  QTest::addColumn<wendulix::SpiralGuide>("guide");
  QTest::addColumn<double>("mostShare");  // of the disc's pixels in the curve's colour
  // The lower bound keeps a curve that is not drawn at all from passing.
  QTest::addColumn<double>("leastShare");
  // 2 r^2 + 29 moves each value 0.41 of a turn on: joined, its chords cover the disc.
  QTest::newRow("2 r^2 + 29") << wendulix::SpiralGuide(wendulix::QuadraticCurve{2, 0, 29}) << 0.15
                              << 0.01;
  // The square root of 3 is about 1.73, so each value lands some 0.73 of a turn on from the one
  // before, and chords would cross the disc here too.
  QTest::newRow("3 r^2 + r + 5") << wendulix::SpiralGuide(wendulix::QuadraticCurve{3, 1, 5}) << 0.15
                                 << 0.01;
  // A curve of a = 1 stays a line: thin, but there.
  QTest::newRow("r^2 + r + 41") << wendulix::SpiralGuide(wendulix::QuadraticCurve{1, 1, 41}) << 0.05
                                << 0.002;
}

void SpiralViewTest::curvesOfLeapingValuesAreMarksNotChords() {
  QFETCH(wendulix::SpiralGuide, guide);
  QFETCH(double, mostShare);
  QFETCH(double, leastShare);
  constexpr int kRotations = 3000;
  view_->SetRotations(kRotations);
  const QColor colour(0, 200, 0);
  view_->SetCurves({{guide, colour}});
  const QImage picture = view_->Picture();
  const SpiralViewport viewport = view_->Viewport();
  int disc = 0;
  int coloured = 0;
  for (int row = 0; row < picture.height(); ++row) {
    for (int column = 0; column < picture.width(); ++column) {
      const SpiralPoint at = viewport.ToPlane({column + 0.5, row + 0.5});
      // Pixels off the disc can hold no part of the curve. Counting them would lower the share and
      // loosen the upper bound.
      if (std::hypot(at.x, at.y) > kRotations) continue;
      ++disc;
      const QColor seen = picture.pixelColor(column, row);
      // Green has to lead red and blue by more than 60, so (60, 130, 60) at a softened edge still
      // counts, while greys, with their equal channels, never do.
      if (seen.green() > seen.red() + 60 && seen.green() > seen.blue() + 60) ++coloured;
    }
  }
  const double share = static_cast<double>(coloured) / disc;
  QVERIFY2(share <= mostShare && share >= leastShare, qPrintable(QString::number(share)));
  // The shape is worked out once, not at each paint: a paint of the same view draws it again
  // from what it holds.
  QCOMPARE(view_->Picture(), picture);
}

void SpiralViewTest::scanMarksLieThinBeneathTheCurvesAndHide() {
  // Zoomed out (the whole 100 rotations at 300 pixels), where the marks form a band along
  // the curve they follow.
  const QColor curve(0, 200, 0);
  const QColor highlight = view_->palette().color(QPalette::Highlight);
  // Whether a colour is nearer to one of two others, by the sum of its channel differences. This
  // suits blended pixels, which match neither exactly.
  const auto closer = [](const QColor& seen, const QColor& to, const QColor& than) {
    const auto distance = [](const QColor& a, const QColor& b) {
      return std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) +
             std::abs(a.blue() - b.blue());
    };
    return distance(seen, to) < distance(seen, than);
  };
  // Whether a pixel within one of the number's position shows a mark.
  const auto markedAt = [&](const QImage& picture, double n) {
    // The position is rounded to a whole pixel and the mark is tiny, so the pixels around it are
    // searched as well.
    const QPoint centre = PixelOf(*view_, n).toPoint();
    for (int dy = -1; dy <= 1; ++dy) {
      for (int dx = -1; dx <= 1; ++dx) {
        // Small and anti-aliased: most of the way to the mark's colour.
        const QColor seen = picture.pixelColor(centre + QPoint(dx, dy));
        if (std::abs(seen.red() - highlight.red()) + std::abs(seen.green() - highlight.green()) +
                std::abs(seen.blue() - highlight.blue()) <
            120) {
          return true;
        }
      }
    }
    return false;
  };
  view_->SetCurves({{wendulix::QuadraticCurve{1, 1, 41}, curve}});
  // The curve's value at r = 50, so this mark and the curve fall on the same pixel.
  const double onCurve = 50.0 * 51 + 41;  // 2591, prime
  // The curve passes from 43 * 44 + 41 = 1933 to 44 * 45 + 41 = 2021 without taking the value
  // 2003.
  const double alone = 2003;              // prime, on no curve drawn
  view_->AppendCandidate(static_cast<std::int32_t>(onCurve), true);
  view_->AppendCandidate(static_cast<std::int32_t>(alone), true);
  QImage picture = view_->Picture();
  // Mark and curve meet here, and the curve's colour has to win, which shows that the marks are
  // painted beneath it.
  QVERIFY(closer(picture.pixelColor(PixelOf(*view_, onCurve).toPoint()), curve, highlight));
  QVERIFY(markedAt(picture, alone));
  // A mark is a small dot here: two and a half pixels from it the picture shows through.
  const QPoint beside = (PixelOf(*view_, alone) + QPointF(2.5, 0)).toPoint();
  QVERIFY(!Near(picture.pixel(beside), highlight.rgb()));
  QCOMPARE(view_->CandidateLineAt(PixelOf(*view_, alone)), std::optional<int>(1));

  // Selected before the marks are hidden, so that the checks cover a selected mark too: it must
  // vanish and can no longer be hit.
  view_->SetSelectedLines({1});
  view_->SetScanMarksShown(false);
  QVERIFY(!view_->ScanMarksShown());
  picture = view_->Picture();
  QVERIFY(!markedAt(picture, alone));
  QCOMPARE(view_->CandidateLineAt(PixelOf(*view_, alone)), std::nullopt);
  // Nothing is appended again: hiding leaves the candidates in place, and showing them brings the
  // same marks back.
  view_->SetScanMarksShown(true);
  QVERIFY(markedAt(view_->Picture(), alone));
}

void SpiralViewTest::clicksQueuedWhileCurvesAreDrawnEachActOnce() {
  // The largest range with curves of every kind: between the clicks the view is panned away and
  // back and painted each time, as a drag would, while the picture and the curves are drawn
  // for each new view. Each click waits its turn and selects its line once, none lost, none
  // taken twice.
  view_->SetRotations(29999);
  view_->SetCurves({{wendulix::QuadraticCurve{2, 0, 29}, Qt::red},
                    {wendulix::QuadraticCurve{3, 1, 5}, Qt::blue, true},
                    {wendulix::QuadraticCurve{1, 1, 41}, Qt::green}});
  view_->AppendCandidate(1763, false);
  view_->show();
  QVERIFY(QTest::qWaitForWindowExposed(view_.get()));
  QSignalSpy clicked(view_.get(), &SpiralView::CandidateClicked);
  constexpr int kClicks = 3;
  // Worked out once for all the clicks. That holds because each round pans right and then left by
  // the same step, so the view is back where it was when the click is handled.
  const QPointF at = PixelOf(*view_, 1763);
  // Posted events wait in the queue, which takes ownership of them, so they have to be made with
  // new. Nothing is handled until the event loop runs below.
  const auto post = [this](QEvent* event) { QCoreApplication::postEvent(view_.get(), event); };
  for (int i = 0; i < kClicks; ++i) {
    for (const Qt::Key key : {Qt::Key_Right, Qt::Key_Left}) {
      post(new QKeyEvent(QEvent::KeyPress, key, Qt::NoModifier));
      post(new QEvent(QEvent::UpdateRequest));
    }
    for (const QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
      post(new QMouseEvent(type, at, view_->mapToGlobal(at), Qt::LeftButton,
                           type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton,
                           Qt::NoModifier));
    }
  }
  // Runs the event loop until the count is reached. The further wait gives a click taken twice the
  // time to show itself.
  QTRY_COMPARE(clicked.count(), kClicks);
  QTest::qWait(100);
  QCOMPARE(clicked.count(), kClicks);
  for (const QList<QVariant>& click : clicked) QCOMPARE(click.at(0).toInt(), 0);
}

void SpiralViewTest::hoverZoomedOutTellsWhatThePixelHolds() {
  // 2,000 rotations at 300 pixels: a pixel far out holds some sixty numbers.
  constexpr int kRotations = 2000;
  QSignalSpy completed(view_.get(), &SpiralView::PictureCompleted);
  view_->SetRotations(kRotations);
  view_->show();
  QVERIFY(completed.wait(10000));
  const SpiralViewport viewport = view_->Viewport();
  const QPointF at = PixelOf(*view_, 3'000'017);
  // Rounded down, not to the nearest: pixel x covers the positions from x up to x + 1. The count
  // below uses the same rule.
  const QPoint pixel(static_cast<int>(std::floor(at.x())), static_cast<int>(std::floor(at.y())));
  // By brute force: every number of the range whose position falls on the pixel.
  std::int64_t smallest = 0;
  std::int64_t largest = 0;
  int numbers = 0;
  int primes = 0;
  const std::int64_t last = std::int64_t{kRotations + 1} * (kRotations + 1);
  for (std::int64_t n = 1; n <= last; ++n) {
    const PixelPoint position = viewport.ToPixel(SpiralPosition(static_cast<double>(n)));
    if (std::floor(position.x) != pixel.x() || std::floor(position.y) != pixel.y()) continue;
    // n rises, so the first number found is the smallest and the last one found the largest.
    if (numbers++ == 0) smallest = n;
    largest = n;
    if (wendulix::IsPrime64(static_cast<std::uint64_t>(n))) ++primes;
  }
  // Makes sure that the pixel is crowded; with few numbers on it the rest of the test would say
  // little about a zoomed-out view.
  QVERIFY(numbers > 30);
  const SpiralPoint middle = viewport.ToPlane({pixel.x() + 0.5, pixel.y() + 0.5});
  // The squared distance from the spiral's centre is the number at that radius, so the share of
  // primes expected is taken at the pixel's middle and multiplied by the numbers counted.
  const double expected =
      numbers * wendulix::ExpectedPrimeShare(middle.x * middle.x + middle.y * middle.y);
  const QLocale locale;
  const QStringList lines = view_->ToolTipAt(QPointF(pixel) + QPointF(0.5, 0.5)).split('\n');
  QCOMPARE(lines.size(), 2);
  QCOMPARE(lines[0],
           QStringLiteral("Numbers %1 to %2: %3 on this pixel")
               .arg(locale.toString(static_cast<qlonglong>(smallest)),
                    locale.toString(static_cast<qlonglong>(largest)), locale.toString(numbers)));
  QVERIFY2(lines[1].startsWith(QStringLiteral("%1 primes, %2 expected; along its ray ")
                                   .arg(primes)
                                   .arg(locale.toString(expected, 'f', 1))),
           qPrintable(lines[1]));
  // Only the wording and the two decimals are checked here, not the size of the departure.
  QVERIFY2(QRegularExpression(
               QStringLiteral("along its ray (\\d+\\.\\d\\d standard deviations (richer|poorer)|"
                              "as chance gives)$"))
               .match(lines[1])
               .hasMatch(),
           qPrintable(lines[1]));
  // Outside the disc no pixel holds a number.
  QCOMPARE(view_->ToolTipAt({1, 1}), QString());
}

void SpiralViewTest::legendShowsItsScaleInNumbers_data() {
  // Full colour is reached at 4 / contrast standard deviations, so contrast 2 ends the scale at 2
  // and contrast 0.25 at 16. The texts use the true minus sign, U+2212, not a hyphen.
  QTest::addColumn<double>("contrast");
  QTest::addColumn<QStringList>("scale");
  QTest::newRow("contrast 1") << 1.0 << QStringList{"\u22124 SD", "0", "+4 SD"};
  QTest::newRow("contrast 2") << 2.0 << QStringList{"\u22122 SD", "0", "+2 SD"};
  QTest::newRow("least contrast") << 0.25 << QStringList{"\u221216 SD", "0", "+16 SD"};
  // 4 / 3 is written with two decimals, 1.33, whereas the whole numbers above carry none.
  QTest::newRow("contrast 3") << 3.0 << QStringList{"\u22121.33 SD", "0", "+1.33 SD"};
}

void SpiralViewTest::legendShowsItsScaleInNumbers() {
  QFETCH(double, contrast);
  QFETCH(QStringList, scale);
  view_->SetContrast(contrast);
  wendulix::DepartureLegend legend(*view_);
  legend.resize(legend.sizeHint());
  QCOMPARE(legend.ScaleTexts(), scale);
  // The numbers are written on the legend itself, on either side of the bar: text stands in the
  // room just before the bar's first (poorest) column and just after its last.
  const QImage shown = legend.grab().toImage();
  const QColor text = legend.palette().color(QPalette::WindowText);
  const wendulix::SpiralColours colours = wendulix::SpiralColours::FromPalette(view_->palette());
  // One row through the middle is enough to find where the bar begins and ends, since it crosses
  // the bar from the poorest colour to the richest.
  const int middle = shown.height() / 2;
  int first = -1;
  int last = -1;
  for (int column = 0; column < shown.width(); ++column) {
    const QRgb pixel = shown.pixel(column, middle);
    if (Near(pixel, colours.poor) && first < 0) first = column;
    if (Near(pixel, colours.rich)) last = column;
  }
  // Both ends of the bar have to be found, in the order poorer to richer, with at least a column
  // to spare on the left, before the text beside them can be looked for.
  QVERIFY(first > 0 && last > first);
  // The width of the lower end's text, used on either side as the strip to search. The loops cut
  // it off at the legend's edges.
  const int room = QFontMetrics(legend.font()).horizontalAdvance(scale.front());
  int inked = 0;
  for (int row = 0; row < shown.height(); ++row) {
    for (int column = std::max(0, first - room); column < first; ++column)
      inked += Near(shown.pixel(column, row), text.rgb()) ? 1 : 0;
    for (int column = last + 1; column <= std::min(shown.width() - 1, last + room); ++column)
      inked += Near(shown.pixel(column, row), text.rgb()) ? 1 : 0;
  }
  // Softened edges of the letters do not count as the text's colour, so a modest number of pixels
  // is enough to show writing.
  QVERIFY2(inked > 10, qPrintable(QString::number(inked)));
}

void SpiralViewTest::hoverOverZoomedOutDotsTellsTheNumber() {
  // 998 rotations whole: a million numbers, dots though many share a pixel, so hovering tells a
  // number, not a pixel's shading.
  view_->SetRotations(998);
  // Neighbouring arms lie less than a pixel apart at this scale, so dots do share pixels and the
  // case is the one meant.
  QVERIFY(view_->Viewport().pixelsPerUnit < 0.7);
  const QPointF at = PixelOf(*view_, 1681);
  // Worked back from the pointer's pixel to the plane, because that is all the view has to go by;
  // the tip then has to be the one for this number.
  const std::int64_t nearest =
      wendulix::NearestInteger(view_->Viewport().ToPlane({at.x(), at.y()}));
  QCOMPARE(view_->ToolTipAt(at), wendulix::NumberTip(nearest));
}

void SpiralViewTest::dotsChoiceSetsWhatTheDotsShow_data() {
  // The kind's place in the enumeration, compared with its numeric value at the end of the test,
  // so reordering the kinds fails here.
  QTest::addColumn<int>("index");
  QTest::addColumn<wendulix::DotsShown>("shown");
  QTest::newRow("primes") << 0 << wendulix::DotsShown::Primes;
  QTest::newRow("twin primes") << 1 << wendulix::DotsShown::TwinPrimes;
  QTest::newRow("semiprimes") << 2 << wendulix::DotsShown::Semiprimes;
  QTest::newRow("distinct factors") << 3 << wendulix::DotsShown::DistinctFactors;
  QTest::newRow("multiples") << 4 << wendulix::DotsShown::MultiplesOf;
}

void SpiralViewTest::dotsChoiceSetsWhatTheDotsShow() {
  QFETCH(int, index);
  QFETCH(wendulix::DotsShown, shown);
  wendulix::DotsMenu menu(*view_);
  // Primes are the choice of a new view, and the menu has to show that from the start, before any
  // entry is used.
  QCOMPARE(view_->Dots().shown, wendulix::DotsShown::Primes);
  QVERIFY(menu.Entry(wendulix::DotsShown::Primes)->isChecked());
  // The multiples' entry asks for its number first; the other entries show their kind at once.
  if (shown == wendulix::DotsShown::MultiplesOf) {
    // Sets the number directly, because triggering the entry would ask for it first. The entry's
    // text then has to carry the number chosen.
    menu.ShowMultiplesOf(13);
    QCOMPARE(view_->Dots().prime, 13);
    QCOMPARE(menu.Entry(shown)->text(), QStringLiteral("&Multiples of 13\u2026"));
  } else {
    menu.Entry(shown)->trigger();
  }
  QCOMPARE(view_->Dots().shown, shown);
  QVERIFY(menu.Entry(shown)->isChecked());
  QCOMPARE(index, static_cast<int>(shown));
  // The picture the view asks for shows the dots chosen.
  QVERIFY(view_->RequestFor(view_->Viewport()).dots == view_->Dots());
}

// Supplies main with the application object that widgets need. The moc output is included after it
// because the Q_OBJECT class is defined in this source file, not in a header.
QTEST_MAIN(SpiralViewTest)
#include "spiral_view_test.moc"
