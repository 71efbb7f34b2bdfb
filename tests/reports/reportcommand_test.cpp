#include "cli/headless.h"
#include "reports/reportexport.h"
#include "reports/reportfixture.h"

#include <QFile>
#include <QProcess>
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
    struct Outcome
    {
        int code;
        QString out;
        QString err;
    };

    static Outcome run(const QStringList &arguments)
    {
        QString out, err;
        QTextStream outStream(&out), errStream(&err);
        const int code = headless::run(arguments, outStream, errStream);
        outStream.flush();
        errStream.flush();
        return {code, out, err};
    }

    static QString urlOf(const TestDatabase &database)
    {
        if (database.engine() == QLatin1String("sqlite"))
            return database.location().filePath;
        QUrl url(qEnvironmentVariable(TestDatabase::ServerVariable));
        url.setPath(QLatin1Char('/') + database.location().databaseName);
        return url.toString();
    }

    static QByteArray unzip(const QString &file, const QString &member)
    {
        QProcess unzip;
        unzip.start(QStringLiteral("unzip"), {QStringLiteral("-p"), file, member});
        unzip.waitForFinished(20000);
        return unzip.readAllStandardOutput();
    }

private slots:
    void csvRows_data() { TestDatabase::addEngineRows(); }
    void csvRows()
    {
        ORBIT_TEST_DATABASE(database);
        fill(*database.connect());
        QTemporaryDir folder;
        const QString file = folder.filePath(QStringLiteral("held.csv"));
        const Outcome outcome = run({QStringLiteral("report"), QStringLiteral("appointments"), QStringLiteral("--from"),
                                     QStringLiteral("2026-12-01"), QStringLiteral("--to"), QStringLiteral("2026-12-31"),
                                     QStringLiteral("--csv"), file, QStringLiteral("--database"), urlOf(database)});
        QCOMPARE(outcome.code, 0);
        QFile csv(file);
        QVERIFY(csv.open(QIODevice::ReadOnly));
        const QByteArray bytes = csv.readAll();
        QVERIFY(bytes.startsWith("\xEF\xBB\xBF"));
        QCOMPARE(QString::fromUtf8(bytes.mid(3)),
                 QStringLiteral("เลขใบสำคัญ,วันที่,เลขทะเบียน,เจ้าของ,วันที่นัด\r\n"
                                "TEMP123456,31/12/2569,กข5678,สมชาย ใจดี,31/12/2569\r\n"));

        const QString products = folder.filePath(QStringLiteral("products.csv"));
        QCOMPARE(run({QStringLiteral("report"), QStringLiteral("products"), QStringLiteral("--type"), QStringLiteral("1"),
                      QStringLiteral("--csv"), products, QStringLiteral("--database"), urlOf(database)})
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
        QCOMPARE(run({QStringLiteral("report"), QStringLiteral("history-item"), QStringLiteral("--item"),
                      QStringLiteral("กข1234"), QStringLiteral("--xlsx"), xlsx, QStringLiteral("--database"),
                      urlOf(database)})
                     .code,
                 0);
        const QString strings = QString::fromUtf8(unzip(xlsx, QStringLiteral("xl/sharedStrings.xml")));
        QVERIFY2(strings.contains(QStringLiteral("เลขที่ใบสำคัญ")) && strings.contains(QStringLiteral("เบรกดัง")),
                 qPrintable(strings));
        const QString sheet = QString::fromUtf8(unzip(xlsx, QStringLiteral("xl/worksheets/sheet1.xml")));
        // Dates as date serials (30 November 2026 is day 46356) with a date style.
        QVERIFY2(sheet.contains(QStringLiteral("<v>46356</v>")), qPrintable(sheet));
        QVERIFY(QString::fromUtf8(unzip(xlsx, QStringLiteral("xl/styles.xml"))).contains(QStringLiteral("dd/mm/yyyy")));

        const QString products = folder.filePath(QStringLiteral("products.xlsx"));
        QCOMPARE(run({QStringLiteral("report"), QStringLiteral("products"), QStringLiteral("--type"), QStringLiteral("1"),
                      QStringLiteral("--xlsx"), products, QStringLiteral("--database"), urlOf(database)})
                     .code,
                 0);
        const QString productSheet = QString::fromUtf8(unzip(products, QStringLiteral("xl/worksheets/sheet1.xml")));
        QVERIFY2(productSheet.contains(QStringLiteral("<v>1250.5</v>")), qPrintable(productSheet));

        const QString pdf = folder.filePath(QStringLiteral("reorder.pdf"));
        QCOMPARE(run({QStringLiteral("report"), QStringLiteral("reorder"), QStringLiteral("--pdf"), pdf,
                      QStringLiteral("--database"), urlOf(database)})
                     .code,
                 0);
        QProcess text;
        text.start(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
        text.waitForFinished(20000);
        const QString pdfText = QString::fromUtf8(text.readAllStandardOutput());
        // Latin codes only: the Thai marks depend on the PDF writer in use.
        QVERIFY2(pdfText.contains(QStringLiteral("P1")) && pdfText.contains(QStringLiteral("p1")) && !pdfText.contains(QStringLiteral("P2")), qPrintable(pdfText));
    }

    void refusals_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("message");
        QTest::newRow("unknown report") << QStringList{QStringLiteral("sales")} << QStringLiteral("unknown report sales");
        QTest::newRow("unknown option") << QStringList{QStringLiteral("reorder"), QStringLiteral("--colour"), QStringLiteral("x")}
                                        << QStringLiteral("colour");
        QTest::newRow("option of another report")
            << QStringList{QStringLiteral("reorder"), QStringLiteral("--type"), QStringLiteral("1")}
            << QStringLiteral("takes no option --type");
        QTest::newRow("bad date") << QStringList{QStringLiteral("finished"), QStringLiteral("--from"), QStringLiteral("2026-02-30")}
                                  << QStringLiteral("is not a date");
        QTest::newRow("first after last")
            << QStringList{QStringLiteral("finished"), QStringLiteral("--from"), QStringLiteral("2026-12-02"),
                           QStringLiteral("--to"), QStringLiteral("2026-12-01")}
            << QStringLiteral("after it ends");
        QTest::newRow("bad choice") << QStringList{QStringLiteral("products"), QStringLiteral("--type"), QStringLiteral("2")}
                                    << QStringLiteral("--type must be one of");
        QTest::newRow("missing key") << QStringList{QStringLiteral("history-item")} << QStringLiteral("needs --item");
    }
    void refusals()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, message);
        TestDatabase database(QStringLiteral("sqlite"));
        QTemporaryDir folder;
        const QString file = folder.filePath(QStringLiteral("out.csv"));
        const Outcome outcome = run(QStringList{QStringLiteral("report")} + arguments
                                    + QStringList{QStringLiteral("--csv"), file, QStringLiteral("--database"),
                                                  urlOf(database)});
        QCOMPARE(outcome.code, 2);
        QVERIFY2(outcome.err.contains(message), qPrintable(outcome.err));
        QVERIFY(!QFile::exists(file));
    }

    void helpListsReports()
    {
        const Outcome outcome = run({QStringLiteral("report"), QStringLiteral("--help")});
        QCOMPARE(outcome.code, 0);
        for (const char *name : {"history-item", "history-product", "history-customer", "products", "reorder",
                                 "in-service", "finished", "appointments"})
            QVERIFY2(outcome.out.contains(QLatin1String(name)), name);
    }

    // A file that can't be written is named with the reason, and nothing is left.
    void unwritableFile()
    {
        TestDatabase database(QStringLiteral("sqlite"));
        reports::ReportTable table;
        report::Report layout;
        QString error;
        const QString missing = QStringLiteral("/nonexistent-folder/out.xlsx");
        QVERIFY(!reports::exportReport(database.location(), table, layout, reports::ExportFormat::Xlsx, missing, &error));
        QVERIFY2(error.contains(missing), qPrintable(error));
        QVERIFY(!reports::exportReport(database.location(), table, layout, reports::ExportFormat::Csv,
                                       database.location().filePath, &error));
        QVERIFY2(error.contains(database.location().filePath), qPrintable(error));
        QVERIFY(QFile(database.location().filePath).size() > 0);
    }
};

QTEST_MAIN(ReportCommandTest)
#include "reportcommand_test.moc"
