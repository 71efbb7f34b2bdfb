#include "printouts/report/paginator.h"
#include "reports/receivablesfixture.h"
#include "reports/reportreading.h"
#include "reports/reportstore.h"
#include "reports/tdebt_aging.h"
#include "reports/tpay_list.h"
#include "support/columns.h"
#include "support/windowcontext.h"
#include "widgets/thaidateedit.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QLabel>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>

using namespace reports;
using namespace receivablesfixture;
using reportreading::reportCsv;
using reportreading::shownRows;

// What customers owe as of a day, their statements, and the lists of payments and of
// the tax withheld on them, on both engines: aging on the day boundaries, payments and
// notes counted by their own dates, the window with its printouts, the commands, and
// a database of before payments.
class ReceivablesTest : public QObject
{
    Q_OBJECT

private:
    static QString owedRow(const QString &party, const QString &billNo, const QString &dates, const QString &amounts)
    {
        const QString name = party == Company ? CompanyName : CreditName;
        return QStringList{party, name, billNo, dates, amounts}.join(QLatin1Char('|'));
    }

    // The rows as of each day: which bills, what is due and in which column by age.
    static QStringList owedOn(const QDate &asOf, const Bills &b)
    {
        if (asOf == QDate(2026, 12, 5))
            // The company's second bill is paid only on 20 Dec, the note comes on 10 Dec.
            return {owedRow(Company, b.noted, QStringLiteral("25/11/2569|25/12/2569"),
                            QStringLiteral("1,070.00|0.00|0.00|1,070.00||1,070.00||||")),
                    owedRow(Company, b.withheld, QStringLiteral("01/12/2569|31/12/2569"),
                            QStringLiteral("2,140.00|0.00|0.00|2,140.00||2,140.00||||")),
                    owedRow(Credit, b.partPaid, QStringLiteral("01/10/2569|31/10/2569"),
                            QStringLiteral("1,000.00|0.00|0.00|1,000.00|35|||1,000.00||")),
                    owedRow(Credit, b.paidLater, QStringLiteral("20/11/2569|20/12/2569"),
                            QStringLiteral("300.00|0.00|0.00|300.00||300.00||||"))};
        if (asOf == QDate(2026, 12, 30))
            // The 400.00 of the 31st at 23:30 is not in yet.
            return {owedRow(Company, b.noted, QStringLiteral("25/11/2569|25/12/2569"),
                            QStringLiteral("963.00|0.00|0.00|963.00|5||963.00|||")),
                    owedRow(Credit, b.partPaid, QStringLiteral("01/10/2569|31/10/2569"),
                            QStringLiteral("1,000.00|0.00|0.00|1,000.00|60|||1,000.00||")),
                    owedRow(Credit, b.paidLater, QStringLiteral("20/11/2569|20/12/2569"),
                            QStringLiteral("300.00|0.00|0.00|300.00|10||300.00|||")),
                    owedRow(Credit, b.notYetDue, QStringLiteral("10/12/2569|09/01/2570"),
                            QStringLiteral("500.00|0.00|0.00|500.00||500.00||||"))};
        if (asOf == YearEnd)
            return {owedRow(Company, b.noted, QStringLiteral("25/11/2569|25/12/2569"),
                            QStringLiteral("963.00|0.00|0.00|963.00|6||963.00|||")),
                    owedRow(Credit, b.partPaid, QStringLiteral("01/10/2569|31/10/2569"),
                            QStringLiteral("1,000.00|400.00|0.00|600.00|61||||600.00|")),
                    owedRow(Credit, b.paidLater, QStringLiteral("20/11/2569|20/12/2569"),
                            QStringLiteral("300.00|0.00|0.00|300.00|11||300.00|||")),
                    owedRow(Credit, b.notYetDue, QStringLiteral("10/12/2569|09/01/2570"),
                            QStringLiteral("500.00|0.00|0.00|500.00||500.00||||"))};
        // 5 Jan 2027: the cheque has come in.
        return {owedRow(Company, b.noted, QStringLiteral("25/11/2569|25/12/2569"),
                        QStringLiteral("963.00|0.00|0.00|963.00|11||963.00|||")),
                owedRow(Credit, b.partPaid, QStringLiteral("01/10/2569|31/10/2569"),
                        QStringLiteral("1,000.00|400.00|0.00|600.00|66||||600.00|")),
                owedRow(Credit, b.notYetDue, QStringLiteral("10/12/2569|09/01/2570"),
                        QStringLiteral("500.00|0.00|0.00|500.00||500.00||||"))};
    }

private slots:
    // Days overdue count from the due date (the bill date and 30 days of credit); the
    // amount due goes in exactly one column by age.
    void agingOnDayBoundaries_data()
    {
        QTest::addColumn<QString>("engine");
        QTest::addColumn<int>("daysOverdue");
        QTest::addColumn<QString>("aged"); // days overdue shown, then the five age columns
        const QList<std::tuple<const char *, int, const char *>> cases{
            {"not yet due", -5, "|100.00||||"},      {"due today", 0, "|100.00||||"},
            {"a day overdue", 1, "1||100.00|||"},    {"30 days", 30, "30||100.00|||"},
            {"31 days", 31, "31|||100.00||"},        {"60 days", 60, "60|||100.00||"},
            {"61 days", 61, "61||||100.00|"},        {"90 days", 90, "90||||100.00|"},
            {"91 days", 91, "91|||||100.00"},
        };
        for (const QString engine : {QStringLiteral("sqlite"), QStringLiteral("postgresql")})
            for (const auto &[name, days, aged] : cases)
                QTest::addRow("%s: %s", qPrintable(engine), name) << engine << days << QString::fromLatin1(aged);
    }
    void agingOnDayBoundaries()
    {
        QFETCH(int, daysOverdue);
        QFETCH(QString, aged);
        ORBIT_TEST_DATABASE(database);
        Shop shop(database);
        const QDate billDate = YearEnd.addDays(-30 - daysOverdue);
        const QString billNo = shop.close(Credit, billDate, 100);
        ReportStore store(database.location());
        QCOMPARE(shownRows(store.run(queries::receivables(YearEnd))),
                 QStringList{owedRow(Credit, billNo,
                                     thai::DateToThai(billDate) + QLatin1Char('|') + thai::DateToThai(billDate.addDays(30)),
                                     QStringLiteral("100.00|0.00|0.00|100.00|") + aged)});
    }

    // A bill is owed as of a day by what was charged, paid and withheld up to its end:
    // a payment of a later day leaves it owed, a part payment leaves the rest, a credit
    // note lowers it from its own date; cancelled bills, bills paid in time, paid on
    // closing or closed before payments were kept are not owed.
    void owedAsOf_data()
    {
        QTest::addColumn<QString>("engine");
        QTest::addColumn<QDate>("asOf");
        for (const QString engine : {QStringLiteral("sqlite"), QStringLiteral("postgresql")})
            for (const QDate asOf : {QDate(2026, 12, 5), QDate(2026, 12, 30), YearEnd, QDate(2027, 1, 5)})
                QTest::addRow("%s: %s", qPrintable(engine), qPrintable(asOf.toString(Qt::ISODate))) << engine << asOf;
    }
    void owedAsOf()
    {
        QFETCH(QDate, asOf);
        ORBIT_TEST_DATABASE(database);
        Shop shop(database);
        const Bills bills = fill(shop);
        ReportStore store(database.location());
        QCOMPARE(shownRows(store.run(queries::receivables(asOf))), owedOn(asOf, bills));
        // One customer's bills alone.
        const QStringList credit = owedOn(asOf, bills).filter(QRegularExpression(QStringLiteral("^") + Credit));
        QCOMPARE(shownRows(store.run(queries::receivables(asOf, Credit))), credit);
    }

    // The window sums what is due by age; its printout subtotals each customer; the
    // statement is of the customer of the chosen row, as of the day the grid was read.
    void windowAndPrintouts_data() { TestDatabase::addEngineRows(); }
    void windowAndPrintouts()
    {
        ORBIT_TEST_DATABASE(database);
        Shop shop(database);
        const Bills bills = fill(shop);
        WindowContext services(database);
        Tdebt_aging window(services.context);
        window.show();

        window.ButtonStatementClick();
        QCOMPARE(services.dialogs.lastText(), QStringLiteral("กรุณาประมวลผลแล้วเลือกแถวของลูกค้าที่จะพิมพ์ใบแจ้งยอด"));
        QVERIFY(services.preview.shown.isEmpty());

        window.PickerAsOf->edit->setText(QStringLiteral("31/12/2569"));
        window.ButtonProcessClick();
        QCOMPARE(shownRows(window.Grid->result->table()), owedOn(YearEnd, bills));
        QCOMPARE((QStringList{window.LabelDue->text(), window.LabelCurrent->text(), window.Label1to30->text(),
                              window.Label31to60->text(), window.Label61to90->text(), window.LabelOver90->text()}),
                 (QStringList{QStringLiteral("2,363.00"), QStringLiteral("500.00"), QStringLiteral("1,263.00"),
                              QStringLiteral("0.00"), QStringLiteral("600.00"), QStringLiteral("0.00")}));

        window.ButtonPrintClick();
        QCOMPARE(services.preview.shown.size(), 1);
        const QList<report::Page> pages = services.preview.shown.last();
        QCOMPARE(pages.first().text(QStringLiteral("Title")), QStringLiteral("รายงานลูกหนี้ค้างชำระ"));
        QCOMPARE(pages.first().text(QStringLiteral("AsOf")), QStringLiteral("ณ วันที่ 31/12/2569"));
        QCOMPARE(printedTexts(pages, QStringLiteral("CustomerName")), (QStringList{CompanyName, CreditName}));
        QCOMPARE(printedTexts(pages, QStringLiteral("SumDue")), (QStringList{QStringLiteral("963.00"), QStringLiteral("1,400.00")}));
        QCOMPARE(printedTexts(pages, QStringLiteral("SumDays61to90")), (QStringList{QStringLiteral("0.00"), QStringLiteral("600.00")}));
        QCOMPARE(pages.last().text(QStringLiteral("TotalDue")), QStringLiteral("2,363.00"));
        QCOMPARE(pages.last().text(QStringLiteral("TotalDays1to30")), QStringLiteral("1,263.00"));

        // The picker changed after processing does not change whose statement or which day.
        window.PickerAsOf->edit->setText(QStringLiteral("05/01/2570"));
        window.Grid->setCurrentIndex(window.Grid->model()->index(3, 0));
        window.ButtonStatementClick();
        QCOMPARE(services.preview.shown.size(), 2);
        const QList<report::Page> statement = services.preview.shown.last();
        QCOMPARE(statement.first().text(QStringLiteral("Title")), QStringLiteral("ใบแจ้งยอดค้างชำระ"));
        QCOMPARE(statement.first().text(QStringLiteral("CustomerName")), CreditName);
        QCOMPARE(statement.first().text(QStringLiteral("CustomerAddress")), QStringLiteral("99 ถนนพระราม 4 กรุงเทพฯ 10110"));
        QCOMPARE(printedTexts(statement, QStringLiteral("BillNo")), (QStringList{bills.partPaid, bills.paidLater, bills.notYetDue}));
        QCOMPARE(statement.last().text(QStringLiteral("TotalDue")), QStringLiteral("1,400.00"));
        QCOMPARE(statement.last().text(QStringLiteral("TotalWords")), QStringLiteral("(หนึ่งพันสี่ร้อยบาทถ้วน)"));
    }

    // The payments list and the tax withheld, by the payments' own dates, in the window
    // and from the command.
    void paymentLists_data() { TestDatabase::addEngineRows(); }
    void paymentLists()
    {
        ORBIT_TEST_DATABASE(database);
        Shop shop(database);
        const Bills b = fill(shop);
        const QString december = QStringLiteral("--from 2026-12-01 --to 2026-12-31");
        QTemporaryDir folder;
        const QString file = folder.filePath(QStringLiteral("list.csv"));
        QCOMPARE(reportCsv(database, QString(QStringLiteral("payments ") + december).split(u' '), file),
                 QStringLiteral("เลขที่ใบเสร็จ,วันที่,รหัสลูกค้า,ชื่อลูกค้า,บิลเลขที่,ชำระโดย,อ้างอิง,จำนวนเงิน,ภาษีหัก ณ ที่จ่าย\r\n")
                     + b.receiptPaidInTime + QStringLiteral(",01/12/2569,C-CREDIT,") + CreditName + u',' + b.paidInTime
                     + QStringLiteral(",เงินสด,,200.00,0.00\r\n")
                     + b.receiptCash + QStringLiteral(",02/12/2569,C-CASH,สมศรี เงินสด,") + b.cash
                     + QStringLiteral(",เงินสด,,150.00,0.00\r\n")
                     + b.receiptWithheld + QStringLiteral(",20/12/2569,C-WHT,") + CompanyName + u',' + b.withheld
                     + QStringLiteral(",โอน-พร้อมเพย์,KBANK 201226,2080.00,60.00\r\n")
                     + b.receiptPartPaid + QStringLiteral(",31/12/2569,C-CREDIT,") + CreditName + u',' + b.partPaid
                     + QStringLiteral(",โอน-พร้อมเพย์,PROMPTPAY 3112,400.00,0.00\r\n"));
        QCOMPARE(reportCsv(database, QString(QStringLiteral("withholding ") + december).split(u' '), file),
                 QStringLiteral("วันที่,เลขที่ใบเสร็จ,ผู้จ่ายเงิน (ลูกค้า),เลขประจำตัวผู้เสียภาษี,เลขที่หนังสือรับรอง,บิลเลขที่,"
                                "จำนวนเงินที่จ่าย,ภาษีที่หักไว้\r\n20/12/2569,")
                     + b.receiptWithheld + u',' + CompanyName + u',' + CompanyTaxId + QStringLiteral(",WHT-2569-0012,")
                     + b.withheld + QStringLiteral(",2000.00,60.00\r\n"));

        // January holds only the cheque; the window shows the same and its sums.
        WindowContext services(database);
        Tpay_list window(services.context);
        window.show();
        window.PickerFrom->edit->setText(QStringLiteral("01/01/2570"));
        window.PickerTo->edit->setText(QStringLiteral("31/01/2570"));
        window.ButtonProcessClick();
        QCOMPARE(shownRows(window.Grid->result->table()),
                 QStringList{b.receiptPaidLater + QStringLiteral("|05/01/2570|C-CREDIT|") + CreditName + u'|' + b.paidLater
                             + QStringLiteral("|เช็ค|CHQ 123456|300.00|0.00")});
        window.PickerFrom->edit->setText(QStringLiteral("01/12/2569"));
        window.RadioList->button(1)->click();
        QVERIFY(window.Grid->result->table().rowCount() == 0);
        window.ButtonProcessClick();
        QCOMPARE(column(window.Grid->result->table(), QStringLiteral("wht_cert")), QStringList{QStringLiteral("WHT-2569-0012")});
        QCOMPARE((QStringList{window.LabelAmount->text(), window.LabelWithheld->text()}),
                 (QStringList{QStringLiteral("2,000.00"), QStringLiteral("60.00")}));
        window.ButtonPrintClick();
        const QList<report::Page> pages = services.preview.shown.last();
        QCOMPARE(pages.first().text(QStringLiteral("Title")), QStringLiteral("รายการหนังสือรับรองการหักภาษี ณ ที่จ่าย"));
        QCOMPARE(pages.last().text(QStringLiteral("TotalWithheld")), QStringLiteral("60.00"));
    }

    // The receivables and statement commands take the day and the customer; what they
    // write is what the window shows.
    void commands_data() { TestDatabase::addEngineRows(); }
    void commands()
    {
        ORBIT_TEST_DATABASE(database);
        Shop shop(database);
        const Bills b = fill(shop);
        QTemporaryDir folder;
        const QString file = folder.filePath(QStringLiteral("owed.csv"));
        // The file holds the grid's rows with plain amounts.
        QString expected = QStringLiteral("รหัสลูกค้า,ชื่อลูกค้า,เลขที่บิล,วันที่,ครบกำหนด,ยอดตามบิล,ชำระแล้ว,"
                                          "ภาษีถูกหัก ณ ที่จ่าย,ค้างชำระ,เกินกำหนด (วัน),ยังไม่ถึงกำหนด,1–30 วัน,"
                                          "31–60 วัน,61–90 วัน,เกิน 90 วัน\r\n");
        for (QString row : owedOn(YearEnd, b))
            expected += row.replace(QRegularExpression(QStringLiteral("(\\d),(\\d{3})")), QStringLiteral("\\1\\2"))
                            .replace(u'|', u',')
                        + QStringLiteral("\r\n");
        QCOMPARE(reportCsv(database, {QStringLiteral("receivables"), QStringLiteral("--as-of"), QStringLiteral("2026-12-31")}, file),
                 expected);

        QCOMPARE(reportCsv(database,
                           {QStringLiteral("statement"), QStringLiteral("--customer"), Company, QStringLiteral("--as-of"),
                            QStringLiteral("2026-12-05")},
                           file)
                     .section(QStringLiteral("\r\n"), 1),
                 QStringLiteral("C-WHT,") + CompanyName + u',' + b.noted
                     + QStringLiteral(",25/11/2569,25/12/2569,1070.00,0.00,0.00,1070.00,,1070.00,,,,\r\n")
                     + QStringLiteral("C-WHT,") + CompanyName + u',' + b.withheld
                     + QStringLiteral(",01/12/2569,31/12/2569,2140.00,0.00,0.00,2140.00,,2140.00,,,,\r\n"));

        QCOMPARE(reportCsv(database, {QStringLiteral("statement")}, file).trimmed(),
                 QStringLiteral("report statement needs --customer"));
        QVERIFY(reportCsv(database, {QStringLiteral("receivables"), QStringLiteral("--as-of"), QStringLiteral("2569-12-31")}, file)
                    .contains(QStringLiteral("--as-of 2569-12-31 looks like a Buddhist-Era year")));
        QCOMPARE(reportCsv(database, {QStringLiteral("receivables"), QStringLiteral("--from"), QStringLiteral("2026-12-01")}, file)
                     .trimmed(),
                 QStringLiteral("report receivables takes no option --from"));
    }

    // A database of before payments has no payment tables and bills that never said
    // whether they were paid, or said "0" without meaning it: nobody owes anything, and
    // there is no payment to list.
    void olderDatabase_data() { TestDatabase::addEngineRows(); }
    void olderDatabase()
    {
        ORBIT_TEST_DATABASE(database);
        {
            Shop shop(database);
            fill(shop);
            for (const char *older : {"drop table pay_bill", "drop table payment", "update g_sale set fg_paid = '0'"})
                shop.db().run(QString::fromLatin1(older));
        }
        QTemporaryDir folder;
        const QString file = folder.filePath(QStringLiteral("older.csv"));
        QCOMPARE(reportCsv(database, {QStringLiteral("receivables"), QStringLiteral("--as-of"), QStringLiteral("2026-12-31")}, file)
                     .section(QStringLiteral("\r\n"), 1),
                 QString());
        QCOMPARE(reportCsv(database,
                           {QStringLiteral("payments"), QStringLiteral("--from"), QStringLiteral("2026-01-01"),
                            QStringLiteral("--to"), QStringLiteral("2027-12-31")},
                           file)
                     .section(QStringLiteral("\r\n"), 1),
                 QString());
        QVERIFY(!database.connect()->hasTable(QStringLiteral("payment")));
    }
};

QTEST_MAIN(ReceivablesTest)
#include "receivables_test.moc"
