// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Shared by the window's tests: a form prepared for a known scan, its lines as text, the
// program's event loop, and a catcher for the message boxes a scan opens.

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QStringList>
#include <QTimer>
#include <functional>
#include <vector>

#include "ui/window/main_window.h"
#include "ui/window/result_list_model.h"

namespace wendulix::testing {

// The scan the program's own example walks: Lines mode, "Fractions", "1 / 2", Auto checked,
// both switches on. Every rotation is aligned, with candidates 2, 6, 12, ..., and only 2 prime.
inline void PrepareHalfTurnScan(Form1& form, const QString& rotations) {
  form.optLines->click();
  form.Combo1->setCurrentIndex(2);  // "Fractions"
  form.Combo2->setCurrentIndex(form.Combo2->findText(QStringLiteral("1 / 2")));
  form.Text1->setText(rotations);
}

inline const QString kHalfTurnSummary =
    QStringLiteral("1 Prime , 12 Composites. (Press Q to copy short integer sequence.)");

// Results for a reset to empty: a line, a summary and both series, as a scan leaves them.
inline void WriteSomeResults(Form1& form) {
  form.scanOutput.AppendResultLine(" 0 , \t0 - 1 , \t0 , \t2 , \t1.41", {2, true});
  form.scanOutput.SetStatusText("1 Prime");
  form.series.shortSeries = "2,";
  form.series.seriesValues = {2};
}

inline bool ResultsEmpty(const Form1& form) {
  return form.resultLines->LineCount() == 0 && form.txSummary->toPlainText().isEmpty() &&
         form.series.shortSeries.empty() && form.series.seriesValues.empty();
}

inline QStringList Lines(const Form1& form) {
  QStringList lines;
  for (int i = 0; i < form.resultLines->LineCount(); ++i) lines.append(form.resultLines->LineAt(i));
  return lines;
}

// Runs the program's event loop as main() does, starting with the action, until the program
// ends; gives the loop's exit code, or 1 when the program did not end within ten seconds.
template <typename Action>
int RunProgram(Action start) {
  QTimer::singleShot(0, start);
  QTimer deadline;
  deadline.setSingleShot(true);
  QObject::connect(&deadline, &QTimer::timeout, [] { QCoreApplication::exit(1); });
  deadline.start(10'000);
  return QApplication::exec();
}

// Every message box that opens while the catcher lives is recorded and then answered, by
// default with its OK button, as a person would.
class MessageBoxCatcher {
 public:
  struct Shown {
    QString title;
    QString text;
    QMessageBox::Icon icon;
    int buttonCount;
    bool okOnly;
  };
  using Answer = std::function<void(QMessageBox&)>;

  explicit MessageBoxCatcher(Answer answer = PressOk) : answer_(std::move(answer)) {
    QObject::connect(&poll_, &QTimer::timeout, [this] { Catch(); });
    poll_.start(5);
  }

  static void PressOk(QMessageBox& box) { box.button(QMessageBox::Ok)->click(); }

  std::vector<Shown> shown;

 private:
  void Catch() {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (!box || !box->isVisible()) return;
    const QList<QAbstractButton*> buttons = box->buttons();
    shown.push_back(
        {box->windowTitle(), box->text(), box->icon(), static_cast<int>(buttons.size()),
         buttons.size() == 1 && box->standardButton(buttons.front()) == QMessageBox::Ok});
    answer_(*box);
  }

  Answer answer_;
  QTimer poll_;
};

}  // namespace wendulix::testing
