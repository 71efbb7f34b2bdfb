/*
 * Checks FormatNumber against data rows of picture, value and expected text. First, each named Fmt
 * picture is tried on 1234.5 and on 0. Then single rows cover optional decimals, zero padding,
 * signs, half-way rounding, carries and digit grouping beyond the picture's width.
 */
#include "common/displayformat.h"

#include <QTest>

class DisplayFormatTest : public QObject
{
    Q_OBJECT
private slots:
    void formatNumber_data();
    void formatNumber();
};

void DisplayFormatTest::formatNumber_data()
{
    QTest::addColumn<QString>("picture");
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("expected");

    // The program's formats, for 1234.5 and 0.
    const struct { const char *name; QString picture; QString shows1234_5, shows0; } table[] = {
        {"Money", Fmt::Money, "1,234.50", "0.00"},
        {"MoneyWide", Fmt::MoneyWide, "1,234.50", "0.00"},
        {"Plain", Fmt::Plain, "1234.50", "0.00"},
        {"TwoDigits", Fmt::TwoDigits, "1,234.50", "00.00"},
        {"TwoDigitsPlain", Fmt::TwoDigitsPlain, "1234.50", "00.00"},
        {"Optional", Fmt::Optional, "1,234.5", "0"},
    };
    // Each table entry yields two rows, named from the entry's name through addRow's printf-style
    // pattern.
    for (const auto &row : table) {
        QTest::addRow("%s 1234.5", row.name) << row.picture << 1234.5 << row.shows1234_5;
        QTest::addRow("%s 0", row.name) << row.picture << 0.0 << row.shows0;
    }

    // Below one, the Optional picture drops the integer zero, yet a plain 0 still shows as 0, as
    // the table above expects.
    QTest::newRow("Optional 0.5 has no integer digit") << QString(Fmt::Optional) << 0.5 << ".5";
    QTest::newRow("Optional 12 has no point") << QString(Fmt::Optional) << 12.0 << "12";
    QTest::newRow("Optional 2.10 drops trailing zero") << QString(Fmt::Optional) << 2.10 << "2.1";
    QTest::newRow("Optional rounds to zero") << QString(Fmt::Optional) << 0.001 << "0";
    QTest::newRow("TwoDigits 5") << QString(Fmt::TwoDigits) << 5.0 << "05.00";
    QTest::newRow("TwoDigitsPlain 5") << QString(Fmt::TwoDigitsPlain) << 5.0 << "05.00";

    QTest::newRow("negative") << QString(Fmt::Money) << -1234.5 << "-1,234.50";
    QTest::newRow("negative below one") << QString(Fmt::Money) << -0.75 << "-0.75";
    // -0.004 rounds to 0.00, and the minus sign must go with it.
    QTest::newRow("negative rounding to zero has no sign") << QString(Fmt::Money) << -0.004 << "0.00";
    // 2.345 is stored just under the half in binary, yet the row requires 2.35. The same holds for
    // 1.005 and for the negative row.
    QTest::newRow("half rounds up though binary is below") << QString(Fmt::Money) << 2.345 << "2.35";
    QTest::newRow("half rounds away from zero") << QString(Fmt::Money) << -2.345 << "-2.35";
    QTest::newRow("1.005") << QString(Fmt::Money) << 1.005 << "1.01";
    QTest::newRow("below half rounds down") << QString(Fmt::Money) << 2.344 << "2.34";
    // Rounding 999.995 up carries into a fourth integer digit, which must bring a new group
    // separator with it.
    QTest::newRow("carry into a new group") << QString(Fmt::Money) << 999.995 << "1,000.00";
    QTest::newRow("millions") << QString(Fmt::Money) << 1234567.891 << "1,234,567.89";
    // The value has more integer digits than the picture shows; the grouping is repeated for them,
    // not cut off.
    QTest::newRow("more digits than the picture") << QString(Fmt::MoneyWide) << 123456789012.5
                                                  << "123,456,789,012.50";
    QTest::newRow("Plain millions") << QString(Fmt::Plain) << 1234567.5 << "1234567.50";
    // Any picture string works here, not only the Fmt constants.
    QTest::newRow("rate 0.00") << "0.00" << 7.0 << "7.00";
    // A picture with no decimals rounds 1234.5 half up to 1,235.
    QTest::newRow("whole-number picture rounds") << "#,##0" << 1234.5 << "1,235";
}

void DisplayFormatTest::formatNumber()
{
    QFETCH(QString, picture);
    QFETCH(double, value);
    QFETCH(QString, expected);
    QCOMPARE(FormatNumber(value, picture), expected);
}

QTEST_GUILESS_MAIN(DisplayFormatTest)
#include "displayformat_test.moc"
