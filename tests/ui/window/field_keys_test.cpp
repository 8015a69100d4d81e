// SPDX-License-Identifier: GPL-3.0-or-later
// The rotations and angle fields: the selection when the focus arrives, StepNumberText, and Up
// and Down in each field, with Timer1's write-back in the Degrees field.

#include "ui/window/field_keys.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

#include "tests/ui/window/window_test_support.h"
#include "ui/window/main_window.h"

using wendulix::Form1;
using wendulix::testing::ResultsEmpty;
using wendulix::testing::WriteSomeResults;

namespace {

// Checks the arrow keys and focus handling of Form1's two number fields, partly by calling
// StepNumberText directly and partly by sending key presses and focus changes to a real form. Each
// row of a window test builds its own Form1, so nothing carries over between rows. The order
// inside a test matters: the unit is chosen before the angle, because ShowAngle searches Combo2's
// list as it then stands, and results are written before the key press so that their clearing can
// be seen.
enum class Field { Rotations, Angle };

// Combo2 must be editable, since lineEdit() is null otherwise. The reference lives only as long as
// the form.
QLineEdit& TextOf(Form1& form, Field field) {
  return field == Field::Rotations ? *form.Text1 : *form.Combo2->lineEdit();
}

// Lines mode with the unit at that index of Combo1; -1 stays in Curves mode.
void SelectUnit(Form1& form, int unit) {
  // Nothing is clicked here, so a negative unit relies on the form being newly built and still in
  // its starting mode.
  if (unit < 0) return;
  form.optLines->click();
  form.Combo1->setCurrentIndex(unit);
}

// A preset is picked from the list, as the combo box's own arrow handling moves from it; any
// other text is typed in.
void ShowAngle(Form1& form, const QString& angle) {
  // The match is exact: "45.0" does not find an entry spelt "45" and so takes the typed path.
  const int preset = form.Combo2->findText(angle);
  if (preset >= 0) {
    form.Combo2->setCurrentIndex(preset);
  } else {
    // Setting the edit text leaves the combo box's current index where it was.
    form.Combo2->setEditText(angle);
  }
}

// Not a row of Combo1 but the negative value SelectUnit returns early on; the three below are row
// positions and must follow that list's order.
constexpr int kCurves = -1;
constexpr int kDegrees = 0;
constexpr int kRadians = 1;
constexpr int kFractions = 2;

}  // namespace

// The macro specialises a Qt template, so it has to stand outside the unnamed namespace.
Q_DECLARE_METATYPE(Field)

class FieldKeysTest : public QObject {
  Q_OBJECT

 private slots:
  // Qt Test pairs a slot with its table by the _data suffix, so the two must be renamed together.
  void stepNumberText_data();
  void stepNumberText();
  void arrowsStepRotations_data();
  void arrowsStepRotations();
  void arrowsInAngleField_data();
  void arrowsInAngleField();
  void secondPressBeforeWriteBackStepsOn();
  void focusSelectsFromInsertionPointToEnd_data();
  void focusSelectsFromInsertionPointToEnd();
};

void FieldKeysTest::stepNumberText_data() {
  QTest::addColumn<QString>("text");
  QTest::addColumn<int>("step");
  QTest::addColumn<QString>("stepped");  // null: nothing to step
  QTest::newRow("1000 up") << "1000" << 1 << "1001";
  QTest::newRow("1000 down") << "1000" << -1 << "999";
  QTest::newRow("0 down") << "0" << -1 << "-1";
  // Text without a leading number counts as 0, so one step up gives 1 and one step down gives -1.
  QTest::newRow("empty up") << "" << 1 << "1";
  QTest::newRow("empty down") << "" << -1 << "-1";
  QTest::newRow("letters only up") << "abc" << 1 << "1";
  QTest::newRow("letters after the number dropped") << "12abc" << 1 << "13";
  QTest::newRow("fraction up") << "2.5" << 1 << "3.5";
  QTest::newRow("0.5 down keeps the 0 before the point") << "0.5" << -1 << "-0.5";
  QTest::newRow("-0.5 up") << "-0.5" << 1 << "0.5";
  QTest::newRow("beyond any double") << "1e999" << 1 << QString();
}

void FieldKeysTest::stepNumberText() {
  QFETCH(QString, text);
  QFETCH(int, step);
  QFETCH(QString, stepped);
  // An empty optional becomes a null string here, which is what the "1e999" row expects.
  QCOMPARE(wendulix::StepNumberText(text, step).value_or(QString()), stepped);
}

void FieldKeysTest::arrowsStepRotations_data() {
  QTest::addColumn<int>("unit");
  QTest::addColumn<QString>("text");
  QTest::addColumn<int>("key");
  // Qt Test checks each streamed value against its column's type, hence the explicit
  // KeyboardModifiers and int conversions in the rows.
  QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
  QTest::addColumn<QString>("stepped");
  QTest::newRow("Up") << kCurves << "1000" << int(Qt::Key_Up) << Qt::KeyboardModifiers() << "1001";
  QTest::newRow("Down") << kCurves << "1000" << int(Qt::Key_Down) << Qt::KeyboardModifiers()
                        << "999";
  QTest::newRow("Shift+Up") << kCurves << "1000" << int(Qt::Key_Up)
                            << Qt::KeyboardModifiers(Qt::ShiftModifier) << "1001";
  QTest::newRow("Ctrl+Down") << kCurves << "1000" << int(Qt::Key_Down)
                             << Qt::KeyboardModifiers(Qt::ControlModifier) << "999";
  QTest::newRow("Lines mode, Radians")
      << kRadians << "12abc" << int(Qt::Key_Up) << Qt::KeyboardModifiers() << "13";
  QTest::newRow("beyond any double stays")
      << kCurves << "1e999" << int(Qt::Key_Up) << Qt::KeyboardModifiers() << "1e999";
}

void FieldKeysTest::arrowsStepRotations() {
  QFETCH(int, unit);
  QFETCH(QString, text);
  QFETCH(int, key);
  QFETCH(Qt::KeyboardModifiers, modifiers);
  QFETCH(QString, stepped);
  Form1 form;
  SelectUnit(form, unit);
  form.Text1->setText(text);
  WriteSomeResults(form);
  QTest::keyClick(form.Text1, Qt::Key(key), modifiers);
  QCOMPARE(form.Text1->text(), stepped);
  // Results must go exactly when the text changes: "1000" to "1001" clears them, while "1e999"
  // stays as it is and must keep them.
  QCOMPARE(ResultsEmpty(form), stepped != text);
  QVERIFY(!form.Timer1->isActive());
}

void FieldKeysTest::arrowsInAngleField_data() {
  QTest::addColumn<int>("unit");
  QTest::addColumn<QString>("angle");
  QTest::addColumn<int>("key");
  QTest::addColumn<QString>("shown");
  // Degrees: the stepped number stays, not a neighbouring preset, wrapped within one turn.
  QTest::newRow("Degrees 45 up") << kDegrees << "45" << int(Qt::Key_Up) << "46";
  QTest::newRow("Degrees 45 down") << kDegrees << "45" << int(Qt::Key_Down) << "44";
  QTest::newRow("Degrees typed 45 down") << kDegrees << "45.0" << int(Qt::Key_Down) << "44";
  QTest::newRow("Degrees 11.25 up") << kDegrees << "11.25" << int(Qt::Key_Up) << "12.25";
  // A step past either end lands on the opposite end, not on the remainder: 360 + 1 gives 0 rather
  // than 1, and 0.25 - 1 gives 360 rather than 359.25.
  QTest::newRow("Degrees 360 up wraps") << kDegrees << "360" << int(Qt::Key_Up) << "0";
  QTest::newRow("Degrees 0 down wraps") << kDegrees << "0" << int(Qt::Key_Down) << "360";
  QTest::newRow("Degrees 359.5 up wraps") << kDegrees << "359.5" << int(Qt::Key_Up) << "0";
  QTest::newRow("Degrees 0.25 down wraps") << kDegrees << "0.25" << int(Qt::Key_Down) << "360";
  // Elsewhere the arrows move through the presets.
  QTest::newRow("Radians down") << kRadians << "pi / 4" << int(Qt::Key_Down) << "pi / 3";
  // Up moves one row towards the top of the list, so 1 / 2 gives way to the entry before it.
  QTest::newRow("Fractions up") << kFractions << "1 / 2" << int(Qt::Key_Up) << "15 / 32";
  QTest::newRow("Curves up") << kCurves << "13" << int(Qt::Key_Up) << "11";
}

void FieldKeysTest::arrowsInAngleField() {
  QFETCH(int, unit);
  QFETCH(QString, angle);
  QFETCH(int, key);
  QFETCH(QString, shown);
  Form1 form;
  SelectUnit(form, unit);
  ShowAngle(form, angle);
  WriteSomeResults(form);
  QTest::keyClick(form.Combo2, Qt::Key(key));
  // Checked before any waiting, so the results have to be cleared by the key press itself and not
  // by the later tick.
  QVERIFY(ResultsEmpty(form));
  // Runs the event loop until the timer has stopped; the text is final only then. It passes at
  // once if the timer is not running.
  QTRY_VERIFY(!form.Timer1->isActive());
  QCOMPARE(form.Combo2->currentText(), shown);
}

void FieldKeysTest::secondPressBeforeWriteBackStepsOn() {
  Form1 form;
  SelectUnit(form, kDegrees);
  ShowAngle(form, QStringLiteral("45"));
  QTest::keyClick(form.Combo2, Qt::Key_Up);
  QVERIFY(form.Timer1->isActive());  // the neighbouring preset is on show until the tick
  // No events are processed between the presses, so this one must step from the pending 46, not
  // from the preset on show, to reach 47.
  QTest::keyClick(form.Combo2, Qt::Key_Up);
  QTRY_VERIFY(!form.Timer1->isActive());
  QCOMPARE(form.Combo2->currentText(), QStringLiteral("47"));
  QCOMPARE(form.pendingComboText, QStringLiteral("47"));
}

void FieldKeysTest::focusSelectsFromInsertionPointToEnd_data() {
  QTest::addColumn<Field>("field");
  QTest::addColumn<int>("insertionPoint");
  QTest::addColumn<int>("reason");
  QTest::addColumn<QString>("selected");
  QTest::newRow("rotations, at the start")
      << Field::Rotations << 0 << int(Qt::OtherFocusReason) << "12345";
  QTest::newRow("rotations, inside") << Field::Rotations << 2 << int(Qt::OtherFocusReason) << "345";
  QTest::newRow("rotations, at the end")
      << Field::Rotations << 5 << int(Qt::MouseFocusReason) << "";
  // Tab selects everything even with the insertion point at the end, where the mouse row above
  // selects nothing.
  QTest::newRow("rotations, by Tab") << Field::Rotations << 5 << int(Qt::TabFocusReason) << "12345";
  QTest::newRow("angle, at the start") << Field::Angle << 0 << int(Qt::OtherFocusReason) << "12345";
  QTest::newRow("angle, inside") << Field::Angle << 3 << int(Qt::OtherFocusReason) << "45";
}

void FieldKeysTest::focusSelectsFromInsertionPointToEnd() {
  QFETCH(Field, field);
  QFETCH(int, insertionPoint);
  QFETCH(int, reason);
  QFETCH(QString, selected);
  Form1 form;
  form.show();
  // Without an active window, setFocus would not make the control the application's focus widget.
  QVERIFY(QTest::qWaitForWindowActive(&form));
  // Focus is parked elsewhere first, so that the later setFocus really brings a focus change.
  form.Command2->setFocus();
  QLineEdit& text = TextOf(form, field);
  text.setText(QStringLiteral("12345"));
  // Must follow setText, which moves the cursor to the end.
  text.setCursorPosition(insertionPoint);
  QWidget* control = field == Field::Rotations ? static_cast<QWidget*>(form.Text1) : form.Combo2;
  control->setFocus(Qt::FocusReason(reason));
  // For the angle field the combo box itself holds the focus, though the selection is read from
  // its line edit.
  QCOMPARE(QApplication::focusWidget(), control);
  QCOMPARE(text.selectedText(), selected);
}

QTEST_MAIN(FieldKeysTest)
#include "field_keys_test.moc"
