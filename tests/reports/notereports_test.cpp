/*
 * Checks how credit notes, debit notes and cancelled invoices reach the reports, once per engine.
 * fillNotes lays the VAT fixture and notefixture's notes into a fresh database. The results are
 * then read back through ReportStore queries, layouts paginated into pages, the report windows and
 * the reportCsv command, and compared with expected rows. shownRows and CSV output give one string
 * per row, with fields joined by '|' or ',', so the expected rows are built by joining the
 * fixture's names. Two data tables list both engines themselves; the rest use addEngineRows.
 */
#include "billcore/stock.h"
#include "common/displayformat.h"
#include "printouts/report/paginator.h"
#include "reports/moneyfixture.h"
#include "reports/notefixture.h"
#include "reports/reportlayouts.h"
#include "reports/reportreading.h"
#include "reports/reportstore.h"
#include "reports/tdebt_notes.h"
#include "reports/tprofit.h"
#include "support/columns.h"
#include "support/windowcontext.h"
#include "widgets/thaidateedit.h"

#include <QLabel>
#include <QLineEdit>
#include <QPieSlice>
#include <QPieSeries>
#include <QTemporaryDir>
#include <QTest>

using namespace reports;
using namespace notefixture;
using reportreading::reportCsv;
using reportreading::shownRows;

// Credit and debit notes and cancelled invoices in the reports, on both engines: the
// output tax report of a tax month, the sums that leave a cancelled bill out, profit and
// loss with the notes, the list of notes (store, printout, window and command), the goods
// report with returned parts, and a database of an earlier version without any of them.
class NoteReportsTest : public QObject
{
    Q_OBJECT

private:
    // Amounts are summed as integer satang, then formatted as money; 7000 satang, for example,
    // shows as 70.00.
    static QString money(qint64 satang) { return FormatNumber(baht(satang), Fmt::Money); }
    static Period month(int year, int month)
    {
        // The last day is one month on less one day, which copes with month lengths: (2027, 1)
        // gives 1 to 31 January, and (2026, 11) gives 1 to 30 November.
        const QDate first(year, month, 1);
        return {first, first.addMonths(1).addDays(-1)};
    }
    static void fillNotes(TestDatabase &database)
    {
        // The note store opens the database through its location, not through this fixture's
        // connection, so fill takes both.
        BillFixture bills(database);
        notefixture::fill(bills, database.location());
    }

private slots:
    // Notes fall in the tax month of their own date, whatever the invoice's: credit notes
    // negative, debit notes positive, among the invoices by date and number, each naming
    // the invoice it corrects. The cancelled invoice keeps its number with nothing in it.
    void outputVat_data()
    {
        QTest::addColumn<QString>("engine");
        QTest::addColumn<int>("year");
        QTest::addColumn<int>("month");
        QTest::addColumn<QStringList>("rows");
        QTest::addColumn<QStringList>("totals");
        // The buyer's name, tax id and branch fill three row fields, each followed by '|', so the
        // value and VAT follow directly after this string.
        const QString company = CompanyName + QLatin1Char('|') + CompanyTaxId + QStringLiteral("|สาขาที่ 00002|");
        // The December totals are the signed rows: 0 - 100.00 + 30.21 + 50.00 + 1,000.00 = 980.21,
        // and VAT 0 - 7.00 + 2.11 + 3.50 + 70.00 = 68.61. In January the note's -100.00 cancels
        // the invoice's 100.00.
        const QList<std::tuple<const char *, int, int, QStringList, QStringList>> cases{
            {"November: the invoice the December credit note corrects", 2026, 11,
             {QStringLiteral("1|25/11/2569|SRVV2000000||") + company + QStringLiteral("300.00|21.00")},
             {QStringLiteral("300.00"), QStringLiteral("21.00")}},
            {"December: a cancelled invoice, a credit note for November's invoice, a debit note", 2026, 12,
             {QStringLiteral("1|01/12/2569|SRVV2000001||ยกเลิก|||0.00|0.00"),
              QStringLiteral("2|10/12/2569|CNVT0000001|SRVV2000000|") + company + QStringLiteral("-100.00|-7.00"),
              QStringLiteral("3|15/12/2569|SRVV2000002||") + PersonName + QStringLiteral("|||30.21|2.11"),
              QStringLiteral("4|20/12/2569|DNVT0000001|SRVV2000000|") + company + QStringLiteral("50.00|3.50"),
              QStringLiteral("5|31/12/2569|SRVV2000003||") + company + QStringLiteral("1,000.00|70.00")},
             {QStringLiteral("980.21"), QStringLiteral("68.61")}},
            {"January: a credit note for December's invoice cancels out the month's invoice", 2027, 1,
             {QStringLiteral("1|01/01/2570|SRVV2000004||") + company + QStringLiteral("100.00|7.00"),
              QStringLiteral("2|02/01/2570|CNVT0000002|SRVV2000003|") + company + QStringLiteral("-100.00|-7.00")},
             {QStringLiteral("0.00"), QStringLiteral("0.00")}},
        };
        // Each case is added once per engine, and the row name starts with the engine.
        for (const QString engine : {QStringLiteral("sqlite"), QStringLiteral("postgresql")})
            for (const auto &[name, year, month, rows, totals] : cases)
                QTest::addRow("%s: %s", qPrintable(engine), name) << engine << year << month << rows << totals;
    }
    void outputVat()
    {
        QFETCH(int, year);
        QFETCH(int, month);
        QFETCH(QStringList, rows);
        QFETCH(QStringList, totals);
        ORBIT_TEST_DATABASE(database);
        fillNotes(database);
        ReportStore store(database.location());
        const Period taxMonth = NoteReportsTest::month(year, month);
        // The query takes the tax month, so notes land by their own date whatever month their
        // invoice fell in.
        const ReportTable invoices = store.run(queries::vatInvoices(BillSide::Sales, taxMonth));
        QCOMPARE(shownRows(invoices), rows);

        // The printout's totals are the rows' own, signs and all.
        report::Report layout = layouts::vatReport(BillSide::Sales, store.establishment(), taxMonth, invoices,
                                                   QDateTime(Last, QTime(9, 0)));
        const QList<report::Page> pages = report::paginate(layout);
        // One printed InvoiceNo per row, and the totals are read from the last page.
        QCOMPARE(printedTexts(pages, QStringLiteral("InvoiceNo")).size(), rows.size());
        QCOMPARE((QStringList{pages.last().text(QStringLiteral("TotalValue")), pages.last().text(QStringLiteral("TotalVat"))}),
                 totals);
    }

    // A cancelled bill drops out of every sum of sales money: the sales register, the
    // sales tax report, the commission list and profit and loss.
    void cancelledBillCountsNowhere_data() { TestDatabase::addEngineRows(); }
    void cancelledBillCountsNowhere()
    {
        ORBIT_TEST_DATABASE(database);
        {
            // The fill and cancel connection lives in its own scope, so it is released before
            // ReportStore opens its own.
            const std::unique_ptr<Connection> c = database.connect();
            moneyfixture::fill(*c);
            cancel(*c, QStringLiteral("SERV2000002")); // the 9,000.00 VAT bill of the last day
        }
        ReportStore store(database.location());
        const Period december{First, Last};

        const ReportTable lines = store.run(queries::billLines(BillSide::Sales, ProductType::All, december));
        QCOMPARE(column(lines, QStringLiteral("bill_no")),
                 (QStringList{QStringLiteral("SERV1000001"), QStringLiteral("SERV2000001"), QStringLiteral("SERV2000001"),
                              QStringLiteral("SERV2000001")}));
        // The sales register keeps only the non-cancelled lines, totalling 3,000.00.
        QCOMPARE(money(sumSatang(lines, QStringLiteral("total"))), QStringLiteral("3,000.00"));

        const ReportTable tax = store.run(queries::taxLines(BillSide::Sales, december));
        // Only SERV2000001's three lines carry tax, 70.00 in all.
        QCOMPARE(column(tax, QStringLiteral("bill_no")), QStringList(3, QStringLiteral("SERV2000001")));
        QCOMPARE(money(sumSatang(tax, QStringLiteral("m_tax"))), QStringLiteral("70.00"));

        // The commission list keeps the other three bills, not the cancelled one.
        QCOMPARE(column(store.run(queries::commission(december, std::nullopt)), QStringLiteral("bill_no")),
                 (QStringList{QStringLiteral("SERV2000001"), QStringLiteral("SERV1000001"), QStringLiteral("SERV2000003")}));

        const ReportTable profit = store.run(queries::profit(december));
        // The raw values are unformatted. Sales are 3500.5, which is 9,000.00 below the 12,500.50
        // seen with the bill; 3500.5 less 10,000 of purchases gives -6499.5.
        QCOMPARE(column(profit, QStringLiteral("sales")), QStringList{QStringLiteral("3500.5")});
        QCOMPARE(column(profit, QStringLiteral("profit")), QStringList{QStringLiteral("-6499.5")});
    }

    // Credit notes of the period take off sales, debit notes add, on a line of their own;
    // the profit follows, on the screen, the printout and the file.
    void profitWithNotes_data()
    {
        QTest::addColumn<QString>("engine");
        QTest::addColumn<int>("month");
        QTest::addColumn<QStringList>("amounts"); // purchases, sales, notes, profit as shown
        const QList<std::tuple<const char *, int, QStringList>> cases{
            {"December: a credit note of 100.00 and a debit note of 50.00, the cancelled bill left out", 12,
             {QStringLiteral("300.00"), QStringLiteral("1,380.21"), QStringLiteral("-50.00"), QStringLiteral("1,030.21")}},
            {"January: the note dated then, for December's invoice", 1,
             {QStringLiteral("0.00"), QStringLiteral("100.00"), QStringLiteral("-100.00"), QStringLiteral("0.00")}},
        };
        for (const QString engine : {QStringLiteral("sqlite"), QStringLiteral("postgresql")})
            for (const auto &[name, month, amounts] : cases)
                QTest::addRow("%s: %s", qPrintable(engine), name) << engine << month << amounts;
    }
    void profitWithNotes()
    {
        QFETCH(int, month);
        QFETCH(QStringList, amounts);
        ORBIT_TEST_DATABASE(database);
        fillNotes(database);
        // The month alone fixes the year: December falls in 2026 and every other case in 2027.
        const Period period = NoteReportsTest::month(month == 12 ? 2026 : 2027, month);

        WindowContext services(database);
        Tprofit window(services.context);
        window.show();
        window.Picker1->setDate(period.first);
        window.Picker2->setDate(period.last);
        window.SpeedButton3Click();
        // The window shows the notes on a line of their own, labelled Label9.
        QCOMPARE(window.Label9->text(), QStringLiteral("ใบลดหนี้ / ใบเพิ่มหนี้"));
        QCOMPARE((QStringList{window.Label7->text(), window.Label6->text(), window.Label10->text(), window.Label8->text()}),
                 amounts);

        ReportStore store(database.location());
        const ReportTable row = store.run(queries::profit(period));
        report::Report layout = layouts::profit(row, period, QDateTime(Last, QTime(9, 0)));
        const QList<report::Page> pages = report::paginate(layout);
        QCOMPARE(pages.first().text(QStringLiteral("Label9")), QStringLiteral("ใบลดหนี้ / ใบเพิ่มหนี้"));
        // The printout built from the same profit query shows the same notes and profit as the
        // window.
        QCOMPARE(pages.first().text(QStringLiteral("Label10")), amounts[2]);
        QCOMPARE(pages.first().text(QStringLiteral("Label8")), amounts[3]);
    }

    // The list of notes of a period: each note with its invoice, signed amounts, the
    // reason as typed, and the sums; the window, its printout and the command agree.
    void notesList_data() { TestDatabase::addEngineRows(); }
    void notesList()
    {
        ORBIT_TEST_DATABASE(database);
        fillNotes(database);
        // The fixture's notes use the first standard reason of each kind, so the expected text is
        // taken from the same lists.
        const QString credit = notekind::reasons(NoteKind::Credit).first();
        const QString debit = notekind::reasons(NoteKind::Debit).first();

        WindowContext services(database);
        Tdebt_notes window(services.context);
        window.show();
        window.PickerFrom->edit->setText(QStringLiteral("01/12/2569"));
        window.PickerTo->edit->setText(QStringLiteral("31/12/2569"));
        window.ButtonProcessClick();
        QCOMPARE(shownRows(window.Grid->result->table()),
                 (QStringList{QStringLiteral("CNVT0000001|10/12/2569|ใบลดหนี้|SRVV2000000|25/11/2569|") + CompanyName
                                  + QStringLiteral("|-100.00|-7.00|-107.00|") + credit,
                              QStringLiteral("DNVT0000001|20/12/2569|ใบเพิ่มหนี้|SRVV2000000|25/11/2569|") + CompanyName
                                  + QStringLiteral("|50.00|3.50|53.50|") + debit}));
        // Window totals: -100.00 + 50.00 = -50.00 difference, -7.00 + 3.50 = -3.50 VAT, and
        // -107.00 + 53.50 = -53.50 in all.
        QCOMPARE((QStringList{window.LabelDifference->text(), window.LabelVat->text(), window.LabelAmount->text()}),
                 (QStringList{QStringLiteral("-50.00"), QStringLiteral("-3.50"), QStringLiteral("-53.50")}));

        window.ButtonPrintClick();
        // One print gives exactly one preview.
        QCOMPARE(services.preview.shown.size(), 1);
        const QList<report::Page> pages = services.preview.shown.last();
        QCOMPARE(pages.first().text(QStringLiteral("Title")), QStringLiteral("รายการใบลดหนี้ / ใบเพิ่มหนี้"));
        QCOMPARE(pages.first().text(QStringLiteral("TaxMonth")), QStringLiteral("ตั้งแต่วันที่ 01/12/2569 ถึงวันที่ 31/12/2569"));
        QCOMPARE(printedTexts(pages, QStringLiteral("NoteNo")), (QStringList{ReturnNote, DebitNote}));
        QCOMPARE((QStringList{pages.last().text(QStringLiteral("TotalDifference")), pages.last().text(QStringLiteral("TotalVat")),
                              pages.last().text(QStringLiteral("TotalAmount"))}),
                 (QStringList{QStringLiteral("-50.00"), QStringLiteral("-3.50"), QStringLiteral("-53.50")}));

        // The command over two months: January's note too, its own reason text.
        QTemporaryDir folder;
        // The command writes a header line and then one line per note, each ending in CRLF. The
        // January note carries the free text given in the fixture, not a standard reason.
        QCOMPARE(reportCsv(database,
                           {QStringLiteral("notes"), QStringLiteral("--from"), QStringLiteral("2026-12-01"),
                            QStringLiteral("--to"), QStringLiteral("2027-01-31")},
                           folder.filePath(QStringLiteral("notes.csv"))),
                 QStringLiteral("เลขที่,วันที่,ประเภท,ใบกำกับภาษีเลขที่,ลงวันที่,ชื่อลูกค้า,มูลค่าส่วนต่าง,ภาษีมูลค่าเพิ่ม,"
                                "รวมเงิน,เหตุผล\r\n")
                     + QStringLiteral("CNVT0000001,10/12/2569,ใบลดหนี้,SRVV2000000,25/11/2569,") + CompanyName
                     + QStringLiteral(",-100.00,-7.00,-107.00,") + credit + QStringLiteral("\r\n")
                     + QStringLiteral("DNVT0000001,20/12/2569,ใบเพิ่มหนี้,SRVV2000000,25/11/2569,") + CompanyName
                     + QStringLiteral(",50.00,3.50,53.50,") + debit + QStringLiteral("\r\n")
                     + QStringLiteral("CNVT0000002,02/01/2570,ใบลดหนี้,SRVV2000003,31/12/2569,") + CompanyName
                     + QStringLiteral(",-100.00,-7.00,-107.00,") + JanuaryReason + QStringLiteral("\r\n"));
    }

    // Parts returned on a credit note come back in on the note's date under its number;
    // the cancelled bill's lines are gone; what is left is stock on hand.
    void stockCardWithReturn_data() { TestDatabase::addEngineRows(); }
    void stockCardWithReturn()
    {
        ORBIT_TEST_DATABASE(database);
        fillNotes(database);
        ReportStore store(database.location());
        const QString p1 = QStringLiteral("P1|สินค้า P1|ชิ้น|");
        // The card runs 10 brought forward, then +5 bought for 15, -1 sold for 14, +1 returned on
        // CNVT0000001 for 15, and -1 on the held bill for 14. The cancelled bill's two P1 lines do
        // not appear.
        QCOMPARE(shownRows(store.run(queries::stockCard({First, Last}, QStringLiteral("P1")))),
                 (QStringList{p1 + QStringLiteral("01/12/2569||ยอดยกมา|||10"),
                              p1 + QStringLiteral("05/12/2569|BUYV4000001||5||15"),
                              p1 + QStringLiteral("10/12/2569|SRVN1000001|||1|14"),
                              p1 + QStringLiteral("10/12/2569|CNVT0000001|รับคืนตามใบลดหนี้|1||15"),
                              p1 + QStringLiteral("20/12/2569|") + HeldVatBill + QStringLiteral("|||1|14"),
                              p1 + QStringLiteral("31/12/2569||ยอดคงเหลือ|||14")}));
        // 14 at December's end less January's sale of one.
        QCOMPARE(stock::onHand(store.connection(), QStringLiteral("P1")), 13.0);
    }

    // A database of an earlier version, without the notes' tables and the cancel mark,
    // is read as it is: no notes, nothing cancelled.
    void olderDatabase_data() { TestDatabase::addEngineRows(); }
    void olderDatabase()
    {
        ORBIT_TEST_DATABASE(database);
        {
            BillFixture bills(database);
            vatfixture::fill(bills);
            // The scope closes the fixture's connection once the notes' tables and the cancel
            // column are gone.
            for (const char *drop : {"drop table debt_line", "drop table debt_note", "alter table g_sale drop column fg_cancel"})
                bills.db().run(QString::fromLatin1(drop));
        }
        QTemporaryDir folder;
        const QString file = folder.filePath(QStringLiteral("older.csv"));
        const QString month = QStringLiteral("2026-12");
        // section(..., 1) drops the header line. With no cancel mark, SRVV2000001 counts at 200.00
        // and 14.00, and the CSV's plain amounts carry no thousands separator.
        QCOMPARE(reportCsv(database, {QStringLiteral("output-vat"), QStringLiteral("--month"), month}, file)
                     .section(QStringLiteral("\r\n"), 1),
                 QStringLiteral("1,01/12/2569,SRVV2000001,,") + CompanyName + QLatin1Char(',') + CompanyTaxId
                     + QStringLiteral(",สาขาที่ 00002,200.00,14.00\r\n")
                     + QStringLiteral("2,15/12/2569,SRVV2000002,,") + PersonName + QStringLiteral(",,,30.21,2.11\r\n")
                     + QStringLiteral("3,31/12/2569,SRVV2000003,,") + CompanyName + QLatin1Char(',') + CompanyTaxId
                     + QStringLiteral(",สาขาที่ 00002,1000.00,70.00\r\n"));
        const QStringList december{QStringLiteral("--from"), QStringLiteral("2026-12-01"), QStringLiteral("--to"),
                                   QStringLiteral("2026-12-31")};
        // Without the notes' tables, the notes command writes only its header.
        QCOMPARE(reportCsv(database, QStringList{QStringLiteral("notes")} + december, file).section(QStringLiteral("\r\n"), 1),
                 QString());
        // The profit now includes SRVV2000001: sales 1,380.21 + 200.00 = 1580.21, less 300.00
        // gives 1280.21, with notes at 0.00.
        QCOMPARE(reportCsv(database, QStringList{QStringLiteral("profit")} + december, file).section(QStringLiteral("\r\n"), 1),
                 QStringLiteral("300.00,1580.21,0.00,1280.21\r\n"));
        QVERIFY(reportCsv(database, QStringList{QStringLiteral("stock-card")} + december, file)
                    .contains(QStringLiteral("ยอดคงเหลือ")));
        // Reading the older database does not create the notes' tables.
        QVERIFY(!database.connect()->hasTable(QStringLiteral("debt_note")));
    }
};

// As in the other test file, QTEST_MAIN supplies main(), and the moc include serves the Q_OBJECT
// class declared here.
QTEST_MAIN(NoteReportsTest)
#include "notereports_test.moc"
