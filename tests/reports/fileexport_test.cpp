/*
 * Tests report exports to CSV and XLSX, which exportRows drives by handing a RowSink to a callback
 * that begins the sink, feeds it rows and ends it. Helper builders make ReportTable data: bill
 * lines for the per-bill summary layout, and a long table of hard-to-compress text. The cases
 * cover per-bill summing with rounding to the satang, the text form of numbers and money, keeping
 * the previous file when a write fails from either a database error or a file size limit, and
 * whether a window's Export button and the `report` command produce the same file.
 */
#include "data/dberror.h"
#include "reports/moneyfixture.h"
#include "reports/reportexport.h"
#include "reports/reportlayouts.h"
#include "reports/tb_s_tax.h"
#include "reports/tpay_train.h"
#include "reports/trbuy_sale.h"
#include "reports/xlsxfile.h"
#include "support/commandrun.h"
#include "support/windowcontext.h"
#include "widgets/thaidateedit.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include <sys/resource.h>

using namespace moneyfixture;
using namespace reports;

// CSV and XLSX files written row by row: the per-bill rows of a summary as each bill
// ends, nothing left behind by a write that fails part-way, and the same file from a
// window's export as from `orbitdesk report`.
class FileExportTest : public QObject
{
    Q_OBJECT

private:
    // A file that cannot be opened yields an empty array, so a missing output compares as empty
    // instead of failing here.
    static QByteArray contents(const QString &path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // Register lines (bill, date, amount, tax) with the amount with tax of each line.
    static ReportTable registerLines(const QList<QVariantList> &lines)
    {
        // Only data is filled, not columns; the summary layout that receives these rows decides
        // what is printed.
        ReportTable table;
        table.data.fields = {QStringLiteral("bill_no"), QStringLiteral("bill_date"), QStringLiteral("total"),
                             QStringLiteral("total_rate_vat"), QStringLiteral("total_vat")};
        for (const QVariantList &line : lines)
            table.data.rows.append(line + QVariantList{line[2].toDouble() + line[3].toDouble()});
        return table;
    }

    // Many rows of text that does not compress to nothing.
    static ReportTable longTable(int rows)
    {
        ReportTable table;
        table.columns = {{QStringLiteral("code"), QStringLiteral("รหัส")}, {QStringLiteral("name"), QStringLiteral("ชื่อ")}};
        table.data.fields = {QStringLiteral("code"), QStringLiteral("name")};
        // Multiplying the row index and taking remainders scatters the codes and numbers, so 40000
        // rows stay far larger than 64 KB once compressed into an XLSX.
        for (int row = 0; row < rows; ++row)
            table.data.rows.append({QString::number(quint64(row) * 2654435761u % 4294967291u, 36),
                                    QStringLiteral("สินค้า %1").arg(quint64(row) * 40503u % 65521u)});
        return table;
    }

private slots:
    // One row per bill as the bill's last line passes: a bill of one line, a bill at
    // the very end, a single bill, none at all. Each bill's sums add its lines each
    // rounded to the satang (3 x 0.333 is 0.99, not 1.00).
    void perBillRows_data()
    {
        QTest::addColumn<QList<QVariantList>>("lines");
        QTest::addColumn<QString>("csv");
        // Dates print as day/month/Buddhist-era year, with 2026 + 543 = 2569.
        const QDate d1(2026, 12, 1), d2(2026, 12, 2), d3(2026, 12, 3);
        const QString head = QStringLiteral("เลขใบสำคัญ,วันที่,เป็นเงิน,ภาษี,รวมทั้งสิ้น\r\n");
        QTest::newRow("no lines") << QList<QVariantList>{} << head;
        // A1's amounts round per line: 100.004 becomes 100.00, plus 10.00 gives 110.00, and the
        // totals 107.004 and 10.7 give 107.00 + 10.70 = 117.70. C3's lines become 1.01 + 2.01 =
        // 3.02, where rounding only the sum 3.012 would give 3.01, and C3 carries the date of its
        // last line, 03/12.
        QTest::newRow("one-line bill between others, last bill at the end")
            << QList<QVariantList>{{QStringLiteral("A1"), d1, 100.004, 7.0},
                                   {QStringLiteral("A1"), d1, 10.0, 0.7},
                                   {QStringLiteral("B2"), d2, 50.0, 3.5},
                                   {QStringLiteral("C3"), d2, 1.006, 0.0},
                                   {QStringLiteral("C3"), d3, 2.006, 0.0}}
            << head + QStringLiteral("A1,01/12/2569,110.00,7.70,117.70\r\n"
                                     "B2,02/12/2569,50.00,3.50,53.50\r\n"
                                     "C3,03/12/2569,3.02,0.00,3.02\r\n");
        QTest::newRow("a single bill") << QList<QVariantList>{{QStringLiteral("A1"), d1, 0.333, 0.0},
                                                              {QStringLiteral("A1"), d1, 0.333, 0.0},
                                                              {QStringLiteral("A1"), d1, 0.333, 0.0}}
                                       << head + QStringLiteral("A1,01/12/2569,0.99,0.00,0.99\r\n");
        // A tax of 0.875 rounds to 0.88, and the line total 13.375 rounds to 13.38.
        QTest::newRow("one line") << QList<QVariantList>{{QStringLiteral("A1"), d3, 12.5, 0.875}}
                                  << head + QStringLiteral("A1,03/12/2569,12.50,0.88,13.38\r\n");
    }
    void perBillRows()
    {
        QFETCH(QList<QVariantList>, lines);
        QFETCH(QString, csv);
        TestDatabase database(QStringLiteral("sqlite"));
        QTemporaryDir folder;
        const QString file = folder.filePath(QStringLiteral("bills.csv"));
        QString error;
        // Starts at -1 so the check below shows that exportRows really set the count, including 0
        // when there are no lines.
        int rows = -1;
        QVERIFY2(exportRows(
                     database.location(), ExportFormat::Csv, file,
                     [&](RowSink &sink) { replay(registerLines(lines), *layouts::billRegisterSummary(sink)); }, &error,
                     &rows),
                 qPrintable(error));
        // Skips the file's first three bytes, which come before the header row, and then compares
        // the rest as text.
        QCOMPARE(QString::fromUtf8(contents(file).mid(3)), csv);
        // One CRLF belongs to the header, so the number of data rows is the line count minus one.
        QCOMPARE(rows, int(csv.count(QStringLiteral("\r\n"))) - 1);
    }

    // Numbers in their general form (up to 15 significant digits) and amounts with two
    // decimals, in the grid and in the file alike, whatever the binary remainder.
    void numbersAndAmounts_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("number");
        QTest::addColumn<QString>("amount");
        // 0.1 + 0.2 is not exactly 0.3 in binary, yet both forms print without the remainder.
        QTest::newRow("sum with a binary remainder") << 0.1 + 0.2 << QStringLiteral("0.3") << QStringLiteral("0.30");
        QTest::newRow("three decimals") << 1234.567 << QStringLiteral("1234.567") << QStringLiteral("1234.57");
        QTest::newRow("whole") << 100.0 << QStringLiteral("100") << QStringLiteral("100.00");
        QTest::newRow("negative") << -2.5 << QStringLiteral("-2.5") << QStringLiteral("-2.50");
        QTest::newRow("negative satang") << -0.05 << QStringLiteral("-0.05") << QStringLiteral("-0.05");
        // A value that rounds to zero prints as 0.00, with no minus sign, in the money column.
        QTest::newRow("less than half a satang below zero") << -0.004 << QStringLiteral("-0.004") << QStringLiteral("0.00");
        QTest::newRow("a third") << 1.0 / 3.0 << QStringLiteral("0.333333333333333") << QStringLiteral("0.33");
        QTest::newRow("tiny") << 1e-5 << QStringLiteral("1e-05") << QStringLiteral("0.00");
        // The general form keeps 15 significant digits, so the sixteenth one is rounded away.
        QTest::newRow("sixteen digits") << 12345678901.23456 << QStringLiteral("12345678901.2346")
                                        << QStringLiteral("12345678901.23");
        QTest::newRow("huge") << 1e15 << QStringLiteral("1e+15") << QStringLiteral("1000000000000000.00");
    }
    void numbersAndAmounts()
    {
        QFETCH(double, value);
        QFETCH(QString, number);
        QFETCH(QString, amount);
        ReportTable table;
        // Both columns read the same field v, so one row shows the number form and the money form
        // side by side.
        table.columns = {{QStringLiteral("v"), QStringLiteral("n"), ColumnKind::Number},
                         {QStringLiteral("v"), QStringLiteral("m"), ColumnKind::Money}};
        table.data.fields = {QStringLiteral("v")};
        table.data.rows = {{value}};
        // displayText gives the grid form and csvText the file form, and both must agree on the
        // number.
        QCOMPARE(displayText(table.columns[0], value), number);
        QCOMPARE(csvText(table), QStringLiteral("n,m\r\n") + number + u',' + amount + QStringLiteral("\r\n"));
    }

    // A write that fails part-way, after whole blocks went to the disk, leaves the
    // previous file as it was and nothing beside it: the database failing while its
    // rows are read (the failure passes on), or the disk refusing more.
    void failedWrite_data()
    {
        QTest::addColumn<int>("format");
        QTest::addColumn<bool>("diskFull");
        // Each format is run once with a database failure and once with a full disk.
        for (const auto &[name, format] : {std::pair{"csv", ExportFormat::Csv}, std::pair{"xlsx", ExportFormat::Xlsx}}) {
            QTest::addRow("%s, database fails", name) << int(format) << false;
            QTest::addRow("%s, disk full", name) << int(format) << true;
        }
    }
    void failedWrite()
    {
        QFETCH(int, format);
        QFETCH(bool, diskFull);
        TestDatabase database(QStringLiteral("sqlite"));
        QTemporaryDir folder;
        const QString file = folder.filePath(QStringLiteral("report.out"));
        {
            // A file with known content is written first, so the test can tell whether a failed
            // export replaced it.
            QFile previous(file);
            QVERIFY(previous.open(QIODevice::WriteOnly));
            previous.write("the previous report");
        }
        const ReportTable table = longTable(40000);
        QString error;
        if (diskFull) {
            // Files of this process may grow to 64 KB: a longer write fails (EFBIG).
            rlimit saved{};
            QVERIFY(getrlimit(RLIMIT_FSIZE, &saved) == 0);
            // Without ignoring SIGXFSZ, writing past the limit would end the process instead of
            // making the write return an error.
            const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
            rlimit small = saved;
            small.rlim_cur = 64 * 1024;
            QVERIFY(setrlimit(RLIMIT_FSIZE, &small) == 0);
            const bool written = exportRows(database.location(), ExportFormat(format), file,
                                            [&](RowSink &sink) { replay(table, sink); }, &error);
            // The limit and the handler are restored before any QVERIFY, because a failed check
            // returns early and would leave the small limit in place.
            setrlimit(RLIMIT_FSIZE, &saved);
            std::signal(SIGXFSZ, oldHandler);
            QVERIFY(!written);
            // The error message must name the file being written.
            QVERIFY2(error.contains(file), qPrintable(error));
        } else {
            const auto failHalfWay = [&](RowSink &sink) {
                sink.begin(table.data.fields, table.columns);
                for (int row = 0; row < table.rowCount(); ++row) {
                    // Throws at row 20000 of 40000, after many rows have already gone to the sink.
                    if (row == table.rowCount() / 2)
                        throw DbError(EngineCondition::Other, QStringLiteral("the connection was lost"));
                    sink.row(table.data.rows[row]);
                }
                sink.end();
            };
            // The DbError passes out of exportRows unchanged instead of being turned into a false
            // return.
            QVERIFY_THROWS_EXCEPTION(DbError, exportRows(database.location(), ExportFormat(format), file, failHalfWay, &error));
        }
        QCOMPARE(contents(file), QByteArray("the previous report"));
        // Listing hidden files too shows that no temporary or partial file is left beside the
        // report.
        QCOMPARE(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("report.out")});
    }

    // The export of a window and the command give the same file for the same rows.
    void sameAsWindowExport_data()
    {
        QTest::addColumn<QString>("engine");
        QTest::addColumn<int>("window");
        QTest::addColumn<QString>("suffix");
        for (const QString &engine : {QStringLiteral("sqlite"), QStringLiteral("postgresql")})
            for (const auto &[name, window] : {std::pair{"sales register", 0}, std::pair{"sales tax", 1},
                                               std::pair{"commission", 2}})
                for (const QString &suffix : {QStringLiteral("csv"), QStringLiteral("xlsx")})
                    QTest::addRow("%s: %s, %s", qPrintable(engine), name, qPrintable(suffix))
                        << engine << window << suffix;
    }
    void sameAsWindowExport()
    {
        QFETCH(int, window);
        QFETCH(QString, suffix);
        ORBIT_TEST_DATABASE(database);
        // The rows come from the money fixture and are written through a connection of the same
        // database the window and the command use.
        fill(*database.connect());
        WindowContext services(database);
        services.state.TaxReportKind = QStringLiteral("1");
        QTemporaryDir folder;
        const QString fromWindow = folder.filePath(QStringLiteral("window.") + suffix);
        const QString fromCommand = folder.filePath(QStringLiteral("command.") + suffix);
        const auto december = [](ThaiDateEdit *first, ThaiDateEdit *last) {
            first->edit->setText(QStringLiteral("01/12/2569"));
            last->edit->setText(QStringLiteral("31/12/2569"));
        };
        // Owns whichever window is created, so the raw pointers captured by the lambdas below stay
        // valid until the end of the test.
        std::unique_ptr<ReportWindow> shown;
        // This local shares its name with the free function exportRows and hides it for the rest
        // of this slot.
        std::function<void()> exportRows;
        QStringList report;
        if (window == 0) {
            auto *sales = new Trsale_care(services.context);
            shown.reset(sales);
            sales->show();
            december(sales->Picker1, sales->Picker2);
            // The existing comment marks button 2 as every type, which matches --type all on the
            // command line below.
            sales->RadioGroup1->button(2)->click(); // every type
            exportRows = [sales] { sales->ExportButtonClick(); };
            report = {QStringLiteral("sales"), QStringLiteral("--type"), QStringLiteral("all")};
        } else if (window == 1) {
            auto *tax = new Tb_s_Tax(services.context);
            shown.reset(tax);
            tax->show();
            december(tax->DateTimePicker1, tax->DateTimePicker2);
            tax->SpeedButton2Click();
            exportRows = [tax] { tax->ExportButtonClick(); };
            report = {QStringLiteral("sales-tax")};
        } else {
            auto *commission = new TPay_Train(services.context);
            shown.reset(commission);
            commission->show();
            december(commission->DateTimePicker1, commission->DateTimePicker2);
            commission->Button2Click();
            exportRows = [commission] { commission->ExportButtonClick(); };
            report = {QStringLiteral("commission")};
        }
        // Replaces the file chooser, so the window's export writes to fromWindow whatever name it
        // suggests, without opening a dialog.
        shown->exporter.chooseFile = [&](const QString &) { return fromWindow; };
        exportRows();
        // The --from and --to dates are the same December 2569 range typed into the window,
        // written as 2026 in ISO form.
        const CommandOutcome outcome = runCommand(
            QStringList{QStringLiteral("report")} + report
            + QStringList{QStringLiteral("--from"), QStringLiteral("2026-12-01"), QStringLiteral("--to"),
                          QStringLiteral("2026-12-31"), QStringLiteral("--") + suffix, fromCommand,
                          QStringLiteral("--database"), databaseArgument(database)});
        QVERIFY2(outcome.code == 0, qPrintable(outcome.err));
        if (suffix == QLatin1String("csv")) {
            // More than two lines means real rows were exported, so two empty files cannot pass
            // the comparison.
            QVERIFY(contents(fromCommand).count("\r\n") > 2);
            QCOMPARE(contents(fromWindow), contents(fromCommand));
        } else {
            // The sheets alike; the workbooks differ only in the time they were made.
            const QByteArray sheet = xlsxfile::member(fromCommand, QStringLiteral("xl/worksheets/sheet1.xml"));
            QVERIFY(sheet.count("<row ") > 2);
            QCOMPARE(xlsxfile::member(fromWindow, QStringLiteral("xl/worksheets/sheet1.xml")), sheet);
            // Besides the sheet, the styles must match too, since the same values could be stored
            // with different formats.
            QCOMPARE(xlsxfile::member(fromWindow, QStringLiteral("xl/styles.xml")), xlsxfile::member(fromCommand, QStringLiteral("xl/styles.xml")));
        }
    }
};

QTEST_MAIN(FileExportTest)
#include "fileexport_test.moc"
