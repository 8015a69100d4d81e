// SPDX-License-Identifier: GPL-3.0-or-later
// The family inputs of the survey and the curve map: each family shows its own a and b greyed
// and gives its curves; any quadratic takes the fields as typed; the offsets and rotations are
// read alike for both.

#include "ui/spiral/family_choice.h"

#include <QComboBox>
#include <QSpinBox>
#include <QTest>

using wendulix::CurveFamily;
using wendulix::FamilyOffsets;

class FamilyChoiceTest : public QObject {
  Q_OBJECT

 private slots:
  void eachChoiceGivesItsCurves_data();
  void eachChoiceGivesItsCurves();
};

void FamilyChoiceTest::eachChoiceGivesItsCurves_data() {
  QTest::addColumn<int>("choice");
  QTest::addColumn<qint64>("a");
  QTest::addColumn<qint64>("b");
  QTest::addColumn<int>("sign");
  QTest::addColumn<bool>("editable");
  QTest::newRow("Pronic +") << static_cast<int>(CurveFamily::PronicPlus) << 1LL << 1LL << 1
                            << false;
  QTest::newRow("Pronic -") << static_cast<int>(CurveFamily::PronicMinus) << 1LL << 1LL << -1
                            << false;
  QTest::newRow("Square +") << static_cast<int>(CurveFamily::SquarePlus) << 1LL << 0LL << 1
                            << false;
  QTest::newRow("Square -") << static_cast<int>(CurveFamily::SquareMinus) << 1LL << 0LL << -1
                            << false;
  // As typed below: 3 r^2 - 7 r + k.
  QTest::newRow("any quadratic") << wendulix::kAnyQuadraticChoice << 3LL << -7LL << 1 << true;
}

void FamilyChoiceTest::eachChoiceGivesItsCurves() {
  QFETCH(int, choice);
  QFETCH(qint64, a);
  QFETCH(qint64, b);
  QFETCH(int, sign);
  QFETCH(bool, editable);
  QComboBox family;
  QSpinBox aField;
  QSpinBox bField;
  wendulix::SetUpFamilyChoice(family, aField, bField);
  QCOMPARE(family.count(), wendulix::kAnyQuadraticChoice + 1);
  family.setCurrentIndex(wendulix::kAnyQuadraticChoice);
  aField.setValue(3);
  bField.setValue(-7);
  family.setCurrentIndex(choice);
  QSpinBox first;
  QSpinBox last;
  QSpinBox rotations;
  first.setRange(-100, 100);
  last.setRange(-100, 100);
  rotations.setRange(0, 100);
  first.setValue(40);
  last.setValue(-5);  // the offsets are read from the smaller to the larger
  rotations.setValue(9);
  const FamilyOffsets chosen =
      wendulix::ReadFamilyOffsets(family, aField, bField, first, last, rotations);
  QCOMPARE(chosen.a, a);
  QCOMPARE(chosen.b, b);
  QCOMPARE(chosen.offsetSign, sign);
  QCOMPARE(chosen.firstOffset, qint64{-5});
  QCOMPARE(chosen.lastOffset, qint64{40});
  QCOMPARE(chosen.rotations.first, qint64{0});
  QCOMPARE(chosen.rotations.end, qint64{10});  // rotation 0 and the nine after it
  // The greyed fields show what the family has.
  QCOMPARE(aField.isEnabled(), editable);
  QCOMPARE(bField.isEnabled(), editable);
  QCOMPARE(static_cast<qint64>(aField.value()), a);
  QCOMPARE(static_cast<qint64>(bField.value()), b);
}

QTEST_MAIN(FamilyChoiceTest)
#include "family_choice_test.moc"
