/*
 * Checks, row by row, the totals computeTotals gives for each bill kind, the satang conversion of
 * rounding::satang, and how sums of rows rounded one by one can differ from the bill's own shown
 * figures. Each _data slot fills a QTest table, and the slot of the same name fetches one row at a
 * time and checks its results against the named columns with QTEST.
 */
#include "billcore/money.h"
#include "common/displayformat.h"

#include <QTest>

// The bill's totals and the two rounding rules.
class MoneyTest : public QObject
{
    Q_OBJECT

private slots:
    void billTotals_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QList<double>>("lineTotals");
        QTest::addColumn<QList<double>>("taxRates");
        QTest::addColumn<double>("typedDiscount");
        QTest::addColumn<double>("afterDiscount");
        QTest::addColumn<double>("vat");
        QTest::addColumn<double>("grandTotal");
        // 100 + 250.5 = 350.5, less the typed 50.5 = 300; kind 1 adds no VAT even though the lines
        // carry rates.
        QTest::newRow("lump sum takes the discount, adds no tax")
            << 1 << QList<double>{100, 250.5} << QList<double>{7, 7} << 50.5 << 300.0 << 0.0 << 300.0;
        QTest::newRow("stock-in lump sum too") << 3 << QList<double>{80} << QList<double>{7} << 10.0 << 70.0 << 0.0 << 70.0;
        // 100 at 7 gives 7 and 200 at 10 gives 20, so VAT is 27 and the total is 327; the typed 99
        // leaves afterDiscount at 300.
        QTest::newRow("VAT adds each line's tax and ignores the discount")
            << 2 << QList<double>{100, 200} << QList<double>{7, 10} << 99.0 << 300.0 << 27.0 << 327.0;
        // Only the 50 line is taxed: 50 × 7 / 100 = 3.5, so 150 + 3.5 = 153.5.
        QTest::newRow("VAT line with rate 0 adds nothing") << 4 << QList<double>{100, 50} << QList<double>{0, 7}
                                                         << 0.0 << 150.0 << 3.5 << 153.5;
    }
    void billTotals()
    {
        QFETCH(int, kind);
        QFETCH(QList<double>, lineTotals);
        QFETCH(QList<double>, taxRates);
        QFETCH(double, typedDiscount);
        QList<LineAmount> lines;
        for (int i = 0; i < lineTotals.size(); ++i)
            lines.append({lineTotals[i], taxRates[i]});
        const BillTotals t = computeTotals(BillKind(kind), lines, typedDiscount);
        QTEST(t.afterDiscount, "afterDiscount");
        QTEST(t.vat, "vat");
        QTEST(t.grandTotal, "grandTotal");
        QVERIFY(t.hasLines);
        // With no lines at all, the same kind and discount report hasLines false.
        QCOMPARE(computeTotals(BillKind(kind), {}, typedDiscount).hasLines, false);
        // 3 × 100 = 300, and the expected 270 is 300 less 10 percent.
        QCOMPARE(lineTotal(3, 100, 10), 270.0);
    }

    void satangRounding_data()
    {
        QTest::addColumn<double>("baht");
        QTest::addColumn<qint64>("satang");
        // 100.005 baht is 10000.5 satang, which goes up to 10001.
        QTest::newRow("a half up") << 100.005 << qint64(10001);
        QTest::newRow("a half away from zero below it") << -100.005 << qint64(-10001);
        // 1.005 is stored as 1.00499999…: it was typed as a half and counts as one.
        QTest::newRow("a half stored a hair under") << 1.005 << qint64(101);
        QTest::newRow("a negative half stored a hair under") << -1.005 << qint64(-101);
        // 1234.567 × 7 / 100 = 86.41969 baht, which is 8641.969 satang and so 8642.
        QTest::newRow("tax of 1,234.567 at 7") << 1234.567 * 7 / 100 << qint64(8642);
        // 0.00499 baht is 0.499 satang, below a half, so it becomes 0.
        QTest::newRow("just under a half") << 0.00499 << qint64(0);
    }
    void satangRounding()
    {
        QFETCH(double, baht);
        QFETCH(qint64, satang);
        QCOMPARE(rounding::satang(baht), satang);
    }

    // Where the two rules part: a report adds rows already rounded to the satang, while
    // the bill rounds only the total it shows.
    void reportRowsAgainstTheBill_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QList<double>>("lineTotals");
        QTest::addColumn<double>("taxRate");
        QTest::addColumn<qint64>("rowAmounts"); // per-row rule, satang
        QTest::addColumn<qint64>("rowTaxes");
        QTest::addColumn<QString>("billTotal"); // the bill's rule, as shown
        QTest::addColumn<QString>("billVat");
        // Each 10.05 at 7 gives 0.7035, which rounds to 70 satang per row, so the rows make 210;
        // the bill adds 2.1105 first and shows 2.11.
        QTest::newRow("three taxes of 0.7035 each")
            << 2 << QList<double>{10.05, 10.05, 10.05} << 7.0 << qint64(3015) << qint64(210) << "30.15" << "2.11";
        // Each 0.005 becomes 1 satang as a row, so the rows make 3; the bill shows its summed
        // 0.015 as 0.02.
        QTest::newRow("three halves of a satang")
            << 2 << QList<double>{0.005, 0.005, 0.005} << 0.0 << qint64(3) << qint64(0) << "0.02" << "0.00";
        QTest::newRow("a lump-sum bill has no tax in a report either")
            << 1 << QList<double>{10.05, 10.05, 10.05} << 7.0 << qint64(3015) << qint64(0) << "30.15" << "0.00";
    }
    void reportRowsAgainstTheBill()
    {
        QFETCH(int, kind);
        QFETCH(QList<double>, lineTotals);
        QFETCH(double, taxRate);
        rounding::PerRowSum amounts;
        qint64 taxes = 0;
        QList<LineAmount> lines;
        for (const double total : lineTotals) {
            amounts.add(total);
            const rounding::RoundedLine row = rounding::roundedLine(total, taxRate, BillKind(kind));
            // A row's amount is the line total put through the same satang rounding as in
            // satangRounding.
            QCOMPARE(row.amount, rounding::satang(total));
            QCOMPARE(row.withTax(), row.amount + row.tax);
            taxes += row.tax;
            lines.append({total, taxRate});
        }
        QTEST(amounts.inSatang(), "rowAmounts");
        QTEST(taxes, "rowTaxes");
        // Discount 0, so the bill's total is only the sum of the lines it is compared with.
        const BillTotals bill = computeTotals(BillKind(kind), lines, 0);
        QTEST(FormatNumber(bill.total, Fmt::Money), "billTotal");
        QTEST(FormatNumber(bill.vat, Fmt::Money), "billVat");
    }
};

// The test object is run without creating any application object.
QTEST_APPLESS_MAIN(MoneyTest)
#include "money_test.moc"
