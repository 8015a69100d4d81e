// SPDX-License-Identifier: GPL-3.0-or-later
// The lines stroked for a path on pictures that are not square: the stroke runs on to every edge
// the path crosses, and keeps within half a pixel of the path wherever it is on the picture.

#include "ui/spiral/on_screen_path.h"

#include <QTest>
#include <algorithm>
#include <cmath>
#include <limits>

using wendulix::PixelPoint;
using wendulix::SpiralPoint;
using wendulix::SpiralViewport;

Q_DECLARE_METATYPE(wendulix::SpiralViewport)
Q_DECLARE_METATYPE(wendulix::SpiralPoint)

namespace {

constexpr double kMargin = 2;          // pixels, as the view strokes a thin curve
constexpr double kMostDistance = 0.5;  // pixels between a point on the picture and the lines

// A straight path from one plane point to another through points at most `step` units apart.
std::vector<SpiralPoint> StraightPath(SpiralPoint from, SpiralPoint to, double step) {
  const double length = std::hypot(to.x - from.x, to.y - from.y);
  const int steps = std::max(1, static_cast<int>(std::ceil(length / step)));
  std::vector<SpiralPoint> path;
  for (int i = 0; i <= steps; ++i) {
    const double t = static_cast<double>(i) / steps;
    path.push_back({from.x + t * (to.x - from.x), from.y + t * (to.y - from.y)});
  }
  return path;
}

double DistanceToLines(QPointF at, const std::vector<QPolygonF>& lines) {
  double nearest = std::numeric_limits<double>::infinity();
  for (const QPolygonF& line : lines) {
    for (qsizetype i = 1; i < line.size(); ++i) {
      const QPointF along = line[i] - line[i - 1];
      const double length = QPointF::dotProduct(along, along);
      const double t =
          length > 0 ? std::clamp(QPointF::dotProduct(at - line[i - 1], along) / length, 0.0, 1.0)
                     : 0.0;
      const QPointF gap = at - (line[i - 1] + t * along);
      nearest = std::min(nearest, std::hypot(gap.x(), gap.y()));
    }
  }
  return nearest;
}

}  // namespace

class OnScreenPathTest : public QObject {
  Q_OBJECT

 private slots:
  void strokeReachesEveryEdgeItCrosses_data();
  void strokeReachesEveryEdgeItCrosses();
};

void OnScreenPathTest::strokeReachesEveryEdgeItCrosses_data() {
  QTest::addColumn<SpiralViewport>("viewport");
  QTest::addColumn<SpiralPoint>("from");
  QTest::addColumn<SpiralPoint>("to");
  QTest::addColumn<double>("step");  // plane units between the path's points
  // One unit a pixel, the plane's origin at the middle: a tall picture spans y from 150 down to
  // -150, a wide one x from -150 to 150; every path starts and ends 10 pixels beyond the edges.
  const SpiralViewport tall{{0, 0}, 1, 100, 300};
  const SpiralViewport wide{{0, 0}, 1, 300, 100};
  QTest::newRow("tall picture, down through the bottom edge")
      << tall << SpiralPoint{0, 160} << SpiralPoint{0, -160} << 0.25;
  QTest::newRow("tall picture, up through the top edge")
      << tall << SpiralPoint{0, -160} << SpiralPoint{0, 160} << 0.25;
  QTest::newRow("tall picture, corner to corner")
      << tall << SpiralPoint{-60, 160} << SpiralPoint{60, -160} << 0.25;
  QTest::newRow("tall picture, a ray from the middle far past the bottom")
      << tall << SpiralPoint{0, 0} << SpiralPoint{0, -5000} << 5000.0;
  QTest::newRow("wide picture, right through the right edge")
      << wide << SpiralPoint{-160, 0} << SpiralPoint{160, 0} << 0.25;
  QTest::newRow("wide picture, left through the left edge")
      << wide << SpiralPoint{160, 0} << SpiralPoint{-160, 0} << 0.25;
  QTest::newRow("wide picture, corner to corner")
      << wide << SpiralPoint{-160, 60} << SpiralPoint{160, -60} << 0.25;
  QTest::newRow("wide picture, a ray from the middle far past the right edge")
      << wide << SpiralPoint{0, 0} << SpiralPoint{5000, 0} << 5000.0;
}

void OnScreenPathTest::strokeReachesEveryEdgeItCrosses() {
  QFETCH(SpiralViewport, viewport);
  QFETCH(SpiralPoint, from);
  QFETCH(SpiralPoint, to);
  QFETCH(double, step);
  const std::vector<SpiralPoint> path = StraightPath(from, to, step);
  const std::vector<QPolygonF> lines = wendulix::OnScreenPath(path, viewport, kMargin);
  // The path runs straight between its points: it is walked in quarter pixels.
  const PixelPoint start = viewport.ToPixel(from);
  const PixelPoint end = viewport.ToPixel(to);
  const int samples =
      static_cast<int>(std::ceil(std::hypot(end.x - start.x, end.y - start.y) / 0.25));
  for (int i = 0; i <= samples; ++i) {
    const double t = static_cast<double>(i) / samples;
    const QPointF at(start.x + t * (end.x - start.x), start.y + t * (end.y - start.y));
    if (at.x() < 0 || at.x() > viewport.width || at.y() < 0 || at.y() > viewport.height) continue;
    const double distance = DistanceToLines(at, lines);
    QVERIFY2(distance <= kMostDistance + 1e-9,
             qPrintable(QStringLiteral("pixel (%1, %2) is %3 pixels from the stroke")
                            .arg(at.x())
                            .arg(at.y())
                            .arg(distance)));
  }
}

QTEST_MAIN(OnScreenPathTest)
#include "on_screen_path_test.moc"
