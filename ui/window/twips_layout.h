// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QRect>
#include <QSizeF>
#include <QString>
#include <QStringList>
#include <vector>

class QAbstractButton;
class QComboBox;
class QLabel;
class QLineEdit;
class QListView;
class QPlainTextEdit;
class QWidget;

namespace wendulix {

class ColumnHeading;

// A control's place in its container, in twips.
struct Twips {
  int left;
  int top;
  int width;
  int height;
};

// The window's layout is drawn in twips (1/1440 inch) for an 8-point dialog font at 96 dots per
// inch: 15 twips make a pixel and the font's average character is 5 pixels wide, a quarter of
// which is the dialog unit of the result list's tab stops. Other fonts are wider, so the whole
// layout, tab stops included, scales by one factor: the smallest, never below the drawn size, at
// which every text the window may show fits its control and every field of the widest result
// line its column.
//
// The controls are placed at the drawn size first; each then asks for the room its texts need,
// as its style measures them, and Scale moves them all to the scaled layout.
class TwipsLayout {
 public:
  template <typename Control>
  Control* Place(QWidget* container, const char* name, const Twips& place) {
    auto* control = new Control(container);
    control->setObjectName(QString::fromLatin1(name));
    Remember(*control, place);
    return control;
  }

  // The control is to show each of the texts whole. A line edit's or a box's text is its widest
  // legitimate content; a button shows its own caption.
  void MakeRoom(const QLabel& label, const QStringList& captions);
  void MakeRoom(const QAbstractButton& button);
  void MakeRoom(const QComboBox& combo, const QStringList& entries);
  void MakeRoom(const QLineEdit& field, const QString& widestText);
  void MakeRoom(const QPlainTextEdit& box, const QString& widestText);
  // Every heading over its column, the last one inside the label.
  void MakeRoom(const ColumnHeading& heading);
  // Every field of the line inside its column, the last one inside the list when it is full.
  void MakeRoom(const QListView& list, const QString& widestLine);

  // Moves every control placed to the scaled layout.
  void Scale();

  int Pixels(int twips) const;
  QRect Rect(const Twips& place) const;
  // One dialog unit of the tab stops, in pixels.
  qreal DialogUnit() const;

 private:
  struct Placed {
    QWidget* control;
    Twips place;
  };

  void Remember(QWidget& control, const Twips& place);
  const Twips& PlaceOf(const QWidget& control) const;
  // The given twips, scaled, are to hold the given pixels.
  void Require(double twips, qreal pixels);
  void Require(const QWidget& control, QSizeF pixels);

  std::vector<Placed> placed_;
  double factor_ = 1;
};

}  // namespace wendulix
