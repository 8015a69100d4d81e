// SPDX-License-Identifier: GPL-3.0-or-later
// The explorer's plots on their own: the race against the engine's counts, the survey's band
// and its outliers (and a click on one), the law's points, the CSV each copies, and the PNG and
// SVG files each saves.

#include <QAreaSeries>
#include <QChart>
#include <QChartView>
#include <QFile>
#include <QImageReader>
#include <QLineSeries>
#include <QSignalSpy>
#include <QSvgRenderer>
#include <QTemporaryDir>
#include <QTest>
#include <QThreadPool>
#include <memory>

#include "core/curves/curve_constant.h"
#include "core/curves/curve_expectation.h"
#include "core/curves/curve_survey.h"
#include "core/curves/prime_count.h"
#include "core/curves/survey_band.h"
#include "ui/spiral/law_plot.h"
#include "ui/spiral/race_plot.h"
#include "ui/spiral/survey_plot.h"

using wendulix::ChartPlot;
using wendulix::LawPlot;
using wendulix::QuadraticCurve;
using wendulix::RaceCurve;
using wendulix::RaceLine;
using wendulix::RacePlot;
using wendulix::SurveyPlot;
using wendulix::SurveyRow;

namespace {

// A row of pronic + offset whose expectation is `expected`, with `primes` found.
SurveyRow Row(std::int64_t offset, std::int64_t primes, long double expected) {
  SurveyRow row;
  row.offset = offset;
  row.curve = wendulix::PronicCurve(offset);
  row.primes = primes;
  // With 1 as the first argument the expectation comes out as `expected` itself, so a test can
  // choose its band by choosing that one figure.
  row.expectation = wendulix::ExpectationOf(1, expected, primes);
  return row;
}

// 100 expected gives the band 80 .. 120: offsets 2 and 5 lie outside it, 3 and 4 on its edges.
std::vector<SurveyRow> BandFixture() {
  // The band is two standard deviations each way, each the square root of the expectation: 100 ± 2
  // x 10. The rows are out of order on purpose of the checks, which expect the plots to sort them
  // by offset.
  return {Row(5, 79, 100), Row(1, 100, 100), Row(2, 121, 100), Row(3, 120, 100), Row(4, 80, 100)};
}

// The cast is unchecked, so the series must be one made of points; the callers here get theirs
// from SeriesNamed as a QLineSeries.
QList<QPointF> PointsOf(const QAbstractSeries* series) {
  return static_cast<const QXYSeries*>(series)->points();
}

// Gives the first series of that name, or nullptr if there is none or it is of another type, so
// checking the result checks both.
template <typename Series>
const Series* SeriesNamed(const ChartPlot& plot, const QString& name) {
  for (const QAbstractSeries* series : plot.Chart().series()) {
    if (series->name() == name) return qobject_cast<const Series*>(series);
  }
  return nullptr;
}

bool RaceToEnd(RacePlot& plot, std::vector<RaceCurve> curves, std::int64_t last) {
  QSignalSpy raced(&plot, &RacePlot::Raced);
  plot.Race(std::move(curves), last);
  // wait() notices only a signal emitted after it starts, so Raced has to come through the event
  // loop and not from inside Race(). The result is false after 30 seconds without it.
  return raced.wait(30'000) && !plot.Counting();
}

}  // namespace

// The survey tests use rows from Row(), whose bands can be worked out by hand, while the race and
// law tests hold the plots against figures from the counting engine. Each test builds its own
// plots, so none depends on what another left behind.
class PlotsTest : public QObject {
  Q_OBJECT

 private slots:
  void raceFollowsTheCountUpToEachRotation();
  void aNewRaceDropsTheOneStillCounting();
  void aCurveTheRaceCannotCountSaysWhy();
  void aPlotClosedMidRaceLeavesTheCountsToEnd();
  void surveyBandAndOutliers_data();
  void surveyBandAndOutliers();
  void clickingAnOutlierHandsOnItsRow();
  void aLargeSurveysBandHoldsEveryRowsBand();
  void lawPlotsPrimesAgainstTheExpectation();
  void csvTextIsThePlottedFigures();
  void plotsSaveAsPngAndSvg();
  void aFileThatCannotBeWrittenSaysSo();
};

// Each stop's figures are those of a count over 0 .. r, made afresh here for a few r.
void PlotsTest::raceFollowsTheCountUpToEachRotation() {
  constexpr std::int64_t kLast = 20'000;
  const std::vector<RaceCurve> curves{{"Pronic + 41", {1, 1, 41}, Qt::red},
                                      {"Square + 1", {1, 0, 1}, Qt::blue},
                                      {"2r^2 - 3r + 7", {2, -3, 7}, Qt::darkGreen}};
  RacePlot plot;
  QVERIFY(RaceToEnd(plot, curves, kLast));
  QCOMPARE(plot.Lines().size(), curves.size());
  for (const RaceLine& line : plot.Lines()) {
    QVERIFY(line.problem.isEmpty());
    QCOMPARE(line.tallies.size(), std::size_t{wendulix::kRaceStops});
    QCOMPARE(line.tallies.back().rotation, kLast);
    const auto* series = SeriesNamed<QLineSeries>(plot, line.curve.name);
    QVERIFY(series);
    QCOMPARE(series->color(), line.curve.colour);
    const QList<QPointF> points = series->points();
    QCOMPARE(points.size(), qsizetype{wendulix::kRaceStops});
    const long double constant = wendulix::ConstantOfCurve(line.curve.curve).value;
    // The first two stops, one in the middle and a late one are counted afresh; doing so at every
    // stop would repeat the count from 0 each time.
    for (const std::size_t k :
         {std::size_t{0}, std::size_t{1}, std::size_t{137}, std::size_t{499}}) {
      const std::int64_t r = line.tallies[k].rotation;
      // The range is half open, so r + 1 is needed to take in rotation r itself.
      const wendulix::CurveCount count = wendulix::CountCurvePrimes(line.curve.curve, {0, r + 1});
      QCOMPARE(line.tallies[k].primes, count.primes);
      QCOMPARE(points[qsizetype(k)].x(), double(r));
      const double ratio = double(count.primes / (constant * count.inverseLogSum));
      // The tolerance is relative to the ratio, since the plot's running sum and the fresh one may
      // round differently in the last digits.
      QVERIFY2(qAbs(points[qsizetype(k)].y() - ratio) < 1e-9 * ratio,
               qPrintable(QStringLiteral("%1 at %2").arg(line.curve.name).arg(r)));
    }
    // Hardy and Littlewood: by 20,000 rotations the ratio is near 1.
    QVERIFY2(qAbs(points.back().y() - 1) < 0.05, qPrintable(line.curve.name));
  }
}

void PlotsTest::aNewRaceDropsTheOneStillCounting() {
  RacePlot plot;
  QSignalSpy raced(&plot, &RacePlot::Raced);
  // This race is long enough to be still counting when the next line replaces it.
  plot.Race({{"Square + 1", {1, 0, 1}, Qt::blue}}, 3'000'000);
  plot.Race({{"Pronic + 41", {1, 1, 41}, Qt::red}}, 1000);
  QVERIFY(raced.wait(30'000));
  QCOMPARE(plot.Lines().size(), std::size_t{1});
  QCOMPARE(plot.Lines().front().curve.name, QStringLiteral("Pronic + 41"));
  // Leaves the dropped race time to report late; a signal from it would end this wait with true
  // and raise the count to 2.
  QVERIFY(!raced.wait(200));
  QCOMPARE(raced.count(), 1);
}

// The counts hold nothing of the plot: they stop at their next check and end on their own.
void PlotsTest::aPlotClosedMidRaceLeavesTheCountsToEnd() {
  {
    RacePlot plot;
    plot.Race({{"Square + 1", {1, 0, 1}, Qt::blue}, {"Pronic + 41", {1, 1, 41}, Qt::red}},
              5'000'000);
    // The plot has to be counting when the block ends and destroys it, or the test would show
    // nothing about closing it mid-race.
    QVERIFY(plot.Counting());
  }
  // The counts run on the global thread pool, so an empty pool means that they have ended, without
  // the plot there to tell.
  QVERIFY(QThreadPool::globalInstance()->waitForDone(30'000));
  // Delivers whatever the counts posted as they ended, now that the plot they were for is gone.
  QCoreApplication::processEvents();
}

void PlotsTest::aCurveTheRaceCannotCountSaysWhy() {
  RacePlot plot;
  // At the last rotation the value is 10^9 x (10^10)^2 = 10^29, far beyond 2^64 - 1, which is
  // about 1.8 x 10^19.
  QVERIFY(RaceToEnd(plot, {{"Huge", {1'000'000'000, 0, 0}, Qt::black}}, 10'000'000'000));
  QCOMPARE(plot.Lines().size(), std::size_t{1});
  // The curve keeps its line although it has no tallies, and the reason is put in the series'
  // name, where the legend can show it.
  QVERIFY(plot.Lines().front().tallies.empty());
  QVERIFY(SeriesNamed<QLineSeries>(
      plot, QStringLiteral("Huge (not counted: the curve's values pass 2^64 - 1 in this range)")));
}

void PlotsTest::surveyBandAndOutliers_data() {
  QTest::addColumn<bool>("ratio");
  QTest::addColumn<QList<QPointF>>("high");
  QTest::addColumn<QList<QPointF>>("low");
  QTest::addColumn<QList<QPointF>>("outliers");
  QTest::newRow("primes") << false
                          << QList<QPointF>{{1, 120}, {2, 120}, {3, 120}, {4, 120}, {5, 120}}
                          << QList<QPointF>{{1, 80}, {2, 80}, {3, 80}, {4, 80}, {5, 80}}
                          << QList<QPointF>{{2, 121}, {5, 79}};
  // Each figure is the one above divided by the 100 expected: 121 primes become 1.21 and the band
  // 80 .. 120 becomes 0.8 .. 1.2.
  QTest::newRow("ratio") << true << QList<QPointF>{{1, 1.2}, {2, 1.2}, {3, 1.2}, {4, 1.2}, {5, 1.2}}
                         << QList<QPointF>{{1, 0.8}, {2, 0.8}, {3, 0.8}, {4, 0.8}, {5, 0.8}}
                         << QList<QPointF>{{2, 1.21}, {5, 0.79}};
}

void PlotsTest::surveyBandAndOutliers() {
  QFETCH(bool, ratio);
  QFETCH(QList<QPointF>, high);
  QFETCH(QList<QPointF>, low);
  QFETCH(QList<QPointF>, outliers);
  SurveyPlot plot;
  plot.SetRows(BandFixture());
  // The choice comes after the rows, so it has to redraw the rows already set.
  plot.ShowRatio(ratio);
  const auto* band = SeriesNamed<QAreaSeries>(plot, QStringLiteral("\u00b12\u03c3"));
  QVERIFY(band);
  QCOMPARE(band->upperSeries()->points(), high);
  QCOMPARE(band->lowerSeries()->points(), low);
  QCOMPARE(plot.OutlierSeries().points(), outliers);
  QCOMPARE(plot.Outliers().size(), std::size_t{2});
  // The outliers come in order of offset although the fixture starts with offset 5, in step with
  // the points of their series.
  QCOMPARE(plot.Outliers()[0].offset, 2);
  QCOMPARE(plot.Outliers()[1].offset, 5);
  QCOMPARE(PointsOf(SeriesNamed<QLineSeries>(plot, QStringLiteral("Curves"))).size(), 5);
}

void PlotsTest::clickingAnOutlierHandsOnItsRow() {
  SurveyPlot plot;
  plot.resize(640, 480);
  plot.show();
  QVERIFY(QTest::qWaitForWindowExposed(&plot));
  plot.SetRows(BandFixture());
  QSignalSpy chosen(&plot, &SurveyPlot::OutlierChosen);
  QChart& chart = plot.Chart();
  const QPointF onChart = chart.mapToPosition({5, 79}, &plot.OutlierSeries());
  // The point goes from the chart's coordinates to the scene's and then to the view's pixels; the
  // click is sent to the viewport, which is where a graphics view takes its mouse events.
  const QPoint inView = plot.View().mapFromScene(chart.mapToScene(onChart));
  QTest::mouseClick(plot.View().viewport(), Qt::LeftButton, Qt::NoModifier, inView);
  QCOMPARE(chosen.count(), 1);
  // Taking the signal out empties the spy, so the count at the end is that of the second click
  // alone.
  const auto row = chosen.takeFirst().front().value<SurveyRow>();
  QCOMPARE(row.offset, 5);
  QCOMPARE(row.curve, wendulix::PronicCurve(5));
  // The outliers' series is a line that is not drawn: a click on it between them is no choice.
  const QPointF between = chart.mapToPosition({3.5, 100}, &plot.OutlierSeries());
  QTest::mouseClick(plot.View().viewport(), Qt::LeftButton, Qt::NoModifier,
                    plot.View().mapFromScene(chart.mapToScene(between)));
  QCOMPARE(chosen.count(), 0);
}

// Thousands of rows are drawn as the band's outline over runs of them, which must still cover
// each row's own band.
void PlotsTest::aLargeSurveysBandHoldsEveryRowsBand() {
  std::vector<SurveyRow> rows;
  for (std::int64_t offset = 1; offset <= 10'000; ++offset) {
    // Odd offsets expect 400 to 496 primes and even ones 0, so neighbouring bands lie far apart.
    // An outline that only sampled the rows would miss some of them.
    rows.push_back(Row(offset, 50, offset % 2 ? 400 + offset % 97 : 0));
  }
  SurveyPlot plot;
  plot.SetRows(rows);
  const auto* band = SeriesNamed<QAreaSeries>(plot, QStringLiteral("\u00b12\u03c3"));
  QVERIFY(band);
  const QList<QPointF> high = band->upperSeries()->points();
  const QList<QPointF> low = band->lowerSeries()->points();
  // 400 points for 10,000 rows means that a point stands for 25 rows or more on average.
  QVERIFY(high.size() <= 400);
  // Each row lies within one step of the outline: the step whose ends bracket its offset.
  qsizetype k = 0;
  for (const SurveyRow& row : rows) {
    const auto x = double(row.offset);
    while (k + 1 < high.size() && high[k + 1].x() <= x) ++k;
    // The offsets rise, so k only ever moves forward. The wider of the step's two ends is taken,
    // and the last point, which has no next one, stands alone.
    const double top = std::max(high[k].y(), k + 1 < high.size() ? high[k + 1].y() : high[k].y());
    const double bottom = std::min(low[k].y(), k + 1 < low.size() ? low[k + 1].y() : low[k].y());
    const wendulix::ExpectationBand own = wendulix::BandOf(row.expectation);
    QVERIFY2(top >= double(own.high) && bottom <= double(own.low), qPrintable(QString::number(x)));
  }
  QCOMPARE(high.front().x(), 1.0);
  QCOMPARE(high.back().x(), 10'000.0);
}

void PlotsTest::lawPlotsPrimesAgainstTheExpectation() {
  wendulix::SurveyRequest request;
  request.a = 1;
  request.b = 1;
  request.firstOffset = 1;
  request.lastOffset = 60;
  request.rotations = {0, 5001};
  // As many as there are offsets from 1 to 60, so that no row is left out of the result.
  request.top = 60;
  const wendulix::SurveyResult survey = wendulix::RunSurvey(request);
  LawPlot plot;
  plot.SetRows(survey.rows);
  const QList<QPointF> points = PointsOf(SeriesNamed<QLineSeries>(plot, QStringLiteral("Curves")));
  QCOMPARE(points.size(), 60);
  for (const SurveyRow& row : plot.Rows()) {
    // The points are in order of offset, starting at 1, so the row of offset 1 is point 0 whatever
    // order the rows are in.
    const QPointF point = points[qsizetype(row.offset - 1)];
    QCOMPARE(point.x(), double(row.expectation.expected));
    QCOMPARE(point.y(), double(row.primes));
  }
  const QList<QPointF> law = PointsOf(SeriesNamed<QLineSeries>(plot, QStringLiteral("y = x")));
  QCOMPARE(law.size(), 2);
  QCOMPARE(law[0], QPointF(0, 0));
  QCOMPARE(law[1].x(), law[1].y());
}

void PlotsTest::csvTextIsThePlottedFigures() {
  SurveyPlot survey;
  // The rows go in as 2, 1, 3 and come out by offset. The last expects 0 primes, so it has no
  // ratio and its field stays empty.
  survey.SetRows({Row(2, 121, 100), Row(1, 100, 100), Row(3, 0, 0)});
  QCOMPARE(survey.CsvText(), QStringLiteral("offset,a,b,c,primes,expected,low,high,ratio,outside\n"
                                            "1,1,1,1,100,100,80,120,1,0\n"
                                            "2,1,1,2,121,100,80,120,1.21,1\n"
                                            "3,1,1,3,0,0,0,0,,0\n"));
  LawPlot law;
  law.SetRows({Row(-7, 30, 25.5)});
  QCOMPARE(law.CsvText(), QStringLiteral("offset,a,b,c,expected,primes\n-7,1,1,-7,25.5,30\n"));
  RacePlot race;
  // The lines are given ready-made, so nothing is counted. Expected is the constant times the
  // tally's sum: 2 x 0.25 = 0.5, and 1 prime over 0.5 gives the ratio 2; likewise 2 x 2.5 = 5 and
  // 10 / 5 = 2.
  race.ShowLines(
      {RaceLine{
          {"Pronic + 41", {1, 1, 41}, Qt::red}, {2, 14, false}, {{0, 1, 0.25}, {9, 10, 2.5}}, {}}},
      9);
  QCOMPARE(race.CsvText(), QStringLiteral("a,b,c,rotation,primes,expected,ratio\n"
                                          "1,1,41,0,1,0.5,2\n"
                                          "1,1,41,9,10,5,2\n"));
}

void PlotsTest::plotsSaveAsPngAndSvg() {
  QTemporaryDir dir;
  QVERIFY(dir.isValid());
  SurveyPlot survey;
  survey.SetRows(BandFixture());
  LawPlot law;
  law.SetRows(BandFixture());
  RacePlot race;
  // A race without lines has to save too, with its axes and title alone.
  race.ShowLines({}, 100);
  for (ChartPlot* plot : std::initializer_list<ChartPlot*>{&survey, &law, &race}) {
    plot->resize(500, 400);
    const QString png = dir.filePath(QStringLiteral("plot.png"));
    const QString svg = dir.filePath(QStringLiteral("plot.svg"));
    // An empty string means that the file was written; a failure gives a message instead. The
    // three plots use the same two names, so each save also has to replace the file before it.
    QCOMPARE(plot->SavePng(png), QString());
    QCOMPARE(plot->SaveSvg(svg), QString());
    QImageReader reader(png);
    QCOMPARE(reader.format(), QByteArray("png"));
    QCOMPARE(reader.size(), plot->View().size());
    QSvgRenderer drawing(svg);
    QVERIFY(drawing.isValid());
    QFile file(svg);
    QVERIFY(file.open(QIODevice::ReadOnly));
    // The series stay lines in the drawing, and the title stays text.
    const QByteArray text = file.readAll();
    QVERIFY(text.contains("<path") || text.contains("<polyline"));
    QVERIFY(text.contains(plot->Chart().title().toUtf8()));
  }
}

void PlotsTest::aFileThatCannotBeWrittenSaysSo() {
  QTemporaryDir dir;
  LawPlot plot;
  // The folder "missing" is never made, so the file cannot be opened. The message has the file's
  // name without its folder.
  const QString path = dir.filePath(QStringLiteral("missing/plot"));
  QVERIFY(plot.SavePng(path + ".png").startsWith(QStringLiteral("Could not write plot.png: ")));
  QVERIFY(plot.SaveSvg(path + ".svg").startsWith(QStringLiteral("Could not write plot.svg: ")));
  QVERIFY(!QFile::exists(path + ".png"));
}

QTEST_MAIN(PlotsTest)
#include "plots_test.moc"
