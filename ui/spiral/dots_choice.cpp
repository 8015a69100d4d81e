// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/spiral/dots_choice.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QSpinBox>

#include "ui/spiral/spiral_view.h"

namespace wendulix {
namespace {

// Lets the user pick what the view's dots show. The table below pairs each text with its
// DotsShown; the combo box carries that value as item data, Choice reads it back, and Apply hands
// the choice to the view on every change. The view is used from the constructor on and must
// outlive the box.
struct DotsKind {
  const char* text;
  DotsShown shown;
};
constexpr DotsKind kKinds[] = {{"Primes", DotsShown::Primes},
                               {"Twin primes", DotsShown::TwinPrimes},
                               {"Semiprimes", DotsShown::Semiprimes},
                               {"Distinct prime factors", DotsShown::DistinctFactors},
                               {"Multiples of", DotsShown::MultiplesOf}};

}  // namespace

DotsChoiceBox::DotsChoiceBox(SpiralView* view, QWidget* parent)
    : QWidget(parent), view_(view), kinds_(new QComboBox(this)), prime_(new QSpinBox(this)) {
  for (const DotsKind& kind : kKinds) {
    kinds_->addItem(tr(kind.text), static_cast<int>(kind.shown));
  }
  kinds_->setToolTip(tr("What the dots show"));
  prime_->setRange(2, 9973);
  prime_->setToolTip(tr("Whose multiples the dots show"));
  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(kinds_);
  layout->addWidget(prime_);
  // Connected after the items and the range are set, so that filling the boxes does not call
  // Apply; the call below sets the view once.
  connect(kinds_, &QComboBox::currentIndexChanged, this, &DotsChoiceBox::Apply);
  connect(prime_, &QSpinBox::valueChanged, this, &DotsChoiceBox::Apply);
  Apply();
}

DotsChoice DotsChoiceBox::Choice() const {
  return {static_cast<DotsShown>(kinds_->currentData().toInt()), prime_->value()};
}

void DotsChoiceBox::Apply() {
  const bool multiples = Choice().shown == DotsShown::MultiplesOf;
  prime_->setEnabled(multiples);
  view_->SetDots(Choice());
}

}  // namespace wendulix
