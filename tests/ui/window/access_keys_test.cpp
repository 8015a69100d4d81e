// SPDX-License-Identifier: GPL-3.0-or-later
// Access keys of the option buttons and check boxes act at once, as a click does, so that the
// keys typed right after them meet the state they chose.

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>

#include "tests/ui/window/window_test_support.h"
#include "ui/window/main_window.h"
#include "ui/window/result_list_model.h"

using wendulix::Form1;
using wendulix::testing::PrepareHalfTurnScan;

namespace {

// Longer than the animated click Qt would otherwise run an access key as.
constexpr int kLateClickMilliseconds = 250;

void ShowActive(Form1& form) {
  form.show();
  QApplication::setActiveWindow(&form);
  if (!QTest::qWaitForWindowActive(&form)) qWarning("the window did not become active");
}

void PressAlt(Form1& form, Qt::Key key) {
  QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : &form, key,
                  Qt::AltModifier);
}

}  // namespace

class AccessKeysTest : public QObject {
  Q_OBJECT

 private slots:
  void actsBeforeTheNextEvent_data();
  void actsBeforeTheNextEvent();
  void angleTypedAfterModeKeyStays();
  void enterAfterPrimeKeyScansWithoutPrimes();
};

void AccessKeysTest::actsBeforeTheNextEvent_data() {
  QTest::addColumn<bool>("linesMode");
  QTest::addColumn<Qt::Key>("key");
  QTest::addColumn<bool>("linesAfter");
  QTest::addColumn<bool>("primesAfter");
  QTest::newRow("Alt+L in Curves mode selects Lines") << false << Qt::Key_L << true << true;
  QTest::newRow("Alt+P in Lines mode toggles Prime") << true << Qt::Key_P << true << false;
}

void AccessKeysTest::actsBeforeTheNextEvent() {
  QFETCH(bool, linesMode);
  QFETCH(Qt::Key, key);
  QFETCH(bool, linesAfter);
  QFETCH(bool, primesAfter);
  Form1 form;
  ShowActive(form);
  if (linesMode) form.optLines->click();

  PressAlt(form, key);
  QCOMPARE(form.optLines->isChecked(), linesAfter);
  QCOMPARE(form.ckPrime->isChecked(), primesAfter);
}

// Alt+L, Alt+A and "45" typed at once: the Lines setup has run before the angle is typed, so it
// no longer overwrites the angle with its "0".
void AccessKeysTest::angleTypedAfterModeKeyStays() {
  Form1 form;
  ShowActive(form);
  PressAlt(form, Qt::Key_L);
  PressAlt(form, Qt::Key_A);
  QCOMPARE(QApplication::focusWidget(), form.Combo2);
  QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("45"));
  QTest::qWait(kLateClickMilliseconds);
  QVERIFY(form.optLines->isChecked());
  QCOMPARE(form.Combo2->currentText(), QStringLiteral("45"));
}

// Alt+P then Enter: the primes are off before the scan, which lists the composites and keeps them.
void AccessKeysTest::enterAfterPrimeKeyScansWithoutPrimes() {
  Form1 form;
  ShowActive(form);
  PrepareHalfTurnScan(form, QStringLiteral("12"));
  form.Text1->setFocus();
  PressAlt(form, Qt::Key_P);
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
  QTest::qWait(kLateClickMilliseconds);
  QVERIFY(!form.ckPrime->isChecked());
  QCOMPARE(form.resultLines->LineCount(), 12);  // every candidate but the prime 2
}

QTEST_MAIN(AccessKeysTest)
#include "access_keys_test.moc"
