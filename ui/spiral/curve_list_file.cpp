// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/spiral/curve_list_file.h"

#include <QCborValue>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QSaveFile>
#include <optional>

#include "ui/spiral/curve_table_model.h"

namespace wendulix {
namespace {

// Turns curves of the table into a JSON text and file, and such a file back into curves. Reading
// goes from the size check through the JSON parse and the checks on the outer object to each entry
// in turn; the first check that fails ends it with no curves and a message naming the file. Saving
// builds the text and puts it in place in one commit. The two table functions at the end know
// nothing of files and pass ListedCurve values, so a caller joins them to the file side.
const QString kFormat = QStringLiteral("wendulix-curve-list");

// A list of curves is a few kilobytes; anything this large is not one, and is not read whole.
constexpr qint64 kLargestCurveList = 16 << 20;

// Used only to find keys that do not belong. A missing one is caught in ReadCurveList as a value
// of the wrong type, since an absent key reads as undefined.
const QStringList kListKeys{QStringLiteral("format"), QStringLiteral("version"),
                            QStringLiteral("curves")};
// The order matters: ReadCurve takes the coefficients' keys from places 1 to 3, so a, b and c must
// stay together right after the name. Each key is also required in every entry.
const QStringList kCurveKeys{QStringLiteral("name"),   QStringLiteral("a"),
                             QStringLiteral("b"),      QStringLiteral("c"),
                             QStringLiteral("colour"), QStringLiteral("shown")};

// The first key of the object that is not among those allowed; empty when there is none.
QString UnknownKey(const QJsonObject& object, const QStringList& allowed) {
  for (const QString& key : object.keys()) {
    if (!allowed.contains(key)) return key;
  }
  return {};
}

// A whole number written as one, held exactly: a coefficient past 2^53 that went through a
// double would name another curve.
std::optional<std::int64_t> WholeNumber(const QJsonValue& value) {
  // A double has 53 bits, so 9007199254740993 would come back as 9007199254740992; the CBOR value
  // keeps the integer. A fraction, a text or an absent key is no integer there and gives nullopt.
  const QCborValue exact = QCborValue::fromJsonValue(value);
  if (!exact.isInteger()) return std::nullopt;
  return exact.toInteger();
}

// A refusal carries no curves, even when earlier entries were read well: a list is taken whole or
// not at all.
OpenedCurveList Refused(const QString& fileName, const QString& why) {
  return {{}, QStringLiteral("%1 is not a curve list Wendulix can open: %2").arg(fileName, why)};
}

// Why the curve's entry cannot be read, or the curve.
std::optional<ListedCurve> ReadCurve(const QJsonValue& entry, QString& why) {
  // toObject would turn any other type into an empty object, and the message would then blame a
  // missing key.
  if (!entry.isObject()) {
    why = QStringLiteral("it is not an object");
    return std::nullopt;
  }
  const QJsonObject object = entry.toObject();
  // Looked for before the missing keys, so that an entry with "color" is told of the unknown
  // "color" and not of the absent "colour".
  if (const QString key = UnknownKey(object, kCurveKeys); !key.isEmpty()) {
    why = QStringLiteral("it has an unknown key \"%1\"").arg(key);
    return std::nullopt;
  }
  // Nothing falls back to a default: an entry without "shown" is refused although ListedCurve
  // starts out as shown.
  for (const QString& key : kCurveKeys) {
    if (!object.contains(key)) {
      why = QStringLiteral("it has no \"%1\"").arg(key);
      return std::nullopt;
    }
  }
  ListedCurve curve;
  if (!object[QStringLiteral("name")].isString()) {
    why = QStringLiteral("its name is not a text");
    return std::nullopt;
  }
  curve.name = object[QStringLiteral("name")].toString();
  // In the order of the keys, so that k picks both: k = 1 reads kCurveKeys[2], "b", into curve.b.
  std::int64_t* coefficients[] = {&curve.curve.a, &curve.curve.b, &curve.curve.c};
  for (int k = 0; k < 3; ++k) {
    const QString& key = kCurveKeys[1 + k];
    const std::optional<std::int64_t> coefficient = WholeNumber(object[key]);
    if (!coefficient) {
      why = QStringLiteral("its \"%1\" is not a whole number").arg(key);
      return std::nullopt;
    }
    *coefficients[k] = *coefficient;
  }
  // Needs all three coefficients set. Whole numbers alone are not enough, and the problem found
  // here becomes the reason given.
  if (const auto problem = CurveProblem(curve.curve)) {
    why = QString::fromStdString(*problem);
    return std::nullopt;
  }
  // Matched before QColor sees the text, since QColor also takes names such as "red" and the short
  // form #rgb.
  static const QRegularExpression kColour(QStringLiteral("^#[0-9a-fA-F]{6}$"));
  const QJsonValue colour = object[QStringLiteral("colour")];
  if (!colour.isString() || !kColour.match(colour.toString()).hasMatch()) {
    why = QStringLiteral("its colour is not written #rrggbb");
    return std::nullopt;
  }
  curve.colour = QColor(colour.toString());
  // toBool gives false for any other type, so without this test "shown": 1 would quietly hide the
  // curve.
  if (!object[QStringLiteral("shown")].isBool()) {
    why = QStringLiteral("its \"shown\" is neither true nor false");
    return std::nullopt;
  }
  curve.shown = object[QStringLiteral("shown")].toBool();
  return curve;
}

}  // namespace

// Must write just the keys that kListKeys and kCurveKeys name: one more or one less, and
// ReadCurveList would refuse the program's own files.
QByteArray CurveListJson(const std::vector<ListedCurve>& curves) {
  QJsonArray entries;
  for (const ListedCurve& curve : curves) {
    // The coefficients go in as qint64 to keep all their digits past 2^53, and HexRgb gives the
    // #rrggbb form that ReadCurve matches, leaving out any alpha.
    entries.append(QJsonObject{{QStringLiteral("name"), curve.name},
                               {QStringLiteral("a"), qint64{curve.curve.a}},
                               {QStringLiteral("b"), qint64{curve.curve.b}},
                               {QStringLiteral("c"), qint64{curve.curve.c}},
                               {QStringLiteral("colour"), curve.colour.name(QColor::HexRgb)},
                               {QStringLiteral("shown"), curve.shown}});
  }
  const QJsonObject list{{QStringLiteral("format"), kFormat},
                         {QStringLiteral("version"), kCurveListVersion},
                         {QStringLiteral("curves"), entries}};
  return QJsonDocument(list).toJson(QJsonDocument::Indented);
}

OpenedCurveList ReadCurveList(const QByteArray& json, const QString& fileName) {
  QJsonParseError error;
  const QJsonDocument document = QJsonDocument::fromJson(json, &error);
  if (error.error != QJsonParseError::NoError) {
    return Refused(fileName, QStringLiteral("it is not JSON (%1 at character %2)")
                                 .arg(error.errorString())
                                 .arg(error.offset));
  }
  // For a document that holds an array this is an empty object, so isObject can be asked
  // afterwards.
  const QJsonObject list = document.object();
  if (!document.isObject() || list[QStringLiteral("format")] != kFormat) {
    return Refused(fileName, QStringLiteral("it does not say \"format\": \"%1\"").arg(kFormat));
  }
  const std::optional<std::int64_t> version = WholeNumber(list[QStringLiteral("version")]);
  if (!version || *version < 1) {
    return Refused(fileName, QStringLiteral("its version is not a whole number from 1 up"));
  }
  // Comes before the check for unknown keys: a newer list may well have keys of its own, and the
  // user should hear that it is newer.
  if (*version > kCurveListVersion) {
    return Refused(fileName, QStringLiteral("it is of version %1, written by a newer Wendulix; "
                                            "this one reads up to version %2")
                                 .arg(*version)
                                 .arg(kCurveListVersion));
  }
  if (const QString key = UnknownKey(list, kListKeys); !key.isEmpty()) {
    return Refused(fileName, QStringLiteral("it has an unknown key \"%1\"").arg(key));
  }
  if (!list[QStringLiteral("curves")].isArray()) {
    return Refused(fileName, QStringLiteral("its \"curves\" is not a list"));
  }
  // An empty "curves" array passes with no curves and no problem, so success is told by the empty
  // problem and not by the curves.
  OpenedCurveList opened;
  const QJsonArray entries = list[QStringLiteral("curves")].toArray();
  for (qsizetype k = 0; k < entries.size(); ++k) {
    QString why;
    const std::optional<ListedCurve> curve = ReadCurve(entries[k], why);
    // Counted from 1 for the reader: a bad entry at k = 2 is reported as curve 3.
    if (!curve) return Refused(fileName, QStringLiteral("curve %1: %2").arg(k + 1).arg(why));
    opened.curves.push_back(*curve);
  }
  return opened;
}

QString SaveCurveList(const QString& path, const std::vector<ListedCurve>& curves) {
  const QString fileName = QFileInfo(path).fileName();
  // QSaveFile writes to a temporary file and replaces the one at path only on commit; any return
  // before that leaves the old list in place.
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly)) {
    return QStringLiteral("Could not write %1: %2").arg(fileName, file.errorString());
  }
  const QByteArray json = CurveListJson(curves);
  // A short write fails too, and commit is then not reached, so part of a list never replaces a
  // whole one.
  if (file.write(json) != json.size() || !file.commit()) {
    return QStringLiteral("Could not write %1: %2").arg(fileName, file.errorString());
  }
  return {};
}

OpenedCurveList OpenCurveList(const QString& path) {
  const QString fileName = QFileInfo(path).fileName();
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) {
    return {{}, QStringLiteral("Could not open %1: %2").arg(fileName, file.errorString())};
  }
  // The limit is 16,777,216 bytes, and a file of exactly that size is still read.
  if (file.size() > kLargestCurveList) {
    return Refused(fileName, QStringLiteral("it is larger than a curve list can be (16 MB)"));
  }
  return ReadCurveList(file.readAll(), fileName);
}

std::vector<ListedCurve> ListedCurvesOf(const CurveTableModel& table) {
  std::vector<ListedCurve> curves;
  for (int row = 1; row < table.rowCount(); ++row) {
    const std::optional<ExplorerCurve>& curve = table.CurveAt(row);
    // Rows without a quadratic drop out, so places in the list can differ from rows: with a ray in
    // row 2, row 3 becomes the second entry.
    if (!curve || !curve->curve) continue;
    curves.push_back({curve->name, *curve->curve, table.Colour(row), table.Shown(row)});
  }
  return curves;
}

// Clears from the last row up to row 1, so row 0 is left, then adds in the list's order.
void SetListedCurves(CurveTableModel& table, const std::vector<ListedCurve>& curves) {
  while (table.rowCount() > 1) table.RemoveCurve(table.rowCount() - 1);
  for (const ListedCurve& listed : curves) {
    const QuadraticCurve& f = listed.curve;
    // Taken before the call to tell a new row from an old one: with 3 rows in the table, an answer
    // of 0 to 2 is a row that was there already.
    const int rows = table.rowCount();
    const int row = table.AddCurve({listed.name, f, f});
    // A curve already in the table, the scan's own say, keeps its row as it is.
    if (row < rows) continue;
    table.SetShown(row, listed.shown);
    table.SetColour(row, listed.colour);
  }
}

}  // namespace wendulix
