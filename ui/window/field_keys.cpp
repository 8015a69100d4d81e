// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/window/field_keys.h"

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTimer>

#include "core/numbers/number_text.h"
#include "core/numbers/scan_failure.h"
#include "ui/window/main_window.h"
#include "ui/window/mode_presets.h"

namespace wendulix {
namespace {

// The selection runs from where it starts, or from the insertion point, to the end of the text;
// with the insertion point at the start the whole text is selected.
void SelectToEnd(QLineEdit& field) {
  const int start = field.hasSelectedText() ? field.selectionStart() : field.cursorPosition();
  field.setSelection(start, static_cast<int>(field.text().size()) - start);
}

void SelectOnFocus(Form1& form, const QWidget* focused) {
  if (focused == form.Text1) {
    SelectToEnd(*form.Text1);
  } else if (focused == form.Combo2 || focused == form.Combo2->lineEdit()) {
    SelectToEnd(*form.Combo2->lineEdit());
  }
}

void StepRotations(Form1& form, int step) {
  // No bounds here: the scan checks the count when it starts.
  if (const auto stepped = StepNumberText(form.Text1->text(), step)) form.Text1->setText(*stepped);
}

// Combo2 goes on to handle the arrow itself and shows a neighbouring preset; Timer1 then writes
// the stepped angle back. A second press before that tick steps from the angle waiting for it,
// not from the preset on show.
void StepAngle(Form1& form, int step) {
  if (!DegreesSelected(form)) return;
  const QString angle =
      form.Timer1->isActive() ? form.pendingComboText : form.Combo2->currentText();
  const auto stepped = StepNumberText(angle, step);
  if (!stepped) return;
  form.Combo2->setEditText(*stepped);  // its change handling resets and applies the clamp
  form.pendingComboText = form.Combo2->currentText();
  form.Timer1->start();
}

// Sees the keys of one field before the field does and steps the field on Up and Down, with any
// of Shift, Ctrl and Alt. The key goes on to the field.
class ArrowStepper : public QObject {
 public:
  using Stepping = void (*)(Form1&, int);

  ArrowStepper(Form1& form, QWidget& field, Stepping stepping)
      : QObject(&field), form_(form), stepping_(stepping) {
    field.installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject* /*field*/, QEvent* event) override {
    if (event->type() != QEvent::KeyPress) return false;
    switch (static_cast<const QKeyEvent*>(event)->key()) {
      case Qt::Key_Up:
        stepping_(form_, +1);
        break;
      case Qt::Key_Down:
        stepping_(form_, -1);
        break;
      default:
        break;
    }
    return false;
  }

 private:
  Form1& form_;
  Stepping stepping_;
};

}  // namespace

void ConnectFieldKeys(Form1& form) {
  // Signalled once the field has had its own focus handling, which on Tab selects the whole text.
  QObject::connect(
      qApp, &QApplication::focusChanged, &form,
      [&form](QWidget* /*previous*/, QWidget* focused) { SelectOnFocus(form, focused); });
  new ArrowStepper(form, *form.Text1, StepRotations);
  new ArrowStepper(form, *form.Combo2, StepAngle);
  // Undoes the combo box's own move to a neighbouring preset; the clamp has nothing left to do.
  QObject::connect(form.Timer1, &QTimer::timeout, &form,
                   [&form] { form.Combo2->setEditText(form.pendingComboText); });
}

std::optional<QString> StepNumberText(const QString& text, int step) {
  try {
    // Only the digits FormatPlain writes take part.
    const double number = ParseLeadingNumber(FormatPlain(ParseLeadingNumber(text.toStdString())));
    return QString::fromStdString(FormatGeneral(number + static_cast<double>(step), "."));
  } catch (const ScanFailure&) {
    return std::nullopt;
  }
}

}  // namespace wendulix
