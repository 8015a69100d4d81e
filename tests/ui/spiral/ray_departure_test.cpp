// SPDX-License-Identifier: GPL-3.0-or-later
// How far the pooling of a pixel's departure reaches along its ray: a pixel `reach` steps away,
// outward or inward, joins the pool, and one a step farther does not.

#include "ui/spiral/ray_departure.h"

#include <QPoint>
#include <QTest>

using wendulix::PrimeShareRaster;
using wendulix::SpiralViewport;

namespace {

// A picture 51 pixels square around the spiral's centre, 100 units a pixel, every pixel holding
// a thousand numbers and no prime.
constexpr int kSide = 51;
const SpiralViewport kView{{0, 0}, 0.01, kSide, kSide};

PrimeShareRaster PlainRaster() {
  return {kSide, kSide, std::vector<wendulix::PixelTally>(kSide * kSide, {1000, 0})};
}

float DepartureAt(const std::vector<float>& departures, QPoint pixel) {
  return departures[static_cast<std::size_t>(pixel.y() * kSide + pixel.x())];
}

}  // namespace

class RayDepartureTest : public QObject {
  Q_OBJECT

 private slots:
  void poolReachesExactlyReachSteps_data();
  void poolReachesExactlyReachSteps();
};

void RayDepartureTest::poolReachesExactlyReachSteps_data() {
  QTest::addColumn<int>("reach");
  QTest::addColumn<QPoint>("pixel");  // whose departure is read
  QTest::addColumn<QPoint>("step");   // one step along its ray, outward
  QTest::addColumn<int>("steps");     // how far along the ray the primes are added
  QTest::addColumn<bool>("pooled");
  // The middle of the picture is pixel (25, 25): to the right of it the ray runs along the row,
  // below it along the column, towards the corner diagonally.
  for (const int reach : {1, 8}) {
    const auto row = [reach](const char* where, QPoint pixel, QPoint step) {
      const QByteArray name = QByteArray(where) + ", reach " + QByteArray::number(reach);
      QTest::newRow(name + ", outward at the reach") << reach << pixel << step << reach << true;
      QTest::newRow(name + ", outward past the reach")
          << reach << pixel << step << reach + 1 << false;
      QTest::newRow(name + ", inward at the reach") << reach << pixel << step << -reach << true;
      QTest::newRow(name + ", inward past the reach")
          << reach << pixel << step << -reach - 1 << false;
    };
    row("along a row", QPoint(38, 25), QPoint(1, 0));
    row("along a column", QPoint(25, 12), QPoint(0, -1));
    row("along a diagonal", QPoint(38, 38), QPoint(1, 1));
  }
}

void RayDepartureTest::poolReachesExactlyReachSteps() {
  QFETCH(int, reach);
  QFETCH(QPoint, pixel);
  QFETCH(QPoint, step);
  QFETCH(int, steps);
  QFETCH(bool, pooled);
  const PrimeShareRaster plain = PlainRaster();
  PrimeShareRaster rich = plain;
  const QPoint richPixel = pixel + steps * step;
  rich.pixels[static_cast<std::size_t>(richPixel.y() * kSide + richPixel.x())].primes = 500;

  // The added primes change nothing but the pooled sums of the pixels that reach them.
  const float before = DepartureAt(wendulix::RayDepartures(plain, kView, reach, 1), pixel);
  const float after = DepartureAt(wendulix::RayDepartures(rich, kView, reach, 1), pixel);
  if (pooled) {
    QVERIFY2(after > before + 1, qPrintable(QStringLiteral("%1, then %2").arg(before).arg(after)));
  } else {
    QCOMPARE(after, before);
  }
}

QTEST_MAIN(RayDepartureTest)
#include "ray_departure_test.moc"
