// SPDX-License-Identifier: GPL-3.0-or-later
// Test and Clear, the reset on every change of an input, Enter as Test, the refused count and
// the failing scan.

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListView>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include "core/scan/scan_rotations.h"
#include "core/scan/standalone_output.h"
#include "tests/ui/window/window_test_support.h"
#include "ui/window/main_window.h"
#include "ui/window/result_list_model.h"

using wendulix::Form1;
using wendulix::testing::Lines;
using wendulix::testing::MessageBoxCatcher;
using wendulix::testing::PrepareHalfTurnScan;

namespace {

using FormAction = void (*)(Form1&);

// Builds the text as the window shows it, with the system's decimal point: "25" gives "25.00" or
// "25,00" depending on the locale.
QString Percent(const char* whole) {
  return QString::fromLatin1(whole) + QLocale::system().decimalPoint() + QStringLiteral("00");
}

}  // namespace

// Lets a table column hold a plain function pointer. Lambdas convert to it only if they capture
// nothing, which is why the actions take the form as a parameter.
Q_DECLARE_METATYPE(FormAction)

class RunControlTest : public QObject {
  Q_OBJECT

 private slots:
  void halfTurnScanThenClear();
  void inputChangesReset_data();
  void inputChangesReset();
  void enterPressesTest_data();
  void enterPressesTest();
  void bothSwitchesOffListsNothing();
  void refusedCountKeepsResults();
  void failingScanShowsOneMessage_data();
  void failingScanShowsOneMessage();
};

void RunControlTest::halfTurnScanThenClear() {
  Form1 form;
  PrepareHalfTurnScan(form, QStringLiteral("12"));
  form.Command1->click();

  const QStringList lines = Lines(form);
  // The count is the last rotation, not the number of lines: 12 lists rotations 0 to 12, which
  // makes 13.
  QCOMPARE(lines.size(), 13);
  QVERIFY(lines.front().startsWith(QStringLiteral(" 0 , \t")));
  QVERIFY(lines.front().contains(QStringLiteral("\t2 : P , \t")));
  QVERIFY(lines.back().startsWith(QStringLiteral(" 12 , \t")));
  QCOMPARE(form.resultLines->rowCount(), 13);  // the view knows every line once the scan ends
  QCOMPARE(form.txTolerance->text(), Percent("25"));
  QCOMPARE(form.txSummary->toPlainText(), wendulix::testing::kHalfTurnSummary);
  QCOMPARE(form.ckAuto->toolTip(), QStringLiteral("1/4"));
  QCOMPARE(form.txTolerance->toolTip(), QStringLiteral("1/4"));
  QCOMPARE(form.series.seriesValues.size(), std::size_t{13});
  // Products of neighbouring numbers, from 1 * 2 = 2 at rotation 0 to 12 * 13 = 156 at rotation
  // 12.
  QCOMPARE(form.series.shortSeries, std::string("2,6,12,20,30,42,56,72,90,110,132,156"));
  // The summary selects the first line.
  QVERIFY(form.List1->selectionModel()->isRowSelected(0));

  // Clear has to empty the lines, summary, series and tooltips together, since they all describe
  // the same scan. The percentage is an input field's text and is left standing.
  form.Command2->click();
  QCOMPARE(form.resultLines->LineCount(), 0);
  QCOMPARE(form.resultLines->rowCount(), 0);
  QVERIFY(form.txSummary->toPlainText().isEmpty());
  QVERIFY(form.series.seriesValues.empty());
  QVERIFY(form.series.shortSeries.empty());
  QVERIFY(form.ckAuto->toolTip().isEmpty());
  QVERIFY(form.txTolerance->toolTip().isEmpty());
  QCOMPARE(form.txTolerance->text(), Percent("25"));  // the percentage stays

  form.Command2->click();  // Clear on an empty window changes nothing further
  QVERIFY(form.series.seriesValues.empty());
}

// Each action runs on a window that holds a finished half-turn scan. Inputs that reset do so at
// once, without waiting for the next Test click.
void RunControlTest::inputChangesReset_data() {
  QTest::addColumn<FormAction>("action");
  QTest::addColumn<bool>("resets");

  QTest::newRow("Clear") << FormAction([](Form1& f) { f.Command2->click(); }) << true;
  QTest::newRow("rotations text") << FormAction([](Form1& f) { f.Text1->setText("13"); }) << true;
  // Setting the same text emits no textChanged, so the results stay.
  QTest::newRow("same rotations text")
      << FormAction([](Form1& f) { f.Text1->setText(f.Text1->text()); }) << false;
  QTest::newRow("Prime switch") << FormAction([](Form1& f) { f.ckPrime->click(); }) << true;
  QTest::newRow("Comp. switch") << FormAction([](Form1& f) { f.ckComposite->click(); }) << true;
  // The prepared scan uses a different entry, so this pick is a real change; picking the current
  // index again would signal nothing.
  QTest::newRow("Combo1 pick") << FormAction([](Form1& f) { f.Combo1->setCurrentIndex(1); })
                               << true;
  QTest::newRow("Combo2 pick") << FormAction([](Form1& f) { f.Combo2->setCurrentIndex(3); })
                               << true;
  QTest::newRow("Combo2 edit") << FormAction([](Form1& f) { f.Combo2->setEditText("1 / 3"); })
                               << true;
  QTest::newRow("mode switch") << FormAction([](Form1& f) { f.optCurves->click(); }) << true;
  // Auto and the tolerance text are the exceptions: changing them leaves the finished results on
  // the window.
  QTest::newRow("Auto click") << FormAction([](Form1& f) { f.ckAuto->click(); }) << false;
  QTest::newRow("tolerance text") << FormAction([](Form1& f) { f.txTolerance->setText("0.5"); })
                                  << false;
}

void RunControlTest::inputChangesReset() {
  QFETCH(FormAction, action);
  QFETCH(bool, resets);
  Form1 form;
  PrepareHalfTurnScan(form, QStringLiteral("12"));
  form.Command1->click();
  // Makes sure there is something to lose, or the rows that expect a reset would pass on an empty
  // list.
  QCOMPARE(form.resultLines->LineCount(), 13);

  action(form);
  QCOMPARE(form.resultLines->LineCount(), resets ? 0 : 13);
  QCOMPARE(form.txSummary->toPlainText().isEmpty(), resets);
  QCOMPARE(form.series.seriesValues.empty(), resets);
  // The tooltip is checked as well because it belongs to the results: it goes with them and stays
  // with them.
  QCOMPARE(form.ckAuto->toolTip().isEmpty(), resets);
}

void RunControlTest::enterPressesTest_data() {
  // Object names, looked up with findChild, so one test body serves line edits and the combo box
  // alike.
  QTest::addColumn<QString>("field");
  QTest::newRow("rotations") << "Text1";
  QTest::newRow("tolerance") << "txTolerance";
  QTest::newRow("angle") << "Combo2";
}

void RunControlTest::enterPressesTest() {
  QFETCH(QString, field);
  Form1 form;
  PrepareHalfTurnScan(form, QStringLiteral("12"));
  form.show();
  // Focus, and with it the default button, works only in an active window, so the key must not be
  // sent earlier.
  QVERIFY(QTest::qWaitForWindowActive(&form));
  auto* widget = form.findChild<QWidget*>(field);
  widget->setFocus();
  // The key goes to whatever widget actually holds the focus, as a real key press would.
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
  QCOMPARE(form.resultLines->LineCount(), 13);
  QCOMPARE(form.Combo2->count(), 33);  // Enter added nothing to the presets
  QCOMPARE(form.Combo2->currentText(), QStringLiteral("1 / 2"));
}

void RunControlTest::bothSwitchesOffListsNothing() {
  Form1 form;
  PrepareHalfTurnScan(form, QStringLiteral("12"));
  form.Command1->click();
  // Each switch click already resets the first scan's lines, so the checks below show that the
  // second scan adds neither a line nor a summary.
  form.ckPrime->click();
  form.ckComposite->click();
  form.Command1->click();
  QCOMPARE(form.resultLines->LineCount(), 0);
  QVERIFY(form.txSummary->toPlainText().isEmpty());
}

void RunControlTest::refusedCountKeepsResults() {
  Form1 form;
  form.show();
  QVERIFY(QTest::qWaitForWindowActive(&form));
  // Has to come before the results are put in place, because changing this text resets them. 30000
  // is itself refused; the largest count accepted is 29999.
  form.Text1->setText(QStringLiteral("30000"));
  // What an earlier scan left on the window.
  form.scanOutput.AppendResultLine(" 0 , \t0 - 1 , \t0 , \t2 , \t1.41", {2, true});
  form.scanOutput.SetStatusText("1 Prime");
  form.scanOutput.SetAlignmentHint("1/4");
  form.series.seriesValues = {2};
  // Moves the focus away from Text1, so that finding it there at the end proves the refusal moved
  // it.
  form.Command2->setFocus();

  // Must exist before the click: the message box is modal, and the click returns only after the
  // box has closed.
  MessageBoxCatcher catcher;
  form.Command1->click();

  QCOMPARE(catcher.shown.size(), std::size_t{1});
  QCOMPARE(catcher.shown[0].text, QStringLiteral("Cannot exceed 30,000 rotations."));
  QCOMPARE(catcher.shown[0].title, QStringLiteral("Wendulix"));
  QCOMPARE(catcher.shown[0].icon, QMessageBox::Critical);
  QVERIFY(catcher.shown[0].okOnly);
  // The refusal comes before any reset, so the line, summary, tooltip and series of the earlier
  // scan are all still there.
  QCOMPARE(form.resultLines->LineCount(), 1);
  QCOMPARE(form.txSummary->toPlainText(), QStringLiteral("1 Prime"));
  QCOMPARE(form.ckAuto->toolTip(), QStringLiteral("1/4"));
  QCOMPARE(form.series.seriesValues.size(), std::size_t{1});
  // The offscreen platform does not hand the activation back after a message box by itself.
  form.activateWindow();
  QVERIFY(QTest::qWaitForWindowActive(&form));
  QCOMPARE(QApplication::focusWidget(), form.Text1);
  // The refused number is selected, so typing replaces it straight away.
  QCOMPARE(form.Text1->selectedText(), QStringLiteral("30000"));
}

// The two rows fail at different points: one before any line is written, the other after part of
// the list exists. The line count tells them apart.
void RunControlTest::failingScanShowsOneMessage_data() {
  QTest::addColumn<bool>("linesMode");
  QTest::addColumn<int>("combo1");
  QTest::addColumn<QString>("angle");
  QTest::addColumn<QString>("rotations");
  QTest::addColumn<QString>("description");
  QTest::addColumn<int>("lineCount");

  // The alignment of a ray at 0 degrees divides by its zero turn fraction.
  QTest::newRow("division by zero in the settings") << true << 0 << "0.0"
                                                    << "12"
                                                    << "Division by zero." << 0;
  // Square + with this offset leaves the 32-bit range at the twelfth rotation.
  QTest::newRow("overflow in the loop") << false << 2 << "2147483547"
                                        << "20"
                                        << "Arithmetic overflow." << 11;
}

void RunControlTest::failingScanShowsOneMessage() {
  QFETCH(bool, linesMode);
  QFETCH(int, combo1);
  QFETCH(QString, angle);
  QFETCH(QString, rotations);
  QFETCH(QString, description);
  QFETCH(int, lineCount);

  Form1 form;
  if (linesMode) form.optLines->click();
  // The order matters: the mode click and the unit pick both put the angle back to "0", so the
  // angle is typed after them.
  form.Combo1->setCurrentIndex(combo1);
  form.Combo2->setEditText(angle);
  form.Text1->setText(rotations);
  MessageBoxCatcher catcher;
  form.Command1->click();

  // The same scan without a window writes the same before it fails.
  wendulix::StandaloneOutput reference;
  // These settings mirror the window's controls one by one; a setting left out here would make the
  // two scans differ.
  reference.linesMode = linesMode;
  reference.listEntry = combo1;
  reference.angleText = angle.toStdString();
  reference.rotationsText = rotations.toStdString();
  wendulix::ScanRotations(reference, reference.series);

  QCOMPARE(catcher.shown.size(), std::size_t{1});
  QCOMPARE(catcher.shown[0].text, description);
  QCOMPARE(QString::fromStdString(reference.failure), description);
  QCOMPARE(catcher.shown[0].title, QStringLiteral("Wendulix"));
  // A failure inside the scan shows a box without an icon, unlike the refused count, which shows
  // the critical one.
  QCOMPARE(catcher.shown[0].icon, QMessageBox::NoIcon);
  QVERIFY(catcher.shown[0].okOnly);
  QCOMPARE(form.resultLines->LineCount(), lineCount);
  // The lines written before the failure must also have been announced to the view, not only
  // stored in the model.
  QCOMPARE(form.resultLines->rowCount(), lineCount);
  QStringList expected;
  for (const std::string& line : reference.lines) expected.append(QString::fromStdString(line));
  // Compares the full text of the lines, so the window may neither drop nor alter what the scan
  // wrote before it stopped.
  QCOMPARE(Lines(form), expected);
  QCOMPARE(form.txSummary->toPlainText(), QString::fromStdString(reference.statusText));
  QCOMPARE(form.series.seriesValues, reference.series.seriesValues);
}

QTEST_MAIN(RunControlTest)
#include "run_control_test.moc"
