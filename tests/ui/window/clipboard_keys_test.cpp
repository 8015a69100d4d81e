// SPDX-License-Identifier: GPL-3.0-or-later
// The copy commands and the window's keys: the three clipboard texts after the worked scans,
// Copy and C in the list, Q and N anywhere, and the key lock with its release.

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QMessageBox>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include "tests/ui/window/window_test_support.h"
#include "ui/window/main_window.h"

using wendulix::Form1;
using wendulix::testing::Lines;
using wendulix::testing::MessageBoxCatcher;
using wendulix::testing::PrepareHalfTurnScan;
using wendulix::testing::ResultsEmpty;

namespace {

using FormAction = void (*)(Form1&);

// Runs small scans in a real window, presses keys or buttons, and compares the system clipboard
// with the exact text wanted. Small functions that take the form serve as data columns, so one
// test body can combine several ways of preparing results with several ways of copying them. This
// text is put on the clipboard before each test, which tells "nothing was copied" from "an empty
// text was copied". Further tests hold keys down to check the lock on the combo boxes and the
// tolerance field, and press keys inside popups to check that the window behind does not act on
// them.
const QString kUntouched = QStringLiteral("held before");

QClipboard& Clipboard() {
  return *QGuiApplication::clipboard();
}

QString ClipboardText() {
  return Clipboard().mimeData()->text();
}

QStringList ClipboardFormats() {
  return Clipboard().mimeData()->formats();
}

// The Curves scan of the worked table: "Square +", offset 1, 4 rotations, composites not listed.
void RunSquareOffsetScan(Form1& form) {
  form.Combo1->setCurrentIndex(2);  // "Square +"
  // The offset is found by its text, so its position in the list does not matter; findText gives
  // -1 for a text that is missing, which would clear the selection.
  form.Combo2->setCurrentIndex(form.Combo2->findText(QStringLiteral("1")));
  form.ckComposite->setChecked(false);
  form.Text1->setText(QStringLiteral("4"));
  form.Command1->click();
}

void RunHalfTurnScan(Form1& form) {
  PrepareHalfTurnScan(form, QStringLiteral("12"));
  form.Command1->click();
}

void RunAndClear(Form1& form) {
  RunHalfTurnScan(form);
  form.Command2->click();
}

// The first twelve candidates stay, the values are gone, as a reset during a scan can leave them.
void KeepOnlyShortSeries(Form1& form) {
  RunHalfTurnScan(form);
  // Only the values behind N are dropped, so N has to cope with an empty series although a scan
  // has run.
  form.series.seriesValues.clear();
}

void ClickCopy(Form1& form) {
  form.Command3->click();
}

void PressCInList(Form1& form) {
  QTest::keyClick(form.List1, Qt::Key_C);
}

void PressCtrlCInList(Form1& form) {
  QTest::keyClick(form.List1, Qt::Key_C, Qt::ControlModifier);
}

void PressCInSummary(Form1& form) {
  QTest::keyClick(form.txSummary, Qt::Key_C);
}

// The products k(k + 1) run to 13 * 14 = 182, one beyond the 156 that ends the short series, and
// the last line is closed by a line break too.
QString HalfTurnFullSeries() {
  QString text;
  for (int k = 1; k <= 13; ++k) text += QString::number(k * (k + 1)) + QStringLiteral("\r\n");
  return text;
}

// A window of its own that the form opens over itself.
enum class Popup { RefusalBox, ListMenu };

// Opens the popup, presses the key in it and gives whether the popup stayed open; closes it
// afterwards as a person would.
bool PressInPopup(Form1& form, Popup popup, Qt::Key key) {
  bool stayedOpen = false;
  if (popup == Popup::RefusalBox) {
    // The catcher must be in place before the click below, because the refusal is handled while
    // that click is still running; stayedOpen is already set when the click returns.
    MessageBoxCatcher catcher([&](QMessageBox& box) {
      QTest::keyClick(&box, key);
      stayedOpen = box.isVisible();
      // A box that ignored the key is closed here so that the click can finish.
      if (stayedOpen) MessageBoxCatcher::PressOk(box);
    });
    form.Text1->setText(QStringLiteral("30000"));
    form.Command1->click();
    // QVERIFY returns without a value and cannot be used in a function that returns bool, so a
    // wrong count is only logged.
    if (catcher.shown.size() != 1) qWarning("the refusal was not shown once");
    return stayedOpen;
  }
  form.listMenu->addAction(QStringLiteral("Entry"));
  // popup() returns at once, unlike exec(), so the key can be sent from the next statement.
  form.listMenu->popup(form.List1->mapToGlobal(QPoint(10, 10)));
  QTest::keyClick(form.listMenu, key);
  stayedOpen = form.listMenu->isVisible();
  // Does nothing if the key has already closed the menu.
  form.listMenu->hide();
  return stayedOpen;
}

enum class Mode { Curves, LinesAuto, LinesManual, CurvesAfterManual };

// The modes build on one another: Lines first, then Auto switched off by a click, then back to
// Curves with that click behind it. The click on Auto toggles it, so the sequence counts on a
// fresh window with Auto checked.
void Select(Form1& form, Mode mode) {
  if (mode == Mode::Curves) return;  // the window starts in Curves mode
  form.optLines->click();
  if (mode == Mode::LinesAuto) return;
  form.ckAuto->click();
  if (mode == Mode::CurvesAfterManual) form.optCurves->click();
}

// Locked in the grey-text colour, or unlocked in the button-text colour.
bool ToleranceShows(const Form1& form, bool locked) {
  // The colours come from the application's palette for this kind of widget, not from the field's
  // own palette, which is the one being tested.
  const QPalette system = QApplication::palette(form.txTolerance);
  const QColor colour = locked ? system.color(QPalette::Disabled, QPalette::Text)
                               : system.color(QPalette::Active, QPalette::ButtonText);
  // Both signs must agree: a read-only field in the unlocked colour fails, and so does an editable
  // one in grey.
  return form.txTolerance->isReadOnly() == locked &&
         form.txTolerance->palette().color(QPalette::Active, QPalette::Text) == colour;
}

void SendKey(QWidget& receiver, QEvent::Type type, Qt::Key key, bool autoRepeat) {
  // The event is built by hand because QTest::keyPress has no argument for auto-repeat. It carries
  // no text, so the receiver gets a key but no character.
  QKeyEvent event(type, key, Qt::NoModifier, QString(), autoRepeat);
  QApplication::sendEvent(&receiver, &event);
}

}  // namespace

// Lets these types be stored in test data columns and fetched again; the macro has to stand
// outside the unnamed namespace.
Q_DECLARE_METATYPE(FormAction)
Q_DECLARE_METATYPE(Mode)
Q_DECLARE_METATYPE(Popup)
Q_DECLARE_METATYPE(Qt::Key)

class ClipboardKeysTest : public QObject {
  Q_OBJECT

 private slots:
  void init();
  void seriesKeysAfterScans_data();
  void seriesKeysAfterScans();
  void listText_data();
  void listText();
  void copyingNothing_data();
  void copyingNothing();
  void qInRotationsCopiesThenTypes();
  void lockedCombosRefuseInputUntilRelease_data();
  void lockedCombosRefuseInputUntilRelease();
  void toleranceAfterRelease_data();
  void toleranceAfterRelease();
  void keysInPopupsStayThere_data();
  void keysInPopupsStayThere();
};

void ClipboardKeysTest::init() {
  // Where a test expects an empty clipboard, this text also proves that the empty text was really
  // written.
  Clipboard().setText(kUntouched);
}

void ClipboardKeysTest::seriesKeysAfterScans_data() {
  QTest::addColumn<FormAction>("scan");
  QTest::addColumn<int>("key");
  QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
  QTest::addColumn<QString>("copied");
  // The values streamed into a row must have exactly the column's type, hence this variable and
  // the casts to int and Qt::KeyboardModifiers below.
  const Qt::KeyboardModifiers none;
  // r^2 + 1 for r = 0 to 4 gives 1, 2, 5, 10, 17. Q includes 10 although composites were not
  // listed, and in this mode a comma follows the last number.
  QTest::newRow("Square + offset 1, Q")
      << &RunSquareOffsetScan << int(Qt::Key_Q) << none << "1,2,5,10,17,";
  // The composite 10 was not listed: its place holds 0.
  QTest::newRow("Square + offset 1, N")
      << &RunSquareOffsetScan << int(Qt::Key_N) << none << "1\r\n2\r\n5\r\n0\r\n17\r\n";
  // The products 1 * 2 to 12 * 13, here without a comma at the end.
  QTest::newRow("half turn, Q") << &RunHalfTurnScan << int(Qt::Key_Q) << none
                                << "2,6,12,20,30,42,56,72,90,110,132,156";
  QTest::newRow("half turn, Shift+Q")
      << &RunHalfTurnScan << int(Qt::Key_Q) << Qt::KeyboardModifiers(Qt::ShiftModifier)
      << "2,6,12,20,30,42,56,72,90,110,132,156";
  // N gives thirteen values where Q gives twelve.
  QTest::newRow("half turn, N") << &RunHalfTurnScan << int(Qt::Key_N) << none
                                << HalfTurnFullSeries();
  QTest::newRow("half turn, Ctrl+N")
      << &RunHalfTurnScan << int(Qt::Key_N) << Qt::KeyboardModifiers(Qt::ControlModifier)
      << HalfTurnFullSeries();
  // After Clear both keys still write to the clipboard and replace what it held with an empty
  // text.
  QTest::newRow("after Clear, Q") << &RunAndClear << int(Qt::Key_Q) << none << "";
  QTest::newRow("after Clear, N") << &RunAndClear << int(Qt::Key_N) << none << "";
  QTest::newRow("N without values") << &KeepOnlyShortSeries << int(Qt::Key_N) << none << "";
}

void ClipboardKeysTest::seriesKeysAfterScans() {
  QFETCH(FormAction, scan);
  QFETCH(int, key);
  QFETCH(Qt::KeyboardModifiers, modifiers);
  QFETCH(QString, copied);
  Form1 form;
  scan(form);
  QTest::keyClick(form.List1, Qt::Key(key), modifiers);
  QCOMPARE(ClipboardText(), copied);
  // Plain text must be the only format offered.
  QCOMPARE(ClipboardFormats(), QStringList{QStringLiteral("text/plain")});
}

void ClipboardKeysTest::listText_data() {
  QTest::addColumn<FormAction>("copy");
  QTest::newRow("Copy") << &ClickCopy;
  QTest::newRow("C in the list") << &PressCInList;
  QTest::newRow("Ctrl+C in the list") << &PressCtrlCInList;
}

void ClipboardKeysTest::listText() {
  QFETCH(FormAction, copy);
  Form1 form;
  PrepareHalfTurnScan(form, QStringLiteral("1"));
  form.Command1->click();
  const QStringList lines = Lines(form);
  // Must hold before lines[1] is read.
  QCOMPARE(lines.size(), 2);
  QVERIFY(lines[1].startsWith(QStringLiteral(" 1 , \t")));  // a leading blank and tabs to keep
  form.List1->setCurrentIndex(form.resultLines->index(1));  // the selection plays no part

  copy(form);
  // A line break precedes each line, the first included, and none follows the last.
  QCOMPARE(ClipboardText(), QStringLiteral("\r\n") + lines[0] + QStringLiteral("\r\n") + lines[1]);
  QCOMPARE(ClipboardFormats(), QStringList{QStringLiteral("text/plain")});
}

void ClipboardKeysTest::copyingNothing_data() {
  QTest::addColumn<FormAction>("results");
  QTest::addColumn<FormAction>("copy");
  // Copying an empty list leaves the clipboard alone, unlike Q and N, which write an empty text.
  QTest::newRow("Copy, empty list") << &RunAndClear << &ClickCopy;
  QTest::newRow("C in the list, empty list") << &RunAndClear << &PressCInList;
  // Here there are results to copy, so an untouched clipboard shows that C works only in the list.
  QTest::newRow("C outside the list") << &RunHalfTurnScan << &PressCInSummary;
}

void ClipboardKeysTest::copyingNothing() {
  QFETCH(FormAction, results);
  QFETCH(FormAction, copy);
  Form1 form;
  results(form);
  copy(form);
  QCOMPARE(ClipboardText(), kUntouched);
}

void ClipboardKeysTest::qInRotationsCopiesThenTypes() {
  Form1 form;
  RunHalfTurnScan(form);
  // The cursor goes to the end so that the typed letter gives "12q".
  form.Text1->setCursorPosition(form.Text1->text().size());
  QTest::keyClick(form.Text1, Qt::Key_Q);
  // Typing in this field empties the results, so the full series here shows that the copy was made
  // before the letter took effect.
  QCOMPARE(ClipboardText(), QStringLiteral("2,6,12,20,30,42,56,72,90,110,132,156"));
  QCOMPARE(form.Text1->text(), QStringLiteral("12q"));
  QVERIFY(ResultsEmpty(form));
}

void ClipboardKeysTest::lockedCombosRefuseInputUntilRelease_data() {
  QTest::addColumn<bool>("angleField");
  QTest::addColumn<int>("key");
  QTest::addColumn<QString>("before");
  QTest::addColumn<QString>("after");
  QTest::newRow("family, Down") << false << int(Qt::Key_Down) << "Pronic +"
                                << "Pronic -";
  QTest::newRow("family, letter looked up") << false << int(Qt::Key_S) << "Pronic +"
                                            << "Square +";
  QTest::newRow("offset, Down") << true << int(Qt::Key_Down) << "13"
                                << "17";
  // The offset field accepts typing, and the digit is added to what stands there: 13 becomes 135.
  QTest::newRow("offset, typed") << true << int(Qt::Key_5) << "13"
                                 << "135";
}

// Q is held in a combo box while another key is pressed there; after Q is let go, the same key
// takes effect.
void ClipboardKeysTest::lockedCombosRefuseInputUntilRelease() {
  QFETCH(bool, angleField);
  QFETCH(int, key);
  QFETCH(QString, before);
  QFETCH(QString, after);
  Form1 form;
  form.Combo2->setCurrentIndex(form.Combo2->findText(QStringLiteral("13")));
  QComboBox& combo = angleField ? *form.Combo2 : *form.Combo1;

  // Pressed without a release, so the lock stays on for the next key; the Q itself must not change
  // the box either.
  QTest::keyPress(&combo, Qt::Key_Q);
  QCOMPARE(combo.currentText(), before);
  QTest::keyPress(&combo, Qt::Key(key));
  QCOMPARE(combo.currentText(), before);
  QTest::keyRelease(&combo, Qt::Key_Q);  // a release of any key lifts the lock
  QTest::keyPress(&combo, Qt::Key(key));
  QCOMPARE(combo.currentText(), after);
}

void ClipboardKeysTest::toleranceAfterRelease_data() {
  QTest::addColumn<Mode>("mode");
  QTest::addColumn<bool>("lockedAfter");
  QTest::newRow("Curves") << Mode::Curves << true;
  QTest::newRow("Curves, Auto unchecked") << Mode::CurvesAfterManual << true;
  QTest::newRow("Lines, Auto") << Mode::LinesAuto << true;
  // The only row that ends unlocked: the tolerance can be edited only in Lines mode with Auto off.
  QTest::newRow("Lines, Auto unchecked") << Mode::LinesManual << false;
}

void ClipboardKeysTest::toleranceAfterRelease() {
  QFETCH(Mode, mode);
  QFETCH(bool, lockedAfter);
  Form1 form;
  Select(form, mode);
  QWidget& list = *form.List1;

  SendKey(list, QEvent::KeyPress, Qt::Key_N, false);
  // Holds in all four modes, so in Lines mode with Auto off the press itself has locked the field.
  QVERIFY(ToleranceShows(form, true));
  // A held key repeats: its repeated release and press keep the lock.
  SendKey(list, QEvent::KeyRelease, Qt::Key_N, true);
  QVERIFY(ToleranceShows(form, true));
  SendKey(list, QEvent::KeyPress, Qt::Key_N, true);
  SendKey(list, QEvent::KeyRelease, Qt::Key_N, false);
  // The real release does not simply unlock: the field returns to the state that mode and Auto
  // call for.
  QVERIFY(ToleranceShows(form, lockedAfter));

  // The release of any other key gives the same state.
  SendKey(list, QEvent::KeyPress, Qt::Key_A, false);
  SendKey(list, QEvent::KeyRelease, Qt::Key_A, false);
  QVERIFY(ToleranceShows(form, lockedAfter));
}

void ClipboardKeysTest::keysInPopupsStayThere_data() {
  QTest::addColumn<Popup>("popup");
  QTest::addColumn<Qt::Key>("key");
  // Two popups by three keys give six rows, named for instance "Q in the list menu".
  for (const auto& [popup, name] :
       {std::pair{Popup::RefusalBox, "refusal box"}, std::pair{Popup::ListMenu, "list menu"}}) {
    for (const auto& [key, keyName] : {std::pair{Qt::Key_Escape, "Escape"},
                                       std::pair{Qt::Key_Q, "Q"}, std::pair{Qt::Key_N, "N"}}) {
      QTest::addRow("%s in the %s", keyName, name) << popup << key;
    }
  }
}

// Escape closes the message box or the menu it is pressed in, as OK would, and the program
// goes on with its results; Q and N there copy nothing.
void ClipboardKeysTest::keysInPopupsStayThere() {
  QFETCH(Popup, popup);
  QFETCH(Qt::Key, key);
  Form1 form;
  form.show();
  // Leaves a series and a filled list behind, so a Q or N that reached the window would change the
  // clipboard.
  RunHalfTurnScan(form);
  const QStringList lines = Lines(form);

  // Escape alone closes the popup; Q and N must leave it open.
  QCOMPARE(PressInPopup(form, popup, key), key != Qt::Key_Escape);
  QVERIFY(!form.IsEnding());
  QVERIFY(form.isVisible());
  QCOMPARE(ClipboardText(), kUntouched);
  // The refusal case changes the rotations and clicks the scan button again, so the earlier lines
  // are compared only for the menu.
  if (popup == Popup::ListMenu) QCOMPARE(Lines(form), lines);
}

QTEST_MAIN(ClipboardKeysTest)
#include "clipboard_keys_test.moc"
