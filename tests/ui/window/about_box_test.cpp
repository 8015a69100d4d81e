// SPDX-License-Identifier: GPL-3.0-or-later
// "About Wendulix": what it says, the two ways to it, one box at a time, and that its keys are
// its own and it goes with the window.

#include "ui/window/about_box.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTest>
#include <memory>

#include "ui/window/main_window.h"
#include "wendulix/version.h"

using wendulix::Form1;

namespace {

// Opens the about box by direct call, by menu entry and by F1, and checks its text, its uniqueness
// and its lifetime. The tests get no pointer from the code that opens the box; they look through
// the application's top-level windows for visible message boxes with the right object name. A box
// that has been closed but not yet deleted is therefore not counted. Since the search spans the
// whole application, boxes left by one test would disturb the next, so they are deleted after
// each.
QList<QMessageBox*> AboutBoxes() {
  QList<QMessageBox*> boxes;
  for (QWidget* window : QApplication::topLevelWidgets()) {
    auto* box = qobject_cast<QMessageBox*>(window);
    if (box != nullptr && box->objectName() == QLatin1String("aboutBox") && box->isVisible()) {
      boxes.append(box);
    }
  }
  return boxes;
}

// Compares only the beginning of the text, so anything after the title does not matter; null means
// the entry has not been added to the list's menu.
QAction* AboutEntry(const Form1& form) {
  for (QAction* entry : form.listMenu->actions()) {
    if (entry->text().startsWith(QLatin1String("About Wendulix"))) return entry;
  }
  return nullptr;
}

}  // namespace

class AboutBoxTest : public QObject {
  Q_OBJECT

 private slots:
  void cleanup();
  void tellsVersionLicenceAndPurpose();
  void contextMenuEntryOpensIt();
  void f1OpensItWhereverTheFocusIs_data();
  void f1OpensItWhereverTheFocusIs();
  void askedAgainItComesToTheFront();
  void escapeClosesTheBoxNotTheProgram();
  void goesWithTheWindow();
};

void AboutBoxTest::cleanup() {
  // The loop runs over a returned list of pointers, so deleting a box does not disturb it. It runs
  // after a failed test too, when a box may still be open.
  for (QMessageBox* box : AboutBoxes()) delete box;
}

void AboutBoxTest::tellsVersionLicenceAndPurpose() {
  Form1 form;
  wendulix::ShowAboutBox(form);
  // The box is already there when the call returns, and still open: showing it does not block the
  // caller.
  QCOMPARE(AboutBoxes().size(), 1);
  const QMessageBox& box = *AboutBoxes().front();
  QCOMPARE(box.windowTitle(), QStringLiteral("About Wendulix"));
  QCOMPARE(box.text(), QStringLiteral("Wendulix ") + QLatin1String(wendulix::kVersion));
  QVERIFY(box.informativeText().contains(QLatin1String("square-root number spiral")));
  QVERIFY(box.informativeText().contains(
      QLatin1String("GNU General Public License, version 3 or later")));
  QVERIFY(box.informativeText().contains(QLatin1String("NO WARRANTY")));
  QVERIFY(!box.iconPixmap().isNull());
}

void AboutBoxTest::contextMenuEntryOpensIt() {
  Form1 form;
  wendulix::AddAboutEntry(form);
  QAction* entry = AboutEntry(form);
  QVERIFY(entry != nullptr);
  // The entry must come last in the menu.
  QCOMPARE(form.listMenu->actions().back(), entry);
  entry->trigger();
  QCOMPARE(AboutBoxes().size(), 1);
}

void AboutBoxTest::f1OpensItWhereverTheFocusIs_data() {
  QTest::addColumn<QString>("control");
  QTest::newRow("rotations field") << QStringLiteral("Text1");
  QTest::newRow("result list") << QStringLiteral("List1");
  QTest::newRow("Test button") << QStringLiteral("Command1");
}

void AboutBoxTest::f1OpensItWhereverTheFocusIs() {
  QFETCH(QString, control);
  Form1 form;
  form.show();
  const QString before = form.Text1->text();
  // The lookup goes by object name, so the controls must carry the names used in the data rows.
  QWidget* target = form.findChild<QWidget*>(control);
  QVERIFY(target != nullptr);
  QTest::keyClick(target, Qt::Key_F1);
  QCOMPARE(AboutBoxes().size(), 1);
  // The key goes nowhere else: no control takes it, and no scan starts.
  QCOMPARE(form.Text1->text(), before);
  QVERIFY(form.txSummary->toPlainText().isEmpty());
}

void AboutBoxTest::askedAgainItComesToTheFront() {
  Form1 form;
  form.show();
  QTest::keyClick(form.Text1, Qt::Key_F1);
  QMessageBox* first = AboutBoxes().front();
  QTest::keyClick(form.Text1, Qt::Key_F1);
  wendulix::ShowAboutBox(form);
  // Comparing the pointers, and not just the count, also rules out that the first box was replaced
  // by a new one.
  QCOMPARE(AboutBoxes(), QList<QMessageBox*>{first});
}

void AboutBoxTest::escapeClosesTheBoxNotTheProgram() {
  Form1 form;
  form.show();
  wendulix::ShowAboutBox(form);
  // QPointer turns null when the box is deleted, so it can be asked safely after the box is gone.
  QPointer<QMessageBox> box = AboutBoxes().front();
  QTest::keyClick(box, Qt::Key_Escape);
  // The box must vanish from view at once, while its deletion may wait for the event loop; hence
  // the plain check here and the retrying one next.
  QVERIFY(AboutBoxes().isEmpty());
  QTRY_VERIFY(box.isNull());  // closed boxes are deleted, not hidden
  QVERIFY(!form.IsEnding());
  QVERIFY(form.isVisible());
}

void AboutBoxTest::goesWithTheWindow() {
  auto form = std::make_unique<Form1>();
  wendulix::ShowAboutBox(*form);
  QPointer<QMessageBox> box = AboutBoxes().front();
  form.reset();
  // No events are processed after the reset, so the box has to be destroyed together with the
  // window, not merely scheduled for deletion.
  QVERIFY(box.isNull());
}

QTEST_MAIN(AboutBoxTest)
#include "about_box_test.moc"
