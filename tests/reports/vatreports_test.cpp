/*
 * Runs the VAT fixture's bills through ReportStore queries, report layouts and the report command
 * on sqlite and postgresql. Each test fills a database from BillFixture, then reads rows back as
 * pipe-joined text through shownRows, or as CSV through csvOf, and compares them with fixed
 * expectations. The tax test also checks each row against the bill's stored printout totals and
 * paginates the layout to read its heading. The goods test ties closing balances to
 * stock::onHandForAll. The command tests pass --month, --csv or --pdf and --database, and one
 * first drops five columns so the command reads a database without them.
 */
#include "billcore/stock.h"
#include "common/displayformat.h"
#include "printouts/billprintstore.h"
#include "printouts/report/paginator.h"
#include "reports/reportcatalog.h"
#include "reports/reportlayouts.h"
#include "reports/reportstore.h"
#include "support/commandrun.h"
#include "support/vatfixture.h"
#include "reports/reportreading.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace reports;
using namespace vatfixture;
using reportreading::csvOf;
using reportreading::shownRows;

// The output and input tax reports and the goods report over the VAT fixture, on both
// engines: the rows and totals, their agreement with the bills' printouts and with stock
// on hand, the printed heading, and the report command on a current and an older
// database.
class VatReportsTest : public QObject
{
    Q_OBJECT

private:
    // The tax month of the fixture, December 2569, from the fixture's First to Last days.
    static Period december() { return {First, Last}; }

    // One data row per engine, for the tests below that need no other data.
    static void addEngineRows()
    {
        QTest::addColumn<QString>("engine");
        for (const QString engine : {QStringLiteral("sqlite"), QStringLiteral("postgresql")})
            QTest::newRow(qPrintable(engine)) << engine;
    }

private slots:
    void vatReports_data()
    {
        QTest::addColumn<QString>("engine");
        QTest::addColumn<int>("side");
        QTest::addColumn<QStringList>("rows");
        QTest::addColumn<QStringList>("totals");
        // A company buyer's columns: name, tax id and branch 00002, pipe-joined as shownRows joins
        // them, with a trailing separator before the amounts.
        const QString company = CompanyName + QLatin1Char('|') + CompanyTaxId + QStringLiteral("|สาขาที่ 00002|");
        // Output tax keeps three invoices: 200.00, 30.21 and 1,000.00 total 1,230.21, and their
        // VAT of 14.00, 2.11 and 70.00 totals 86.11. The PersonName row has a blank tax id and
        // branch.
        const QList<std::tuple<const char *, BillSide, QStringList, QStringList>> cases{
            {"output tax: VAT invoices of the month by the header's date; lump-sum, held and next month's left out",
             BillSide::Sales,
             {QStringLiteral("1|01/12/2569|SRVV2000001||") + company + QStringLiteral("200.00|14.00"),
              QStringLiteral("2|15/12/2569|SRVV2000002||") + PersonName + QStringLiteral("|||30.21|2.11"),
              QStringLiteral("3|31/12/2569|SRVV2000003||") + company + QStringLiteral("1,000.00|70.00")},
             {QStringLiteral("1,230.21"), QStringLiteral("86.11")}},
            {"input tax: the supplier's invoice beside our bill, lump-sum stock-in left out", BillSide::Purchases,
             {QStringLiteral("1|05/12/2569|03/12/2569|") + SupplierInvoiceNo + QStringLiteral("|BUYV4000001|")
              + SupplierName + QLatin1Char('|') + SupplierTaxId + QStringLiteral("|สำนักงานใหญ่|300.00|21.00")},
             {QStringLiteral("300.00"), QStringLiteral("21.00")}},
        };
        // Each case runs on both engines, giving four rows in all.
        for (const QString engine : {QStringLiteral("sqlite"), QStringLiteral("postgresql")})
            for (const auto &[name, side, rows, totals] : cases)
                QTest::addRow("%s: %s", qPrintable(engine), name) << engine << int(side) << rows << totals;
    }
    void vatReports()
    {
        QFETCH(int, side);
        QFETCH(QStringList, rows);
        QFETCH(QStringList, totals);
        ORBIT_TEST_DATABASE(database);
        BillFixture bills(database);
        fill(bills);
        ReportStore store(database.location());
        const BillSide billSide = BillSide(side);
        const ReportTable invoices = store.run(queries::vatInvoices(billSide, december()));
        QCOMPARE(shownRows(invoices), rows);
        // Totals are summed in satang over m_value and m_vat, then turned back into baht once
        // before money formatting.
        const QString value = FormatNumber(baht(sumSatang(invoices, QStringLiteral("m_value"))), Fmt::Money);
        const QString vat = FormatNumber(baht(sumSatang(invoices, QStringLiteral("m_vat"))), Fmt::Money);
        QCOMPARE((QStringList{value, vat}), totals);

        // Each row carries what the bill's own printout shows as its value and VAT.
        const BillPrintStore printouts(database.location());
        // For every row, the value and VAT formatted as money must equal afterDiscount and vat
        // from the printout stored for that bill number, so any rounding difference between the
        // two shows here.
        for (int row = 0; row < invoices.rowCount(); ++row) {
            const QString billNo = invoices.value(row, QStringLiteral("bill_no")).toString();
            const BillTotals printed = printouts.load(BillKind::of(billSide, true), billNo).totals;
            QCOMPARE(FormatNumber(invoices.value(row, QStringLiteral("m_value")).toDouble(), Fmt::Money),
                     FormatNumber(printed.afterDiscount, Fmt::Money));
            QCOMPARE(FormatNumber(invoices.value(row, QStringLiteral("m_vat")).toDouble(), Fmt::Money),
                     FormatNumber(printed.vat, Fmt::Money));
        }

        // The printout is headed by the tax month and the establishment and ends with
        // the same totals.
        const Establishment shop = store.establishment();
        // The layout uses the establishment read from the store and a fixed print time of 09:00 on
        // the last day; the fixture's few rows fit on one page.
        report::Report layout = layouts::vatReport(billSide, shop, december(), invoices, QDateTime(Last, QTime(9, 0)));
        const QList<report::Page> pages = report::paginate(layout);
        QCOMPARE(pages.size(), 1);
        const report::Page &page = pages.first();
        QCOMPARE(page.text(QStringLiteral("Title")),
                 billSide == BillSide::Sales ? QStringLiteral("รายงานภาษีขาย") : QStringLiteral("รายงานภาษีซื้อ"));
        QCOMPARE(page.text(QStringLiteral("TaxMonth")), QStringLiteral("เดือนภาษี ธันวาคม  ปี 2569"));
        QCOMPARE(page.text(QStringLiteral("OperatorName")), QStringLiteral("ร้านรุ่งเรืองบริการ"));
        QCOMPARE(page.text(QStringLiteral("TaxId")), ShopTaxId);
        // The heading shows the shop's own branch 00001, not the buyer's 00002 from the rows.
        QCOMPARE(page.text(QStringLiteral("Branch")), QStringLiteral("สาขาที่ 00001"));
        QCOMPARE(page.find(QStringLiteral("Vat")).size(), qsizetype(rows.size()));
        QCOMPARE((QStringList{page.text(QStringLiteral("TotalValue")), page.text(QStringLiteral("TotalVat"))}), totals);
    }

    // The goods report: brought forward, each posted line by its bill's date with the
    // running balance, and what is left, which is stock on hand at the period's end.
    void stockCard_data() { addEngineRows(); }
    void stockCard()
    {
        ORBIT_TEST_DATABASE(database);
        BillFixture bills(database);
        fill(bills);
        ReportStore store(database.location());
        // std::nullopt asks for every product. P1's running balance is 13 brought forward; a sale
        // of 2 leaves 11; a purchase of 5 gives 16; sales of 1 give 15 and then 14; and 14 is
        // left. The held bill, left out of output tax, still moves stock here, and P2 without
        // movements keeps 4.
        const ReportTable december = store.run(queries::stockCard(VatReportsTest::december(), std::nullopt));
        const QStringList expected{
            QStringLiteral("P1|สินค้า P1|ชิ้น|01/12/2569||ยอดยกมา|||13"),
            QStringLiteral("P1|สินค้า P1|ชิ้น|01/12/2569|SRVV2000001|||2|11"),
            QStringLiteral("P1|สินค้า P1|ชิ้น|05/12/2569|BUYV4000001||5||16"),
            QStringLiteral("P1|สินค้า P1|ชิ้น|10/12/2569|SRVN1000001|||1|15"),
            QStringLiteral("P1|สินค้า P1|ชิ้น|20/12/2569|") + HeldVatBill + QStringLiteral("|||1|14"),
            QStringLiteral("P1|สินค้า P1|ชิ้น|31/12/2569||ยอดคงเหลือ|||14"),
            QStringLiteral("P2|สินค้า P2|ชิ้น|01/12/2569||ยอดยกมา|||4"),
            QStringLiteral("P2|สินค้า P2|ชิ้น|31/12/2569||ยอดคงเหลือ|||4"),
        };
        QCOMPARE(shownRows(december), expected);

        // A period reaching past the last bill ends at the program's own stock figure,
        // for every product; one product's report holds only its rows.
        const ReportTable throughNextMonth = store.run(queries::stockCard({First, DayAfter}, std::nullopt));
        const QHash<QString, double> onHand = stock::onHandForAll(store.connection());
        QStringList left, expectedLeft;
        for (int row = 0; row < throughNextMonth.rowCount(); ++row)
            if (throughNextMonth.value(row, QStringLiteral("m_entry")).toString() == QStringLiteral("ยอดคงเหลือ")) {
                const QString product = throughNextMonth.value(row, QStringLiteral("pro_no")).toString();
                left << product + QLatin1Char('=') + throughNextMonth.value(row, QStringLiteral("balance")).toString();
                expectedLeft << product + QLatin1Char('=') + QString::number(onHand.value(product));
            }
        QCOMPARE(left, expectedLeft);
        QCOMPARE(left, (QStringList{QStringLiteral("P1=13"), QStringLiteral("P2=4")}));

        // With P2 named, the result is exactly the last two expected rows, expected.mid(6).
        const ReportTable one = store.run(queries::stockCard(VatReportsTest::december(), QStringLiteral("P2")));
        QCOMPARE(shownRows(one), expected.mid(6));
    }

    // `orbitdesk report output-vat` writes the rows the window shows.
    void outputVatCommand_data() { addEngineRows(); }
    void outputVatCommand()
    {
        ORBIT_TEST_DATABASE(database);
        BillFixture bills(database);
        fill(bills);
        QTemporaryDir folder;
        const QString file = folder.filePath(QStringLiteral("output-vat.csv"));
        // December 2569 goes to --month as 2026-12.
        const CommandOutcome outcome =
            runCommand({QStringLiteral("report"), QStringLiteral("output-vat"), QStringLiteral("--month"),
                        QStringLiteral("2026-12"), QStringLiteral("--csv"), file, QStringLiteral("--database"),
                        databaseArgument(database)});
        QCOMPARE(outcome.err, QString());
        QCOMPARE(outcome.code, 0);
        // A Thai header line, CRLF line ends, an empty reference column, and amounts such as
        // 1000.00 without the thousands separator the shown rows use.
        QCOMPARE(csvOf(file),
                 QStringLiteral("ลำดับ,วันที่,เลขที่ใบกำกับภาษี,อ้างอิงใบกำกับภาษี,ชื่อผู้ซื้อสินค้า/ผู้รับบริการ,"
                                "เลขประจำตัวผู้เสียภาษี,สถานประกอบการ,มูลค่าสินค้า/บริการ,ภาษีมูลค่าเพิ่ม\r\n")
                     + QStringLiteral("1,01/12/2569,SRVV2000001,,") + CompanyName + QLatin1Char(',') + CompanyTaxId
                     + QStringLiteral(",สาขาที่ 00002,200.00,14.00\r\n")
                     + QStringLiteral("2,15/12/2569,SRVV2000002,,") + PersonName + QStringLiteral(",,,30.21,2.11\r\n")
                     + QStringLiteral("3,31/12/2569,SRVV2000003,,") + CompanyName + QLatin1Char(',') + CompanyTaxId
                     + QStringLiteral(",สาขาที่ 00002,1000.00,70.00\r\n"));

        // A month the command can't take is refused with the reason.
        for (const QString month : {QStringLiteral("2026-13"), QStringLiteral("2569-12")}) {
            // Month 13 and year 2569 are both refused with exit code 2 and an error quoting the
            // option with its value.
            const CommandOutcome refused =
                runCommand({QStringLiteral("report"), QStringLiteral("output-vat"), QStringLiteral("--month"), month,
                            QStringLiteral("--csv"), file, QStringLiteral("--database"), databaseArgument(database)});
            QCOMPARE(refused.code, 2);
            QVERIFY2(refused.err.contains(QStringLiteral("--month ") + month), qPrintable(refused.err));
        }
    }

    // A database of an earlier version, without the branch and supplier-invoice
    // columns, is read as it is: the rows are all there, the missing values blank.
    void olderDatabase_data() { addEngineRows(); }
    void olderDatabase()
    {
        ORBIT_TEST_DATABASE(database);
        {
            // The fixture lives only in this block, so it is destroyed before the commands run.
            BillFixture bills(database);
            fill(bills);
            // Drops five columns: of_branch, cust_branch from two tables, and g_buy's sup_inv_no
            // and sup_inv_date.
            for (const auto &[table, column] : {std::pair{"crestsys", "of_branch"}, std::pair{"customer", "cust_branch"},
                                                std::pair{"supply", "cust_branch"}, std::pair{"g_buy", "sup_inv_no"},
                                                std::pair{"g_buy", "sup_inv_date"}})
                bills.db().run(QStringLiteral("alter table %1 drop column %2")
                                   .arg(QLatin1String(table), QLatin1String(column)));
        }
        QTemporaryDir folder;
        const QString csv = folder.filePath(QStringLiteral("input-vat.csv"));
        const QString pdf = folder.filePath(QStringLiteral("input-vat.pdf"));
        // The input-vat report is written once as CSV and once as PDF, and each run must succeed
        // with no error text.
        for (const QString &file : {csv, pdf}) {
            const CommandOutcome outcome = runCommand(
                {QStringLiteral("report"), QStringLiteral("input-vat"), QStringLiteral("--month"), QStringLiteral("2026-12"),
                 file == csv ? QStringLiteral("--csv") : QStringLiteral("--pdf"), file, QStringLiteral("--database"),
                 databaseArgument(database)});
            QCOMPARE(outcome.err, QString());
            QCOMPARE(outcome.code, 0);
        }
        // Past the header line, the single row keeps its bill, supplier and amounts, while the
        // supplier invoice date and number and the branch are empty.
        QCOMPARE(csvOf(csv).section(QStringLiteral("\r\n"), 1),
                 QStringLiteral("1,05/12/2569,,,BUYV4000001,") + SupplierName + QLatin1Char(',') + SupplierTaxId
                     + QStringLiteral(",,300.00,21.00\r\n"));
        // Running the report must not add the dropped columns back.
        QVERIFY(!database.connect()->hasColumn(QStringLiteral("g_buy"), QStringLiteral("sup_inv_no")));
    }
};

QTEST_MAIN(VatReportsTest)
#include "vatreports_test.moc"
