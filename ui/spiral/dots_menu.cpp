// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/spiral/dots_menu.h"

#include <QActionGroup>
#include <QInputDialog>

#include "ui/spiral/spiral_view.h"

namespace wendulix {
namespace {

// In the order of DotsShown.
constexpr const char* kEntries[] = {"&Primes", "&Twin primes", "&Semiprimes",
                                    "&Distinct prime factors", "&Multiples of\u2026"};
// The largest number whose multiples may be shown: beyond it they are too sparse to form curves.
constexpr int kLargestNumber = 9973;

QString MultiplesText(int number) {
  return QStringLiteral("&Multiples of %1\u2026").arg(number);
}

}  // namespace

// Entries are added in the order of kEntries, so an entry's index is its DotsShown value; Entry()
// and the connecting loop below rely on that.
DotsMenu::DotsMenu(SpiralView& view, QWidget* parent)
    : QMenu(QStringLiteral("&Dots"), parent), view_(view) {
  auto* group = new QActionGroup(this);
  for (const char* text : kEntries) {
    QAction* entry = addAction(QString::fromUtf8(text));
    entry->setCheckable(true);
    group->addAction(entry);
    entries_.append(entry);
  }
  const DotsChoice shown = view_.Dots();
  // setChecked() emits toggled but not triggered, so ticking an entry here or in Show() never runs
  // the handlers connected below.
  Entry(shown.shown)->setChecked(true);
  for (int kind = 0; kind < entries_.size(); ++kind) {
    const auto shownKind = static_cast<DotsShown>(kind);
    if (shownKind == DotsShown::MultiplesOf) continue;
    connect(entries_[kind], &QAction::triggered, this, [this, shownKind] {
      // The view's number is passed along unchanged, so that the dialog can still offer it after a
      // switch to another kind.
      Show({shownKind, view_.Dots().prime});
    });
  }
  // The click has ticked this entry before the dialog opens, so a cancel has to move the tick back
  // to the kind the view still shows.
  connect(Entry(DotsShown::MultiplesOf), &QAction::triggered, this, [this] {
    bool chosen = false;
    const int number = QInputDialog::getInt(
        parentWidget(), QStringLiteral("Dots"), QStringLiteral("Multiples of:"),
        static_cast<int>(view_.Dots().prime), 2, kLargestNumber, 1, &chosen);
    if (chosen) {
      ShowMultiplesOf(number);
    } else {
      Entry(view_.Dots().shown)->setChecked(true);  // the dots stay as they were
    }
  });
}

QAction* DotsMenu::Entry(DotsShown shown) const {
  return entries_[static_cast<int>(shown)];
}

void DotsMenu::ShowMultiplesOf(int number) {
  Show({DotsShown::MultiplesOf, number});
}

void DotsMenu::Show(DotsChoice dots) {
  Entry(dots.shown)->setChecked(true);
  // The other kinds leave this text alone, so the entry goes on naming the last number chosen,
  // such as "Multiples of 7…".
  if (dots.shown == DotsShown::MultiplesOf)
    Entry(DotsShown::MultiplesOf)->setText(MultiplesText(static_cast<int>(dots.prime)));
  view_.SetDots(dots);
}

}  // namespace wendulix
