// SPDX-License-Identifier: GPL-3.0-or-later
// The explorer's own parts: the curves table counts as the curve engine does, curves are added,
// hidden and removed, a survey fills its table and hands a curve to the picture or a scan to the
// main window, the tables copy as text, the lookup address, and saved pictures.

#include <QAbstractSpinBox>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QFile>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QSpinBox>
#include <QStatusBar>
#include <QSvgRenderer>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <variant>

#include "app/curves/curves_report.h"
#include "core/curves/curve_constant.h"
#include "core/curves/curve_expectation.h"
#include "core/curves/curve_survey.h"
#include "core/curves/prime_count.h"
#include "tests/ui/window/window_test_support.h"
#include "ui/spiral/curve_table_model.h"
#include "ui/spiral/curves_pane.h"
#include "ui/spiral/explorer_link.h"
#include "ui/spiral/explorer_window.h"
#include "ui/spiral/picture_export.h"
#include "ui/spiral/spiral_picture.h"
#include "ui/spiral/spiral_view.h"
#include "ui/spiral/survey_pane.h"
#include "ui/spiral/table_text.h"
#include "ui/window/main_window.h"
#include "ui/window/result_list_model.h"

using wendulix::CurvesPane;
using wendulix::CurveTableModel;
using wendulix::ExplorerWindow;
using wendulix::Form1;
using wendulix::QuadraticCurve;
using wendulix::SurveyPane;

namespace {

// The last rotation, not the number of them: rotations run from 0, so a curve has kRotations + 1 =
// 1001 values, and the expected counts below add that one.
constexpr int kRotations = 1000;

// "582 / 1,001", as the table writes a count, in the user's locale.
QString CountText(std::int64_t primes, std::int64_t values) {
  return QStringLiteral("%1 / %2").arg(QLocale().toString(static_cast<qlonglong>(primes)),
                                       QLocale().toString(static_cast<qlonglong>(values)));
}

// Reads the text a user would see, so the checks cover formatting as well as the figure behind it.
// It takes the base model class and so serves both the curves table and the survey's sorted rows.
QString Cell(const QAbstractItemModel& model, int row, int column) {
  return model.data(model.index(row, column), Qt::DisplayRole).toString();
}

// Waits until no row of the table is still being counted.
bool CountsArrive(const CurveTableModel& curves) {
  // qWaitFor keeps handling events while it polls, which lets results reach the model. After 20
  // seconds it gives up and returns false, so callers wrap the call in QVERIFY.
  return QTest::qWaitFor([&] { return !curves.Counting(); }, 20'000);
}

// The table must be shown and on its visible tab, since the row is found by its place on screen.
// The single click comes first because an item view reports a double click only on the cell that
// was last pressed.
void DoubleClickRow(QTableView& table, int row) {
  const QRect cell = table.visualRect(table.model()->index(row, 0));
  QTest::mouseClick(table.viewport(), Qt::LeftButton, Qt::NoModifier, cell.center());
  QTest::mouseDClick(table.viewport(), Qt::LeftButton, Qt::NoModifier, cell.center());
}

// Compares red, green and blue, each within 12 of 255, and ignores alpha. The tolerance lets a
// colour match after scaling has blended it slightly with its neighbours: a channel of 200 matches
// 188 to 212.
bool Near(QRgb colour, QRgb other) {
  return std::abs(qRed(colour) - qRed(other)) <= 12 &&
         std::abs(qGreen(colour) - qGreen(other)) <= 12 &&
         std::abs(qBlue(colour) - qBlue(other)) <= 12;
}

// The spy is connected before the run starts, and wait() counts only signals that arrive while it
// waits. This therefore relies on Finished coming through the event loop after Run() has returned.
// It returns false when 30 seconds pass without the signal.
bool RunSurveyToEnd(SurveyPane& survey) {
  QSignalSpy finished(&survey, &SurveyPane::Finished);
  survey.Run();
  return finished.wait(30'000);
}

}  // namespace

// Drives the explorer's widgets as a user would and compares what they show, copy or save with the
// same figures worked out directly from the curve engine or the command line's report. Each test
// builds its own window or pane, so none depends on another's state. Counts and surveys finish
// through the event loop, so a test waits with CountsArrive or RunSurveyToEnd before it reads
// figures. In the curves table row 0 belongs to the main window's scan, and added curves follow
// from row 1. Slots ending in _data supply the rows for the test of the same name.
class ExplorerTest : public QObject {
  Q_OBJECT

 private slots:
  void curvesTableCountsAsTheCore_data();
  void curvesTableCountsAsTheCore();
  void curvesAreAddedShownHiddenAndRemoved();
  void aCurveTheEngineRefusesSaysWhy();
  void curvesTableShowsEveryColumnWithoutScrolling();
  void surveyFillsItsTableAndDoubleClickAddsTheCurve();
  void surveyCancelLeavesTheTable();
  void scanButtonSetsTheMainWindowsFieldsAndRuns_data();
  void scanButtonSetsTheMainWindowsFieldsAndRuns();
  void copyTablePutsTheShownTableOnTheClipboard();
  void copiedFiguresAreTheCommandLines_data();
  void copiedFiguresAreTheCommandLines();
  void copiedSurveyIsTheCommandLines();
  void csvQuotesItsFieldsAndSaysWhenItCannotWrite();
  void addingACurveAlreadyThereSelectsIt_data();
  void addingACurveAlreadyThereSelectsIt();
  void surveyOffsetsKeepTheirSign();
  void surveyShowsTheFamilysCoefficients_data();
  void surveyShowsTheFamilysCoefficients();
  void surveyCountsOneCurveAsOne();
  void surveyRunEmptiesTheLastRunsRows();
  void scanButtonCarriesTheSurveysRotations_data();
  void scanButtonCarriesTheSurveysRotations();
  void lookUpAddressIsTheScansShortSeries_data();
  void lookUpAddressIsTheScansShortSeries();
  void savedPngHasTheAskedSize_data();
  void savedPngHasTheAskedSize();
  void savedSvgIsValid();
  void savedPictureCarriesTheLegendAndCaption_data();
  void savedPictureCarriesTheLegendAndCaption();
  void aStatusMessageTakesNoRoomFromThePicture();
};

void ExplorerTest::curvesTableCountsAsTheCore_data() {
  QTest::addColumn<int>("kind");
  QTest::addColumn<QList<double>>("inputs");
  QTest::addColumn<QuadraticCurve>("curve");
  QTest::addColumn<QString>("name");
  // Inputs are given as typed in the pane, and the curve as a, b and c. The minus kinds take a
  // positive input and negate it, so Pronic - 1 is {1, 1, -1}.
  QTest::newRow("pronic + 41") << int(CurvesPane::PronicPlus) << QList<double>{41}
                               << QuadraticCurve{1, 1, 41} << "Pronic + 41";
  QTest::newRow("pronic + 17") << int(CurvesPane::PronicPlus) << QList<double>{17}
                               << QuadraticCurve{1, 1, 17} << "Pronic + 17";
  QTest::newRow("pronic - 1") << int(CurvesPane::PronicMinus) << QList<double>{1}
                              << QuadraticCurve{1, 1, -1} << "Pronic - 1";
  QTest::newRow("square + 1") << int(CurvesPane::SquarePlus) << QList<double>{1}
                              << QuadraticCurve{1, 0, 1} << "Square + 1";
  // The one kind here with three inputs. The name drops a coefficient of 1 elsewhere but must
  // write this one as 2r^2 - 3r + 7, with the sign of b turned into the operator.
  QTest::newRow("any quadratic") << int(CurvesPane::Quadratic) << QList<double>{2, -3, 7}
                                 << QuadraticCurve{2, -3, 7} << "2r^2 - 3r + 7";
  // Every value r² - 1 = (r - 1)(r + 1) factors: the constant and the expectation are 0.
  QTest::newRow("square - 1, never prime past 3")
      << int(CurvesPane::SquareMinus) << QList<double>{1} << QuadraticCurve{1, 0, -1}
      << "Square - 1";
}

// Adds a curve through the pane, then works out its count, constant and expectation from the
// engine and compares cell by cell. The expected texts come from the same formatting functions the
// table's figures must agree with, so a difference points to the figures or their column.
void ExplorerTest::curvesTableCountsAsTheCore() {
  QFETCH(int, kind);
  QFETCH(QList<double>, inputs);
  QFETCH(QuadraticCurve, curve);
  QFETCH(QString, name);
  ExplorerWindow explorer;
  explorer.SetRotations(kRotations);
  // Kinds with one input leave the others out of the data row. Growing the list to three fills
  // them with 0, so reading inputs[1] and inputs[2] below stays within the list.
  inputs.resize(3);
  explorer.CurvesPanel().SetInputs(static_cast<CurvesPane::Kind>(kind), inputs[0], inputs[1],
                                   inputs[2]);
  explorer.CurvesPanel().AddInputCurve();
  const CurveTableModel& curves = explorer.Curves();
  QVERIFY(CountsArrive(curves));

  // The end of a RotationRange is not counted: {0, 1001} covers rotations 0 to 1000, the same as
  // SetRotations(1000), whose argument is the last rotation itself.
  const wendulix::RotationRange range{0, kRotations + 1};
  const wendulix::CurveCount count = wendulix::CountCurvePrimes(curve, range);
  const wendulix::CurveConstant constant =
      wendulix::ConstantOfCurve(curve, wendulix::ConstantPrimes());
  // The order of these three steps matters: the expectation needs the curve's constant as well as
  // the inverse log sum and the prime count gathered over the range.
  const wendulix::CurveExpectation expectation =
      wendulix::ExpectationOf(constant.value, count.inverseLogSum, count.primes);
  // The scan's row is there even though no scan has been set, so the table has two rows and the
  // added curve is in row 1.
  QCOMPARE(curves.rowCount(), 2);
  QCOMPARE(Cell(curves, 1, CurveTableModel::Name), name);
  QCOMPARE(Cell(curves, 1, CurveTableModel::Primes), CountText(count.primes, kRotations + 1));
  QCOMPARE(Cell(curves, 1, CurveTableModel::Expected),
           wendulix::ExpectedText(expectation.expected, constant));
  QCOMPARE(Cell(curves, 1, CurveTableModel::Ratio),
           wendulix::RatioText(expectation.ratio, constant));
  QCOMPARE(Cell(curves, 1, CurveTableModel::Constant), wendulix::ConstantText(constant));

  // A new range counts again.
  explorer.SetRotations(10);
  QVERIFY(CountsArrive(curves));
  // Rotations 0 to 10 make 11 values. A figure left over from the first range would still read "/
  // 1,001" and fail here.
  QCOMPARE(Cell(curves, 1, CurveTableModel::Primes),
           CountText(wendulix::CountCurvePrimes(curve, {0, 11}).primes, 11));
}

// Follows one table of three rows, the scan's curve, a quadratic and a ray, through adding,
// ticking, selecting and removing. After each step the view's list of strokes is compared with the
// table, because the two must stay in step.
void ExplorerTest::curvesAreAddedShownHiddenAndRemoved() {
  ExplorerWindow explorer;
  CurveTableModel& curves = explorer.Curves();
  CurvesPane& pane = explorer.CurvesPanel();
  curves.SetScanCurve(wendulix::ExplorerCurve{"Pronic + 0", wendulix::QuadraticCurve{1, 1, 0},
                                              QuadraticCurve{1, 1, 0}});
  pane.SetInputs(CurvesPane::PronicPlus, 41);
  pane.AddInputCurve();
  pane.SetInputs(CurvesPane::Ray, 90);
  pane.AddInputCurve();
  QCOMPARE(curves.rowCount(), 3);
  QCOMPARE(Cell(curves, 2, CurveTableModel::Name), QStringLiteral("Ray 90\u00b0"));
  // A ray is a direction and not a quadratic, so there is nothing to count and its cell holds the
  // text for a missing figure. That is also why this test need not wait for counts.
  QCOMPARE(Cell(curves, 2, CurveTableModel::Primes), wendulix::kNoFigure);
  const std::vector<wendulix::CurveStroke>& drawn = explorer.View().Curves();
  QCOMPARE(drawn.size(), std::size_t{3});
  // Each its own colour; the one just added is selected and drawn bold.
  QVERIFY(drawn[0].colour != drawn[1].colour && drawn[1].colour != drawn[2].colour);
  QVERIFY(drawn[2].highlighted && !drawn[0].highlighted && !drawn[1].highlighted);
  // The guide holds one of several types, and get_if gives null unless it is a ray. 90 degrees is
  // 90 / 360 = 0.25 of a turn, which a double holds exactly, so the plain == is sound.
  const auto* ray = std::get_if<wendulix::SpiralRay>(&drawn[2].guide);
  QVERIFY(ray != nullptr && ray->turnFraction == 0.25);

  // The tick hides and shows.
  QVERIFY(
      curves.setData(curves.index(1, CurveTableModel::Name), Qt::Unchecked, Qt::CheckStateRole));
  // Unticking takes the stroke out of the view's list but leaves the row in the table. Stroke
  // positions match row numbers only while all rows are ticked, which is why row 1 is ticked again
  // before the highlight checks.
  QCOMPARE(explorer.View().Curves().size(), std::size_t{2});
  QVERIFY(curves.setData(curves.index(1, CurveTableModel::Name), Qt::Checked, Qt::CheckStateRole));
  QCOMPARE(explorer.View().Curves().size(), std::size_t{3});

  // Selecting a row highlights its curve.
  pane.Table()->selectRow(1);
  QVERIFY(explorer.View().Curves()[1].highlighted);
  QVERIFY(!explorer.View().Curves()[2].highlighted);

  // The scan's row has no remove button; the others' remove their rows.
  QVERIFY(!pane.Table()->indexWidget(curves.index(0, CurveTableModel::Remove)));
  auto* remove = qobject_cast<QToolButton*>(
      pane.Table()->indexWidget(curves.index(1, CurveTableModel::Remove)));
  QVERIFY(remove);
  // The click acts at once. The ray moves up from row 2 to row 1, and its button must move with
  // it, which the last check confirms. The button pointer is not used again, as its row has gone.
  remove->click();
  QCOMPARE(curves.rowCount(), 2);
  QCOMPARE(Cell(curves, 1, CurveTableModel::Name), QStringLiteral("Ray 90\u00b0"));
  QCOMPARE(explorer.View().Curves().size(), std::size_t{2});
  QVERIFY(pane.Table()->indexWidget(curves.index(1, CurveTableModel::Remove)));
}

void ExplorerTest::aCurveTheEngineRefusesSaysWhy() {
  ExplorerWindow explorer;
  CurveTableModel& curves = explorer.Curves();
  // Its values pass 2^63 within the range, where a count would rest on probable primes: the row
  // says so and counts nothing.
  curves.AddCurve(
      {"huge", QuadraticCurve{20'000'000'000, 0, 0}, QuadraticCurve{20'000'000'000, 0, 0}});
  // At r = 29999 the value is 20,000,000,000 x 899,940,001, about 1.8 x 10^19, while 2^63 is about
  // 9.2 x 10^18. The limit is already passed at r = 21475.
  explorer.SetRotations(29999);
  // Checked without waiting: a refused curve must not start a count at all, and not merely end one
  // early.
  QVERIFY(!curves.Counting());
  QCOMPARE(Cell(curves, 1, CurveTableModel::Primes), wendulix::kNoFigure);
  // The dash in the cell gives no reason, so the tooltip must. The test asks for some text and
  // leaves the wording free.
  QVERIFY(
      !curves.data(curves.index(1, CurveTableModel::Primes), Qt::ToolTipRole).toString().isEmpty());
}

void ExplorerTest::curvesTableShowsEveryColumnWithoutScrolling() {
  // At the size it opens, the figures of the largest range are wider than a third of the window.
  ExplorerWindow explorer;
  CurveTableModel& curves = explorer.Curves();
  curves.SetScanCurve(wendulix::ExplorerCurve{"Pronic + 41", wendulix::QuadraticCurve{1, 1, 41},
                                              QuadraticCurve{1, 1, 41}});
  // r^2 - 1,000,000 has a long name and, over 30,000 values, wide counts, so this row tests the
  // column widths harder than the scan's does.
  explorer.CurvesPanel().SetInputs(CurvesPane::SquareMinus, 1'000'000);
  explorer.CurvesPanel().AddInputCurve();
  explorer.SetRotations(29999);
  explorer.resize(1100, 760);
  explorer.show();
  QVERIFY(QTest::qWaitForWindowExposed(&explorer));
  // The widths depend on the figures, so measuring before they arrive would test a table of short
  // placeholder cells.
  QVERIFY(CountsArrive(curves));
  const QTableView& table = *explorer.CurvesPanel().Table();
  // Retried for a while, because the columns and the splitter may settle only after further
  // events. A maximum of 0 means there is nothing to scroll sideways.
  QTRY_COMPARE(table.horizontalScrollBar()->maximum(), 0);
  // The picture keeps the larger part.
  QVERIFY(explorer.View().width() > table.width());
}

// Runs one survey through the pane and again through the engine, compares the rows in order, and
// then follows the best row into the curves table. The window is shown at a fixed size first,
// since the double click needs a row laid out on screen.
void ExplorerTest::surveyFillsItsTableAndDoubleClickAddsTheCurve() {
  ExplorerWindow explorer;
  explorer.SetRotations(kRotations);
  explorer.resize(1100, 760);
  explorer.show();
  explorer.ShowSurveyTab();
  SurveyPane& survey = explorer.Survey();
  survey.SetInputs(static_cast<int>(wendulix::CurveFamily::PronicPlus), 0, 100, kRotations);
  QVERIFY(RunSurveyToEnd(survey));

  // The request is read back from the pane, so both runs use the inputs as the pane understood
  // them. The rows are compared by position, which also checks that the table opens in the
  // engine's own order.
  const wendulix::SurveyResult expected = wendulix::RunSurvey(survey.Request());
  const QAbstractItemModel& rows = survey.SortedRows();
  QCOMPARE(rows.rowCount(), static_cast<int>(expected.rows.size()));
  for (int row = 0; row < rows.rowCount(); ++row) {
    QCOMPARE(Cell(rows, row, 0),
             QString::number(expected.rows[static_cast<std::size_t>(row)].offset));
    QCOMPARE(Cell(rows, row, 1),
             QString::number(expected.rows[static_cast<std::size_t>(row)].primes));
  }
  // Sortable: by offset, the smallest first.
  survey.Table()->sortByColumn(0, Qt::AscendingOrder);
  QCOMPARE(Cell(rows, 0, 0), QStringLiteral("0"));
  // Back to most primes first. Only the top row is compared, and the double click below relies on
  // it being the engine's first row.
  survey.Table()->sortByColumn(1, Qt::DescendingOrder);
  QCOMPARE(Cell(rows, 0, 0), QString::number(expected.rows.front().offset));

  DoubleClickRow(*survey.Table(), 0);
  const CurveTableModel& curves = explorer.Curves();
  QCOMPARE(curves.rowCount(), 2);
  QCOMPARE(Cell(curves, 1, CurveTableModel::Name),
           QStringLiteral("Pronic + %1").arg(expected.rows.front().offset));
  QVERIFY(CountsArrive(curves));
  // The survey and the curves table count separately, yet over the same rotations they must reach
  // the same number of primes. Setting the explorer and the survey both to kRotations makes the
  // two comparable.
  QCOMPARE(Cell(curves, 1, CurveTableModel::Primes),
           CountText(expected.rows.front().primes, kRotations + 1));
}

void ExplorerTest::surveyCancelLeavesTheTable() {
  SurveyPane survey;
  QSignalSpy finished(&survey, &SurveyPane::Finished);
  // 2,000,001 offsets over 30,000 rotations make about 60 billion values, far more than can be
  // done before the next lines, so the survey is still running when it is cancelled.
  survey.SetInputs(SurveyPane::kAnyQuadratic, -1'000'000, 1'000'000, 29999);
  survey.Run();
  QVERIFY(survey.Running());
  survey.Cancel();
  QVERIFY(!survey.Running());
  // Handles events for 200 ms, so that a result or signal already on its way from the cancelled
  // run would be delivered and caught by the two checks below.
  QTest::qWait(200);
  QCOMPARE(finished.count(), 0);
  QCOMPARE(survey.SortedRows().rowCount(), 0);
  // And it runs again afterwards.
  survey.SetInputs(static_cast<int>(wendulix::CurveFamily::SquarePlus), 0, 10, 100);
  QVERIFY(RunSurveyToEnd(survey));
  // Offsets 0 to 10, both ends included, make 11 rows.
  QCOMPARE(survey.SortedRows().rowCount(), 11);
}

void ExplorerTest::scanButtonSetsTheMainWindowsFieldsAndRuns_data() {
  QTest::addColumn<int>("family");
  QTest::newRow("pronic +") << int(wendulix::CurveFamily::PronicPlus);
  QTest::newRow("pronic -") << int(wendulix::CurveFamily::PronicMinus);
  QTest::newRow("square +") << int(wendulix::CurveFamily::SquarePlus);
  QTest::newRow("square -") << int(wendulix::CurveFamily::SquareMinus);
}

// Goes the whole way from a survey row to a finished scan in the main window. The form starts in
// another mode with its own settings, so each field checked after the click must have been set by
// the button.
void ExplorerTest::scanButtonSetsTheMainWindowsFieldsAndRuns() {
  QFETCH(int, family);
  Form1 form;
  ExplorerWindow& explorer = wendulix::AttachExplorer(form);
  wendulix::testing::PrepareHalfTurnScan(form, QStringLiteral("50"));  // Lines mode to start
  form.show();
  // Stands in for the user's request to open the explorer. AttachExplorer must come first, or
  // nothing would be listening.
  emit form.SpiralViewRequested();
  SurveyPane& survey = explorer.Survey();
  explorer.ShowSurveyTab();
  survey.SetInputs(family, 1, 30, 50);
  QVERIFY(RunSurveyToEnd(survey));
  // A finished survey selects no row by itself, and without a selection there is no curve to hand
  // over, so the button stays off until selectRow.
  QVERIFY(!survey.ScanButton()->isEnabled());
  survey.Table()->selectRow(0);
  QVERIFY(survey.ScanButton()->isEnabled());
  const QString offset = Cell(survey.SortedRows(), 0, 0);

  survey.ScanButton()->click();
  QVERIFY(form.optCurves->isChecked());
  // The family's number is used directly as the list position, so the entries of Combo1 must keep
  // the order of the CurveFamily values. Reordering either one breaks this check.
  QCOMPARE(form.Combo1->currentIndex(), family);
  QCOMPARE(form.Combo2->currentText(), offset);
  // The scan ran, and the explorer follows it.
  QVERIFY(form.resultLines->LineCount() > 0);
  QVERIFY(!form.txSummary->toPlainText().isEmpty());
  // Row 0 is the scan's row. It is empty before a scan, hence the optional, and must now carry the
  // curve with the surveyed offset.
  const std::optional<wendulix::ExplorerCurve>& scanned = explorer.Curves().CurveAt(0);
  QVERIFY(scanned);
  QVERIFY(scanned->name.endsWith(offset));
}

void ExplorerTest::copyTablePutsTheShownTableOnTheClipboard() {
  ExplorerWindow explorer;
  explorer.SetRotations(10);
  explorer.CurvesPanel().SetInputs(CurvesPane::PronicPlus, 41);
  explorer.CurvesPanel().AddInputCurve();
  QVERIFY(CountsArrive(explorer.Curves()));
  explorer.ShowCurvesTab();
  explorer.Actions().copyTable->trigger();
  // r² + r + 41 is prime for r = 0 .. 10: plain numbers, the count apart from the values, under
  // a heading line that names the rotations.
  const QStringList lines = QGuiApplication::clipboard()->text().split(QLatin1Char('\n'));
  QCOMPARE(lines.size(), 5);  // heading, names, two rows, and the last line's end
  QCOMPARE(lines[0], QStringLiteral("# curves over rotations 0..10"));
  QCOMPARE(lines[1], QStringLiteral("curve\ta\tb\tc\tprimes\tvalues\texpected\tratio\tconstant"));
  // No scan has run, so its row has a name and eight tabs: nine fields with the last eight empty.
  // The row keeps its place, which keeps every line at the same number of columns.
  QCOMPARE(lines[2], QStringLiteral("Scan: \u2014\t\t\t\t\t\t\t\t"));
  // Reads as a = 1, b = 1, c = 41, then 11 primes among 11 values. The last three figures are left
  // to the test that compares them with the command line's.
  QVERIFY2(lines[3].startsWith(QStringLiteral("Pronic + 41\t1\t1\t41\t11\t11\t")),
           qPrintable(lines[3]));
  QCOMPARE(lines[4], QString());

  // The same copy action follows the tab in front, so it must now give the survey.
  explorer.ShowSurveyTab();
  explorer.Survey().SetInputs(static_cast<int>(wendulix::CurveFamily::SquarePlus), 0, 2, 10);
  QVERIFY(RunSurveyToEnd(explorer.Survey()));
  explorer.Actions().copyTable->trigger();
  const QString surveyText = QGuiApplication::clipboard()->text();
  const QStringList survey = surveyText.split(QLatin1Char('\n'));
  QCOMPARE(survey[0], QStringLiteral("# Square + offsets 0..2 over rotations 0..10"));
  QCOMPARE(survey[1], QStringLiteral("offset\ta\tb\tc\tprimes\tvalues\texpected\tratio\tconstant"));
  // Heading, column names, one line for each of the offsets 0, 1 and 2, and the empty piece after
  // the last line's end.
  QCOMPARE(survey.size(), 6);

  // Ctrl+C in the table copies all of it, not only the current cell as an item view would.
  explorer.show();
  // A shortcut reaches its action only in the active window, so the key press must wait until the
  // explorer is active.
  QVERIFY(QTest::qWaitForWindowActive(&explorer));
  explorer.Survey().Table()->setFocus();
  explorer.Survey().Table()->selectRow(1);
  // Without this the clipboard would still hold the same text from the menu action, and the
  // comparison would pass even if Ctrl+C did nothing.
  QGuiApplication::clipboard()->clear();
  QTest::keyClick(explorer.Survey().Table(), Qt::Key_C, Qt::ControlModifier);
  QCOMPARE(QGuiApplication::clipboard()->text(), surveyText);
}

// The fields of a CSV line, by their column's name in the heading line.
QMap<QString, QString> CsvFields(const QString& heading, const QString& line) {
  // Splits at each comma and knows nothing of quotes, so it suits only lines whose fields hold no
  // commas. Looking fields up by name lets the two outputs differ in column order or in extra
  // columns.
  const QStringList names = heading.split(QLatin1Char(','));
  const QStringList fields = line.split(QLatin1Char(','));
  QMap<QString, QString> byName;
  for (int i = 0; i < names.size() && i < fields.size(); ++i) byName[names[i]] = fields[i];
  return byName;
}

void ExplorerTest::copiedFiguresAreTheCommandLines_data() {
  QTest::addColumn<QuadraticCurve>("curve");
  QTest::newRow("r^2 + r + 41") << QuadraticCurve{1, 1, 41};
  QTest::newRow("2r^2 - 3r + 7") << QuadraticCurve{2, -3, 7};
  // C is exactly 0: no ratio.
  QTest::newRow("r^2 - 1") << QuadraticCurve{1, 0, -1};
}

void ExplorerTest::copiedFiguresAreTheCommandLines() {
  QFETCH(QuadraticCurve, curve);
  ExplorerWindow explorer;
  explorer.SetRotations(kRotations);
  explorer.CurvesPanel().SetInputs(CurvesPane::Quadratic, double(curve.a), double(curve.b),
                                   double(curve.c));
  explorer.CurvesPanel().AddInputCurve();
  QVERIFY(CountsArrive(explorer.Curves()));
  const QStringList table = wendulix::CommaSeparatedText(explorer.Curves().Plain()).split('\n');
  const QMap<QString, QString> shown = CsvFields(table[1], table[3]);

  wendulix::CurvesArguments arguments;
  arguments.format = wendulix::ReportFormat::Csv;
  arguments.curve = curve;
  const wendulix::CurveCount count = wendulix::CountCurvePrimes(curve, {0, kRotations + 1});
  const QStringList report =
      QString::fromStdString(
          wendulix::CountReport(arguments, count,
                                wendulix::ConstantOfCurve(curve, wendulix::ConstantPrimes())))
          .split('\n');
  const QMap<QString, QString> printed = CsvFields(report[0], report[1]);
  for (const char* column : {"a", "b", "c", "primes", "expected", "ratio", "constant"}) {
    QCOMPARE(shown[column], printed[column]);
  }
  // Compared with the known 1001 values and not with the report.
  QCOMPARE(shown["values"], QString::number(kRotations + 1));
}

// Compares a whole survey with the command line's report for the same request, row by row and
// column by column. Both sides must list the rows in the same order, as they are paired by
// position.
void ExplorerTest::copiedSurveyIsTheCommandLines() {
  SurveyPane survey;
  survey.SetInputs(static_cast<int>(wendulix::CurveFamily::PronicMinus), 0, 30, 200);
  QVERIFY(RunSurveyToEnd(survey));
  const QStringList table = wendulix::CommaSeparatedText(survey.Plain()).split('\n');
  QCOMPARE(table[0], QStringLiteral("# Pronic - offsets 0..30 over rotations 0..200"));

  wendulix::CurvesArguments arguments;
  arguments.format = wendulix::ReportFormat::Csv;
  arguments.survey = survey.Request();
  const QStringList report =
      QString::fromStdString(
          wendulix::SurveyReport(arguments, wendulix::RunSurvey(arguments.survey)))
          .split('\n');
  QCOMPARE(table.size(), report.size() + 1);  // and the heading line
  // Splitting leaves an empty piece after the last newline, and row + 1 < size stops before it.
  // With offsets 0 to 30 the report splits into 33 pieces and rows 1 to 31 are compared, each with
  // the table's line one further down.
  for (int row = 1; row + 1 < report.size(); ++row) {
    const QMap<QString, QString> shown = CsvFields(table[1], table[row + 1]);
    const QMap<QString, QString> printed = CsvFields(report[0], report[row]);
    for (const char* column :
         {"offset", "a", "b", "c", "primes", "expected", "ratio", "constant"}) {
      QCOMPARE(shown[column], printed[column]);
    }
    QCOMPARE(shown["values"], QStringLiteral("201"));
  }
}

// Checks the quoting on a field that needs it, then the file's contents, then a failed save.
void ExplorerTest::csvQuotesItsFieldsAndSaysWhenItCannotWrite() {
  const wendulix::PlainTable table{QStringLiteral("# what it holds"),
                                   {QStringLiteral("curve"), QStringLiteral("primes")},
                                   {{QStringLiteral("a, \"b\""), QStringLiteral("1000")}}};
  // A field holding a comma or a quote is put in quotes and its own quotes are doubled, so a, "b"
  // becomes "a, ""b""". The plain field 1000 stays bare.
  QCOMPARE(wendulix::CommaSeparatedText(table),
           QStringLiteral("# what it holds\ncurve,primes\n\"a, \"\"b\"\"\",1000\n"));
  QTemporaryDir folder;
  const QString path = folder.filePath(QStringLiteral("curves.csv"));
  // An empty string means the file was saved, and any other text is the message to show. The last
  // check turns this round, with a folder that does not exist.
  QCOMPARE(wendulix::SaveCsv(table, path), QString());
  QFile written(path);
  QVERIFY(written.open(QIODevice::ReadOnly));
  QCOMPARE(QString::fromUtf8(written.readAll()), wendulix::CommaSeparatedText(table));
  QVERIFY(!wendulix::SaveCsv(table, folder.filePath(QStringLiteral("none/curves.csv"))).isEmpty());
}

void ExplorerTest::addingACurveAlreadyThereSelectsIt_data() {
  QTest::addColumn<int>("kind");
  QTest::addColumn<double>("input");
  QTest::addColumn<int>("row");
  // The last column is the row that must end up selected: the scan's curve is row 0, then Square +
  // 1 and the 90 degree ray in the order they are added.
  QTest::newRow("the scan's curve") << int(CurvesPane::PronicPlus) << 41.0 << 0;
  QTest::newRow("an added curve") << int(CurvesPane::SquarePlus) << 1.0 << 1;
  QTest::newRow("an added ray") << int(CurvesPane::Ray) << 90.0 << 2;
}

void ExplorerTest::addingACurveAlreadyThereSelectsIt() {
  QFETCH(int, kind);
  QFETCH(double, input);
  QFETCH(int, row);
  ExplorerWindow explorer;
  CurvesPane& pane = explorer.CurvesPanel();
  explorer.Curves().SetScanCurve(
      wendulix::ExplorerCurve{"Pronic + 41", QuadraticCurve{1, 1, 41}, QuadraticCurve{1, 1, 41}});
  pane.SetInputs(CurvesPane::SquarePlus, 1);
  pane.AddInputCurve();
  pane.SetInputs(CurvesPane::Ray, 90);
  pane.AddInputCurve();
  pane.SetInputs(static_cast<CurvesPane::Kind>(kind), input);
  // Adds something already listed. The table must stay at three rows, the view at three strokes,
  // and the selection must go to the existing row. Before this the ray in row 2 is selected, so
  // the first two cases also need the selection to move.
  pane.AddInputCurve();
  QCOMPARE(explorer.Curves().rowCount(), 3);
  QCOMPARE(pane.Table()->currentIndex().row(), row);
  QCOMPARE(explorer.View().Curves().size(), std::size_t{3});
}

void ExplorerTest::surveyOffsetsKeepTheirSign() {
  // Typed as a person types it: "-10000" once became 10,000.
  SurveyPane survey;
  survey.SetInputs(static_cast<int>(wendulix::CurveFamily::PronicPlus), 0, 0, 100);
  // Found by its position among the pane's spin boxes, so a box added ahead of it would make this
  // test type into the wrong one.
  auto* first = survey.findChildren<QAbstractSpinBox*>()[2];  // a, b, then the first offset
  // Selecting first makes the typing replace the 0 instead of joining it. The keys then arrive one
  // at a time, so the box must accept the unfinished text "-" on the way to -10000.
  first->selectAll();
  QTest::keyClicks(first, QStringLiteral("-10000"));
  // Turns the typed text into the box's value at once, as leaving the box would, so Request() does
  // not read the old one.
  first->interpretText();
  const wendulix::SurveyRequest request = survey.Request();
  QCOMPARE(request.firstOffset, -10000);
  QCOMPARE(request.CurveOfOffset(-10000), (QuadraticCurve{1, 1, -10000}));
}

void ExplorerTest::surveyShowsTheFamilysCoefficients_data() {
  QTest::addColumn<int>("family");
  QTest::addColumn<int>("a");
  QTest::addColumn<int>("b");
  QTest::newRow("pronic +") << int(wendulix::CurveFamily::PronicPlus) << 1 << 1;
  QTest::newRow("pronic -") << int(wendulix::CurveFamily::PronicMinus) << 1 << 1;
  QTest::newRow("square +") << int(wendulix::CurveFamily::SquarePlus) << 1 << 0;
  QTest::newRow("square -") << int(wendulix::CurveFamily::SquareMinus) << 1 << 0;
}

void ExplorerTest::surveyShowsTheFamilysCoefficients() {
  QFETCH(int, family);
  QFETCH(int, a);
  QFETCH(int, b);
  SurveyPane survey;
  // From another family and from any quadratic of other coefficients alike.
  for (const int before : {(family + 1) % 4, int(SurveyPane::kAnyQuadratic)}) {
    survey.SetInputs(before, 0, 10, 100);
    survey.SetInputs(family, 0, 10, 100);
    // The first two are a and b. They show the family's fixed coefficients but are switched off,
    // since changing them would leave the family.
    const QList<QSpinBox*> boxes = survey.findChildren<QSpinBox*>();
    QCOMPARE(boxes[0]->value(), a);
    QCOMPARE(boxes[1]->value(), b);
    QVERIFY(!boxes[0]->isEnabled() && !boxes[1]->isEnabled());
  }
}

void ExplorerTest::surveyCountsOneCurveAsOne() {
  SurveyPane survey;
  survey.SetInputs(static_cast<int>(wendulix::CurveFamily::SquarePlus), 1, 1, 100);
  QVERIFY(RunSurveyToEnd(survey));
  // The label is found by its object name, which must stay as it is. Rotations 0 to 100 are 101,
  // and one offset must read "1 curve", not "1 curves".
  const QString status = survey.findChild<QLabel*>(QStringLiteral("surveyStatus"))->text();
  QVERIFY2(status.startsWith(QStringLiteral("1 curve over 101 rotations")), qPrintable(status));
}

void ExplorerTest::surveyRunEmptiesTheLastRunsRows() {
  SurveyPane survey;
  survey.SetInputs(static_cast<int>(wendulix::CurveFamily::SquarePlus), 0, 10, 100);
  QVERIFY(RunSurveyToEnd(survey));
  QCOMPARE(survey.SortedRows().rowCount(), 11);
  // Turns the scan button on, so that the check after the second run shows it being turned off
  // along with the rows.
  survey.Table()->selectRow(0);
  QVERIFY(survey.ScanButton()->isEnabled());
  survey.SetInputs(SurveyPane::kAnyQuadratic, -1'000'000, 1'000'000, 29999);
  survey.Run();
  // Checked right after Run() with no events handled between, so the old rows must go when the run
  // starts and not when it ends.
  QCOMPARE(survey.SortedRows().rowCount(), 0);
  QVERIFY(!survey.ScanButton()->isEnabled());
  // Nor does a copy name the rows gone.
  QCOMPARE(survey.Plain().heading, QStringLiteral("# no survey rows"));
  QVERIFY(survey.Plain().rows.isEmpty());
  survey.Cancel();
  // Stopping the run must not bring the earlier rows back.
  QCOMPARE(survey.SortedRows().rowCount(), 0);
}

void ExplorerTest::scanButtonCarriesTheSurveysRotations_data() {
  QTest::addColumn<int>("rotations");
  QTest::addColumn<QString>("scanned");
  QTest::addColumn<bool>("noted");
  QTest::newRow("fewer than the window's most") << 250 << "250" << false;
  QTest::newRow("the window's most") << 29999 << "29999" << false;
  // 29999 is the most the main window's field takes. A longer survey is cut to it, and the status
  // bar must then say so, as the scan covers less than the survey did.
  QTest::newRow("more: cut to the most, said") << 40000 << "29999" << true;
}

void ExplorerTest::scanButtonCarriesTheSurveysRotations() {
  QFETCH(int, rotations);
  QFETCH(QString, scanned);
  QFETCH(bool, noted);
  Form1 form;
  ExplorerWindow& explorer = wendulix::AttachExplorer(form);
  // A value that none of the rows expects, so the number read after the click must have come from
  // the survey.
  form.Text1->setText(QStringLiteral("50"));
  SurveyPane& survey = explorer.Survey();
  // First and last offset are both 41, so the survey has one row and selecting row 0 is sure to
  // pick it.
  survey.SetInputs(static_cast<int>(wendulix::CurveFamily::PronicPlus), 41, 41, rotations);
  QVERIFY(RunSurveyToEnd(survey));
  survey.Table()->selectRow(0);
  survey.ScanButton()->click();
  QCOMPARE(form.Text1->text(), scanned);
  QCOMPARE(!explorer.statusBar()->currentMessage().isEmpty(), noted);
}

void ExplorerTest::lookUpAddressIsTheScansShortSeries_data() {
  QTest::addColumn<QString>("series");
  QTest::addColumn<QString>("address");
  QTest::newRow("before a scan") << ""
                                 << "";
  // The series text ends in a comma, which the address must drop. The commas between the numbers
  // stay as they are.
  QTest::newRow("the scan's series") << "0,2,6,12,20,"
                                     << "https://oeis.org/search?q=0,2,6,12,20";
  QTest::newRow("negative numbers") << "-1,3,-5,"
                                    << "https://oeis.org/search?q=-1,3,-5";
  // Whatever the text held, it stays inside the one query item.
  QTest::newRow("encoded") << "1&x=2#y"
                           << "https://oeis.org/search?q=1%26x%3D2%23y";
}

void ExplorerTest::lookUpAddressIsTheScansShortSeries() {
  QFETCH(QString, series);
  QFETCH(QString, address);
  ExplorerWindow explorer;
  explorer.SetShortSeriesSource([series] { return series; });
  QCOMPARE(explorer.LookUpAddress(), address);
}

void ExplorerTest::savedPngHasTheAskedSize_data() {
  QTest::addColumn<QSize>("view");
  QTest::addColumn<int>("side");
  QTest::addColumn<QSize>("saved");
  // The side asked for is the longer one and the other keeps the view's shape: 400 x 200 at 100
  // gives 100 x 50, and 200 x 400 at 1000 gives 500 x 1000. A side of 9000 is cut to 8000.
  QTest::newRow("square, larger") << QSize(300, 300) << 1200 << QSize(1200, 1200);
  QTest::newRow("wide, smaller") << QSize(400, 200) << 100 << QSize(100, 50);
  QTest::newRow("tall") << QSize(200, 400) << 1000 << QSize(500, 1000);
  QTest::newRow("past the largest: cut to it") << QSize(100, 100) << 9000 << QSize(8000, 8000);
}

void ExplorerTest::savedPngHasTheAskedSize() {
  QFETCH(QSize, view);
  QFETCH(int, side);
  QFETCH(QSize, saved);
  QTemporaryDir folder;
  wendulix::SpiralView spiral;
  spiral.resize(view);
  spiral.SetRotations(100);
  const QString path = folder.filePath(QStringLiteral("spiral.png"));
  // As with SaveCsv, an empty string means success, so a failure prints its message in the test's
  // output.
  QCOMPARE(wendulix::SavePng(spiral, path, side), QString());
  // Read as a PNG, size only: the largest is more than images are decoded at by default.
  QImageReader written(path, "png");
  QCOMPARE(written.size(), saved);
}

void ExplorerTest::savedSvgIsValid() {
  QTemporaryDir folder;
  wendulix::SpiralView spiral;
  spiral.resize(240, 200);
  spiral.SetRotations(100);
  // A curve and a prime candidate are added so that the file holds more than the bare spiral.
  spiral.SetCurves({{wendulix::QuadraticCurve{1, 1, 41}, Qt::darkGreen}});
  spiral.AppendCandidate(41, true);
  const QString path = folder.filePath(QStringLiteral("spiral.svg"));
  QCOMPARE(wendulix::SaveSvg(spiral, path), QString());
  QSvgRenderer renderer(path);
  QVERIFY(renderer.isValid());
  // The SVG keeps the view's own size of 240 x 200, since SaveSvg takes no side to scale to.
  QCOMPARE(renderer.viewBox(), QRect(0, 0, 240, 200));
  // A folder that is not there: a message, nothing written.
  QVERIFY(!wendulix::SaveSvg(spiral, folder.filePath(QStringLiteral("none/spiral.svg"))).isEmpty());
  QVERIFY(!wendulix::SavePng(spiral, folder.filePath(QStringLiteral("none/spiral.png")), 100)
               .isEmpty());
}

void ExplorerTest::savedPictureCarriesTheLegendAndCaption_data() {
  QTest::addColumn<QSize>("window");
  QTest::addColumn<int>("side");
  QTest::newRow("opening size, on screen") << QSize(1440, 900) << 800;
  QTest::newRow("larger than the screen") << QSize(1440, 900) << 1400;
  QTest::newRow("a tall picture") << QSize(700, 900) << 600;
}

// Saves the same view with and without a caption and compares the two, then looks for the legend's
// colours in the strip below the picture. Showing the window first gives the view the size its
// layout allots.
void ExplorerTest::savedPictureCarriesTheLegendAndCaption() {
  QFETCH(QSize, window);
  QFETCH(int, side);
  ExplorerWindow explorer;
  explorer.resize(window);
  explorer.SetRotations(1000);
  explorer.Curves().SetScanCurve(
      wendulix::ExplorerCurve{"Pronic + 41", QuadraticCurve{1, 1, 41}, QuadraticCurve{1, 1, 41}});
  explorer.show();
  QVERIFY(QTest::qWaitForWindowExposed(&explorer));
  const wendulix::PictureCaption caption = explorer.Caption();
  QCOMPARE(caption.text, QStringLiteral("Pronic + 41; rotations 0..1000"));

  QTemporaryDir folder;
  const QString captioned = folder.filePath(QStringLiteral("captioned.png"));
  const QString bare = folder.filePath(QStringLiteral("bare.png"));
  QCOMPARE(wendulix::SavePng(explorer.View(), captioned, side, caption), QString());
  // Leaving the caption out saves the picture without a strip, which gives the shape to measure
  // the captioned one against.
  QCOMPARE(wendulix::SavePng(explorer.View(), bare, side), QString());
  const QImage withCaption(captioned);
  const QImage without(bare);
  // The size asked for, the caption's strip included; the strip is below the picture.
  QCOMPARE(std::max(withCaption.width(), withCaption.height()), side);
  QCOMPARE(std::max(without.width(), without.height()), side);
  // The strip adds height but no width. A square picture gives 0 on the right, and on the left the
  // height of its strip.
  QVERIFY(withCaption.height() - withCaption.width() > without.height() - without.width());
  // The strip holds the legend's colours, the shading's richest orange and poorest blue, or what
  // a scaled legend makes of them.
  const int pictureHeight = withCaption.width() * without.height() / without.width();
  const QImage strip = withCaption.copy(0, pictureHeight + 1, withCaption.width(),
                                        withCaption.height() - pictureHeight - 1);
  // Taken from the view's palette, as the colours may differ between light and dark themes.
  const wendulix::SpiralColours colours =
      wendulix::SpiralColours::FromPalette(explorer.View().palette());
  bool rich = false;
  bool poor = false;
  for (int y = 0; y < strip.height(); ++y) {
    for (int x = 0; x < strip.width(); ++x) {
      const QRgb pixel = strip.pixel(x, y);
      rich = rich || Near(pixel, colours.rich);
      poor = poor || Near(pixel, colours.poor);
    }
  }
  // Both ends of the shading must turn up somewhere in the strip; one alone could come from a
  // legend cut short.
  QVERIFY(rich && poor);

  const QString svg = folder.filePath(QStringLiteral("captioned.svg"));
  QCOMPARE(wendulix::SaveSvg(explorer.View(), svg, caption), QString());
  QFile written(svg);
  QVERIFY(written.open(QIODevice::ReadOnly));
  // The caption must be stored as text in the SVG, in one piece, and not as drawn outlines, or
  // this search would not find it.
  QVERIFY(QString::fromUtf8(written.readAll()).contains(caption.text));
  // In the SVG the strip is added to the view's height and the picture is not shrunk to make room
  // for it.
  QVERIFY(QSvgRenderer(svg).viewBox().height() > explorer.View().height());
}

void ExplorerTest::aStatusMessageTakesNoRoomFromThePicture() {
  ExplorerWindow explorer;
  explorer.resize(1440, 900);
  explorer.show();
  QVERIFY(QTest::qWaitForWindowExposed(&explorer));
  // Lets pending layout finish before the size is noted, so that a late resize is not blamed on
  // the message.
  QCoreApplication::processEvents();
  const QSize before = explorer.View().size();
  explorer.statusBar()->showMessage(QStringLiteral("Saved /tmp/spiral.png"));
  // A layout change caused by the message would be carried out here; without this step the sizes
  // would match simply because nothing had been laid out again.
  QCoreApplication::processEvents();
  QCOMPARE(explorer.View().size(), before);
}

// Unlike the placement test, this one needs a full application object, since widgets, the
// clipboard and the event loop depend on it.
QTEST_MAIN(ExplorerTest)
#include "explorer_test.moc"
