// SPDX-License-Identifier: GPL-3.0-or-later
// The explorer beside the main window: F2 and the list's context menu show and hide it as a
// window of its own while the main window keeps its size, it draws the last scan's range, the
// current ray or curve and the scan's candidates as their lines arrive, the selected lines are
// ringed, a click on a candidate selects its line, and closing during a scan with the explorer
// shown ends everything.

#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <limits>
#include <memory>
#include <variant>

#include "core/curves/primality64.h"
#include "core/spiral/spiral_geometry.h"
#include "tests/ui/window/window_test_support.h"
#include "ui/spiral/curve_table_model.h"
#include "ui/spiral/curves_pane.h"
#include "ui/spiral/explorer_link.h"
#include "ui/spiral/explorer_window.h"
#include "ui/spiral/spiral_view.h"
#include "ui/spiral/survey_pane.h"
#include "ui/window/main_window.h"
#include "ui/window/result_list_model.h"

using wendulix::ExplorerWindow;
using wendulix::Form1;
using wendulix::SpiralView;
using wendulix::testing::MessageBoxCatcher;
using wendulix::testing::PrepareHalfTurnScan;
using wendulix::testing::RunProgram;
using wendulix::testing::WriteSomeResults;

namespace {

// The half-turn scan lists the pronic numbers: line i holds (i + 1)(i + 2).
std::int32_t HalfTurnCandidate(int line) {
  return (line + 1) * (line + 2);
}

QPointF PixelOf(const SpiralView& view, double n) {
  const wendulix::PixelPoint at = view.Viewport().ToPixel(wendulix::SpiralPosition(n));
  return {at.x, at.y};
}

// The line whose mark lies exactly where the number sits; none when no mark is there.
int MarkedLineAt(const SpiralView& view, double n) {
  return view.CandidateLineAt(PixelOf(view, n)).value_or(-1);
}

void ShowForm(Form1& form) {
  form.show();
  QVERIFY(QTest::qWaitForWindowExposed(&form));
}

QMenu* OpenListMenu(Form1& form) {
  const QPoint at(10, 10);
  QContextMenuEvent event(QContextMenuEvent::Mouse, at, form.List1->viewport()->mapToGlobal(at));
  QApplication::sendEvent(form.List1->viewport(), &event);
  return qobject_cast<QMenu*>(QApplication::activePopupWidget());
}

QStringList EntryTexts(const QMenu& menu) {
  QStringList texts;
  for (const QAction* action : menu.actions()) texts.append(action->text());
  return texts;
}

// The scan's own curve, the first row of the curves table.
QString ScanGuide(const ExplorerWindow& explorer) {
  const std::optional<wendulix::ExplorerCurve>& curve = explorer.Curves().CurveAt(0);
  if (!curve) return QStringLiteral("none");
  const wendulix::SpiralGuide& guide = curve->guide;
  if (const auto* ray = std::get_if<wendulix::SpiralRay>(&guide)) {
    return QStringLiteral("ray %1").arg(ray->turnFraction);
  }
  if (const auto* curve = std::get_if<wendulix::QuadraticCurve>(&guide)) {
    return QStringLiteral("curve %1 %2 %3").arg(curve->a).arg(curve->b).arg(curve->c);
  }
  return QStringLiteral("none");
}

QList<int> SelectedRows(const Form1& form) {
  QList<int> rows;
  for (const QModelIndex& index : form.List1->selectionModel()->selectedIndexes()) {
    rows.append(index.row());
  }
  std::sort(rows.begin(), rows.end());
  return rows;
}

// Counts the paintings of a widget.
class PaintCounter : public QObject {
 public:
  explicit PaintCounter(QWidget& widget) { widget.installEventFilter(this); }
  int count = 0;

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Paint) ++count;
    return false;
  }
};

}  // namespace

class SpiralWindowTest : public QObject {
  Q_OBJECT

 private slots:
  void explorerHiddenAtStart();
  void f2TogglesTheExplorerAndTheWindowKeepsItsSize_data();
  void f2TogglesTheExplorerAndTheWindowKeepsItsSize();
  void contextMenuShowsHidesAndCopies();
  void rangeIsTheLastScansRotations_data();
  void rangeIsTheLastScansRotations();
  void guideFollowsTheInputs_data();
  void guideFollowsTheInputs();
  void scanMarksItsCandidatesAndResetClearsThem_data();
  void scanMarksItsCandidatesAndResetClearsThem();
  void marksShowWhatTheScanFound_data();
  void marksShowWhatTheScanFound();
  void marksFollowTheScanOnceAFrame();
  void selectedLinesAreRinged_data();
  void selectedLinesAreRinged();
  void clickOnACandidateSelectsAndShowsItsLine();
  void closingDuringScanWithExplorerShownEndsCleanly();
  void clicksQueuedWhileWorkRunsEachActOnce();
  void closingEndsTheSurveyInHand_data();
  void closingEndsTheSurveyInHand();
};

void SpiralWindowTest::explorerHiddenAtStart() {
  Form1 form;
  ExplorerWindow& explorer = AttachExplorer(form);
  ShowForm(form);
  QVERIFY(!explorer.isVisible());
  QCOMPARE(explorer.View().Rotations(), 100);
  // A window of its own, not one of the form's widgets.
  QVERIFY(explorer.isWindow());
  QVERIFY(!form.isAncestorOf(&explorer));
  QCOMPARE(explorer.windowTitle(), QStringLiteral("Wendulix Explorer"));
}

void SpiralWindowTest::f2TogglesTheExplorerAndTheWindowKeepsItsSize_data() {
  QTest::addColumn<QString>("focused");
  QTest::newRow("rotations") << "Text1";
  QTest::newRow("offset") << "Combo2";
  QTest::newRow("list") << "List1";
  QTest::newRow("test button") << "Command1";
}

void SpiralWindowTest::f2TogglesTheExplorerAndTheWindowKeepsItsSize() {
  QFETCH(QString, focused);
  Form1 form;
  ExplorerWindow& explorer = AttachExplorer(form);
  SpiralView& spiral = explorer.View();
  ShowForm(form);
  WriteSomeResults(form);
  auto* focus = form.findChild<QWidget*>(focused);
  focus->setFocus();
  const QSize start = form.size();

  QTest::keyClick(focus, Qt::Key_F2);
  QCOMPARE(form.size(), start);
  QCOMPARE(form.minimumSize(), form.maximumSize());
  QVERIFY(explorer.isVisible());
  QVERIFY(spiral.isVisible());
  // Resizable and maximisable, unlike the form.
  QVERIFY(explorer.minimumSize() != explorer.maximumSize());
  QVERIFY(explorer.windowFlags() & Qt::WindowMaximizeButtonHint);

  QTest::keyClick(focus, Qt::Key_F2);
  QCOMPARE(form.size(), start);
  QVERIFY(!explorer.isVisible());

  // The key reached no control: nothing typed, nothing reset, the focus where it was.
  QCOMPARE(form.Text1->text(), QStringLiteral("1000"));
  QCOMPARE(form.Combo2->currentText(), QStringLiteral("0"));
  QCOMPARE(form.resultLines->LineCount(), 1);
  QVERIFY(focus->isAncestorOf(QApplication::focusWidget()) || focus == QApplication::focusWidget());
}

void SpiralWindowTest::contextMenuShowsHidesAndCopies() {
  Form1 form;
  ExplorerWindow& explorer = AttachExplorer(form);
  SpiralView& spiral = explorer.View();
  ShowForm(form);
  const QSize start = form.size();
  QGuiApplication::clipboard()->setText(QStringLiteral("held before"));

  // Hidden, the explorer has no picture to copy.
  QMenu* menu = OpenListMenu(form);
  QVERIFY(menu);
  QCOMPARE(EntryTexts(*menu), QStringList({"Show spiral", "Copy picture"}));
  QVERIFY(!menu->actions().at(1)->isEnabled());
  menu->actions().at(0)->trigger();
  menu->close();
  QVERIFY(spiral.isVisible());
  QCOMPARE(form.size(), start);

  QSignalSpy completed(&spiral, &SpiralView::PictureCompleted);
  QVERIFY(completed.wait(10'000));
  menu = OpenListMenu(form);
  QVERIFY(menu);
  QCOMPARE(EntryTexts(*menu), QStringList({"Hide spiral", "Copy picture"}));
  QVERIFY(menu->actions().at(1)->isEnabled());
  menu->actions().at(1)->trigger();
  menu->close();
  const QImage copied = QGuiApplication::clipboard()->image();
  QCOMPARE(copied.size(), spiral.Picture().size());
  QCOMPARE(copied.convertToFormat(QImage::Format_RGB32),
           spiral.Picture().convertToFormat(QImage::Format_RGB32));

  menu = OpenListMenu(form);
  QVERIFY(menu);
  menu->actions().at(0)->trigger();
  menu->close();
  QVERIFY(!spiral.isVisible());
  QCOMPARE(form.size(), start);
}

void SpiralWindowTest::rangeIsTheLastScansRotations_data() {
  QTest::addColumn<QString>("rotations");
  QTest::addColumn<int>("drawn");
  QTest::newRow("whole") << "12" << 12;
  QTest::newRow("a tie rounds to even, down") << "12.5" << 12;
  QTest::newRow("a tie rounds to even, up") << "13.5" << 14;
  QTest::newRow("exponent") << "1e1" << 10;
  QTest::newRow("no number") << "abc" << 0;
  QTest::newRow("negative: rotation 0 alone") << "-5" << 0;
  QTest::newRow("refused: the last scan's stays") << "30000" << 3;
}

void SpiralWindowTest::rangeIsTheLastScansRotations() {
  QFETCH(QString, rotations);
  QFETCH(int, drawn);
  Form1 form;
  ExplorerWindow& explorer = AttachExplorer(form);
  SpiralView& spiral = explorer.View();
  MessageBoxCatcher catcher;
  form.Text1->setText(QStringLiteral("3"));
  form.Command1->click();
  QCOMPARE(spiral.Rotations(), 3);
  // Typing alone draws nothing new: the range is the scan's.
  form.Text1->setText(rotations);
  QCOMPARE(spiral.Rotations(), 3);
  form.Command1->click();
  QCOMPARE(spiral.Rotations(), drawn);
}

void SpiralWindowTest::guideFollowsTheInputs_data() {
  QTest::addColumn<bool>("linesMode");
  QTest::addColumn<int>("scaleOrPole");
  QTest::addColumn<QString>("angleOrOffset");
  QTest::addColumn<QString>("guide");
  // The families in the list's order: 0 "Pronic +", 1 "Pronic -", 2 "Square +", 3 "Square -".
  // A curve is a k² + b k + c of the rotation number k.
  QTest::newRow("start-up: pronic + 0") << false << 0 << "0" << QStringLiteral("curve 1 1 0");
  QTest::newRow("square + 41, text after it")
      << false << 2 << "41abc" << QStringLiteral("curve 1 0 41");
  QTest::newRow("offset rounded down") << false << 3 << "7.9" << QStringLiteral("curve 1 0 -7");
  QTest::newRow("negative offset rounded down")
      << false << 1 << "-2.5" << QStringLiteral("curve 1 1 3");
  QTest::newRow("offset exact past the double's digits")
      << false << 2 << "9.2233720368547e18" << QStringLiteral("curve 1 0 9223372036854700000");
  QTest::newRow("offset past 64 bits: none") << false << 0 << "1e20" << QStringLiteral("none");
  QTest::newRow("negative offset past 64 bits: none")
      << false << 1 << "-1e20" << QStringLiteral("none");
  QTest::newRow("degrees") << true << 0 << "90" << QStringLiteral("ray 0.25");
  QTest::newRow("degrees 0.0: Auto plays no part") << true << 0 << "0.0" << QStringLiteral("ray 0");
  QTest::newRow("radians: pi is one turn") << true << 1 << "pi / 2" << QStringLiteral("ray 0.5");
  QTest::newRow("fractions") << true << 2 << "1 / 2" << QStringLiteral("ray 0.5");
  QTest::newRow("fraction without slash: none") << true << 2 << "0.5" << QStringLiteral("none");
  QTest::newRow("fraction over zero: none") << true << 2 << "1 / 0" << QStringLiteral("none");
}

void SpiralWindowTest::guideFollowsTheInputs() {
  QFETCH(bool, linesMode);
  QFETCH(int, scaleOrPole);
  QFETCH(QString, angleOrOffset);
  QFETCH(QString, guide);
  Form1 form;
  ExplorerWindow& explorer = AttachExplorer(form);
  emit form.SpiralViewRequested();
  (linesMode ? form.optLines : form.optCurves)->click();
  form.Combo1->setCurrentIndex(scaleOrPole);
  form.Combo2->setEditText(angleOrOffset);
  QCOMPARE(ScanGuide(explorer), guide);
}

void SpiralWindowTest::scanMarksItsCandidatesAndResetClearsThem_data() {
  QTest::addColumn<bool>("shownDuringScan");
  QTest::newRow("shown during the scan") << true;
  QTest::newRow("shown after it") << false;
}

void SpiralWindowTest::scanMarksItsCandidatesAndResetClearsThem() {
  QFETCH(bool, shownDuringScan);
  Form1 form;
  ExplorerWindow& explorer = AttachExplorer(form);
  SpiralView& spiral = explorer.View();
  ShowForm(form);
  if (shownDuringScan) QTest::keyClick(form.Text1, Qt::Key_F2);
  PrepareHalfTurnScan(form, QStringLiteral("12"));
  form.Command1->click();
  if (!shownDuringScan) QTest::keyClick(form.Text1, Qt::Key_F2);

  const SpiralView& view = spiral;
  QCOMPARE(view.Rotations(), 12);
  QCOMPARE(ScanGuide(explorer), QStringLiteral("ray 0.5"));
  QCOMPARE(form.resultLines->LineCount(), 13);
  for (int line = 0; line < 13; ++line) QCOMPARE(MarkedLineAt(view, HalfTurnCandidate(line)), line);
  QCOMPARE(MarkedLineAt(view, 3), -1);  // no candidate of this scan
  // The scan's summary selects the first line.
  QCOMPARE(view.SelectedLines(), std::vector<int>{0});

  form.Command2->click();
  QCOMPARE(MarkedLineAt(view, HalfTurnCandidate(0)), -1);
}

void SpiralWindowTest::marksShowWhatTheScanFound_data() {
  QTest::addColumn<bool>("composites");
  QTest::newRow("primes only") << false;
  QTest::newRow("primes and composites") << true;
}

// A prime's mark is a filled disc in the highlight colour, a composite's only a circle. The lines
// of a primes-only scan carry no prime mark in their text, yet every one of them is a prime.
void SpiralWindowTest::marksShowWhatTheScanFound() {
  QFETCH(bool, composites);
  Form1 form;
  ExplorerWindow& explorer = AttachExplorer(form);
  SpiralView& spiral = explorer.View();
  ShowForm(form);
  QTest::keyClick(form.Text1, Qt::Key_F2);
  form.Combo1->setCurrentIndex(static_cast<int>(wendulix::CurveFamily::SquarePlus));
  form.Combo2->setEditText(QStringLiteral("1"));
  form.ckComposite->setChecked(composites);
  form.Text1->setText(QStringLiteral("12"));
  form.Command1->click();
  // The scan's curve runs over its marks' centres; hidden, it leaves them to be seen.
  explorer.Curves().SetShown(0, false);

  const QImage picture = spiral.Picture();
  const QRgb highlight = spiral.palette().color(QPalette::Highlight).rgb();
  int primes = 0;
  for (int line = 0; line < form.resultLines->LineCount(); ++line) {
    const std::int32_t n = form.resultLines->CandidateAt(line).number;
    const bool prime = n == 1 || wendulix::IsPrime64(static_cast<std::uint64_t>(n));
    primes += prime ? 1 : 0;
    const QPoint centre = (PixelOf(spiral, n) * spiral.devicePixelRatioF()).toPoint();
    QCOMPARE(picture.pixel(centre) == highlight, prime);
  }
  // 1, 2, 5, 17, 37, 101 and, with the composites, 10, 26, 50, 65, 82, 122, 145.
  QCOMPARE(primes, 6);
  QCOMPARE(form.resultLines->LineCount(), composites ? 13 : 6);
}

void SpiralWindowTest::marksFollowTheScanOnceAFrame() {
  constexpr int kRotations = 20000;
  Form1 form;
  ExplorerWindow& explorer = AttachExplorer(form);
  SpiralView& spiral = explorer.View();
  ShowForm(form);
  QTest::keyClick(form.Text1, Qt::Key_F2);
  PrepareHalfTurnScan(form, QString::number(kRotations));
  const PaintCounter paints(spiral);

  // Whenever the scan yields, the explorer has marked the lines the list shows, the last included.
  int midScanLooks = 0;
  int lastLinesUnmarked = 0;
  QTimer look;
  QObject::connect(&look, &QTimer::timeout, [&] {
    const int shown = form.resultLines->rowCount();
    if (shown == 0 || shown > kRotations) return;
    ++midScanLooks;
    if (MarkedLineAt(spiral, HalfTurnCandidate(shown - 1)) != shown - 1) {
      ++lastLinesUnmarked;
    }
  });
  look.start(1);
  form.Command1->click();
  look.stop();

  QVERIFY(midScanLooks > 0);
  QCOMPARE(lastLinesUnmarked, 0);
  QCOMPARE(MarkedLineAt(spiral, HalfTurnCandidate(kRotations)), kRotations);
  // Painted a frame at a time, never once a rotation.
  QVERIFY2(paints.count < kRotations / 20, qPrintable(QString::number(paints.count)));
}

void SpiralWindowTest::selectedLinesAreRinged_data() {
  QTest::addColumn<QList<int>>("clicked");  // a line, then lines with Ctrl, one with Shift
  QTest::addColumn<int>("shiftClicked");
  QTest::addColumn<QList<int>>("ringed");
  QTest::newRow("one line") << QList<int>{4} << -1 << QList<int>{4};
  QTest::newRow("Ctrl adds lines") << QList<int>{1, 3, 7} << -1 << QList<int>{1, 3, 7};
  QTest::newRow("Shift adds a range") << QList<int>{2} << 5 << QList<int>{2, 3, 4, 5};
}

void SpiralWindowTest::selectedLinesAreRinged() {
  QFETCH(QList<int>, clicked);
  QFETCH(int, shiftClicked);
  QFETCH(QList<int>, ringed);
  Form1 form;
  ExplorerWindow& explorer = AttachExplorer(form);
  SpiralView& spiral = explorer.View();
  ShowForm(form);
  QTest::keyClick(form.Text1, Qt::Key_F2);
  PrepareHalfTurnScan(form, QStringLiteral("12"));
  form.Command1->click();

  QWidget* lines = form.List1->viewport();
  const auto clickLine = [&](int line, Qt::KeyboardModifiers modifiers) {
    const QRect row = form.List1->visualRect(form.resultLines->index(line));
    QTest::mouseClick(lines, Qt::LeftButton, modifiers, row.center());
  };
  clickLine(clicked.front(), Qt::NoModifier);
  for (qsizetype i = 1; i < clicked.size(); ++i) clickLine(clicked[i], Qt::ControlModifier);
  if (shiftClicked >= 0) clickLine(shiftClicked, Qt::ShiftModifier);

  QCOMPARE(SelectedRows(form), ringed);
  QCOMPARE(spiral.SelectedLines(), std::vector<int>(ringed.begin(), ringed.end()));
  form.Command2->click();
  QVERIFY(spiral.SelectedLines().empty());
}

void SpiralWindowTest::clickOnACandidateSelectsAndShowsItsLine() {
  constexpr int kLine = 90;
  Form1 form;
  ExplorerWindow& explorer = AttachExplorer(form);
  SpiralView& spiral = explorer.View();
  ShowForm(form);
  QTest::keyClick(form.Text1, Qt::Key_F2);
  PrepareHalfTurnScan(form, QStringLiteral("100"));
  form.Command1->click();
  form.List1->scrollToTop();
  const QModelIndex line = form.resultLines->index(kLine);
  QVERIFY(!form.List1->viewport()->rect().intersects(form.List1->visualRect(line)));

  QTest::mouseClick(&spiral, Qt::LeftButton, Qt::NoModifier,
                    PixelOf(spiral, HalfTurnCandidate(kLine)).toPoint());
  QCOMPARE(SelectedRows(form), QList<int>{kLine});
  QCOMPARE(form.List1->currentIndex(), line);
  QVERIFY(form.List1->viewport()->rect().contains(form.List1->visualRect(line)));
  QCOMPARE(spiral.SelectedLines(), std::vector<int>{kLine});
}

void SpiralWindowTest::closingDuringScanWithExplorerShownEndsCleanly() {
  Form1 form;
  AttachExplorer(form);
  ShowForm(form);
  QTest::keyClick(form.Text1, Qt::Key_F2);
  form.Text1->setText(QStringLiteral("29999"));
  const int exitCode = RunProgram([&form] {
    QTimer::singleShot(20, &form, &Form1::close);
    form.Command1->click();
  });

  QCOMPARE(exitCode, 0);
  QVERIFY(form.IsEnding());
  QVERIFY(!form.isVisible());
  QVERIFY(form.resultLines->LineCount() < 30000);
  // The form, its explorer and the explorer's threads go when the test ends.
}

void SpiralWindowTest::clicksQueuedWhileWorkRunsEachActOnce() {
  // The largest range with curves whose values leap, a survey, counts and the picture under way:
  // clicks on Add made meanwhile wait their turn, and each adds its one curve.
  Form1 form;
  ExplorerWindow& explorer = AttachExplorer(form);
  ShowForm(form);
  explorer.SetRotations(29999);
  emit form.SpiralViewRequested();
  QVERIFY(QTest::qWaitForWindowExposed(&explorer));
  wendulix::CurveTableModel& curves = explorer.Curves();
  for (const std::int64_t c : {29, 31, 37}) {
    curves.AddCurve({QStringLiteral("2 r^2 + %1").arg(c), wendulix::QuadraticCurve{2, 0, c},
                     wendulix::QuadraticCurve{2, 0, c}});
  }
  explorer.Survey().SetInputs(static_cast<int>(wendulix::CurveFamily::PronicPlus), 0, 1'000'000,
                              29999);
  explorer.Survey().Run();
  QPushButton* add = nullptr;
  for (QPushButton* button : explorer.CurvesPanel().findChildren<QPushButton*>()) {
    if (button->text() == QStringLiteral("&Add")) add = button;
  }
  QVERIFY(add);
  const int rows = curves.rowCount();
  constexpr int kClicks = 3;
  const QPointF middle = QRectF(add->rect()).center();
  for (int i = 0; i < kClicks; ++i) {
    // Each click adds a curve of its own: one already in the table would only be selected.
    QMetaObject::invokeMethod(
        &explorer.CurvesPanel(),
        [&explorer, i] {
          explorer.CurvesPanel().SetInputs(wendulix::CurvesPane::PronicPlus, 100 + i);
        },
        Qt::QueuedConnection);
    for (const QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
      QCoreApplication::postEvent(
          add, new QMouseEvent(type, middle, add->mapToGlobal(middle), Qt::LeftButton,
                               type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton,
                               Qt::NoModifier));
    }
  }
  QTRY_COMPARE(curves.rowCount(), rows + kClicks);
  QTest::qWait(200);
  QCOMPARE(curves.rowCount(), rows + kClicks);
  QVERIFY(explorer.Survey().Running());
  explorer.Survey().Cancel();
}

void SpiralWindowTest::closingEndsTheSurveyInHand_data() {
  QTest::addColumn<int>("family");
  QTest::addColumn<int>("lastOffset");
  QTest::addColumn<int>("rotations");
  QTest::addColumn<QString>("order");
  QTest::newRow("a million offsets over 100,000 rotations")
      << static_cast<int>(wendulix::CurveFamily::PronicPlus) << 1'000'000 << 100'000 << "primes";
  // Every value below 2, so each offset costs only its constant: 2^31 of them.
  QTest::newRow("every value below 2, by the constant")
      << static_cast<int>(wendulix::CurveFamily::SquareMinus) << std::numeric_limits<int>::max()
      << 1 << "C";
}

void SpiralWindowTest::closingEndsTheSurveyInHand() {
  QFETCH(int, family);
  QFETCH(int, lastOffset);
  QFETCH(int, rotations);
  QFETCH(QString, order);
  auto form = std::make_unique<Form1>();
  ExplorerWindow& explorer = AttachExplorer(*form);
  ShowForm(*form);
  emit form->SpiralViewRequested();
  QVERIFY(QTest::qWaitForWindowExposed(&explorer));
  wendulix::SurveyPane& survey = explorer.Survey();
  survey.SetInputs(family, 0, lastOffset, rotations);
  for (QComboBox* box : survey.findChildren<QComboBox*>()) {
    if (box->findText(order) >= 0) box->setCurrentText(order);
  }
  QSignalSpy finished(&survey, &wendulix::SurveyPane::Finished);
  survey.Run();
  QTest::qWait(300);
  QVERIFY(survey.Running());
  // As the program ends: the main window closes and goes, and the explorer with it.
  QElapsedTimer ending;
  ending.start();
  form->close();
  form.reset();
  // A survey told to stop ends within one offset's work; one that ran on would take minutes.
  QVERIFY2(ending.elapsed() < 5000, qPrintable(QStringLiteral("%1 ms").arg(ending.elapsed())));
  QCOMPARE(finished.count(), 0);
}

QTEST_MAIN(SpiralWindowTest)
#include "spiral_window_test.moc"
