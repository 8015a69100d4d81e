// SPDX-License-Identifier: GPL-3.0-or-later
// The window right after start-up: every control's caption, value and state, the focus, the
// window's frame and icon, the column heading, the tab order and the access keys.

#include <QCheckBox>
#include <QComboBox>
#include <QFontMetricsF>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <set>

#include "tests/ui/window/window_test_support.h"
#include "ui/window/column_heading.h"
#include "ui/window/main_window.h"
#include "ui/window/result_line_delegate.h"
#include "ui/window/result_list_model.h"

using wendulix::Form1;

// Checks a Form1 as its constructor leaves it; each test builds a form of its own, so no test
// depends on what another did. Qt Test runs the private slots and feeds a slot its rows from the
// one of the same name ending in _data. Tests that read the focus or send keys first show the form
// and wait until its window is active, because the application has no focus widget before that.
// The others read a form that is never shown, except the test of the position, which compares two
// shown windows. Controls are reached through the form's pointers or by object name.
class StartUpTest : public QObject {
  Q_OBJECT

 private slots:
  void controlsAtStartUp_data();
  void controlsAtStartUp();
  void focusInRotationsWithTextSelected();
  void resultsEmptyAndToleranceGrey();
  void fixedWindowWithMinimiseOnly();
  void opensWhereTheSystemPlacesWindows();
  void iconIsSixteenPixelsInSixteenColours();
  void columnHeadingAndSeriesLabel();
  void tabOrder();
  void accessKeys_data();
  void accessKeys();
};

void StartUpTest::controlsAtStartUp_data() {
  QTest::addColumn<QString>("control");
  QTest::addColumn<QByteArray>("property");
  QTest::addColumn<QVariant>("expected");

  // Names each row after its control and property, so a failure tells which one differs. The
  // expected value is a QVariant so that texts, switches and numbers fit in one column.
  const auto row = [](const char* control, const char* property, const QVariant& expected) {
    QTest::addRow("%s %s", control, property) << control << QByteArray(property) << expected;
  };
  row("optCurves", "checked", true);
  row("optLines", "checked", false);
  row("optCurves", "text", "&Curves");
  row("optLines", "text", "&Lines");
  row("Labe3", "text", "&Rotations");
  row("Text1", "text", "1000");
  row("Label1", "text", "&Pole");
  row("Label2", "text", "&Offset");
  row("Combo1", "currentText", "Pronic +");
  row("Combo1", "editable", false);
  row("Combo2", "currentText", "0");
  row("Combo2", "editable", true);
  row("lbTolerance", "text", "&Alignment");
  row("lbTolerance", "enabled", false);
  row("lbPercent", "text", "%");
  row("lbPercent", "enabled", false);
  row("txTolerance", "text", "0.10");
  row("txTolerance", "readOnly", true);
  row("txTolerance", "toolTip", "");
  row("ckAuto", "text", "Auto");
  row("ckAuto", "checked", true);
  row("ckAuto", "enabled", false);
  row("ckAuto", "toolTip", "");
  row("ckPrime", "text", "&Prime");
  row("ckPrime", "checked", true);
  row("ckComposite", "text", "&Comp.");
  row("ckComposite", "checked", true);
  row("Label5", "text", "Series:");
  row("Command1", "text", "Test");
  row("Command1", "default", true);
  row("Command2", "text", "Clear");
  row("Command3", "text", "Copy");
  row("txSummary", "plainText", "");
  row("txSummary", "readOnly", true);
  row("Timer1", "active", false);
  row("Timer1", "interval", 1);
}

void StartUpTest::controlsAtStartUp() {
  QFETCH(QString, control);
  QFETCH(QByteArray, property);
  QFETCH(QVariant, expected);
  Form1 form;
  // Searches by object name at any depth, and for a QObject rather than a QWidget, because Timer1
  // is no widget.
  const QObject* found = form.findChild<QObject*>(control);
  QVERIFY2(found, qPrintable(control));
  const QVariant actual = found->property(property.constData());
  // A property the control lacks gives an invalid QVariant whose text is empty; without this check
  // the rows that expect "", such as the toolTip ones, would pass on a misspelt name.
  QVERIFY(actual.isValid());
  // Both sides are compared as text, so one comparison serves every row: a switch becomes "true"
  // or "false", the interval "1".
  QCOMPARE(actual.toString(), expected.toString());
}

void StartUpTest::focusInRotationsWithTextSelected() {
  Form1 form;
  form.show();
  QVERIFY(QTest::qWaitForWindowActive(&form));
  QCOMPARE(QApplication::focusWidget(), form.Text1);
  // The selection is the whole start-up text, so the first digit typed replaces it.
  QCOMPARE(form.Text1->selectedText(), QStringLiteral("1000"));
}

void StartUpTest::resultsEmptyAndToleranceGrey() {
  Form1 form;
  QCOMPARE(form.resultLines->LineCount(), 0);
  QVERIFY(form.series.seriesValues.empty());
  QVERIFY(form.series.shortSeries.empty());
  // The field is read-only but not disabled, so Qt would not grey its text by itself; its own
  // palette has to hold the disabled colour in the Active group.
  QCOMPARE(form.txTolerance->palette().color(QPalette::Active, QPalette::Text),
           QApplication::palette(form.txTolerance).color(QPalette::Disabled, QPalette::Text));
}

// Size limits and flags are there before the window is shown. The least height follows from 7358 /
// 15 = 490.53, rounded up to 491.
void StartUpTest::fixedWindowWithMinimiseOnly() {
  Form1 form;
  QCOMPARE(form.windowTitle(), QStringLiteral("Wendulix"));
  // 5850 x 7358 twips at 15 twips a pixel, at the least.
  QVERIFY(form.width() >= 390 && form.height() >= 491);
  // Equal limits are what make the window fixed: neither the user nor a layout can then resize it.
  QCOMPARE(form.minimumSize(), form.maximumSize());
  const Qt::WindowFlags flags = form.windowFlags();
  QVERIFY(flags.testFlag(Qt::WindowMinimizeButtonHint));
  QVERIFY(flags.testFlag(Qt::WindowCloseButtonHint));
  QVERIFY(!flags.testFlag(Qt::WindowMaximizeButtonHint));
}

// Not centred as a dialog would be: where any new window of its size opens.
void StartUpTest::opensWhereTheSystemPlacesWindows() {
  Form1 form;
  QWidget plainWindow;
  // Same size as the form, since the place chosen for a window can depend on how large it is.
  plainWindow.resize(form.size());
  plainWindow.show();
  form.show();
  QCOMPARE(form.pos(), plainWindow.pos());
}

void StartUpTest::iconIsSixteenPixelsInSixteenColours() {
  Form1 form;
  const QImage icon = form.windowIcon().pixmap(16, 16).toImage();
  // An icon is never scaled up to the size asked for, so one with only smaller pictures fails
  // here, as does a missing icon, whose image is 0 x 0.
  QCOMPARE(icon.size(), QSize(16, 16));
  std::set<QRgb> colours;
  for (int y = 0; y < icon.height(); ++y) {
    for (int x = 0; x < icon.width(); ++x) colours.insert(icon.pixel(x, y));
  }
  // The set holds colours with their alpha, so a transparent pixel counts as a colour too. The
  // lower bound rules out a blank icon.
  QVERIFY(colours.size() >= 2 && colours.size() <= 16);
}

void StartUpTest::columnHeadingAndSeriesLabel() {
  Form1 form;
  const QString heading = form.Label4->text();
  // The parts add up to 9 + 8 + 15 + 16 + 7 + 48 + 12 = 115 characters, blanks included.
  QCOMPARE(heading.size(), 115);
  QCOMPARE(heading, QStringLiteral("Rotation:") + QString(8, u' ') +
                        QStringLiteral("Perfect Square:") + QString(16, u' ') +
                        QStringLiteral("Pronic:") + QString(48, u' ') +
                        QStringLiteral("Square Root:"));
  // Label5 stands over the heading's blanks after "Pronic:", and hides what lies beneath it.
  QCOMPARE(form.Label5->parentWidget(), form.Label4->parentWidget());
  QVERIFY(form.Label5->geometry().intersects(form.Label4->geometry()));
  QVERIFY(form.Label5->autoFillBackground());
  // Qt paints siblings in the order of their parent's child list, so the later one lies on top.
  // The comparison of places means something only because both labels share a parent.
  const QList<QObject*> siblings = form.Label4->parentWidget()->children();
  QVERIFY(siblings.indexOf(form.Label5) > siblings.indexOf(form.Label4));
  QVERIFY(form.Label5->font().bold());
  QCOMPARE(form.Label5->font().pointSizeF(), 7.47);
  QVERIFY(!form.Label4->font().bold());

  // Drawn with blanks as wide as the list's columns need, "Square Root:" starts over the last
  // column and is seen whole.
  const auto* columns = qobject_cast<const wendulix::ColumnHeading*>(form.Label4);
  QVERIFY(columns);
  const QList<qreal> lefts = columns->WordLefts();
  // Words are split at blanks: "Rotation:", "Perfect", "Square:", "Pronic:", "Square", "Root:".
  // Index 4 is therefore the start of "Square Root:".
  QCOMPARE(lefts.size(), 6);
  const QFontMetricsF metrics(form.Label4->font());
  const auto& lines =
      *qobject_cast<const wendulix::ResultLineDelegate*>(form.List1->itemDelegate());
  // Four tabs are as many as a result line has between its five fields, so back() is the last
  // column.
  QCOMPARE(lefts[4], lines.PlaceFields(u"\t\t\t\t", metrics).back().left);
  QVERIFY(lefts[4] + metrics.horizontalAdvance(QStringLiteral("Square Root:")) <=
          form.Label4->contentsRect().width());
}

void StartUpTest::tabOrder() {
  Form1 form;
  form.show();
  QVERIFY(QTest::qWaitForWindowActive(&form));
  // In Curves mode ckAuto is disabled and skipped; of the option buttons only the selected one
  // is a stop.
  const QStringList expected{"Combo1",      "Combo2",    "txTolerance", "ckPrime",
                             "ckComposite", "List1",     "Command1",    "Command3",
                             "Command2",    "txSummary", "optCurves",   "Text1"};
  QStringList visited;
  // One Tab per expected name. The walk begins at Text1, which has the focus at start-up, and has
  // to end there again, which shows that the order closes into a ring.
  for (int i = 0; i < expected.size(); ++i) {
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QWidget* focus = QApplication::focusWidget();
    // An editable combo box takes the focus in its text field.
    while (focus && focus->objectName().isEmpty()) focus = focus->parentWidget();
    // A lost focus is recorded as an empty name, so it shows up as a difference in the list.
    visited.append(focus ? focus->objectName() : QString());
  }
  QCOMPARE(visited, expected);
}

void StartUpTest::accessKeys_data() {
  QTest::addColumn<bool>("linesMode");
  QTest::addColumn<int>("key");
  QTest::addColumn<QString>("focused");

  QTest::newRow("Alt+R Rotations") << false << int(Qt::Key_R) << "Text1";
  QTest::newRow("Alt+O Offset") << false << int(Qt::Key_O) << "Combo2";
  // No start-up caption checked above marks S or T as its key, so these two rows switch to Lines
  // mode first.
  QTest::newRow("Alt+S Scale") << true << int(Qt::Key_S) << "Combo1";
  QTest::newRow("Alt+T Tolerance") << true << int(Qt::Key_T) << "txTolerance";
  // In Curves mode the tolerance label is disabled and "&Angle" is not shown: nothing moves.
  QTest::newRow("Alt+A in Curves mode") << false << int(Qt::Key_A) << "Command2";
}

void StartUpTest::accessKeys() {
  QFETCH(bool, linesMode);
  QFETCH(int, key);
  QFETCH(QString, focused);
  Form1 form;
  if (linesMode) {
    // A click rather than setChecked, so that handlers of the button's clicked signal run as they
    // would for a user.
    form.optLines->click();
    form.ckAuto->setChecked(false);  // the tolerance label takes its access key when enabled
  }
  form.show();
  QVERIFY(QTest::qWaitForWindowActive(&form));
  // Starts from a control that no moving row expects. The row where nothing may move expects just
  // this one.
  form.Command2->setFocus();
  QTest::keyClick(&form, Qt::Key(key), Qt::AltModifier);
  QWidget* focus = QApplication::focusWidget();
  while (focus && focus->objectName().isEmpty()) focus = focus->parentWidget();
  QVERIFY(focus);
  QCOMPARE(focus->objectName(), focused);
}

// Creates the QApplication that has to exist before any widget is built.
QTEST_MAIN(StartUpTest)
#include "start_up_test.moc"
