// SPDX-License-Identifier: GPL-3.0-or-later
// The explorer's window: the picture's share of it, the divider, the smallest size, every action
// in a menu with its key, and the keys that move between the panes, add and close.

#include "ui/spiral/explorer_window.h"

#include <QAbstractSpinBox>
#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QScrollArea>
#include <QScrollBar>
#include <QSplitter>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <algorithm>

#include "core/curves/quadratic_curve.h"
#include "ui/spiral/curve_map_window.h"
#include "ui/spiral/curve_table_model.h"
#include "ui/spiral/curves_pane.h"
#include "ui/spiral/explorer_companions.h"
#include "ui/spiral/law_plot.h"
#include "ui/spiral/race_plot.h"
#include "ui/spiral/spiral_view.h"
#include "ui/spiral/survey_pane.h"
#include "ui/spiral/survey_plot.h"

using wendulix::CurvesPane;
using wendulix::CurveTableModel;
using wendulix::ExplorerWindow;
using wendulix::QuadraticCurve;

namespace {

// Runs the event loop while it waits, up to 20 seconds, so counts finished elsewhere can reach the
// model; false means the counting was still going on when the time ran out.
bool CountsArrive(const CurveTableModel& curves) {
  return QTest::qWaitFor([&] { return !curves.Counting(); }, 20'000);
}

// The explorer at the size it opens, with the scan's curve and a curve of long figures counted
// over the most rotations a scan walks.
void OpenWithLongFigures(ExplorerWindow& explorer) {
  explorer.Curves().SetScanCurve(
      wendulix::ExplorerCurve{"Pronic + 41", QuadraticCurve{1, 1, 41}, QuadraticCurve{1, 1, 41}});
  explorer.CurvesPanel().SetInputs(CurvesPane::SquareMinus, 1'000'000);
  explorer.CurvesPanel().AddInputCurve();
  explorer.SetRotations(29999);
  explorer.show();
  QVERIFY(QTest::qWaitForWindowExposed(&explorer));
  QVERIFY(CountsArrive(explorer.Curves()));
}

// The menu entry of that text, without its access key's ampersand.
QAction* MenuEntry(const ExplorerWindow& explorer, const QString& menu, const QString& entry) {
  // Looks only at the entries directly in the named menu, not in submenus, and gives nullptr when
  // either the menu or the entry is absent, so callers check the result before using it.
  for (QAction* top : explorer.menuBar()->actions()) {
    if (top->text().remove(QLatin1Char('&')) != menu || !top->menu()) continue;
    for (QAction* action : top->menu()->actions()) {
      // text() returns a copy, so taking out the ampersand leaves the action's own text and access
      // key as they were.
      if (action->text().remove(QLatin1Char('&')) == entry) return action;
    }
  }
  return nullptr;
}

}  // namespace

// Qt Test runs the private slots in the order declared, and calls a test once for each row of the
// slot of the same name ending in _data. Every test builds its own ExplorerWindow, so no curves,
// sizes or focus carry over from one to the next.
class ExplorerWindowTest : public QObject {
  Q_OBJECT

 private slots:
  void thePictureTakesMostOfTheWindow_data();
  void thePictureTakesMostOfTheWindow();
  void aFamilyCurvesNameShowsWholeOnOneLine();
  void theDividerStaysWhereTheUserPutIt();
  void smallestSizeKeepsEveryControlWithinReach();
  void everyActionIsInAMenuWithItsKey_data();
  void everyActionIsInAMenuWithItsKey();
  void scanMarksHideAndShowTheMarks();
  void tabMovesBetweenThePanesAndTheTableIsOneStop();
  void enterInAFieldAddsTheCurve_data();
  void enterInAFieldAddsTheCurve();
  void escapeClosesTheExplorer();
  void deleteRemovesTheCurveButEditsAField();
  void cancelSurveyKeyStopsARunStartedAfterTheMenuWasOpened();
  void curveMapAndPlotsFollowTheExplorer();
};

void ExplorerWindowTest::thePictureTakesMostOfTheWindow_data() {
  QTest::addColumn<QSize>("size");
  QTest::newRow("the opening size") << QSize(1440, 900);
  QTest::newRow("beside a main window on a 1920 x 1080 screen") << QSize(1404, 1050);
  QTest::newRow("a 1280 x 720 screen") << QSize(1280, 690);
  QTest::newRow("full screen at 1920 x 1080") << QSize(1920, 1080);
}

void ExplorerWindowTest::thePictureTakesMostOfTheWindow() {
  QFETCH(QSize, size);
  ExplorerWindow explorer;
  explorer.resize(size);
  // The size is set before this call because the helper shows the window and counts without
  // resizing it.
  OpenWithLongFigures(explorer);
  const QSize picture = explorer.View().size();
  // The share is one of area, so the menu bar costs the picture as much as the panes do. A 1440 x
  // 900 window has 1,296,000 pixels, and the picture needs 777,600 of them, for example 900 x 864.
  const double share =
      double(picture.width()) * picture.height() / (double(explorer.width()) * explorer.height());
  QVERIFY2(share >= 0.6, qPrintable(QString::number(share)));
  // And every column of the curves table shows, figures and remove buttons alike.
  const QTableView& table = *explorer.CurvesPanel().Table();
  // A maximum of 0 means there is nothing to scroll sideways. The check is retried because the
  // columns may take their final widths only after some more events.
  QTRY_COMPARE(table.horizontalScrollBar()->maximum(), 0);
  for (int column = 0; column < CurveTableModel::ColumnCount; ++column) {
    // The position is counted from the viewport's left edge and turns negative for a column
    // scrolled off to the left, so both edges of each column are checked.
    QVERIFY(table.columnViewportPosition(column) >= 0);
    QVERIFY(table.columnViewportPosition(column) + table.columnWidth(column) <=
            table.viewport()->width());
  }
}

void ExplorerWindowTest::aFamilyCurvesNameShowsWholeOnOneLine() {
  // With the scan's row alone, before any remove button, the names had a few letters' room.
  ExplorerWindow explorer;
  explorer.resize(1440, 900);
  explorer.Curves().SetScanCurve(
      wendulix::ExplorerCurve{"Pronic + 41", QuadraticCurve{1, 1, 41}, QuadraticCurve{1, 1, 41}});
  explorer.show();
  QVERIFY(QTest::qWaitForWindowExposed(&explorer));
  const QTableView& table = *explorer.CurvesPanel().Table();
  // The width is measured in the table's own font, so the check holds whatever font the platform
  // gives. The text has the "Scan: " that goes before the name in the scan's row.
  const int text = table.fontMetrics().horizontalAdvance(QStringLiteral("Scan: Pronic + 41"));
  QTRY_VERIFY(table.columnWidth(CurveTableModel::Name) > text + 40);  // the tick and the colour
  QVERIFY(!table.wordWrap());
  QVERIFY(table.columnWidth(CurveTableModel::Remove) < text / 2);
}

void ExplorerWindowTest::theDividerStaysWhereTheUserPutIt() {
  ExplorerWindow explorer;
  explorer.resize(1440, 900);
  explorer.show();
  QVERIFY(QTest::qWaitForWindowExposed(&explorer));
  auto* splitter = explorer.findChild<QSplitter*>();
  QVERIFY(splitter);
  // The total leaves out the handle between the two sides, so the sizes asked for next add up to
  // what the splitter really has to share.
  const int total = splitter->sizes()[0] + splitter->sizes()[1];
  splitter->setSizes({total - 400, 400});
  // The splitter may adjust the sizes asked for to suit its children's limits, so the sizes it
  // settled on are read back and serve as the expected ones.
  const QList<int> put = splitter->sizes();
  // Rows of wider figures than any before, counted over the most rotations.
  explorer.SetRotations(29999);
  for (const int offset : {1, 1'000, 1'000'000}) {
    explorer.CurvesPanel().SetInputs(CurvesPane::SquareMinus, offset);
    explorer.CurvesPanel().AddInputCurve();
  }
  QVERIFY(CountsArrive(explorer.Curves()));
  // Lets any layout work that the new rows have queued run first; a divider that moved late would
  // otherwise slip past the comparison.
  QCoreApplication::processEvents();
  QCOMPARE(splitter->sizes(), put);
  // A larger window gives its room to the picture.
  explorer.resize(1600, 900);
  // Index 1 is the panes' side. Its width has to stay the same while the window grows by 160
  // pixels, which leaves them all to the picture at index 0.
  QTRY_COMPARE(splitter->sizes()[1], put[1]);
}

void ExplorerWindowTest::smallestSizeKeepsEveryControlWithinReach() {
  ExplorerWindow explorer;
  explorer.show();
  QVERIFY(QTest::qWaitForWindowExposed(&explorer));
  // Either the layout's hint or a minimum set on the window can stop it shrinking, so the larger
  // of each dimension counts: a hint of 300 x 360 with a minimum of 480 x 200 gives 480 x 360.
  const QSize smallest = explorer.minimumSizeHint().expandedTo(explorer.minimumSize());
  QVERIFY2(smallest.width() <= 480 && smallest.height() <= 360,
           qPrintable(QStringLiteral("%1 x %2").arg(smallest.width()).arg(smallest.height())));
  explorer.resize(480, 360);
  // The window system may apply a resize later, hence the retry; a window that could not shrink
  // this far would never reach the size.
  QTRY_COMPARE(explorer.size(), QSize(480, 360));
  // Each pane scrolls rather than squeeze its controls below their least size.
  auto* tabs = explorer.findChild<QTabWidget*>();
  for (int tab = 0; tab < tabs->count(); ++tab) {
    // Each tab is brought to the front before it is measured, since a page that has not been shown
    // may not have been laid out yet.
    tabs->setCurrentIndex(tab);
    auto* area = qobject_cast<QScrollArea*>(tabs->widget(tab));
    QVERIFY(area);
    // The pane is the widget inside the scroll area and may be taller than the part in view. What
    // counts is that it is never made smaller than its own least size.
    QWidget* pane = area->widget();
    QTRY_VERIFY(pane->height() >= pane->minimumSizeHint().height());
    QVERIFY(pane->width() >= pane->minimumSizeHint().width());
  }
}

// Each row names a menu, an entry and its key. The entry must match to the letter, the ellipsis
// character included, and an empty key sequence states that the entry has no shortcut.
void ExplorerWindowTest::everyActionIsInAMenuWithItsKey_data() {
  QTest::addColumn<QString>("menu");
  QTest::addColumn<QString>("entry");
  QTest::addColumn<QKeySequence>("key");
  QTest::newRow("save picture") << "File"
                                << "Save picture\u2026" << QKeySequence(Qt::CTRL | Qt::Key_S);
  QTest::newRow("export") << "File"
                          << "Export table as CSV\u2026" << QKeySequence(Qt::CTRL | Qt::Key_E);
  QTest::newRow("open curve list") << "File"
                                   << "Open curve list\u2026" << QKeySequence(Qt::CTRL | Qt::Key_O);
  QTest::newRow("save curve list")
      << "File"
      << "Save curve list\u2026" << QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S);
  QTest::newRow("close") << "File"
                         << "Close" << QKeySequence(Qt::CTRL | Qt::Key_W);
  // A standard key stands for the platform's own binding, so this row, like those for zooming,
  // expects whatever the platform uses for it.
  QTest::newRow("copy table") << "Edit"
                              << "Copy table" << QKeySequence(QKeySequence::Copy);
  QTest::newRow("copy picture") << "Edit"
                                << "Copy picture" << QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_C);
  QTest::newRow("full screen") << "View"
                               << "Full screen" << QKeySequence(Qt::Key_F11);
  QTest::newRow("labels") << "View"
                          << "Labels" << QKeySequence(Qt::CTRL | Qt::Key_L);
  QTest::newRow("scan marks") << "View"
                              << "Scan marks" << QKeySequence(Qt::CTRL | Qt::Key_M);
  QTest::newRow("zoom in") << "View"
                           << "Zoom in" << QKeySequence(QKeySequence::ZoomIn);
  QTest::newRow("zoom out") << "View"
                            << "Zoom out" << QKeySequence(QKeySequence::ZoomOut);
  QTest::newRow("whole range") << "View"
                               << "Whole range" << QKeySequence(Qt::CTRL | Qt::Key_0);
  QTest::newRow("more contrast") << "View"
                                 << "More contrast"
                                 << QKeySequence(Qt::CTRL | Qt::Key_BracketRight);
  QTest::newRow("less contrast") << "View"
                                 << "Less contrast" << QKeySequence(Qt::CTRL | Qt::Key_BracketLeft);
  QTest::newRow("curve map") << "View"
                             << "Curve map" << QKeySequence(Qt::CTRL | Qt::Key_K);
  QTest::newRow("survey plot") << "View"
                               << "Survey plot" << QKeySequence();
  QTest::newRow("race plot") << "View"
                             << "Race plot" << QKeySequence();
  QTest::newRow("law plot") << "View"
                            << "Law plot" << QKeySequence();
  QTest::newRow("add curve") << "Curves"
                             << "Add curve" << QKeySequence(Qt::CTRL | Qt::Key_N);
  QTest::newRow("remove curve") << "Curves"
                                << "Remove curve" << QKeySequence(Qt::Key_Delete);
  QTest::newRow("run survey") << "Survey"
                              << "Run survey" << QKeySequence(Qt::CTRL | Qt::Key_R);
  QTest::newRow("cancel survey") << "Survey"
                                 << "Cancel survey" << QKeySequence(Qt::CTRL | Qt::Key_Period);
  QTest::newRow("keys") << "Help"
                        << "Keys" << QKeySequence(Qt::Key_F1);
  QTest::newRow("about") << "Help"
                         << "About Wendulix" << QKeySequence();
}

void ExplorerWindowTest::everyActionIsInAMenuWithItsKey() {
  QFETCH(QString, menu);
  QFETCH(QString, entry);
  QFETCH(QKeySequence, key);
  ExplorerWindow explorer;
  const QAction* action = MenuEntry(explorer, menu, entry);
  QVERIFY(action);
  QCOMPARE(action->shortcut(), key);
  // Help > Keys lists it with its key.
  if (!key.isEmpty()) {
    const QStringList lines = wendulix::ExplorerKeysText(explorer.Actions()).split('\n');
    // The tab in front of the entry makes the whole text after it match, so a longer entry that
    // merely ends in the same words is not taken for this one.
    const auto line = std::find_if(lines.begin(), lines.end(), [&](const QString& text) {
      return text.endsWith(QLatin1Char('\t') + entry);
    });
    QVERIFY(line != lines.end());
    // The part before the tab can list several keys parted by commas, and one of them has to be
    // this key, spelt the way the platform writes it.
    QVERIFY(line->section(QLatin1Char('\t'), 0, 0)
                .split(QStringLiteral(", "))
                .contains(key.toString(QKeySequence::NativeText)));
  }
}

void ExplorerWindowTest::scanMarksHideAndShowTheMarks() {
  ExplorerWindow explorer;
  explorer.resize(600, 400);
  explorer.SetRotations(10);
  explorer.View().AppendCandidate(41, true);
  explorer.show();
  QVERIFY(QTest::qWaitForWindowExposed(&explorer));
  // The picture may be finished some time after the window appears; taking it earlier would
  // compare the later pictures with an incomplete one.
  QTRY_VERIFY(explorer.View().PictureIsCurrent());
  const QImage marked = explorer.View().Picture();
  QAction* marks = MenuEntry(explorer, QStringLiteral("View"), QStringLiteral("Scan marks"));
  QVERIFY(marks && marks->isCheckable() && marks->isChecked());
  // Triggering a checkable action flips its check mark. Nothing waits afterwards, so the view has
  // to give the changed picture as soon as trigger() returns.
  marks->trigger();
  QVERIFY(!explorer.View().ScanMarksShown());
  QVERIFY(explorer.View().Picture() != marked);
  marks->trigger();
  QVERIFY(explorer.View().ScanMarksShown());
  // The picture has to come back pixel for pixel, which also shows that the candidate was kept
  // while its mark was hidden.
  QCOMPARE(explorer.View().Picture(), marked);
}

void ExplorerWindowTest::tabMovesBetweenThePanesAndTheTableIsOneStop() {
  ExplorerWindow explorer;
  explorer.show();
  // Waits for the window to be active and not just exposed, because without an active window the
  // application has no focus widget to send the keys to.
  QVERIFY(QTest::qWaitForWindowActive(&explorer));
  explorer.CurvesPanel().SetInputs(CurvesPane::PronicPlus, 17);
  // Gives the table a second row: the scan's is row 0 and this curve is row 1, the row the arrow
  // key has to end on.
  explorer.CurvesPanel().AddInputCurve();
  QTableView* table = explorer.CurvesPanel().Table();
  explorer.View().setFocus();
  // From the picture to the panes' tabs, then into the curves table.
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
  QVERIFY(qobject_cast<QTabBar*>(QApplication::focusWidget()));
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
  QCOMPARE(QApplication::focusWidget(), table);
  // The arrows move within it; Tab leaves it at once, whatever cell is current.
  QTest::keyClick(table, Qt::Key_Down);
  QCOMPARE(table->currentIndex().row(), 1);
  QTest::keyClick(table, Qt::Key_Tab);
  QVERIFY(QApplication::focusWidget() != table);
  // With this setting on, Tab would step from cell to cell instead of leaving the table. The
  // survey's table is checked by the setting alone.
  QVERIFY(!table->tabKeyNavigation() && !explorer.Survey().Table()->tabKeyNavigation());
}

void ExplorerWindowTest::enterInAFieldAddsTheCurve_data() {
  QTest::addColumn<int>("kind");
  QTest::addColumn<int>("field");  // which of the kind's fields, in order
  QTest::addColumn<QString>("name");
  QTest::newRow("the offset") << int(CurvesPane::PronicPlus) << 0 << "Pronic + 17";
  QTest::newRow("a") << int(CurvesPane::Quadratic) << 0 << "2r^2 + r + 17";
  QTest::newRow("b") << int(CurvesPane::Quadratic) << 1 << "2r^2 + r + 17";
  QTest::newRow("c") << int(CurvesPane::Quadratic) << 2 << "2r^2 + r + 17";
}

void ExplorerWindowTest::enterInAFieldAddsTheCurve() {
  QFETCH(int, kind);
  QFETCH(int, field);
  QFETCH(QString, name);
  ExplorerWindow explorer;
  CurvesPane& pane = explorer.CurvesPanel();
  // For a quadratic the numbers are a = 2, b = 1 and c = 17, which gives the name 2r^2 + r + 17;
  // for the other kind the first number, 17, is the offset.
  pane.SetInputs(static_cast<CurvesPane::Kind>(kind), kind == CurvesPane::Quadratic ? 2 : 17, 1,
                 17);
  explorer.show();
  QVERIFY(QTest::qWaitForWindowActive(&explorer));
  QList<QAbstractSpinBox*> fields;
  for (QAbstractSpinBox* box : pane.findChildren<QAbstractSpinBox*>()) {
    // Keeps the fields the chosen kind shows, judged relative to the pane, so the result does not
    // depend on the pane itself being in view. The list follows the order of the pane's children,
    // which the "field" column relies on.
    if (box->isVisibleTo(&pane)) fields.append(box);
  }
  QVERIFY(field < fields.size());
  fields[field]->setFocus();
  QTest::keyClick(fields[field], Qt::Key_Return);
  const CurveTableModel& curves = explorer.Curves();
  // Two rows are the scan's and the new one, so this also fails if Return added the curve twice.
  QCOMPARE(curves.rowCount(), 2);
  QCOMPARE(curves.data(curves.index(1, CurveTableModel::Name), Qt::DisplayRole).toString(), name);
  QCOMPARE(pane.Table()->currentIndex().row(), 1);
}

void ExplorerWindowTest::escapeClosesTheExplorer() {
  ExplorerWindow explorer;
  explorer.show();
  QVERIFY(QTest::qWaitForWindowActive(&explorer));
  explorer.CurvesPanel().Table()->setFocus();
  // The key goes to the table and not to the window, since a focused child gets it first and could
  // keep it to itself.
  QTest::keyClick(explorer.CurvesPanel().Table(), Qt::Key_Escape);
  QVERIFY(!explorer.isVisible());
}

void ExplorerWindowTest::deleteRemovesTheCurveButEditsAField() {
  ExplorerWindow explorer;
  CurvesPane& pane = explorer.CurvesPanel();
  explorer.show();
  QVERIFY(QTest::qWaitForWindowActive(&explorer));
  pane.SetInputs(CurvesPane::PronicPlus, 17);
  pane.AddInputCurve();
  // In the offset field Delete deletes a digit, and the curve stays.
  QAbstractSpinBox* offset = nullptr;
  for (QAbstractSpinBox* box : pane.findChildren<QAbstractSpinBox*>()) {
    // The last visible spin box wins, so this finds the offset as long as the chosen kind shows no
    // other field after it.
    if (box->isVisible()) offset = box;
  }
  QVERIFY(offset);
  offset->setFocus();
  // Home puts the cursor before the 1 of 17, so Delete leaves 7. Delete is also the shortcut of
  // Remove curve, and the focused field has to claim the key before the shortcut does.
  QTest::keyClick(offset, Qt::Key_Home);
  QTest::keyClick(offset, Qt::Key_Delete);
  QCOMPARE(offset->text(), QStringLiteral("7"));
  QCOMPARE(explorer.Curves().rowCount(), 2);
  // In the table it removes the current curve, but never the scan's.
  pane.Table()->setFocus();
  // Adding the curve made its row current, so there is no need to select it before pressing
  // Delete.
  QTest::keyClick(pane.Table(), Qt::Key_Delete);
  QCOMPARE(explorer.Curves().rowCount(), 1);
  pane.Table()->selectRow(0);
  QTest::keyClick(pane.Table(), Qt::Key_Delete);
  QCOMPARE(explorer.Curves().rowCount(), 1);
}

void ExplorerWindowTest::cancelSurveyKeyStopsARunStartedAfterTheMenuWasOpened() {
  ExplorerWindow explorer;
  explorer.show();
  QVERIFY(QTest::qWaitForWindowActive(&explorer));
  QAction* cancel = MenuEntry(explorer, QStringLiteral("Survey"), QStringLiteral("Cancel survey"));
  QVERIFY(cancel);
  // Emitting the signal has the effect of opening the menu without a popup that takes the
  // keyboard. A disabled action ignores its shortcut, so an entry greyed at this moment must be
  // live again once a survey runs.
  emit qobject_cast<QMenu*>(cancel->parent())->aboutToShow();  // opened with nothing running
  wendulix::SurveyPane& survey = explorer.Survey();
  // 2,000,001 offsets over so many rotations keep the survey busy well past the next key press, so
  // there is still a run to cancel.
  survey.SetInputs(wendulix::SurveyPane::kAnyQuadratic, -1'000'000, 1'000'000, 29999);
  QTest::keyClick(&explorer, Qt::Key_R, Qt::ControlModifier);
  QVERIFY(survey.Running());
  QTest::keyClick(&explorer, Qt::Key_Period, Qt::ControlModifier);
  QVERIFY(!survey.Running());
}

// The generated code included below needs only the class declaration, so a test's body may also
// follow it, as the next one does.
QTEST_MAIN(ExplorerWindowTest)
#include "explorer_window_test.moc"

void ExplorerWindowTest::curveMapAndPlotsFollowTheExplorer() {
  // The curve map opens over the explorer's rotations, and a curve chosen there joins the table
  // once, however often it is chosen; the plots take the survey's rows and the shown curves.
  ExplorerWindow explorer;
  explorer.SetRotations(300);
  explorer.show();
  QVERIFY(QTest::qWaitForWindowExposed(&explorer));
  wendulix::ExplorerCompanions& companions = explorer.Companions();
  explorer.Actions().curveMap->trigger();
  QVERIFY(companions.CurveMap() && companions.CurveMap()->isVisible());
  // The range is half open: the last rotation is 300, so its end is 301.
  QCOMPARE(companions.CurveMap()->Request().rotations.end, 301);
  const int rows = explorer.Curves().rowCount();
  const wendulix::ExplorerCurve rich{QStringLiteral("Pronic + 41"), QuadraticCurve{1, 1, 41},
                                     QuadraticCurve{1, 1, 41}};
  emit companions.CurveMap()->CurveChosen(rich);
  // Choosing the same curve a second time must add no row; the row count below would otherwise be
  // two higher.
  emit companions.CurveMap()->CurveChosen(rich);
  QCOMPARE(explorer.Curves().rowCount(), rows + 1);
  // The count taken before the choice is also the index of the row added after it: with one row at
  // first, the new one is row 1.
  QCOMPARE(explorer.CurvesPanel().Table()->currentIndex().row(), rows);

  explorer.Survey().SetInputs(static_cast<int>(wendulix::CurveFamily::PronicPlus), 0, 50, 300);
  explorer.Survey().Run();
  QTRY_VERIFY_WITH_TIMEOUT(!explorer.Survey().Running(), 20'000);
  explorer.Actions().surveyPlot->trigger();
  explorer.Actions().lawPlot->trigger();
  QCOMPARE(companions.SurveyPlotWindow()->Rows().size(), explorer.Survey().Rows().size());
  QCOMPARE(companions.LawPlotWindow()->Rows().size(), explorer.Survey().Rows().size());
  // Without this, the comparisons above would also hold for a survey that found nothing, with 0
  // rows on each side.
  QVERIFY(!explorer.Survey().Rows().empty());
  // A later survey reaches the open plots.
  explorer.Survey().SetInputs(static_cast<int>(wendulix::CurveFamily::PronicPlus), 0, 3, 300);
  explorer.Survey().Run();
  QTRY_VERIFY_WITH_TIMEOUT(!explorer.Survey().Running(), 20'000);
  QCOMPARE(companions.SurveyPlotWindow()->Rows().size(), explorer.Survey().Rows().size());

  explorer.Actions().racePlot->trigger();
  QTRY_VERIFY_WITH_TIMEOUT(!companions.RacePlotWindow()->Lines().empty(), 20'000);
  // The extra parentheses keep the commas inside the braces from being read as separators of the
  // macro's arguments.
  QCOMPARE(companions.RacePlotWindow()->Lines().front().curve.curve, (QuadraticCurve{1, 1, 41}));
}
