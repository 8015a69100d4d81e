// SPDX-License-Identifier: GPL-3.0-or-later
// The explorer's tables show no digit of an expectation or a ratio that the constant it rests on
// does not vouch for.

#include "ui/spiral/table_text.h"

#include <QLocale>
#include <QTest>

using wendulix::CurveConstant;

// Checks how expectations and ratios are turned into text when the constant behind them is known
// to a given number of digits. Each data row pairs two figures and a constant's precision with the
// texts wanted, and one test function runs them all. The default locale is fixed beforehand
// because the texts are compared literally.
class TableTextTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() { QLocale::setDefault(QLocale::c()); }
  void figuresKeepToTheConstantsDigits_data();
  void figuresKeepToTheConstantsDigits();
};

void TableTextTest::figuresKeepToTheConstantsDigits_data() {
  QTest::addColumn<double>("expected");
  QTest::addColumn<double>("ratio");
  QTest::addColumn<int>("digits");
  QTest::addColumn<bool>("exact");
  QTest::addColumn<QString>("expectedText");
  QTest::addColumn<QString>("ratioText");
  QTest::newRow("certain") << 1234.56 << 0.98765 << 14 << false << "1234.6"
                           << "0.988";
  // With no certain digits the figure falls back to three significant ones, and 1234.56 then needs
  // an exponent.
  QTest::newRow("an estimate") << 1234.56 << 0.98765 << 0 << false << "1.23e+03"
                               << "0.988";
  QTest::newRow("an estimate, small") << 12.345 << 1.23456 << 0 << false << "12.3"
                                      << "1.23";
  QTest::newRow("five digits") << 1234.56 << 10.98765 << 5 << false << "1234.6"
                               << "10.988";
  // Four significant digits leave no decimals for 1234.56 and two for 10.98765.
  QTest::newRow("four digits") << 1234.56 << 10.98765 << 4 << false << "1235"
                               << "10.99";
  // Exactness outweighs the digit count: 0 digits here still give the full decimals.
  QTest::newRow("an exact zero") << 0.0 << 0.0 << 0 << true << "0.0"
                                 << "0.000";
}

void TableTextTest::figuresKeepToTheConstantsDigits() {
  QFETCH(double, expected);
  QFETCH(double, ratio);
  QFETCH(int, digits);
  QFETCH(bool, exact);
  QFETCH(QString, expectedText);
  QFETCH(QString, ratioText);
  const CurveConstant constant{0.5L, digits, exact};
  QCOMPARE(wendulix::ExpectedText(expected, constant), expectedText);
  QCOMPARE(wendulix::RatioText(ratio, constant), ratioText);
  // A missing ratio gives the placeholder whatever the constant's precision.
  QCOMPARE(wendulix::RatioText(std::nullopt, constant), wendulix::kNoFigure);
}

QTEST_MAIN(TableTextTest)
#include "table_text_test.moc"
