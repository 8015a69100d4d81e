// SPDX-License-Identifier: GPL-3.0-or-later
// The two modes: what each setup does to the controls, the preset lists, the Auto state, the
// combo boxes' handling and the Degrees clamp.

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTest>

#include "tests/ui/window/window_test_support.h"
#include "ui/window/main_window.h"
#include "ui/window/result_list_model.h"

using wendulix::Form1;
using wendulix::testing::ResultsEmpty;
using wendulix::testing::WriteSomeResults;

namespace {

// Starting states that the data tables run through. LinesAuto and LinesManual are the same window
// mode and differ only in whether ckAuto is checked. Each test brings a newly built Form1 into its
// state by real clicks and then reads the controls, so no row depends on what an earlier one left
// behind.
enum class Mode { Curves, LinesAuto, LinesManual };

// Expects a form nobody has touched yet. The Curves case does nothing at all, and the Auto click
// is a toggle: it turns Auto off only because the Lines setup leaves it on. On a form already in
// manual state it would turn Auto on again.
void Select(Form1& form, Mode mode) {
  if (mode == Mode::Curves) return;  // the window starts in Curves mode
  form.optLines->click();
  if (mode == Mode::LinesManual) form.ckAuto->click();
}

// Copies the texts in list order, so that the first and last entries can be checked as well as
// membership.
QStringList Entries(const QComboBox& combo) {
  QStringList entries;
  for (int i = 0; i < combo.count(); ++i) entries.append(combo.itemText(i));
  return entries;
}

}  // namespace

// Lets Qt's meta-type system carry a Mode, which the Mode columns and QFETCH rely on. The macro
// specialises a template and so has to stand at global scope, after the unnamed namespace.
Q_DECLARE_METATYPE(Mode)

class ModePresetsTest : public QObject {
  Q_OBJECT

 private slots:
  // Qt Test pairs the slots by name: a slot ending in _data fills the table, and the slot without
  // the suffix then runs once per row.
  void controlsPerMode_data();
  void controlsPerMode();
  void toleranceColourPerMode_data();
  void toleranceColourPerMode();
  void presetLists_data();
  void presetLists();
  void repeatedModeClickStartsOver();
  void autoSurvivesCurvesMode();
  void degreesClamp_data();
  void degreesClamp();
  void typedAngleAboveFullTurnBecomesZeroSelected();
  void curveFamilyPickKeepsOffsetAndResets();
  void unitPickRefillsPresets();
  void autoClickDoesNotReset();
};

// Crosses 15 control properties with the three states, which gives 45 rows. A failure therefore
// names one control, one property and one state.
void ModePresetsTest::controlsPerMode_data() {
  QTest::addColumn<Mode>("mode");
  QTest::addColumn<QString>("control");
  QTest::addColumn<QByteArray>("property");
  QTest::addColumn<QVariant>("expected");

  // The control is an object name and the property a Qt property name, since controlsPerMode looks
  // both up at run time. A renamed widget fails there, not at compile time.
  struct Expected {
    const char* control;
    const char* property;
    // QVariant, because the expected values mix bool, int and text.
    QVariant curves, linesAuto, linesManual;
  };
  // The caption of lbTolerance follows Auto, not the mode: Curves shows "&Alignment" here because
  // Auto is still checked. Whether the label is enabled needs both, Lines mode and Auto off.
  const Expected table[] = {
      {"optCurves", "checked", true, false, false},
      {"optLines", "checked", false, true, true},
      {"Label1", "text", "&Pole", "&Scale", "&Scale"},
      {"Label2", "text", "&Offset", "&Angle", "&Angle"},
      {"Combo1", "currentText", "Pronic +", "Degrees", "Degrees"},
      {"Combo1", "count", 4, 3, 3},
      {"Combo2", "currentText", "0", "0", "0"},
      {"Combo2", "count", 32, 29, 29},
      {"lbTolerance", "text", "&Alignment", "&Alignment", "&Tolerance"},
      {"lbTolerance", "enabled", false, false, true},
      {"lbPercent", "enabled", false, false, true},
      {"txTolerance", "readOnly", true, true, false},
      {"txTolerance", "text", "0.10", "0.10", "0.10"},
      {"ckAuto", "enabled", false, true, true},
      {"ckAuto", "checked", true, true, false},
  };
  for (const Expected& row : table) {
    // The order has to match that of names below, because one index reads both arrays. The
    // pointers lead into the table, which outlives the loop.
    const std::pair<Mode, const QVariant*> modes[] = {{Mode::Curves, &row.curves},
                                                      {Mode::LinesAuto, &row.linesAuto},
                                                      {Mode::LinesManual, &row.linesManual}};
    const char* names[] = {"Curves", "Lines Auto", "Lines manual"};
    for (int i = 0; i < 3; ++i) {
      // Gives names such as "Lines manual: Combo1 count". The property is wrapped in QByteArray
      // because a bare const char* is streamed as a QString, which would not match the column's
      // type.
      QTest::addRow("%s: %s %s", names[i], row.control, row.property)
          << modes[i].first << row.control << QByteArray(row.property) << *modes[i].second;
    }
  }
}

void ModePresetsTest::controlsPerMode() {
  QFETCH(Mode, mode);
  QFETCH(QString, control);
  QFETCH(QByteArray, property);
  QFETCH(QVariant, expected);
  Form1 form;
  Select(form, mode);
  const QObject* found = form.findChild<QObject*>(control);
  QVERIFY(found);
  // Comparing as strings lets one line serve bool, int and text: true becomes "true" and 32
  // becomes "32". A property that does not exist would read as an empty string and fail, since no
  // expected value is empty.
  QCOMPARE(found->property(property.constData()).toString(), expected.toString());
}

void ModePresetsTest::toleranceColourPerMode_data() {
  QTest::addColumn<Mode>("mode");
  QTest::addColumn<bool>("grey");
  QTest::newRow("Curves") << Mode::Curves << true;
  QTest::newRow("Lines Auto") << Mode::LinesAuto << true;
  QTest::newRow("Lines manual") << Mode::LinesManual << false;
}

void ModePresetsTest::toleranceColourPerMode() {
  QFETCH(Mode, mode);
  QFETCH(bool, grey);
  Form1 form;
  Select(form, mode);
  // The application's palette for this kind of widget, not the field's own, so the reference
  // colours do not depend on what the form has set.
  const QPalette system = QApplication::palette(form.txTolerance);
  const QColor expected = grey ? system.color(QPalette::Disabled, QPalette::Text)
                               : system.color(QPalette::Active, QPalette::ButtonText);
  // Grey is expected in the Active group too, so merely disabling the field would not satisfy this
  // check.
  QCOMPARE(form.txTolerance->palette().color(QPalette::Active, QPalette::Text), expected);
}

// The held and absent entries are samples; the count and the last entry pin down the rest of each
// list. The unit has no effect in the row without Lines mode.
void ModePresetsTest::presetLists_data() {
  QTest::addColumn<bool>("linesMode");
  QTest::addColumn<int>("unit");
  QTest::addColumn<int>("count");
  QTest::addColumn<QString>("last");
  QTest::addColumn<QStringList>("held");
  QTest::addColumn<QStringList>("absent");

  QTest::newRow("offsets") << false << 0 << 32 << "97" << QStringList{"11", "13", "57"}
                           << QStringList{"12", "23"};
  QTest::newRow("degrees") << true << 0 << 29 << "360"
                           << QStringList{"57.25", "68.75", "158.75", "237.25"}
                           << QStringList{"56.25",  "78.75",  "168.75", "236.25",
                                          "101.25", "123.75", "326.25", "348.75"};
  // Entries are compared character by character, so the spacing counts: "7pi /12" is in the list
  // and "7pi / 12" is not.
  QTest::newRow("radians") << true << 1 << 25 << "2pi" << QStringList{"7pi /12", "pi / 12"}
                           << QStringList{"7pi / 12"};
  // The 33 entries fit 0 to 1 in steps of 1/32. Fractions stand in lowest terms, so 16/32 appears
  // only as "1 / 2".
  QTest::newRow("fractions") << true << 2 << 33 << "1" << QStringList{"1 / 32", "1 / 2", "31 / 32"}
                             << QStringList{"2 / 32", "16 / 32"};
}

void ModePresetsTest::presetLists() {
  QFETCH(bool, linesMode);
  QFETCH(int, unit);
  QFETCH(int, count);
  QFETCH(QString, last);
  QFETCH(QStringList, held);
  QFETCH(QStringList, absent);
  Form1 form;
  if (linesMode) {
    form.optLines->click();
    // For unit 0 the index does not change, so that row checks the list as the Lines click left
    // it.
    form.Combo1->setCurrentIndex(unit);
  }
  const QStringList entries = Entries(*form.Combo2);
  QCOMPARE(entries.size(), count);
  QCOMPARE(entries.front(), QStringLiteral("0"));
  QCOMPARE(entries.back(), last);
  QCOMPARE(form.Combo2->currentIndex(), 0);
  for (const QString& entry : held) QVERIFY2(entries.contains(entry), qPrintable(entry));
  for (const QString& entry : absent) QVERIFY2(!entries.contains(entry), qPrintable(entry));
}

void ModePresetsTest::repeatedModeClickStartsOver() {
  // Curves is already selected in a new window, so its first click is a repeat as well; for Lines
  // only the second one is.
  for (QRadioButton* Form1::*option : {&Form1::optCurves, &Form1::optLines}) {
    Form1 form;
    (form.*option)->click();
    // Index, text and results are all moved away from their starting values, so that each check
    // after the second click can fail. A click on a checked radio button emits clicked but not
    // toggled, so the setup cannot depend on toggled alone.
    form.Combo1->setCurrentIndex(1);
    form.Combo2->setEditText(QStringLiteral("13"));
    WriteSomeResults(form);
    (form.*option)->click();  // already selected: the setup runs again
    QCOMPARE(form.Combo1->currentIndex(), 0);
    QCOMPARE(form.Combo2->currentText(), QStringLiteral("0"));
    QVERIFY(ResultsEmpty(form));
  }
}

void ModePresetsTest::autoSurvivesCurvesMode() {
  Form1 form;
  Select(form, Mode::LinesManual);
  form.optCurves->click();
  // The caption keeps showing that Auto is off, while the label is disabled and the field locked
  // because Curves mode has no use for a tolerance.
  QCOMPARE(form.lbTolerance->text(), QStringLiteral("&Tolerance"));
  QVERIFY(!form.lbTolerance->isEnabled());
  QVERIFY(form.txTolerance->isReadOnly());
  QVERIFY(!form.ckAuto->isChecked());
  // The field becomes editable without another Auto click, so the Lines setup has to read the
  // state of ckAuto and not assume it is on.
  form.optLines->click();
  QVERIFY(!form.txTolerance->isReadOnly());
  QVERIFY(form.lbTolerance->isEnabled());
}

void ModePresetsTest::degreesClamp_data() {
  QTest::addColumn<bool>("linesMode");
  QTest::addColumn<int>("unit");
  QTest::addColumn<QString>("text");
  QTest::addColumn<QString>("expected");
  QTest::addColumn<bool>("selected");

  // The clamp does not wrap round: 361 becomes 0, not 1, and -5 becomes 360, not 355. A replaced
  // text is also selected.
  QTest::newRow("degrees 361") << true << 0 << "361"
                               << "0" << true;
  QTest::newRow("degrees -5") << true << 0 << "-5"
                              << "360" << true;
  // Both ends of the range are allowed, so 360 and 0 stay as typed and nothing is selected.
  QTest::newRow("degrees 360") << true << 0 << "360"
                               << "360" << false;
  QTest::newRow("degrees 0") << true << 0 << "0"
                             << "0" << false;
  QTest::newRow("degrees 359.99") << true << 0 << "359.99"
                                  << "359.99" << false;
  QTest::newRow("degrees without digits") << true << 0 << "abc"
                                          << "abc" << false;
  // The number at the start of the text decides, and the clamp replaces the whole text, " deg"
  // included.
  QTest::newRow("degrees 400 with text after") << true << 0 << "400 deg"
                                               << "0" << true;
  // Too large for any double: stays as typed, for the scan to report.
  QTest::newRow("degrees 1e999") << true << 0 << "1e999"
                                 << "1e999" << false;
  // From here on the unit is not Degrees, and the same out-of-range numbers have to stay
  // untouched.
  QTest::newRow("radians 400") << true << 1 << "400"
                               << "400" << false;
  QTest::newRow("radians -5") << true << 1 << "-5"
                              << "-5" << false;
  QTest::newRow("fractions 400") << true << 2 << "400"
                                 << "400" << false;
  QTest::newRow("curves 400") << false << 0 << "400"
                              << "400" << false;
  QTest::newRow("curves -5") << false << 0 << "-5"
                             << "-5" << false;
}

void ModePresetsTest::degreesClamp() {
  QFETCH(bool, linesMode);
  QFETCH(int, unit);
  QFETCH(QString, text);
  QFETCH(QString, expected);
  QFETCH(bool, selected);
  Form1 form;
  if (linesMode) {
    form.optLines->click();
    form.Combo1->setCurrentIndex(unit);
  }
  // Emptying the field first makes the later edit a real change. Without it the "degrees 0" row
  // would set the text already there, and nothing would reset the results.
  form.Combo2->setEditText({});
  // Has to follow the emptying, which is itself an edit that resets results.
  WriteSomeResults(form);
  form.Combo2->setEditText(text);
  QCOMPARE(form.Combo2->currentText(), expected);
  QCOMPARE(form.Combo2->lineEdit()->selectedText(), selected ? expected : QString());
  QVERIFY(ResultsEmpty(form));
}

void ModePresetsTest::typedAngleAboveFullTurnBecomesZeroSelected() {
  Form1 form;
  form.optLines->click();
  form.show();
  QVERIFY(QTest::qWaitForWindowActive(&form));
  QLineEdit& field = *form.Combo2->lineEdit();
  field.setFocus();
  field.selectAll();
  // The clamp sees the text after each key: "3" and "36" are in range, and only the third key
  // makes 361 and triggers it.
  QTest::keyClicks(&field, QStringLiteral("361"));
  QCOMPARE(field.text(), QStringLiteral("0"));
  QCOMPARE(field.selectedText(), QStringLiteral("0"));
  QTest::keyClicks(&field, QStringLiteral("45"));  // typing replaces the selected "0"
  QCOMPARE(field.text(), QStringLiteral("45"));
}

// Unlike a unit pick in Lines mode, a pick among the curve families leaves the typed offset alone;
// both reset the results.
void ModePresetsTest::curveFamilyPickKeepsOffsetAndResets() {
  Form1 form;
  form.Combo2->setEditText(QStringLiteral("13"));
  WriteSomeResults(form);
  form.Combo1->setCurrentIndex(3);  // "Square -"
  QCOMPARE(form.Combo1->currentText(), QStringLiteral("Square -"));
  QCOMPARE(form.Combo2->currentText(), QStringLiteral("13"));
  QCOMPARE(form.Combo2->count(), 32);
  QVERIFY(ResultsEmpty(form));
}

void ModePresetsTest::unitPickRefillsPresets() {
  Form1 form;
  form.optLines->click();
  form.Combo2->setEditText(QStringLiteral("45"));
  WriteSomeResults(form);
  form.Combo1->setCurrentIndex(1);  // "Radians"
  QCOMPARE(form.Combo2->count(), 25);
  QCOMPARE(form.Combo2->currentText(), QStringLiteral("0"));
  QVERIFY(ResultsEmpty(form));
  // Going back does not bring the typed 45 back: each pick refills the list and starts at "0".
  form.Combo1->setCurrentIndex(0);  // "Degrees" again
  QCOMPARE(form.Combo2->count(), 29);
  QCOMPARE(form.Combo2->currentText(), QStringLiteral("0"));
}

void ModePresetsTest::autoClickDoesNotReset() {
  Form1 form;
  form.optLines->click();
  // Leaves one line and one series value, the counts that have to survive the Auto click.
  WriteSomeResults(form);
  form.ckAuto->click();
  QCOMPARE(form.resultLines->LineCount(), 1);
  QCOMPARE(form.series.seriesValues.size(), std::size_t{1});
}

QTEST_MAIN(ModePresetsTest)
#include "mode_presets_test.moc"
