// SPDX-License-Identifier: GPL-3.0-or-later
// Events during a scan: a Test click runs a whole scan inside it, Clear empties the list while
// the scan goes on, a mode switch takes effect from the next rotation, and closing the window or
// Escape ends everything at once, nested scans and open message boxes included; Escape in a
// message box closes only the box.

#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

#include "core/scan/scan_rotations.h"
#include "core/scan/standalone_output.h"
#include "tests/ui/window/window_test_support.h"
#include "ui/window/main_window.h"
#include "ui/window/result_list_model.h"

using wendulix::Form1;
using wendulix::testing::kHalfTurnSummary;
using wendulix::testing::Lines;
using wendulix::testing::MessageBoxCatcher;
using wendulix::testing::PrepareHalfTurnScan;
using wendulix::testing::RunProgram;

namespace {

// Runs at the scan's first yield, as a click or key that arrived during its first rotation.
template <typename Action>
void DuringFirstRotation(Form1& form, Action action) {
  QMetaObject::invokeMethod(&form, action, Qt::QueuedConnection);
}

// A scan without a window whose user selects Lines mode during the first rotation, as the
// window's Lines setup does it: the results are reset and Auto is on.
class ModeSwitchedOutput : public wendulix::StandaloneOutput {
 public:
  void YieldToEvents() override {
    if (linesMode) return;
    linesMode = true;
    ResetResults();
  }
};

}  // namespace

class NestedScanTest : public QObject {
  Q_OBJECT

 private slots:
  void testClickRunsWholeNestedScan();
  void clearDuringScanEmptiesAndScanGoesOn();
  void modeSwitchTakesEffectFromNextRotation();
  void closingDuringNestedScansEndsThem();
  void escapeInMessageBoxOfNestedScanClosesOnlyTheBox();
  void closingDuringLongScanEndsProgram();
  void heldEnterIsOnePress_data();
  void heldEnterIsOnePress();
  void testBeyondSixteenRunningScansIsIgnored();
};

void NestedScanTest::testClickRunsWholeNestedScan() {
  Form1 form;
  PrepareHalfTurnScan(form, QStringLiteral("12"));
  DuringFirstRotation(form, [&form] { form.Command1->click(); });
  form.Command1->click();

  // The nested scan's 13 lines, then the outer scan's rotations 2 to 13.
  const QStringList lines = Lines(form);
  QCOMPARE(lines.size(), 25);
  QVERIFY(lines[0].startsWith(QStringLiteral(" 0 , ")));
  QVERIFY(lines[12].startsWith(QStringLiteral(" 12 , ")));
  QVERIFY(lines[13].startsWith(QStringLiteral(" 1 , ")));
  QVERIFY(lines[24].startsWith(QStringLiteral(" 12 , ")));
  QCOMPARE(form.resultLines->rowCount(), 25);
  // The outer scan summarises its own counts.
  QCOMPARE(form.txSummary->toPlainText(), kHalfTurnSummary);
  QCOMPARE(form.series.seriesValues.size(), std::size_t{13});
}

void NestedScanTest::clearDuringScanEmptiesAndScanGoesOn() {
  Form1 form;
  PrepareHalfTurnScan(form, QStringLiteral("12"));
  DuringFirstRotation(form, [&form] { form.Command2->click(); });
  form.Command1->click();

  const QStringList lines = Lines(form);
  QCOMPARE(lines.size(), 12);
  QVERIFY(lines.front().startsWith(QStringLiteral(" 1 , ")));
  QCOMPARE(form.resultLines->rowCount(), 12);
  // The summary still counts the whole run.
  QCOMPARE(form.txSummary->toPlainText(), kHalfTurnSummary);
}

void NestedScanTest::modeSwitchTakesEffectFromNextRotation() {
  Form1 form;
  form.Text1->setText(QStringLiteral("12"));
  DuringFirstRotation(form, [&form] { form.optLines->click(); });
  form.Command1->click();

  ModeSwitchedOutput reference;
  reference.rotationsText = "12";
  wendulix::ScanRotations(reference, reference.series);

  QVERIFY(form.optLines->isChecked());
  QStringList expected;
  for (const std::string& line : reference.lines) expected.append(QString::fromStdString(line));
  QVERIFY(!expected.isEmpty());
  QCOMPARE(Lines(form), expected);
  QCOMPARE(form.txSummary->toPlainText(), QString::fromStdString(reference.statusText));
  QCOMPARE(form.txTolerance->text(), QString::fromStdString(reference.toleranceText));
}

void NestedScanTest::closingDuringNestedScansEndsThem() {
  Form1 form;
  form.show();
  PrepareHalfTurnScan(form, QStringLiteral("29999"));
  const int exitCode = RunProgram([&form] {
    DuringFirstRotation(form, [&form] {
      DuringFirstRotation(form, [&form] { form.close(); });
      form.Command1->click();
    });
    form.Command1->click();
  });

  QCOMPARE(exitCode, 0);
  QVERIFY(form.IsEnding());
  QVERIFY(!form.isVisible());
  // The nested scan wrote its first line, and neither scan went on to its summary.
  QCOMPARE(form.resultLines->LineCount(), 1);
  QCOMPARE(form.txSummary->toPlainText(), QStringLiteral(" 0 of 29999 rotations"));
}

void NestedScanTest::escapeInMessageBoxOfNestedScanClosesOnlyTheBox() {
  Form1 form;
  form.show();
  PrepareHalfTurnScan(form, QStringLiteral("12"));
  // The nested scan is refused; Escape closes its message box and the outer scan goes on.
  MessageBoxCatcher catcher([](QMessageBox& box) { QTest::keyClick(&box, Qt::Key_Escape); });
  DuringFirstRotation(form, [&form] {
    form.Text1->setText(QStringLiteral("30000"));
    form.Command1->click();
  });
  form.Command1->click();

  QCOMPARE(catcher.shown.size(), std::size_t{1});
  QVERIFY(!form.IsEnding());
  QVERIFY(form.isVisible());
  QVERIFY(!QApplication::activeModalWidget());
  // The text change reset the list; the outer scan wrote its rotations 1 to 12 after it.
  QCOMPARE(form.resultLines->LineCount(), 12);
  QCOMPARE(form.txSummary->toPlainText(), kHalfTurnSummary);
}

void NestedScanTest::closingDuringLongScanEndsProgram() {
  Form1 form;
  form.show();
  form.Text1->setText(QStringLiteral("29999"));
  const int exitCode = RunProgram([&form] {
    QTimer::singleShot(20, &form, &Form1::close);
    form.Command1->click();
  });

  QCOMPARE(exitCode, 0);
  QVERIFY(form.IsEnding());
  QVERIFY(form.resultLines->LineCount() < 30000);
  QVERIFY(!form.txSummary->toPlainText().contains(QStringLiteral("Prime")));
}

void NestedScanTest::heldEnterIsOnePress_data() {
  QTest::addColumn<bool>("autoRepeat");
  QTest::addColumn<int>("scans");
  QTest::newRow("a second press nests a scan") << false << 2;
  QTest::newRow("a repeat of the held key does not") << true << 1;
}

void NestedScanTest::heldEnterIsOnePress() {
  QFETCH(bool, autoRepeat);
  QFETCH(int, scans);
  Form1 form;
  form.show();  // Enter presses the default button only while it is shown
  PrepareHalfTurnScan(form, QStringLiteral("12"));
  int started = 0;
  QObject::connect(&form, &Form1::ScanStarting, [&started] { ++started; });
  DuringFirstRotation(form, [&form, autoRepeat] {
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"),
                    autoRepeat);
    QApplication::sendEvent(form.Text1, &enter);
  });
  form.Command1->click();
  QCOMPARE(started, scans);
}

// Each scan clicks Test as it starts, as a stream of clicks would: the nesting stops at 16
// running scans instead of exhausting the stack, and every one of them finishes.
void NestedScanTest::testBeyondSixteenRunningScansIsIgnored() {
  Form1 form;
  PrepareHalfTurnScan(form, QStringLiteral("3"));
  int started = 0;
  QObject::connect(&form, &Form1::ScanStarting, [&form, &started] {
    if (++started < 100) form.Command1->click();
  });
  form.Command1->click();
  QCOMPARE(started, 16);
  QCOMPARE(form.txSummary->toPlainText(),
           QStringLiteral("1 Prime , 3 Composites. (Press Q to copy short integer sequence.)"));
}

QTEST_MAIN(NestedScanTest)
#include "nested_scan_test.moc"
