/*
 * Runs the `report` command as a separate program against a fixture database and reads back the
 * CSV, XLSX and PDF files it writes, comparing them with exact text or cell values. Most cases are
 * data-driven and run once per engine, with an engine name and the expected outcome per row. A
 * refusal is checked three ways: exit code 2, a phrase on standard error, and no output file left
 * behind. Two slots call reports::exportReport directly, without the command, to check rounding,
 * date serials and the failure message.
 */
#include "cli/headless.h"
#include "reports/reportexport.h"
#include "reports/moneyfixture.h"
#include "reports/reportfixture.h"
#include "reports/xlsxfile.h"
#include "support/commandrun.h"

#include <QDate>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

using namespace reportfixture;

// `orbitdesk report …` and the files the export writes, read back as another program
// would read them.
class ReportCommandTest : public QObject
{
    Q_OBJECT

private:
    // The CSV text a money report writes for the December period of the money fixture.
    static QString moneyCsv(const TestDatabase &database, const QStringList &report, const QString &file)
    {
        // The command line is "report", then the report's own arguments, then a fixed 1–31
        // December 2026 period, the CSV path and the database.
        const CommandOutcome outcome = runCommand(QStringList{QStringLiteral("report")} + report
                                    + QStringList{QStringLiteral("--from"), QStringLiteral("2026-12-01"),
                                                  QStringLiteral("--to"), QStringLiteral("2026-12-31"),
                                                  QStringLiteral("--csv"), file, QStringLiteral("--database"),
                                                  databaseArgument(database)});
        // A failed run returns the command's error text instead, so the comparison in moneyReports
        // prints why no file came out.
        if (outcome.code != 0)
            return outcome.err;
        QFile csv(file);
        // mid(3) drops the UTF-8 byte-order mark at the start of the export. A file that can't be
        // opened yields an empty string, which never equals any expected CSV.
        return csv.open(QIODevice::ReadOnly) ? QString::fromUtf8(csv.readAll().mid(3)) : QString();
    }

private slots:
    // Expected CSVs end each line with CRLF and print dates as DD/MM with the Buddhist year, e.g.
    // 2026-12-31 as 31/12/2569 (2026 + 543). Unit prices keep three decimals (8000.433) while
    // amounts are rounded to two (8000.43).
    void moneyReports_data()
    {
        QTest::addColumn<QString>("engine");
        QTest::addColumn<QStringList>("report");
        QTest::addColumn<QString>("csv");
        // Each tuple holds the row's name, the report's arguments and the whole expected CSV text,
        // header included.
        const QList<std::tuple<const char *, QStringList, QString>> cases{
            {"purchase register", {QStringLiteral("purchases")},
             QStringLiteral("เลขใบสำคัญ,วันที่,รายการสินค้า,จำนวน,ราคา/หน่วย,ลด%,มูลค่าภาษี,รวม\r\n"
                            "BUYS3000001,31/12/2569,ค่าขนส่ง,1,8000.433,0,0.00,8000.43\r\n"
                            "BUYS4000001,01/12/2569,ผ้าเบรก,1,1234.567,0,86.42,1320.99\r\n")},
            {"sales register of services, one row per bill", {QStringLiteral("sales"), QStringLiteral("--type"),
                                                               QStringLiteral("1"), QStringLiteral("--summary")},
             QStringLiteral("เลขใบสำคัญ,วันที่,เป็นเงิน,ภาษี,รวมทั้งสิ้น\r\n"
                            "SERV2000001,01/12/2569,300.00,21.00,321.00\r\n"
                            "SERV2000002,31/12/2569,9000.00,630.00,9630.00\r\n")},
            {"sales tax per bill", {QStringLiteral("sales-tax"), QStringLiteral("--summary")},
             QStringLiteral("วันที่,เลขที่,ลูกค้า,มูลค่าสินค้า/บริการ,ภาษีมูลค่าเพิ่ม\r\n"
                            "01/12/2569,SERV2000001,Somchai,1000.00,70.00\r\n"
                            "31/12/2569,SERV2000002,,9000.00,630.00\r\n")},
            {"commission of one employee", {QStringLiteral("commission"), QStringLiteral("--employee"), QStringLiteral("E1")},
             QStringLiteral("เลขใบสำคัญ,รหัสพนักงาน,ชื่อพนักงาน,รวมเงิน,อัตราคอมฯ,ค่าคอมฯ/บาท\r\n"
                            "SERV2000001,E1,สมศรี มีสุข,950.00,5,47.50\r\n"
                            "SERV2000003,E1,สมศรี มีสุข,100.00,5,5.00\r\n")},
            {"profit", {QStringLiteral("profit")},
             QStringLiteral("รายการซื้อ,รายการขาย,ใบลดหนี้ / ใบเพิ่มหนี้,กำไร - ขาดทุน\r\n10000.00,12500.50,0.00,2500.50\r\n")},
        };
        // Every case is added once per engine, with the engine prefixed to its name, e.g.
        // "postgresql: profit".
        for (const QString engine : {QStringLiteral("sqlite"), QStringLiteral("postgresql")})
            for (const auto &[name, report, csv] : cases)
                QTest::addRow("%s: %s", qPrintable(engine), name) << engine << report << csv;
    }
    // Checks each money report's CSV for December against the money fixture, byte for byte after
    // the mark.
    void moneyReports()
    {
        QFETCH(QStringList, report);
        QFETCH(QString, csv);
        ORBIT_TEST_DATABASE(database);
        // moneyfixture::fill, not the reportfixture fill brought in by the using directive,
        // supplies the purchases, sales and commission rows these CSVs expect.
        moneyfixture::fill(*database.connect());
        // The temporary folder and the CSV inside it are removed when the slot returns.
        QTemporaryDir folder;
        QCOMPARE(moneyCsv(database, report, folder.filePath(QStringLiteral("money.csv"))), csv);
    }

    // Dates and ranges as typed on the command line: the last day there is ends a
    // period; a Buddhist-Era year is refused, not taken for a date far ahead; a register
    // range without an end is open on that side. A refusal writes no file.
    void datesAndRanges_data()
    {
        QTest::addColumn<QString>("engine");
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("expected"); // the rows' first fields, or the refusal
        const QString from = QStringLiteral("--from"), to = QStringLiteral("--to"), by = QStringLiteral("--by");
        // The profit row keeps 10000.00 as its first field even with 9999-12-31 as the end. A year
        // such as 2569 exits with 2 and names the offending option. Customer codes come back as
        // A01, B02, a03 on both engines, so upper-case codes sort first here.
        const QList<std::tuple<const char *, QStringList, int, QString>> cases{
            {"period up to 9999-12-31", {QStringLiteral("profit"), from, QStringLiteral("2026-12-01"), to, QStringLiteral("9999-12-31")},
             0, QStringLiteral("10000.00")},
            {"Buddhist-Era years", {QStringLiteral("profit"), from, QStringLiteral("2569-12-01"), to, QStringLiteral("2569-12-31")},
             2, QStringLiteral("--from 2569-12-01 looks like a Buddhist-Era year (พ.ศ.); the command takes Christian-Era dates (ค.ศ.), e.g. 2026-12-01")},
            {"a Buddhist-Era end", {QStringLiteral("sales"), from, QStringLiteral("2026-12-01"), to, QStringLiteral("2569-12-31")},
             2, QStringLiteral("--to 2569-12-31 looks like a Buddhist-Era year")},
            {"every customer by code", {QStringLiteral("customers"), by, QStringLiteral("code")}, 0, QStringLiteral("A01,B02,a03")},
            {"every supplier by code", {QStringLiteral("suppliers"), by, QStringLiteral("code")}, 0, QStringLiteral("S01")},
            {"customers from a code on", {QStringLiteral("customers"), by, QStringLiteral("code"), from, QStringLiteral("B02")},
             0, QStringLiteral("B02,a03")},
            {"customers up to a grade", {QStringLiteral("customers"), by, QStringLiteral("grade"), to, QStringLiteral("B")},
             0, QStringLiteral("A01,B02")},
        };
        // Same per-engine expansion as moneyReports_data.
        for (const QString engine : {QStringLiteral("sqlite"), QStringLiteral("postgresql")})
            for (const auto &[name, arguments, code, expected] : cases)
                QTest::addRow("%s: %s", qPrintable(engine), name) << engine << arguments << code << expected;
    }
    // For code 0 it compares the first field of every data row; otherwise it compares the refusal
    // text and checks that no file was written.
    void datesAndRanges()
    {
        QFETCH(QStringList, arguments);
        QFETCH(int, code);
        QFETCH(QString, expected);
        ORBIT_TEST_DATABASE(database);
        moneyfixture::fill(*database.connect());
        QTemporaryDir folder;
        const QString file = folder.filePath(QStringLiteral("out.csv"));
        const CommandOutcome outcome = runCommand(QStringList{QStringLiteral("report")} + arguments
                                                  + QStringList{QStringLiteral("--csv"), file, QStringLiteral("--database"),
                                                                databaseArgument(database)});
        // The command's standard error is shown if the exit code differs, so a refusal that was
        // not expected explains itself.
        QVERIFY2(outcome.code == code, qPrintable(outcome.err));
        // A refusal only needs to contain the expected phrase, and must not leave a file at the
        // --csv path.
        if (code != 0) {
            QVERIFY2(outcome.err.contains(expected), qPrintable(outcome.err));
            QVERIFY(!QFile::exists(file));
            return;
        }
        QFile csv(file);
        QVERIFY(csv.open(QIODevice::ReadOnly));
        QStringList firstFields;
        // After dropping the mark, the text is split on CRLF with the trailing empty piece
        // dropped, the header is skipped by mid(1), and the text before each row's first comma is
        // kept, e.g. "A01,Somchai,…" gives "A01".
        for (const QString &row : QString::fromUtf8(csv.readAll().mid(3)).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts).mid(1))
            firstFields << row.section(QLatin1Char(','), 0, 0);
        QCOMPARE(firstFields.join(QLatin1Char(',')), expected);
    }

    // Runs on SQLite only and covers a text range given in reverse, a bad --by name, customer
    // labels as PDF, and the profit chart.
    void partiesAndPie()
    {
        TestDatabase database(QStringLiteral("sqlite"));
        moneyfixture::fill(*database.connect());
        QTemporaryDir folder;
        const QString csv = folder.filePath(QStringLiteral("suppliers.csv"));
        // --from B02 --to A01 runs backwards yet exits 0, unlike a date period whose start is
        // after its end, which refusals expects to exit 2.
        QCOMPARE(runCommand({QStringLiteral("report"), QStringLiteral("customers"), QStringLiteral("--by"), QStringLiteral("code"),
                      QStringLiteral("--from"), QStringLiteral("B02"), QStringLiteral("--to"), QStringLiteral("A01"),
                      QStringLiteral("--csv"), csv, QStringLiteral("--database"), databaseArgument(database)})
                     .code,
                 0);
        QFile file(csv);
        QVERIFY(file.open(QIODevice::ReadOnly));
        // The mark is not dropped here. Only rows[1] is inspected, so the mark stuck to the header
        // does no harm.
        const QStringList rows = QString::fromUtf8(file.readAll()).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
        // The header plus two customer rows, with A01 first.
        QCOMPARE(rows.size(), 3);
        QVERIFY(rows[1].startsWith(QStringLiteral("A01,Somchai,")));
        // --by takes only its names; a period's date is no text range.
        const CommandOutcome wrong = runCommand({QStringLiteral("report"), QStringLiteral("suppliers"), QStringLiteral("--by"),
                                   QStringLiteral("city"), QStringLiteral("--csv"), csv});
        // The bad --by value is refused with code 2 even though no --database is given.
        QCOMPARE(wrong.code, 2);
        QVERIFY(wrong.err.contains(QStringLiteral("--by")));
        const QString labels = folder.filePath(QStringLiteral("labels.pdf"));
        QCOMPARE(runCommand({QStringLiteral("report"), QStringLiteral("customers"), QStringLiteral("--by"), QStringLiteral("name"),
                      QStringLiteral("--labels"), QStringLiteral("--pdf"), labels, QStringLiteral("--database"),
                      databaseArgument(database)})
                     .code,
                 0);
        // Only the size is checked, more than 1000 bytes, not what the labels say.
        QVERIFY(QFile(labels).size() > 1000);
        // The same December period as the money cases, written as PDF instead of CSV.
        const QString pie = folder.filePath(QStringLiteral("profit.pdf"));
        QCOMPARE(runCommand({QStringLiteral("report"), QStringLiteral("profit"), QStringLiteral("--from"),
                      QStringLiteral("2026-12-01"), QStringLiteral("--to"), QStringLiteral("2026-12-31"),
                      QStringLiteral("--pdf"), pie, QStringLiteral("--database"), databaseArgument(database)})
                     .code,
                 0);
        QFile pdf(pie);
        QVERIFY(pdf.open(QIODevice::ReadOnly));
        QVERIFY(pdf.readAll().contains("/Subtype /Image")); // the chart
    }

    // Both slots below use reportfixture data rather than money data.
    void csvRows_data() { TestDatabase::addEngineRows(); }
    void csvRows()
    {
        ORBIT_TEST_DATABASE(database);
        // This fill is reportfixture::fill, reached through the using directive.
        fill(*database.connect());
        QTemporaryDir folder;
        const QString file = folder.filePath(QStringLiteral("held.csv"));
        // Of the bills whose appointment falls in December, SERV2000001 and TEMP123456, only
        // TEMP123456 is listed. SERV2000002's appointment is 5 January 2027.
        const CommandOutcome outcome = runCommand({QStringLiteral("report"), QStringLiteral("appointments"), QStringLiteral("--from"),
                                     QStringLiteral("2026-12-01"), QStringLiteral("--to"), QStringLiteral("2026-12-31"),
                                     QStringLiteral("--csv"), file, QStringLiteral("--database"), databaseArgument(database)});
        QCOMPARE(outcome.code, 0);
        QFile csv(file);
        QVERIFY(csv.open(QIODevice::ReadOnly));
        const QByteArray bytes = csv.readAll();
        // The export starts with the UTF-8 byte-order mark, which the other slots strip with
        // mid(3).
        QVERIFY(bytes.startsWith("\xEF\xBB\xBF"));
        // The owner is the customer register's name for กข5678, and both dates print with the
        // Buddhist year 2569.
        QCOMPARE(QString::fromUtf8(bytes.mid(3)),
                 QStringLiteral("เลขใบสำคัญ,วันที่,เลขทะเบียน,เจ้าของ,วันที่นัด\r\n"
                                "TEMP123456,31/12/2569,กข5678,สมชาย ใจดี,31/12/2569\r\n"));

        const QString products = folder.filePath(QStringLiteral("products.csv"));
        // --type 1 leaves only the service S1. Its quantity shows 0 even though TEMP123456 has an
        // outstock line for it.
        QCOMPARE(runCommand({QStringLiteral("report"), QStringLiteral("products"), QStringLiteral("--type"), QStringLiteral("1"),
                      QStringLiteral("--csv"), products, QStringLiteral("--database"), databaseArgument(database)})
                     .code,
                 0);
        QFile productCsv(products);
        QVERIFY(productCsv.open(QIODevice::ReadOnly));
        // Amounts with two decimals and no thousands separator.
        QCOMPARE(QString::fromUtf8(productCsv.readAll().mid(3)),
                 QStringLiteral("รหัส,ชื่อ,จำนวน,หน่วยนับ,ราคาซื้อ,ราคาขาย\r\nS1,ค่าแรง,0,ชิ้น,100.00,1250.50\r\n"));
    }

    void xlsxAndPdf()
    {
        TestDatabase database(QStringLiteral("sqlite"));
        fill(*database.connect());
        QTemporaryDir folder;
        const QString xlsx = folder.filePath(QStringLiteral("history.xlsx"));
        // The history of item กข1234 as a spreadsheet, read back through the xlsxfile helpers.
        QCOMPARE(runCommand({QStringLiteral("report"), QStringLiteral("history-item"), QStringLiteral("--item"),
                      QStringLiteral("กข1234"), QStringLiteral("--xlsx"), xlsx, QStringLiteral("--database"),
                      databaseArgument(database)})
                     .code,
                 0);
        // A map from cell reference to cell text, used both for the header at A1 and for searching
        // all values.
        const QMap<QString, QString> cells = xlsxfile::sheetCells(xlsx);
        QCOMPARE(cells.value(QStringLiteral("A1")), QStringLiteral("เลขที่ใบสำคัญ"));
        // The symptom recorded on SERV2000002 must appear somewhere in the sheet. On failure,
        // every cell value is printed, joined by "|".
        QVERIFY2(cells.values().contains(QStringLiteral("เบรกดัง")), qPrintable(QStringList(cells.values()).join(u'|')));
        // Dates as date serials (30 November 2026 is day 46356) with a date style.
        QVERIFY2(cells.values().contains(QStringLiteral("46356")), qPrintable(QStringList(cells.values()).join(u'|')));
        // The date style is checked as a literal number-format string in styles.xml.
        QVERIFY(QString::fromUtf8(xlsxfile::member(xlsx, QStringLiteral("xl/styles.xml"))).contains(QStringLiteral("[$-107041E]dd/mm/yyyy")));

        const QString products = folder.filePath(QStringLiteral("products.xlsx"));
        QCOMPARE(runCommand({QStringLiteral("report"), QStringLiteral("products"), QStringLiteral("--type"), QStringLiteral("1"),
                      QStringLiteral("--xlsx"), products, QStringLiteral("--database"), databaseArgument(database)})
                     .code,
                 0);
        // In the sheet the sale price is the bare number 1250.5, while the CSV of the same report
        // writes 1250.50.
        QCOMPARE(xlsxfile::sheetCells(products).value(QStringLiteral("F2")), QStringLiteral("1250.5"));

        const QString pdf = folder.filePath(QStringLiteral("reorder.pdf"));
        // The reorder report needs no options; it is written as PDF and turned back into text.
        QCOMPARE(runCommand({QStringLiteral("report"), QStringLiteral("reorder"), QStringLiteral("--pdf"), pdf,
                      QStringLiteral("--database"), databaseArgument(database)})
                     .code,
                 0);
        QProcess text;
        // pdftotext must be on PATH; "-" sends the text to standard output.
        text.start(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
        // Waits at most 20 seconds. The exit status is not checked, so a missing tool shows up as
        // the text assertion failing.
        text.waitForFinished(20000);
        // Expected: P1 (3 on hand against 4) and p1 are listed and P2 is not, matching
        // ReportStoreTest::reorder.
        const QString pdfText = QString::fromUtf8(text.readAllStandardOutput());
        // Latin codes only: the Thai marks depend on the PDF writer in use.
        QVERIFY2(pdfText.contains(QStringLiteral("P1")) && pdfText.contains(QStringLiteral("p1")) && !pdfText.contains(QStringLiteral("P2")), qPrintable(pdfText));
    }

    // Money is written as the rounded satang the totals add, in both formats; dates stay
    // date serials shown with the Buddhist year; quantities keep their decimals.
    void roundedMoneyAndBuddhistDates()
    {
        // The database is used only for its location, which exportReport takes; the table is built
        // by hand.
        TestDatabase database(QStringLiteral("sqlite"));
        reports::ReportTable table;
        table.columns = {{QStringLiteral("day"), QStringLiteral("วันที่"), reports::ColumnKind::Date},
                         {QStringLiteral("qty"), QStringLiteral("จำนวน"), reports::ColumnKind::Number},
                         {QStringLiteral("amount"), QStringLiteral("รวม"), reports::ColumnKind::Money}};
        // The field order matches the value order inside each row below: day, qty, amount.
        table.data.fields = {QStringLiteral("day"), QStringLiteral("qty"), QStringLiteral("amount")};
        const double sum = 92.3 + 0.1; // 92.39999999999999 in binary
        // 100.005 sits exactly between two satang; both formats are expected to write 100.01 for
        // it.
        table.data.rows = {{QDate(2026, 11, 30), 1.5, sum}, {QDate(2027, 1, 1), 2.0, 100.005}};
        // A default-constructed layout; only the table's columns and rows are exercised.
        report::Report layout;
        QTemporaryDir folder;
        QString error;
        const QString xlsx = folder.filePath(QStringLiteral("money.xlsx"));
        // exportReport returns false on failure and leaves the reason in error, which is printed
        // if the check fails.
        QVERIFY2(reports::exportReport(database.location(), table, layout, reports::ExportFormat::Xlsx, xlsx, &error),
                 qPrintable(error));
        // The sheet's XML is read raw so that stored numbers are compared exactly, not as they
        // would be displayed.
        const QString sheet = QString::fromUtf8(xlsxfile::member(xlsx, QStringLiteral("xl/worksheets/sheet1.xml")));
        // Captures the text of the <v> element of the named cell; a cell that is missing or has no
        // value gives an empty string.
        const auto cell = [&](const char *name) {
            const QRegularExpression pattern(QStringLiteral("<c r=\"%1\"[^>]*><v>([^<]*)</v>").arg(QLatin1String(name)));
            return pattern.match(sheet).captured(1);
        };
        QCOMPARE(cell("A2"), QStringLiteral("46356")); // 30 November 2026
        // 1 January 2027 is 32 days after 30 November 2026: 46356 + 32 = 46388.
        QCOMPARE(cell("A3"), QStringLiteral("46388"));
        // The quantity keeps its decimal and gets no money rounding.
        QCOMPARE(cell("B2"), QStringLiteral("1.5"));
        // The very number a spreadsheet reads for 92.40 and 100.01 (the writer prints 16
        // digits, so 92.40 may read 92.40000000000001 in the file: the same double).
        QCOMPARE(cell("C2").toDouble(), 92.40);
        // 100.005 is stored as the rounded 100.01, not as the raw value.
        QCOMPARE(cell("C3").toDouble(), 100.01);
        QVERIFY(QString::fromUtf8(xlsxfile::member(xlsx, QStringLiteral("xl/styles.xml"))).contains(QStringLiteral("[$-107041E]dd/mm/yyyy")));

        // In CSV the dates use the Buddhist year, quantity 2.0 prints as "2", and money has
        // exactly two decimals.
        QCOMPARE(reports::csvText(table), QStringLiteral("วันที่,จำนวน,รวม\r\n30/11/2569,1.5,92.40\r\n01/01/2570,2,100.01\r\n"));
    }

    void refusals_data()
    {
        // Each row gives the arguments after "report" and a phrase the error text must contain.
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("message");
        QTest::newRow("unknown report") << QStringList{QStringLiteral("salary")} << QStringLiteral("unknown report salary");
        QTest::newRow("unknown option") << QStringList{QStringLiteral("reorder"), QStringLiteral("--colour"), QStringLiteral("x")}
                                        << QStringLiteral("colour");
        QTest::newRow("option of another report")
            << QStringList{QStringLiteral("reorder"), QStringLiteral("--type"), QStringLiteral("1")}
            << QStringLiteral("takes no option --type");
        // 30 February does not exist, so the date itself is refused, not the range.
        QTest::newRow("bad date") << QStringList{QStringLiteral("finished"), QStringLiteral("--from"), QStringLiteral("2026-02-30")}
                                  << QStringLiteral("is not a date");
        QTest::newRow("first after last")
            << QStringList{QStringLiteral("finished"), QStringLiteral("--from"), QStringLiteral("2026-12-02"),
                           QStringLiteral("--to"), QStringLiteral("2026-12-01")}
            << QStringLiteral("after it ends");
        // The command refuses type 2, although ReportStoreTest passes ProductType(2) to the query
        // for every type.
        QTest::newRow("bad choice") << QStringList{QStringLiteral("products"), QStringLiteral("--type"), QStringLiteral("2")}
                                    << QStringLiteral("--type must be one of");
        QTest::newRow("missing key") << QStringList{QStringLiteral("history-item")} << QStringLiteral("needs --item");
    }
    void refusals()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, message);
        // No fixture is loaded; every case is expected to be refused, so no rows are needed.
        TestDatabase database(QStringLiteral("sqlite"));
        QTemporaryDir folder;
        const QString file = folder.filePath(QStringLiteral("out.csv"));
        const CommandOutcome outcome = runCommand(QStringList{QStringLiteral("report")} + arguments
                                    + QStringList{QStringLiteral("--csv"), file, QStringLiteral("--database"),
                                                  databaseArgument(database)});
        // Every refusal exits with 2, writes its reason to standard error and leaves no file.
        QCOMPARE(outcome.code, 2);
        QVERIFY2(outcome.err.contains(message), qPrintable(outcome.err));
        QVERIFY(!QFile::exists(file));
    }

    void helpListsReports()
    {
        // No database is given; help is printed to standard output and exits 0.
        const CommandOutcome outcome = runCommand({QStringLiteral("report"), QStringLiteral("--help")});
        QCOMPARE(outcome.code, 0);
        for (const char *name : {"history-item", "history-product", "history-customer", "products", "reorder",
                                 "in-service", "finished", "appointments"})
            QVERIFY2(outcome.out.contains(QLatin1String(name)), name);
    }

    // A file that can't be written is named with the reason, and nothing is left.
    void unwritableFile()
    {
        // An empty table and a default layout are enough, since the failure comes from the target
        // path.
        TestDatabase database(QStringLiteral("sqlite"));
        reports::ReportTable table;
        report::Report layout;
        QString error;
        const QString missing = QStringLiteral("/nonexistent-folder/out.xlsx");
        // Exporting to a folder that does not exist must fail, and the message must name the full
        // path.
        QVERIFY(!reports::exportReport(database.location(), table, layout, reports::ExportFormat::Xlsx, missing, &error));
        QVERIFY2(error.contains(missing), qPrintable(error));
        // The target here is the database file itself, which must be refused with the path named.
        QVERIFY(!reports::exportReport(database.location(), table, layout, reports::ExportFormat::Csv,
                                       database.location().filePath, &error));
        QVERIFY2(error.contains(database.location().filePath), qPrintable(error));
        // The database file still has content afterwards, so the refused export did not truncate
        // it.
        QVERIFY(QFile(database.location().filePath).size() > 0);
    }
};

// Unlike QTEST_GUILESS_MAIN in the store test, QTEST_MAIN builds a full application object before
// running the slots.
QTEST_MAIN(ReportCommandTest)
#include "reportcommand_test.moc"
