// SPDX-License-Identifier: GPL-3.0-or-later
// The curve map window on its own: its cells are the core's, its zoomed-out picture pools its
// columns' counts, hovering tells a cell's figures, a click chooses a curve and a drag
// does not, and Cancel drops the map being counted.

#include "core/curves/curve_map.h"

#include <QApplication>
#include <QLocale>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QSlider>
#include <QTableView>
#include <QTest>
#include <QWheelEvent>
#include <cmath>
#include <memory>

#include "core/curves/curve_constant.h"
#include "core/curves/prime_count.h"
#include "core/scan/scan_settings.h"
#include "ui/spiral/curve_map_legend.h"
#include "ui/spiral/curve_map_picture.h"
#include "ui/spiral/curve_map_text.h"
#include "ui/spiral/curve_map_view.h"
#include "ui/spiral/curve_map_window.h"
#include "ui/spiral/curve_table_model.h"
#include "ui/spiral/curves_pane.h"
#include "ui/spiral/explorer_window.h"
#include "ui/spiral/table_text.h"

using wendulix::CurveMap;
using wendulix::CurveMapRequest;
using wendulix::CurveMapView;
using wendulix::CurveMapWindow;
using wendulix::ExplorerCurve;
using wendulix::MapFigures;
using wendulix::MapMeasure;
using wendulix::QuadraticCurve;

Q_DECLARE_METATYPE(wendulix::MapMeasure)
Q_DECLARE_METATYPE(wendulix::QuadraticCurve)

namespace {

constexpr int kPronicPlus = static_cast<int>(wendulix::CurveFamily::PronicPlus);
constexpr int kSquareMinus = static_cast<int>(wendulix::CurveFamily::SquareMinus);

bool DrawToEnd(CurveMapWindow& window) {
  QSignalSpy counted(&window, &CurveMapWindow::Counted);
  window.Draw();
  return counted.wait(30'000);
}

void MoveTo(CurveMapView& view, QPoint at) {
  QMouseEvent move(QEvent::MouseMove, at, view.mapToGlobal(QPointF(at)), Qt::NoButton, Qt::NoButton,
                   Qt::NoModifier);
  QApplication::sendEvent(&view, &move);
}

// Pronic + 40, 41 and 42 over rotations 0 .. 39, in two bands: every value of Euler's curve is
// prime there, and no value of the two even curves, 40 the least of them, is.
struct EulerWindow {
  CurveMapWindow window;

  EulerWindow() {
    window.SetInputs(kPronicPlus, 40, 42, 39, 2);
    window.View().resize(300, 200);
  }
};

QString FiguresLine(const QString& rotations, std::int64_t primes, double expected, double chance,
                    const QString& departure) {
  return QStringLiteral("Rotations %1: %2 primes, %3 expected, %4 by chance, %5 against chance")
      .arg(rotations, QString::number(primes), wendulix::ExpectedText(expected),
           wendulix::ExpectedText(chance), departure);
}

}  // namespace

class CurveMapTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase();
  void cellsAreTheCores_data();
  void cellsAreTheCores();
  void zoomedOutPicturePoolsItsColumns();
  void hoverTellsTheCurveAndItsFigures_data();
  void hoverTellsTheCurveAndItsFigures();
  void familyCurvesAreNamedAsTheExplorerNamesThem_data();
  void familyCurvesAreNamedAsTheExplorerNamesThem();
  void clickChoosesTheCurveAndADragDoesNot();
  void keysAndWheelZoomAlongTheOffsets();
  void contrastAndMeasureRedrawTheColours();
  void cancelDropsTheMapBeingCounted();
  void refusedMapSaysWhy();
  void openDrawsOnceFollowingTheRotations();
  void chosenCurveJoinsTheExplorersTable();
};

void CurveMapTest::initTestCase() {
  QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
  qRegisterMetaType<ExplorerCurve>();
}

void CurveMapTest::cellsAreTheCores_data() {
  QTest::addColumn<int>("family");
  QTest::addColumn<int>("first");
  QTest::addColumn<int>("last");
  QTest::addColumn<int>("rotations");
  QTest::addColumn<int>("bands");
  QTest::newRow("pronic + across 0") << kPronicPlus << -30 << 30 << 400 << 7;
  QTest::newRow("square -") << kSquareMinus << 0 << 25 << 300 << 4;
}

// The window's map is the core's, cell by cell, and each column is its curve's own count.
void CurveMapTest::cellsAreTheCores() {
  QFETCH(int, family);
  QFETCH(int, first);
  QFETCH(int, last);
  QFETCH(int, rotations);
  QFETCH(int, bands);
  CurveMapWindow window;
  window.SetInputs(family, first, last, rotations, bands);
  QVERIFY(DrawToEnd(window));
  const CurveMap* shown = window.View().Map();
  QVERIFY(shown);
  const CurveMapRequest request = window.Request();
  const CurveMap core = wendulix::CountCurveMap(request);
  QCOMPARE(shown->CountedBands(), static_cast<std::int64_t>(bands));
  for (std::int64_t column = 0; column < core.Offsets(); ++column) {
    const QuadraticCurve curve = request.CurveOfOffset(request.firstOffset + column);
    QCOMPARE(shown->ColumnAt(column).primes,
             wendulix::CountCurvePrimes(curve, request.rotations).primes);
    for (std::int64_t band = 0; band < core.Bands(); ++band) {
      QCOMPARE(shown->CellAt(column, band).primes, core.CellAt(column, band).primes);
      QCOMPARE(shown->CellAt(column, band).chance, core.CellAt(column, band).chance);
    }
  }
}

// Each cell takes its departure's colour; a level that halves the columns pools each pair's
// primes and expectations, so that Euler's curve still shows when a pixel holds it and its even
// neighbour, and the last level holds every column's.
void CurveMapTest::zoomedOutPicturePoolsItsColumns() {
  CurveMapRequest request;
  request.b = 1;  // pronic +
  request.firstOffset = 39;
  request.lastOffset = 43;  // five columns: 5, 3, 2 and 1 at the levels
  request.rotations = {0, 2000};
  request.bands = 3;
  const CurveMap map = wendulix::CountCurveMap(request);
  const wendulix::DepartureScale scale{qRgb(0, 0, 255), qRgb(128, 128, 128), qRgb(255, 128, 0), 1};
  for (const MapMeasure measure : {MapMeasure::Chance, MapMeasure::Conjecture}) {
    const wendulix::CurveMapPicture picture = wendulix::DrawCurveMapPicture(map, measure, scale);
    QCOMPARE(picture.levels.size(), std::size_t{4});
    // The colour of the columns from .. to - 1 pooled.
    const auto pooled = [&](int from, int to, int band) {
      std::int64_t primes = 0;
      double expected = 0;
      for (int column = from; column < to; ++column) {
        const MapFigures cell = map.CellAt(column, band);
        primes += cell.primes;
        expected += wendulix::ExpectedUnder(cell, measure);
      }
      return wendulix::DepartureColour(scale, wendulix::DepartureOf(primes, expected).value_or(0));
    };
    for (int band = 0; band < 3; ++band) {
      for (int column = 0; column < 5; ++column) {
        QCOMPARE(picture.levels[0].pixel(column, band), pooled(column, column + 1, band));
      }
      QCOMPARE(picture.levels[1].pixel(0, band), pooled(0, 2, band));
      QCOMPARE(picture.levels[1].pixel(1, band), pooled(2, 4, band));
      QCOMPARE(picture.levels[1].pixel(2, band), pooled(4, 5, band));
      QCOMPARE(picture.levels[3].pixel(0, band), pooled(0, 5, band));
    }
  }
  // Against chance Euler's curve (41) lifts its pair with 42 and outweighs the even 40 beside
  // 39: its pixel is richer than the other.
  const wendulix::CurveMapPicture picture =
      wendulix::DrawCurveMapPicture(map, MapMeasure::Chance, scale);
  QVERIFY(qRed(picture.levels[1].pixel(1, 2)) > qRed(picture.levels[1].pixel(0, 2)));
  // The level drawn at so many columns a pixel has no column narrower than a pixel, none left
  // out.
  for (const auto& [columnsPerPixel, level] :
       {std::pair{0.5, 0}, {1.0, 0}, {1.5, 1}, {2.0, 1}, {3.9, 2}, {4.1, 3}, {1000.0, 3}}) {
    QCOMPARE(picture.LevelFor(columnsPerPixel), level);
  }
}

void CurveMapTest::hoverTellsTheCurveAndItsFigures_data() {
  const long double eulerConstant = wendulix::ConstantOfCurve({1, 1, 41}).value;
  const auto chance = [](std::int64_t offset, std::int64_t first, std::int64_t end) {
    return static_cast<double>(
        wendulix::CountCurvePrimes({1, 1, offset}, {first, end}).inverseLogSum);
  };
  const double eulerAll = chance(41, 0, 40);
  const double eulerLate = chance(41, 20, 40);
  const double evenAll = chance(40, 0, 40);
  const double evenEarly = chance(40, 0, 20);
  const auto departure = [](double primes, double expected) {
    return QLocale().toString((primes - expected) / std::sqrt(expected), 'f', 1) +
           QStringLiteral("\u03c3");
  };
  QTest::addColumn<QPoint>("at");
  QTest::addColumn<MapMeasure>("measure");
  QTest::addColumn<QString>("text");
  // Three columns of 100 pixels; two bands of 100.
  QTest::newRow("Euler's curve, second band, against chance")
      << QPoint(150, 150) << MapMeasure::Chance
      << QStringLiteral("Pronic + 41: r^2 + r + 41, C = %1\n%2\n%3")
             .arg(wendulix::ConstantText(wendulix::ConstantOfCurve({1, 1, 41})),
                  FiguresLine(QStringLiteral("0 to 39"), 40,
                              static_cast<double>(eulerConstant) * eulerAll, eulerAll,
                              QStringLiteral("+") + departure(40, eulerAll)),
                  FiguresLine(QStringLiteral("20 to 39"), 20,
                              static_cast<double>(eulerConstant) * eulerLate, eulerLate,
                              QStringLiteral("+") + departure(20, eulerLate)));
  QTest::newRow("an even curve, first band: no prime, none expected")
      << QPoint(50, 50) << MapMeasure::Conjecture
      << QStringLiteral(
             "Pronic + 40: r^2 + r + 40, C = 0\n"
             "Rotations 0 to 39: 0 primes, 0.0 expected, %1 by chance, \u2014 against C(f)\n"
             "Rotations 0 to 19: 0 primes, 0.0 expected, %2 by chance, \u2014 against C(f)")
             .arg(wendulix::ExpectedText(evenAll), wendulix::ExpectedText(evenEarly));
  QTest::newRow("below the map") << QPoint(150, 230) << MapMeasure::Chance << QString();
}

void CurveMapTest::hoverTellsTheCurveAndItsFigures() {
  QFETCH(QPoint, at);
  QFETCH(MapMeasure, measure);
  QFETCH(QString, text);
  EulerWindow euler;
  QVERIFY(DrawToEnd(euler.window));
  CurveMapView& view = euler.window.View();
  view.resize(300, 200);
  view.SetMeasure(measure);
  QCOMPARE(view.ToolTipAt(at), text);
  // The status line tells the same while the pointer is there, the summary off the map.
  const QString summary = euler.window.StatusText();
  QVERIFY(summary.startsWith(QStringLiteral("3 curves over 40 rotations in 2 bands")));
  MoveTo(view, at);
  QCOMPARE(euler.window.StatusText(), text.isEmpty() ? summary : text);
  MoveTo(view, QPoint(150, 500));
  QCOMPARE(euler.window.StatusText(), summary);
}

void CurveMapTest::familyCurvesAreNamedAsTheExplorerNamesThem_data() {
  QTest::addColumn<int>("b");
  QTest::addColumn<int>("sign");
  QTest::addColumn<int>("offset");
  QTest::addColumn<QString>("name");
  QTest::addColumn<QuadraticCurve>("curve");
  QTest::newRow("pronic +") << 1 << 1 << 41 << "Pronic + 41" << QuadraticCurve{1, 1, 41};
  // A negative offset of pronic + is pronic - 's curve.
  QTest::newRow("pronic + at -5") << 1 << 1 << -5 << "Pronic - 5" << QuadraticCurve{1, 1, -5};
  QTest::newRow("pronic -") << 1 << -1 << 5 << "Pronic - 5" << QuadraticCurve{1, 1, -5};
  QTest::newRow("square -") << 0 << -1 << 1 << "Square - 1" << QuadraticCurve{1, 0, -1};
  QTest::newRow("any other") << -3 << 1 << 7 << "r^2 - 3r + 7" << QuadraticCurve{1, -3, 7};
}

void CurveMapTest::familyCurvesAreNamedAsTheExplorerNamesThem() {
  QFETCH(int, b);
  QFETCH(int, sign);
  QFETCH(int, offset);
  QFETCH(QString, name);
  QFETCH(QuadraticCurve, curve);
  CurveMapRequest request;
  request.b = b;
  request.offsetSign = sign;
  const ExplorerCurve chosen = wendulix::MapCurve(request, offset);
  QCOMPARE(chosen.name, name);
  QCOMPARE(chosen.curve, std::optional<QuadraticCurve>(curve));
  const auto* guide = std::get_if<wendulix::QuadraticCurve>(&chosen.guide);
  QVERIFY(guide);
  QCOMPARE(guide->c, curve.c);
}

void CurveMapTest::clickChoosesTheCurveAndADragDoesNot() {
  EulerWindow euler;
  QVERIFY(DrawToEnd(euler.window));
  CurveMapView& view = euler.window.View();
  QSignalSpy chosen(&view, &CurveMapView::CurveChosen);
  QSignalSpy forwarded(&euler.window, &CurveMapWindow::CurveChosen);
  QTest::mouseClick(&view, Qt::LeftButton, Qt::NoModifier, QPoint(150, 40));
  QCOMPARE(chosen.size(), 1);
  QCOMPARE(forwarded.size(), 1);
  const auto curve = chosen.at(0).at(0).value<ExplorerCurve>();
  QCOMPARE(curve.name, QStringLiteral("Pronic + 41"));
  QCOMPARE(curve.curve, std::optional<QuadraticCurve>(QuadraticCurve{1, 1, 41}));

  // A drag is no click, and the whole map shown stays in place.
  QTest::mousePress(&view, Qt::LeftButton, Qt::NoModifier, QPoint(100, 40));
  QTest::mouseMove(&view, QPoint(250, 40));
  QTest::mouseRelease(&view, Qt::LeftButton, Qt::NoModifier, QPoint(250, 40));
  QCOMPARE(chosen.size(), 1);
  QCOMPARE(view.FirstColumn(), 0.0);
}

void CurveMapTest::keysAndWheelZoomAlongTheOffsets() {
  CurveMapWindow window;
  window.SetInputs(kPronicPlus, 0, 999, 100, 10);
  QVERIFY(DrawToEnd(window));
  CurveMapView& view = window.View();
  view.resize(500, 200);
  QCOMPARE(view.ColumnsShown(), 1000.0);
  QTest::keyClick(&view, Qt::Key_Plus);
  QCOMPARE(std::round(view.ColumnsShown() * std::sqrt(2.0)), 1000.0);
  QCOMPARE(view.FirstColumn() + view.ColumnsShown() / 2, 500.0);  // around the middle
  // Two notches of the wheel at the left edge zoom by the square root of 2 again, the column at
  // the left edge staying there.
  QWheelEvent wheel(QPointF(0, 100), view.mapToGlobal(QPointF(0, 100)), QPoint(), QPoint(0, 240),
                    Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
  const double firstBefore = view.FirstColumn();
  QApplication::sendEvent(&view, &wheel);
  QCOMPARE(std::round(view.ColumnsShown() * 2), 1000.0);
  QCOMPARE(view.FirstColumn(), firstBefore);
  QTest::keyClick(&view, Qt::Key_Right);
  QCOMPARE(view.FirstColumn(), firstBefore + view.ColumnsShown() / 8);
  // Dragging 100 of the 500 pixels to the right shows a fifth of the view further left.
  const double dragged = view.FirstColumn();
  QTest::mousePress(&view, Qt::LeftButton, Qt::NoModifier, QPoint(200, 100));
  QTest::mouseMove(&view, QPoint(300, 100));
  QTest::mouseRelease(&view, Qt::LeftButton, Qt::NoModifier, QPoint(300, 100));
  QCOMPARE(view.FirstColumn(), dragged - view.ColumnsShown() / 5);
  // Never past the map, never closer than a column a few dozen pixels wide.
  for (int i = 0; i < 40; ++i) QTest::keyClick(&view, Qt::Key_Plus);
  QVERIFY(view.ColumnsShown() >= 500.0 / 48 - 1e-9);
  view.PanBy(-1e9);
  QCOMPARE(view.FirstColumn() + view.ColumnsShown(), 1000.0);
  QTest::keyClick(&view, Qt::Key_Home);
  QCOMPARE(view.FirstColumn(), 0.0);
  QCOMPARE(view.ColumnsShown(), 1000.0);
}

// A doubling of the contrast on the slider: the colours are full at 2 standard deviations, the
// legend says so, and a new picture is drawn; so is one for the other measure.
void CurveMapTest::contrastAndMeasureRedrawTheColours() {
  EulerWindow euler;
  QVERIFY(DrawToEnd(euler.window));
  CurveMapView& view = euler.window.View();
  QVERIFY(QTest::qWaitFor([&] { return view.PictureIsCurrent(); }, 10'000));
  QVERIFY(euler.window.Legend().Caption().contains(QStringLiteral("against chance")));
  QVERIFY(euler.window.Legend().Caption().contains(QStringLiteral("full at 4 standard")));
  euler.window.ContrastSlider()->setValue(4);
  QCOMPARE(view.Scale().contrast, 2.0);
  QVERIFY(!view.PictureIsCurrent());
  QVERIFY(QTest::qWaitFor([&] { return view.PictureIsCurrent(); }, 10'000));
  QVERIFY(euler.window.Legend().Caption().contains(QStringLiteral("full at 2 standard")));
  QCOMPARE(euler.window.Legend().toolTip(), euler.window.Legend().Caption());
  view.SetMeasure(MapMeasure::Conjecture);
  QVERIFY(!view.PictureIsCurrent());
  QVERIFY(QTest::qWaitFor([&] { return view.PictureIsCurrent(); }, 10'000));
  QVERIFY(euler.window.Legend().toolTip().contains(QStringLiteral("against C(f)")));
}

void CurveMapTest::cancelDropsTheMapBeingCounted() {
  CurveMapWindow window;
  // Far too long to finish first: values past 10^13.
  window.SetInputs(kPronicPlus, -500, 500, 5'000'000, 1000);
  QSignalSpy counted(&window, &CurveMapWindow::Counted);
  window.Draw();
  QVERIFY(window.Counting());
  QTest::qWait(50);
  window.Cancel();
  QVERIFY(!window.Counting());
  QCOMPARE(window.StatusText(), QStringLiteral("Cancelled."));
  QTest::qWait(200);
  QCOMPARE(counted.size(), 0);
  QVERIFY(!window.View().Map());
  // The next map is drawn as usual.
  window.SetInputs(kPronicPlus, 0, 10, 100, 5);
  QVERIFY(DrawToEnd(window));
  QCOMPARE(window.View().Map()->Offsets(), std::int64_t{11});
}

void CurveMapTest::refusedMapSaysWhy() {
  CurveMapWindow window;
  window.SetInputs(kPronicPlus, -10'000, 10'000, 29'999, 2000);
  window.Draw();
  QVERIFY(!window.Counting());
  QVERIFY(window.StatusText().contains(QStringLiteral("cells")));
}

void CurveMapTest::openDrawsOnceFollowingTheRotations() {
  CurveMapWindow window;
  QSignalSpy counted(&window, &CurveMapWindow::Counted);
  window.Open(200);
  QVERIFY(window.isVisible());
  QVERIFY(counted.wait(30'000));
  QCOMPARE(window.Request().rotations.end, std::int64_t{201});
  // Fewer rotations than the bands asked: a band per rotation.
  QCOMPARE(window.View().Map()->Bands(), std::int64_t{201});
  // Opened again it follows the explorer's rotations, but draws only when asked.
  window.Open(100);
  QTest::qWait(100);
  QCOMPARE(counted.size(), 1);
  QCOMPARE(window.Request().rotations.end, std::int64_t{101});
  // Rotations the user picked stay.
  window.SetInputs(kPronicPlus, 0, 10, 50, 5);
  window.Open(100);
  QCOMPARE(window.Request().rotations.end, std::int64_t{51});
}

// The explorer opens the map as a window of its own and adds each chosen curve to its table,
// selected, with these lines.
void CurveMapTest::chosenCurveJoinsTheExplorersTable() {
  wendulix::ExplorerWindow explorer;
  explorer.SetRotations(39);
  auto* curveMap = new CurveMapWindow(&explorer);
  QObject::connect(curveMap, &CurveMapWindow::CurveChosen, &explorer,
                   [&explorer](const ExplorerCurve& curve) {
                     explorer.CurvesPanel().Table()->selectRow(explorer.Curves().AddCurve(curve));
                   });
  QVERIFY(curveMap->isWindow());
  curveMap->SetInputs(kPronicPlus, 40, 42, 39, 2);
  QSignalSpy counted(curveMap, &CurveMapWindow::Counted);
  curveMap->Open(explorer.Curves().Rotations());
  QVERIFY(counted.wait(30'000));
  CurveMapView& view = curveMap->View();
  const int rows = explorer.Curves().rowCount();
  QTest::mouseClick(&view, Qt::LeftButton, Qt::NoModifier,
                    QPoint(view.width() / 2, view.height() / 4));
  QCOMPARE(explorer.Curves().rowCount(), rows + 1);
  QCOMPARE(explorer.Curves().CurveAt(rows)->name, QStringLiteral("Pronic + 41"));
  QCOMPARE(explorer.CurvesPanel().Table()->currentIndex().row(), rows);
}

QTEST_MAIN(CurveMapTest)
#include "curve_map_test.moc"
