// SPDX-License-Identifier: GPL-3.0-or-later
// Where the explorer opens: beside the main window on its screen, never past the screen's edges.

#include "ui/spiral/explorer_placement.h"

#include <QTest>

using wendulix::ExplorerPlacement;

// Checks the rectangle that ExplorerPlacement returns against hand-worked ones. Each data row
// names a screen, the main window's frame on it and the expected frame, and the one test function
// runs once per row with the same wanted and smallest sizes. Only rectangles go in and come out,
// so no window is opened.
class ExplorerPlacementTest : public QObject {
  Q_OBJECT

 private slots:
  void keepsOnScreenBesideTheMainWindow_data();
  void keepsOnScreenBesideTheMainWindow();
};

namespace {

constexpr QSize kWanted(1100, 760);
constexpr QSize kSmallest(560, 420);

}  // namespace

void ExplorerPlacementTest::keepsOnScreenBesideTheMainWindow_data() {
  QTest::addColumn<QRect>("screen");
  QTest::addColumn<QRect>("mainWindow");
  QTest::addColumn<QRect>("placed");
  // The main window is 500 x 480; the gap between the frames is 8 pixels.
  QTest::newRow("room on the right")
      << QRect(0, 0, 1920, 1080) << QRect(100, 50, 500, 480) << QRect(608, 50, 1100, 760);
  // The right has 1920 - 1808 = 112 pixels, so the frame ends 8 before 1300: 1300 - 8 - 1100 =
  // 192.
  QTest::newRow("room only on the left")
      << QRect(0, 0, 1920, 1080) << QRect(1300, 50, 500, 480) << QRect(192, 50, 1100, 760);
  // 1280 - 508 leaves 772, under the wanted 1100 but over the smallest 560.
  QTest::newRow("narrowed to the wider side")
      << QRect(0, 0, 1280, 800) << QRect(0, 0, 500, 480) << QRect(508, 0, 772, 760);
  QTest::newRow("narrowed on the left")
      << QRect(0, 0, 1280, 800) << QRect(780, 0, 500, 480) << QRect(0, 0, 772, 760);
  // The sides offer 216 and 292, both under 560.
  QTest::newRow("no room: overlaps, on screen")
      << QRect(0, 0, 1024, 768) << QRect(300, 100, 500, 480) << QRect(0, 8, 1024, 760);
  QTest::newRow("a small screen: cut to it")
      << QRect(0, 0, 800, 600) << QRect(0, 0, 500, 480) << QRect(0, 0, 800, 600);
  // 1080 - 760 = 320 is the lowest top that fits.
  QTest::newRow("main window low: raised to fit")
      << QRect(0, 0, 1920, 1080) << QRect(100, 700, 500, 480) << QRect(608, 320, 1100, 760);
  QTest::newRow("main window partly off screen")
      << QRect(0, 0, 1920, 1080) << QRect(-200, -50, 500, 480) << QRect(308, 0, 1100, 760);
  QTest::newRow("second screen, panel at its top")
      << QRect(1920, 32, 1920, 1048) << QRect(2000, 40, 500, 480) << QRect(2508, 40, 1100, 760);
}

void ExplorerPlacementTest::keepsOnScreenBesideTheMainWindow() {
  QFETCH(QRect, screen);
  QFETCH(QRect, mainWindow);
  QFETCH(QRect, placed);
  const QRect frame = ExplorerPlacement(screen, mainWindow, kWanted, kSmallest);
  QCOMPARE(frame, placed);
  QVERIFY(screen.contains(frame));
}

QTEST_APPLESS_MAIN(ExplorerPlacementTest)
#include "explorer_placement_test.moc"
