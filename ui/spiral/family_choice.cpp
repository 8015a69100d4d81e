// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/spiral/family_choice.h"

#include <QComboBox>
#include <QSpinBox>
#include <algorithm>

namespace wendulix {
namespace {

// Turns the family box and its coefficient fields into curve offsets and keeps the fields in step
// with the box. The box's index carries the choice: rows are added in table order and the same
// index is cast to CurveFamily for EntryOf, so table, enum and rows must agree in order. The row
// added last stands at kAnyQuadraticChoice and makes the two fields the source instead.
constexpr int kLargestCoefficient = 1'000'000;
const QString kAnyQuadraticName = QStringLiteral("a r\u00b2 + b r + k");

}  // namespace

void SetUpFamilyChoice(QComboBox& family, QSpinBox& a, QSpinBox& b) {
  for (const CurveFamilyEntry& entry : kCurveFamilyTable) {
    family.addItem(QString::fromUtf8(entry.windowName.data(),
                                     static_cast<qsizetype>(entry.windowName.size())));
  }
  family.addItem(kAnyQuadraticName);
  // Ranges come before the first values, since a spin box clamps what it is given to its range.
  // Starting a at 1 keeps the curve a true quadratic.
  a.setRange(1, kLargestCoefficient);
  b.setRange(-kLargestCoefficient, kLargestCoefficient);
  const auto showCoefficients = [&family, &a, &b] {
    const bool any = family.currentIndex() == kAnyQuadraticChoice;
    a.setEnabled(any);
    b.setEnabled(any);
    if (!any) {
      const CurveFamilyEntry& entry = EntryOf(static_cast<CurveFamily>(family.currentIndex()));
      a.setValue(static_cast<int>(entry.a));
      b.setValue(static_cast<int>(entry.b));
    }
  };
  // Called once by hand: the rows were added before the connection, so no signal has set the
  // fields yet.
  showCoefficients();
  QObject::connect(&family, &QComboBox::currentIndexChanged, &a, showCoefficients);
}

FamilyOffsets ReadFamilyOffsets(const QComboBox& family, const QSpinBox& a, const QSpinBox& b,
                                const QSpinBox& firstOffset, const QSpinBox& lastOffset,
                                const QSpinBox& rotations) {
  FamilyOffsets offsets;
  if (family.currentIndex() == kAnyQuadraticChoice) {
    offsets.a = a.value();
    offsets.b = b.value();
  } else {
    const CurveFamilyEntry& entry = EntryOf(static_cast<CurveFamily>(family.currentIndex()));
    offsets.a = entry.a;
    offsets.b = entry.b;
    offsets.offsetSign = entry.offsetSign;
  }
  offsets.firstOffset = std::min(firstOffset.value(), lastOffset.value());
  offsets.lastOffset = std::max(firstOffset.value(), lastOffset.value());
  // The end is exclusive: 100 rotations give {0, 101}, that is 0 to 100. The 64-bit 1 widens the
  // sum before it could overflow.
  offsets.rotations = {0, rotations.value() + std::int64_t{1}};
  return offsets;
}

}  // namespace wendulix
