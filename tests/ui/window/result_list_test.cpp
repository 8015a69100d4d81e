// SPDX-License-Identifier: GPL-3.0-or-later
// The result list: fields on the tab stops, the dragged text, and the current line apart from
// the selection.

#include <QFontMetricsF>
#include <QListView>
#include <QMimeData>
#include <QTest>
#include <memory>

#include "ui/window/main_window.h"
#include "ui/window/result_line_delegate.h"
#include "ui/window/result_list_model.h"

using wendulix::Form1;
using wendulix::ResultLineDelegate;

// Checks the result list in three parts: where the delegate places tab-separated fields, what the
// model hands to a drag, and how the current line and the selection stay independent. The model
// works in two steps that most of this relies on: Append stores a line, and AnnounceNewLines makes
// the stored lines visible as rows. Tests that need a font, a delegate or a selection go through
// Form1; the others use a bare model.
class ResultListTest : public QObject {
  Q_OBJECT

 private slots:
  void fieldsOnTabStops_data();
  void fieldsOnTabStops();
  void dragCarriesSelectedLinesInListOrder();
  void currentLineLeavesSelectionAlone();
  void linesReachViewOnlyWhenAnnounced();
};

void ResultListTest::fieldsOnTabStops_data() {
  QTest::addColumn<QString>("line");
  QTest::addColumn<QList<int>>("stopUnits");  // where each field begins, in dialog units

  // The tab stops are at 40, 130, 185 and 240, and each field here is short enough to end before
  // the next one.
  QTest::newRow("a result line") << QString(" 12 , \t144 - 169 , \t156 , \t182 , \t13.49")
                                 << QList<int>{0, 40, 130, 185, 240};
  // Past the last stop the list's default stops, every 32 units, hold.
  QTest::newRow("first field past the first stop")
      << QString("12345678901234567890 , \t2\t3\t4\t5") << QList<int>{0, 130, 185, 240, 256};
  // Four tabs separate five fields, and an empty field still takes up its stop.
  QTest::newRow("empty fields move on a stop each")
      << QString("\t\t\t\t") << QList<int>{0, 40, 130, 185, 240};
  QTest::newRow("a line that begins with a tab") << QString("\tx") << QList<int>{0, 40};
}

void ResultListTest::fieldsOnTabStops() {
  QFETCH(QString, line);
  QFETCH(QList<int>, stopUnits);
  Form1 form;
  const QFontMetricsF metrics(form.List1->font());
  const auto& delegate = *qobject_cast<const ResultLineDelegate*>(form.List1->itemDelegate());
  // Dialog units scale with the font, so the expected positions are multiplied by this and not
  // written in pixels.
  const qreal unit = delegate.DialogUnit();

  const std::vector<ResultLineDelegate::PlacedField> fields = delegate.PlaceFields(line, metrics);
  // Ends the test on a mismatch, so the loop cannot index past stopUnits.
  QCOMPARE(static_cast<qsizetype>(fields.size()), stopUnits.size());
  for (std::size_t i = 0; i < fields.size(); ++i) {
    QCOMPARE(fields[i].left, stopUnits[static_cast<qsizetype>(i)] * unit);
  }
  QCOMPARE(fields.back().text, QStringView(line).mid(line.lastIndexOf(u'\t') + 1));
}

void ResultListTest::dragCarriesSelectedLinesInListOrder() {
  wendulix::ResultListModel model;
  for (const char* line : {"a\t1", "b\t2", "c\t3"}) model.Append(QString::fromLatin1(line), {});
  // Without this the model has no rows yet, and index(2) would be invalid.
  model.AnnounceNewLines();
  // The indexes are passed in reverse to show that list order decides, not the order of selection.
  // The caller owns the returned object.
  const std::unique_ptr<QMimeData> dragged(model.mimeData({model.index(2), model.index(0)}));
  QCOMPARE(dragged->text(), QStringLiteral("a\t1\r\nc\t3"));
  QVERIFY(model.flags(model.index(1)).testFlag(Qt::ItemIsDragEnabled));
}

void ResultListTest::currentLineLeavesSelectionAlone() {
  Form1 form;
  for (int i = 0; i < 300; ++i) form.scanOutput.AppendResultLine("line", {});
  form.scanOutput.SelectResultLine(5);
  // Selecting a second line adds to the selection, so 5 and 7 both stay selected.
  form.scanOutput.SelectResultLine(7);
  form.scanOutput.SetCurrentLine(250);
  const QItemSelectionModel& selection = *form.List1->selectionModel();
  QCOMPARE(selection.currentIndex().row(), 250);
  QCOMPARE(selection.selectedRows().size(), 2);
  QVERIFY(selection.isRowSelected(5) && selection.isRowSelected(7));
  // A negative line removes the current line and still leaves the selection as it was.
  form.scanOutput.SetCurrentLine(-1);
  QVERIFY(!selection.currentIndex().isValid());
  QCOMPARE(selection.selectedRows().size(), 2);
}

void ResultListTest::linesReachViewOnlyWhenAnnounced() {
  wendulix::ResultListModel model;
  int insertions = 0;
  connect(&model, &QAbstractItemModel::rowsInserted, [&insertions] { ++insertions; });
  for (int i = 0; i < 60'000; ++i) model.Append(QStringLiteral("line"), {});
  QCOMPARE(model.LineCount(), 60'000);
  QCOMPARE(model.rowCount(), 0);
  model.AnnounceNewLines();
  // The second call finds nothing new and must not signal again, hence the single insertion for
  // 60,000 lines.
  model.AnnounceNewLines();
  QCOMPARE(model.rowCount(), 60'000);
  QCOMPARE(insertions, 1);
  model.Clear();
  QCOMPARE(model.LineCount(), 0);
  QCOMPARE(model.rowCount(), 0);
}

QTEST_MAIN(ResultListTest)
#include "result_list_test.moc"
