// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QColor>
#include <QString>
#include <vector>

#include "core/curves/quadratic_curve.h"

namespace wendulix {

class CurveTableModel;

// A curve of the curves table as a curve list keeps it.
struct ListedCurve {
  QString name;
  QuadraticCurve curve;
  QColor colour;
  bool shown = true;

  friend bool operator==(const ListedCurve&, const ListedCurve&) = default;
};

// The curve list's JSON: {"format": "wendulix-curve-list", "version": 1, "curves": [{"name",
// "a", "b", "c", "colour": "#rrggbb", "shown"}, ...]}.
inline constexpr int kCurveListVersion = 1;

// What opening a curve list gave: all its curves, or none and why it was refused.
struct OpenedCurveList {
  std::vector<ListedCurve> curves;
  QString problem;
};

QByteArray CurveListJson(const std::vector<ListedCurve>& curves);

// Reads strictly: anything but a whole curve list of this or an older version, each curve one the
// engine can count, is refused. `fileName` names the list in the messages.
OpenedCurveList ReadCurveList(const QByteArray& json, const QString& fileName);

// Writes the whole list or, when that fails, leaves the file as it was; an empty text, or what
// went wrong.
QString SaveCurveList(const QString& path, const std::vector<ListedCurve>& curves);
OpenedCurveList OpenCurveList(const QString& path);

// The curves the user added to the table, in order: every row but the scan's own that has a
// quadratic (rays are not kept).
std::vector<ListedCurve> ListedCurvesOf(const CurveTableModel& table);

// Puts the list's curves in place of those the user added, each in its colour and shown or
// hidden as listed; the scan's own row stays.
void SetListedCurves(CurveTableModel& table, const std::vector<ListedCurve>& curves);

}  // namespace wendulix
