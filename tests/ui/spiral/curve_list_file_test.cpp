// SPDX-License-Identifier: GPL-3.0-or-later
// Curve lists: what is saved opens again as it was, to the last digit of the largest
// coefficient, and a damaged or foreign file is refused whole, with a message that says why.

#include "ui/spiral/curve_list_file.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include "ui/spiral/curve_table_model.h"

using wendulix::CurveTableModel;
using wendulix::ListedCurve;
using wendulix::OpenedCurveList;
using wendulix::QuadraticCurve;

namespace {

// 2^62 - 1, or 4611686018427387903, is the largest coefficient a list may hold: the row "a
// coefficient too large" in refusedFiles_data has the next whole number refused.
constexpr std::int64_t kLargest = (std::int64_t{1} << 62) - 1;

// Between them the entries cover a name with a non-ASCII minus and quotation marks that JSON must
// escape, a hidden curve, and both ends of the coefficient range.
const std::vector<ListedCurve> kCurves{
    {QStringLiteral("Pronic + 41"), {1, 1, 41}, QColor(0xe4, 0x1a, 0x1c), true},
    {QStringLiteral("Square \u2212 1, \"hidden\""), {1, 0, -1}, QColor(0x37, 0x7e, 0xb8), false},
    // Past 2^53 a double would round the coefficients to other curves.
    {QStringLiteral("edges"), {kLargest, -kLargest, kLargest}, QColor(0, 0, 0), true},
};

// Returns an empty path if the file cannot be opened or is written short. The file object closes
// as the function returns, so the text is flushed before a caller opens the path. refusedFiles
// expects the name list.json in its messages.
QString WriteFile(const QTemporaryDir& dir, const QByteArray& text) {
  QString path = dir.filePath(QStringLiteral("list.json"));
  QFile file(path);
  if (!file.open(QIODevice::WriteOnly) || file.write(text) != text.size()) return {};
  return path;
}

// One curve entry of a version 1 list, with `entry` inside its braces.
QByteArray ListOf(const QByteArray& entry) {
  // The fixed text before the entry is 158 bytes long, the line break and indentation of the raw
  // string included. The row "truncated" depends on that length.
  return R"({"format": "wendulix-curve-list", "version": 1, "curves": [{"name": "Pronic + 41",
            "a": 1, "b": 1, "c": 41, "colour": "#e41a1c", "shown": true}, {)" +
         entry + "}]}";
}

// Sound as it stands, so a row that cuts it short or adds to it is refused for that change alone.
const QByteArray kGoodEntry =
    R"("name": "x", "a": 1, "b": 0, "c": 1, "colour": "#000000", "shown": true)";

}  // namespace

// Qt Test runs the private slots in turn and calls refusedFiles once for each row that
// refusedFiles_data adds, pairing the two by name. Tests that touch the disk make their own
// temporary folder, so none relies on what another left behind. An empty string from
// SaveCurveList, or in the problem of an opened list, means success, and the tests compare it
// before the curves so that a failure prints its reason.
class CurveListFileTest : public QObject {
  Q_OBJECT

 private slots:
  void savedListOpensAsItWas();
  void anEmptyListRoundTrips();
  void aListIsWrittenAsTheReadmeShowsIt();
  void refusedFiles_data();
  void refusedFiles();
  void aFileThatCannotBeOpenedSaysSo();
  void aFailedSaveLeavesTheOldList();
  void aSaveIntoAMissingFolderSaysSo();
  void theTablesCurvesGoIntoAListAndBack();
  void aListedCurveAlreadyInTheTableLeavesItsRowAlone();
};

void CurveListFileTest::savedListOpensAsItWas() {
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("curves.json"));
  QCOMPARE(wendulix::SaveCurveList(path, kCurves), QString());
  const OpenedCurveList opened = wendulix::OpenCurveList(path);
  QCOMPARE(opened.problem, QString());
  QVERIFY(opened.curves == kCurves);
  // Whole numbers, not doubles, in the file a person may read and edit.
  QFile file(path);
  QVERIFY(file.open(QIODevice::ReadOnly));
  // Looks at the raw bytes, since reading the list back would not show how the number was written.
  QVERIFY(file.readAll().contains("\"a\": 4611686018427387903"));
}

void CurveListFileTest::anEmptyListRoundTrips() {
  // No file is involved: the bytes go straight from the writer to the reader. A list without
  // curves is a valid list, not a problem.
  const OpenedCurveList opened =
      wendulix::ReadCurveList(wendulix::CurveListJson({}), QStringLiteral("empty.json"));
  QCOMPARE(opened.problem, QString());
  QVERIFY(opened.curves.empty());
}

void CurveListFileTest::aListIsWrittenAsTheReadmeShowsIt() {
  // Compared byte for byte: keys in alphabetical order at both levels, indents of four spaces and
  // a newline at the end. A change to any of these changes the saved format.
  QCOMPARE(wendulix::CurveListJson({kCurves.front()}), QByteArray(R"({
    "curves": [
        {
            "a": 1,
            "b": 1,
            "c": 41,
            "colour": "#e41a1c",
            "name": "Pronic + 41",
            "shown": true
        }
    ],
    "format": "wendulix-curve-list",
    "version": 1
}
)"));
}

void CurveListFileTest::refusedFiles_data() {
  // The column "why" holds only the end of the message; refusedFiles puts the common beginning
  // before it.
  QTest::addColumn<QByteArray>("text");
  QTest::addColumn<QString>("why");
  QTest::newRow("not JSON") << QByteArray("{\"format\": ")
                            << "it is not JSON (unterminated object at character 11)";
  // Chopping three bytes takes off the closing }]} and leaves the text ending in the last true.
  // Its t is the 68th byte of kGoodEntry, and 158 + 68 = 226, so editing either text moves this
  // position.
  QTest::newRow("truncated") << ListOf(kGoodEntry).chopped(3)
                             << "it is not JSON (illegal value at character 226)";
  // The version here is wrong too, but the missing format is what gets reported.
  QTest::newRow("a foreign JSON file") << QByteArray(R"({"name": "package", "version": "1.0"})")
                                       << "it does not say \"format\": \"wendulix-curve-list\"";
  QTest::newRow("an array") << QByteArray("[1, 2]")
                            << "it does not say \"format\": \"wendulix-curve-list\"";
  QTest::newRow("a newer version")
      << QByteArray(R"({"format": "wendulix-curve-list", "version": 2, "curves": []})")
      << "it is of version 2, written by a newer Wendulix; this one reads up to version 1";
  QTest::newRow("version 0")
      << QByteArray(R"({"format": "wendulix-curve-list", "version": 0, "curves": []})")
      << "its version is not a whole number from 1 up";
  QTest::newRow("no curves") << QByteArray(R"({"format": "wendulix-curve-list", "version": 1})")
                             << "its \"curves\" is not a list";
  // Unknown keys are refused, not skipped, both here and inside a curve.
  QTest::newRow("an unknown key")
      << QByteArray(R"({"format": "wendulix-curve-list", "version": 1, "curves": [], "x": 1})")
      << "it has an unknown key \"x\"";
  // Curves are counted from 1 in messages, so the first entry of the array is curve 1.
  QTest::newRow("a curve not an object")
      << QByteArray(R"({"format": "wendulix-curve-list", "version": 1, "curves": [7]})")
      << "curve 1: it is not an object";
  // The first curve is sound: the second's fault refuses the whole list.
  QTest::newRow("a curve missing its colour")
      << ListOf(R"("name": "x", "a": 1, "b": 0, "c": 1, "shown": true)")
      << "curve 2: it has no \"colour\"";
  QTest::newRow("a curve with an unknown key")
      << ListOf(kGoodEntry + R"(, "d": 3)") << "curve 2: it has an unknown key \"d\"";
  QTest::newRow("a fractional coefficient")
      << ListOf(R"("name": "x", "a": 1, "b": 0.5, "c": 1, "colour": "#000000", "shown": true)")
      << "curve 2: its \"b\" is not a whole number";
  QTest::newRow("a coefficient in quotes")
      << ListOf(R"("name": "x", "a": 1, "b": 0, "c": "41", "colour": "#000000", "shown": true)")
      << "curve 2: its \"c\" is not a whole number";
  QTest::newRow("not a quadratic")
      << ListOf(R"("name": "x", "a": 0, "b": 1, "c": 1, "colour": "#000000", "shown": true)")
      << "curve 2: the leading coefficient a must be at least 1";
  // This is 2^62, one more than kLargest. It still fits a 64-bit integer, so it is the limit on
  // coefficients that refuses it, not an overflow.
  QTest::newRow("a coefficient too large")
      << ListOf(R"("name": "x", "a": 1, "b": 4611686018427387904, "c": 1, "colour": "#000000",
                   "shown": true)")
      << "curve 2: each coefficient must lie strictly between -2^62 and 2^62";
  // QColor itself understands names such as red, so the #rrggbb form needs a check of its own.
  QTest::newRow("a colour by name")
      << ListOf(R"("name": "x", "a": 1, "b": 0, "c": 1, "colour": "red", "shown": true)")
      << "curve 2: its colour is not written #rrggbb";
  QTest::newRow("shown as a number")
      << ListOf(R"("name": "x", "a": 1, "b": 0, "c": 1, "colour": "#000000", "shown": 1)")
      << "curve 2: its \"shown\" is neither true nor false";
  QTest::newRow("a name not a text")
      << ListOf(R"("name": 5, "a": 1, "b": 0, "c": 1, "colour": "#000000", "shown": true)")
      << "curve 2: its name is not a text";
}

void CurveListFileTest::refusedFiles() {
  QFETCH(QByteArray, text);
  QFETCH(QString, why);
  QTemporaryDir dir;
  const OpenedCurveList opened = wendulix::OpenCurveList(WriteFile(dir, text));
  // The message names the file without its folder, which differs from run to run.
  QCOMPARE(opened.problem, "list.json is not a curve list Wendulix can open: " + why);
  QVERIFY(opened.curves.empty());
}

void CurveListFileTest::aFileThatCannotBeOpenedSaysSo() {
  QTemporaryDir dir;
  const OpenedCurveList opened =
      wendulix::OpenCurveList(dir.filePath(QStringLiteral("absent.json")));
  // Only the beginning is compared, because the reason after the colon can vary with the system.
  QVERIFY(opened.problem.startsWith(QStringLiteral("Could not open absent.json: ")));
  QVERIFY(opened.curves.empty());
}

void CurveListFileTest::aFailedSaveLeavesTheOldList() {
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("curves.json"));
  QCOMPARE(wendulix::SaveCurveList(path, kCurves), QString());
  // Takes the write permission from the folder, not from curves.json: no new file can be created
  // there, while the old one stays readable.
  QVERIFY(QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::ExeOwner));
  const QString failure = wendulix::SaveCurveList(path, {});
  // Restored before any check, since a failing check or a skip returns at once and the temporary
  // folder could then not be cleaned up.
  QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  // Root is not bound by the permission bits, so the save succeeds and there is no failure to
  // examine.
  if (failure.isEmpty()) QSKIP("the directory stays writable (running as root)");
  QVERIFY(failure.startsWith(QStringLiteral("Could not write curves.json: ")));
  QVERIFY(wendulix::OpenCurveList(path).curves == kCurves);
}

void CurveListFileTest::aSaveIntoAMissingFolderSaysSo() {
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("missing/curves.json"));
  QVERIFY(wendulix::SaveCurveList(path, kCurves)
              .startsWith(QStringLiteral("Could not write curves.json: ")));
  QVERIFY(!QFile::exists(path));
}

// The scan's own row and the rays stay out of a list; opening one replaces the user's curves by
// its own, in their colours.
void CurveListFileTest::theTablesCurvesGoIntoAListAndBack() {
  CurveTableModel table;
  // A ray has a guide to draw but no quadratic curve, hence the nullopt, and this is what keeps it
  // out of the list.
  table.AddCurve({QStringLiteral("Ray 90\u00b0"), wendulix::SpiralRay{0.25}, std::nullopt});
  const int pronic = table.AddCurve({QStringLiteral("Pronic + 41"),
                                     wendulix::QuadraticCurve{1, 1, 41}, QuadraticCurve{1, 1, 41}});
  table.AddCurve({QStringLiteral("2r^2 - 3r + 7"), wendulix::QuadraticCurve{2, -3, 7},
                  QuadraticCurve{2, -3, 7}});
  table.SetShown(pronic, false);
  std::vector<ListedCurve> listed = wendulix::ListedCurvesOf(table);
  // The table has four rows by now: the scan's own, the ray and two curves. Only the last two are
  // listed.
  QCOMPARE(listed.size(), std::size_t{2});
  QVERIFY(listed[0] ==
          (ListedCurve{QStringLiteral("Pronic + 41"), {1, 1, 41}, table.Colour(pronic), false}));
  QCOMPARE(listed[1].curve, (QuadraticCurve{2, -3, 7}));
  QVERIFY(listed[1].shown);

  // A list from elsewhere: its colours are none that the table would give.
  listed[1].colour = QColor(QStringLiteral("#123456"));
  CurveTableModel opened;
  opened.AddCurve(
      {QStringLiteral("Square + 1"), wendulix::QuadraticCurve{1, 0, 1}, QuadraticCurve{1, 0, 1}});
  wendulix::SetListedCurves(opened, listed);
  // The scan's row and the two listed curves. Had Square + 1 been kept, there would be four rows.
  QCOMPARE(opened.rowCount(), 3);
  QVERIFY(!opened.CurveAt(0));  // the scan's own row, empty before any scan
  for (int row = 1; row < 3; ++row) {
    // Row 0 belongs to the scan, so row 1 shows listed[0] and row 2 shows listed[1].
    const ListedCurve& expected = listed[std::size_t(row - 1)];
    QCOMPARE(opened.CurveAt(row)->name, expected.name);
    QCOMPARE(*opened.CurveAt(row)->curve, expected.curve);
    // A list stores only coefficients, so the guide has to be rebuilt from them.
    QVERIFY(opened.CurveAt(row)->guide == wendulix::SpiralGuide(expected.curve));
    QCOMPARE(opened.Shown(row), expected.shown);
    QCOMPARE(opened.Colour(row), expected.colour);
  }
}

// The scan's own curve, or a curve listed twice, keeps the row it has, shown and coloured as it
// was.
void CurveListFileTest::aListedCurveAlreadyInTheTableLeavesItsRowAlone() {
  CurveTableModel table;
  const QuadraticCurve euler{1, 1, 41};
  table.SetScanCurve(wendulix::ExplorerCurve{QStringLiteral("Scan: Pronic + 41"), euler, euler});
  const QColor scanColour = table.Colour(0);
  const QuadraticCurve other{1, 0, 1};
  // The first entry matches the scan's curve by its coefficients although the names differ, so its
  // magenta and its false are ignored. The second gets row 1, and the third, its duplicate,
  // changes nothing there: three entries add one row.
  wendulix::SetListedCurves(
      table, {ListedCurve{QStringLiteral("Pronic + 41"), euler, QColor(Qt::magenta), false},
              ListedCurve{QStringLiteral("Square + 1"), other, QColor(Qt::cyan), true},
              ListedCurve{QStringLiteral("Square + 1"), other, QColor(Qt::yellow), false}});
  QCOMPARE(table.rowCount(), 2);
  QVERIFY(table.Shown(0));
  QCOMPARE(table.Colour(0), scanColour);
  QVERIFY(table.Shown(1));
  QCOMPARE(table.Colour(1), QColor(Qt::cyan));
}

QTEST_MAIN(CurveListFileTest)
#include "curve_list_file_test.moc"
