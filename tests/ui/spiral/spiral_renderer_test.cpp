// SPDX-License-Identifier: GPL-3.0-or-later
// The renderer hands back pictures on the thread it belongs to, at once on request, and a newer
// request supersedes the one in hand; and what the shaded pictures show: each pixel's stretch of
// ray against chance, on a scale from poorer through grey to richer, so that the curves rich in
// primes stand out of a range too large for single dots; and, where few enough numbers are in
// view, each number a dot, vivid when it is of the kind the dots show.

#include "ui/spiral/spiral_renderer.h"

#include <QApplication>
#include <QSignalSpy>
#include <QTest>
#include <cmath>

#include "core/spiral/prime_sieve.h"
#include "core/spiral/spiral_geometry.h"
#include "core/spiral/spiral_viewport.h"
#include "ui/spiral/departure_shading.h"
#include "ui/spiral/spiral_picture.h"

using wendulix::FittingViewport;
using wendulix::NumbersOfRotations;
using wendulix::SpiralPictureRequest;
using wendulix::SpiralRenderer;

using wendulix::DotsChoice;
using wendulix::DotsShown;

Q_DECLARE_METATYPE(wendulix::SpiralPictureRequest)
Q_DECLARE_METATYPE(wendulix::DotsChoice)

namespace {

SpiralPictureRequest WholeRange(std::int64_t rotations, int side) {
  return {FittingViewport(static_cast<double>(rotations + 1), side, side),
          NumbersOfRotations(rotations),
          wendulix::SpiralColours::FromPalette(QApplication::palette())};
}

// How far a colour lies from another, in steps of 8-bit channels.
int ColourDistance(QRgb a, QRgb b) {
  return std::abs(qRed(a) - qRed(b)) + std::abs(qGreen(a) - qGreen(b)) +
         std::abs(qBlue(a) - qBlue(b));
}

// A picture of 61 x 61 pixels centred on the number n, its neighbours far apart.
SpiralPictureRequest ZoomedOn(std::int64_t n, const DotsChoice& dots) {
  SpiralPictureRequest request = WholeRange(100, 61);
  request.viewport = {wendulix::SpiralPosition(static_cast<double>(n)), 20, 61, 61};
  request.dots = dots;
  return request;
}

}  // namespace

class SpiralRendererTest : public QObject {
  Q_OBJECT

 private slots:
  void handsBackThePictureOnItsOwnThread();
  void laterRequestSupersedesTheOneInHand();
  void departureColoursRunFromGreyToFull_data();
  void departureColoursRunFromGreyToFull();
  void richCurvesStandOutOfTheShading();
  void dotsWhereFewNumbersAreInView_data();
  void dotsWhereFewNumbersAreInView();
  void dotsShowTheKindChosen_data();
  void dotsShowTheKindChosen();
};

void SpiralRendererTest::handsBackThePictureOnItsOwnThread() {
  SpiralRenderer renderer;
  const SpiralPictureRequest request = WholeRange(100, 64);
  bool onThisThread = false;
  QImage picture;
  connect(&renderer, &SpiralRenderer::Rendered, this,
          [&](const QImage& rendered, const SpiralPictureRequest& drawnFor) {
            onThisThread = QThread::currentThread() == thread();
            QVERIFY(drawnFor == request);
            picture = rendered;
          });
  QSignalSpy rendered(&renderer, &SpiralRenderer::Rendered);
  renderer.Render(request);
  QVERIFY(rendered.wait(5000));
  QVERIFY(onThisThread);
  QCOMPARE(picture.size(), QSize(64, 64));
}

void SpiralRendererTest::laterRequestSupersedesTheOneInHand() {
  SpiralRenderer renderer;
  std::vector<SpiralPictureRequest> delivered;
  connect(
      &renderer, &SpiralRenderer::Rendered, this,
      [&](const QImage&, const SpiralPictureRequest& request) { delivered.push_back(request); });
  // The large pictures take a while to sieve and count; asking for them returns before any is
  // drawn, so nothing is waiting to be handed over yet, and the small one asked for meanwhile is
  // the one that counts.
  renderer.Render(WholeRange(10000, 300));
  renderer.Render(WholeRange(20000, 300));
  const SpiralPictureRequest last = WholeRange(50, 40);
  renderer.Render(last);
  QCoreApplication::processEvents();
  QVERIFY(delivered.empty());
  QTRY_VERIFY_WITH_TIMEOUT(!delivered.empty() && delivered.back() == last, 20000);
  // Nothing older arrives after it.
  QTest::qWait(200);
  QVERIFY(delivered.back() == last);
  QVERIFY(delivered.size() <= 2);
}

void SpiralRendererTest::departureColoursRunFromGreyToFull_data() {
  QTest::addColumn<double>("departure");
  QTest::addColumn<double>("contrast");
  QTest::addColumn<QString>("colour");  // the end of the scale the colour lies on
  QTest::addColumn<double>("share");    // how far along to that end, at most or exactly
  QTest::newRow("as expected: grey") << 0.0 << 1.0 << "neutral" << 0.0;
  QTest::newRow("chance's one deviation: all but grey") << 1.0 << 1.0 << "rich" << 0.07;
  QTest::newRow("chance's one deviation poorer") << -1.0 << 1.0 << "poor" << 0.07;
  QTest::newRow("full richer") << wendulix::kFullDeparture << 1.0 << "rich" << 1.0;
  QTest::newRow("past full poorer") << -3 * wendulix::kFullDeparture << 1.0 << "poor" << 1.0;
  QTest::newRow("contrast 2: full at half the departure")
      << wendulix::kFullDeparture / 2 << 2.0 << "rich" << 1.0;
}

void SpiralRendererTest::departureColoursRunFromGreyToFull() {
  QFETCH(double, departure);
  QFETCH(double, contrast);
  QFETCH(QString, colour);
  QFETCH(double, share);
  const wendulix::DepartureScale scale{qRgb(0, 0, 255), qRgb(128, 128, 128), qRgb(255, 128, 0),
                                       contrast};
  const QRgb shown = wendulix::DepartureColour(scale, departure);
  const QRgb end = colour == "rich" ? scale.rich : colour == "poor" ? scale.poor : scale.neutral;
  const int whole = std::max(1, ColourDistance(scale.neutral, end));
  const double along = static_cast<double>(ColourDistance(scale.neutral, shown)) / whole;
  QVERIFY(ColourDistance(shown, end) <= ColourDistance(scale.neutral, end));
  if (share == 1.0 || share == 0.0) {
    QCOMPARE(shown, share == 0.0 ? scale.neutral : end);
  } else {
    QVERIFY2(along <= share, qPrintable(QString::number(along)));
  }
}

void SpiralRendererTest::richCurvesStandOutOfTheShading() {
  // 3,000 rotations on 300 pixels: each pixel holds about 130 numbers of several arms, too many
  // for dots. Towards the 180° ray the pronic curves k(k + 1) + c run straight, one beside the
  // other, and their share of primes differs from curve to curve (k² + k + 41 has three times
  // chance's): the shading there must stand out in streaks from the rest of the disc, where
  // only chance and the fainter families of other rays shade it. Compared is how far from grey
  // the pixels are on average, on a few rows along the 180° ray and on the whole ring of the
  // same radii.
  constexpr int kRotations = 3000;
  constexpr int kSide = 300;
  const SpiralPictureRequest request = WholeRange(kRotations, kSide);
  const wendulix::PrimeSieve sieve(request.numbers.last, 2);
  const QImage picture = wendulix::DrawSpiralPicture(request, sieve, 2);
  const QRgb grey = request.colours.composite;
  const wendulix::PixelPoint middle = request.viewport.ToPixel({0, 0});
  constexpr double kInner = 20;
  constexpr double kOuter = 130;
  double band = 0;
  int bandPixels = 0;
  double ring = 0;
  int ringPixels = 0;
  for (int row = 0; row < kSide; ++row) {
    for (int column = 0; column < kSide; ++column) {
      const double dx = column + 0.5 - middle.x;
      const double dy = row + 0.5 - middle.y;
      const double radius = std::hypot(dx, dy);
      if (radius < kInner || radius >= kOuter) continue;
      const int distance = ColourDistance(picture.pixel(column, row), grey);
      ring += distance;
      ++ringPixels;
      if (dx < 0 && std::abs(dy) < 3) {
        band += distance;
        ++bandPixels;
      }
    }
  }
  band /= bandPixels;
  ring /= ringPixels;
  QVERIFY2(band > 2 * ring, qPrintable(QStringLiteral("%1 against %2").arg(band).arg(ring)));
}

QTEST_MAIN(SpiralRendererTest)
#include "spiral_renderer_test.moc"

void SpiralRendererTest::dotsWhereFewNumbersAreInView_data() {
  QTest::addColumn<std::int64_t>("rotations");
  QTest::addColumn<int>("side");
  QTest::addColumn<bool>("dotsAlone");
  // 999 rotations hold a million numbers: each a dot though they share pixels.
  QTest::newRow("a million numbers whole") << std::int64_t{998} << 300 << true;
  QTest::newRow("four million numbers whole") << std::int64_t{2000} << 300 << false;
  QTest::newRow("the largest range whole") << std::int64_t{29999} << 600 << false;
  QTest::newRow("few numbers, large picture") << std::int64_t{100} << 2000 << true;
}

void SpiralRendererTest::dotsWhereFewNumbersAreInView() {
  QFETCH(std::int64_t, rotations);
  QFETCH(int, side);
  QFETCH(bool, dotsAlone);
  const SpiralPictureRequest request = WholeRange(rotations, side);
  QCOMPARE(wendulix::DrawsDotsAlone(request.viewport, request.numbers), dotsAlone);
  // A corner of the largest range zoomed in holds few numbers and is dots again.
  const wendulix::SpiralViewport corner{{20000, 0}, 0.5, 300, 300};
  QVERIFY(wendulix::DrawsDotsAlone(corner, NumbersOfRotations(29999)));
}

void SpiralRendererTest::dotsShowTheKindChosen_data() {
  QTest::addColumn<DotsChoice>("dots");
  QTest::addColumn<std::int64_t>("n");
  QTest::addColumn<bool>("vivid");
  QTest::addColumn<double>("beside");  // pixels from the dot's centre looked at
  const DotsChoice primes{DotsShown::Primes, 2};
  const DotsChoice twins{DotsShown::TwinPrimes, 2};
  const DotsChoice semiprimes{DotsShown::Semiprimes, 2};
  const DotsChoice factors{DotsShown::DistinctFactors, 2};
  const DotsChoice sevens{DotsShown::MultiplesOf, 7};
  QTest::newRow("a prime") << primes << std::int64_t{97} << true << 0.0;
  QTest::newRow("a composite") << primes << std::int64_t{91} << false << 0.0;
  QTest::newRow("a twin below") << twins << std::int64_t{29} << true << 0.0;
  QTest::newRow("a twin above") << twins << std::int64_t{31} << true << 0.0;
  QTest::newRow("a prime without a twin") << twins << std::int64_t{23} << false << 0.0;
  QTest::newRow("a semiprime of two primes") << semiprimes << std::int64_t{91} << true << 0.0;
  QTest::newRow("a prime's square") << semiprimes << std::int64_t{49} << true << 0.0;
  QTest::newRow("three factors") << semiprimes << std::int64_t{8} << false << 0.0;
  QTest::newRow("a prime") << semiprimes << std::int64_t{97} << false << 0.0;
  QTest::newRow("a multiple of 7") << sevens << std::int64_t{91} << true << 0.0;
  QTest::newRow("7 itself") << sevens << std::int64_t{7} << true << 0.0;
  QTest::newRow("not a multiple of 7") << sevens << std::int64_t{90} << false << 0.0;
  // The dots' area grows with the distinct prime factors: 30 = 2 * 3 * 5 reaches farther than
  // 32 = 2^5, and 1 has none.
  QTest::newRow("three distinct factors reach far") << factors << std::int64_t{30} << true << 8.0;
  QTest::newRow("one factor reaches less") << factors << std::int64_t{32} << false << 8.0;
  QTest::newRow("one factor, its middle") << factors << std::int64_t{32} << true << 0.0;
  QTest::newRow("unity, faint") << factors << std::int64_t{1} << false << 0.0;
}

void SpiralRendererTest::dotsShowTheKindChosen() {
  QFETCH(DotsChoice, dots);
  QFETCH(std::int64_t, n);
  QFETCH(bool, vivid);
  QFETCH(double, beside);
  const SpiralPictureRequest request = ZoomedOn(n, dots);
  const wendulix::PrimeSieve sieve(request.numbers.last, 2);
  const QImage picture = wendulix::DrawSpiralPicture(request, sieve, 2);
  // Above the dot's centre, away from the neighbours along the arm.
  const QRgb seen = picture.pixel(30, 30 - static_cast<int>(beside));
  if (vivid) {
    QCOMPARE(seen, request.colours.prime);
  } else {
    QVERIFY(seen != request.colours.prime);
  }
}
