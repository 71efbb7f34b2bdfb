#include "common/typednumber.h"

#include <QTest>

#include <cmath>

Q_DECLARE_METATYPE(NumberRange)

class TypedNumberTest : public QObject
{
    Q_OBJECT
private slots:
    void accepts_data();
    void accepts();
    void refuses_data();
    void refuses();
};

void TypedNumberTest::accepts_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<double>("expected");

    QTest::newRow("whole") << "12" << 12.0;
    QTest::newRow("decimals") << "12.50" << 12.5;
    QTest::newRow("spaces around") << "  7 " << 7.0;
    QTest::newRow("grouped as shown") << "1,234,567.89" << 1234567.89;
    QTest::newRow("leading point") << ".5" << 0.5;
    QTest::newRow("trailing point") << "3." << 3.0;
    QTest::newRow("plus sign") << "+4" << 4.0;
    QTest::newRow("minus sign") << "-4.25" << -4.25;
    QTest::newRow("minus zero is zero") << "-0" << 0.0;
    QTest::newRow("largest amount") << "999999999999.99" << 999999999999.99;
}

void TypedNumberTest::accepts()
{
    QFETCH(QString, typed);
    QFETCH(double, expected);
    QString error;
    const std::optional<double> value = ParseTypedNumber(typed, NumberRange::amount(), QStringLiteral("ราคา"), &error);
    QVERIFY2(value.has_value(), qPrintable(error));
    QCOMPARE(*value, expected);
    QVERIFY(!std::signbit(*value) || *value != 0);
}

void TypedNumberTest::refuses_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<NumberRange>("range");
    QTest::addColumn<QString>("message");

    const NumberRange amount = NumberRange::amount();
    const QString notNumber = QStringLiteral("ในช่อง \"ราคา\" ไม่ใช่ตัวเลข");
    QTest::newRow("empty") << "" << amount << QStringLiteral("กรุณาใส่ตัวเลขในช่อง \"ราคา\"");
    QTest::newRow("blank") << "   " << amount << QStringLiteral("กรุณาใส่ตัวเลขในช่อง \"ราคา\"");
    QTest::newRow("nan") << "nan" << amount << QStringLiteral("'nan' ") + notNumber;
    QTest::newRow("NaN") << "NaN" << amount << QStringLiteral("'NaN' ") + notNumber;
    QTest::newRow("inf") << "inf" << amount << QStringLiteral("'inf' ") + notNumber;
    QTest::newRow("-infinity") << "-infinity" << amount << QStringLiteral("'-infinity' ") + notNumber;
    QTest::newRow("exponent") << "1e9" << amount << QStringLiteral("'1e9' ") + notNumber;
    QTest::newRow("exponent with point") << "2.5E3" << amount << QStringLiteral("'2.5E3' ") + notNumber;
    QTest::newRow("hex") << "0x10" << amount << QStringLiteral("'0x10' ") + notNumber;
    QTest::newRow("letters after digits") << "12abc" << amount << QStringLiteral("'12abc' ") + notNumber;
    QTest::newRow("two points") << "1.2.3" << amount << QStringLiteral("'1.2.3' ") + notNumber;
    QTest::newRow("sign alone") << "-" << amount << QStringLiteral("'-' ") + notNumber;
    QTest::newRow("point alone") << "." << amount << QStringLiteral("'.' ") + notNumber;
    QTest::newRow("misplaced comma") << "12,34" << amount << QStringLiteral("'12,34' ") + notNumber;
    QTest::newRow("comma in decimals") << "1.234,5" << amount << QStringLiteral("'1.234,5' ") + notNumber;
    QTest::newRow("Thai digits") << QStringLiteral("๑๒") << amount << QStringLiteral("'๑๒' ") + notNumber;
    QTest::newRow("a million million") << "1000000000000" << amount
        << QStringLiteral("ช่อง \"ราคา\" ต้องอยู่ระหว่าง -999,999,999,999.99 ถึง 999,999,999,999.99");
    QTest::newRow("over 100 percent") << "100.5" << NumberRange::percent()
                                      << QStringLiteral("ช่อง \"ราคา\" ต้องอยู่ระหว่าง 0 ถึง 100");
    QTest::newRow("negative percent") << "-1" << NumberRange::percent()
                                      << QStringLiteral("ช่อง \"ราคา\" ต้องอยู่ระหว่าง 0 ถึง 100");
    QTest::newRow("decimals in a whole number") << "2.5" << NumberRange::integer()
                                                << QStringLiteral("ช่อง \"ราคา\" ต้องเป็นเลขจำนวนเต็ม");
    QTest::newRow("over a small integer") << "40000" << NumberRange::smallInteger()
                                          << QStringLiteral("ช่อง \"ราคา\" ต้องอยู่ระหว่าง -32,768 ถึง 32,767");
}

void TypedNumberTest::refuses()
{
    QFETCH(QString, typed);
    QFETCH(NumberRange, range);
    QFETCH(QString, message);
    QString error;
    QCOMPARE(ParseTypedNumber(typed, range, QStringLiteral("ราคา"), &error), std::nullopt);
    QCOMPARE(error, message);
}

QTEST_APPLESS_MAIN(TypedNumberTest)
#include "typednumber_test.moc"
