/*
 * Tests the employee list report by filling a test database with staff rows, previewing the list
 * into a capturing preview and checking the pages it collects. Each call to preview adds one list
 * of pages to the capture, and the checks read the printed text of named items on those pages. The
 * cases cover the sort order and row numbering, where rows are placed, an empty table, a list that
 * runs over two pages, and the text a PDF reader extracts from the written file.
 */
#include "registers/trepsale.h"

#include "data/statement.h"
#include "printouts/report/painter.h"
#include "support/capturingpreview.h"
#include "support/columns.h"
#include "support/testdatabase.h"

#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Binds the commission as a double, so 7.5 comes back printed as "7.5" and 0 as "0", and the
// salary is always inserted as 0.
void addEmployee(Connection &connection, const QString &no, const QString &name, const QString &tel, double commission)
{
    Statement insert(connection);
    insert << QStringLiteral("insert into sale (sale_no, sale_name, sale_tel, sale_com, salary) ")
           << QStringLiteral("values (:psale_no, :psale_name, :psale_tel, :psale_com, 0)");
    insert.bind(QStringLiteral("psale_no"), no)
        .bind(QStringLiteral("psale_name"), name)
        .bind(QStringLiteral("psale_tel"), tel)
        .bind(QStringLiteral("psale_com"), commission);
    insert.execute();
}

} // namespace

class TrepSaleTest : public QObject
{
    Q_OBJECT

private slots:
    // Listed by name, not by code, numbered from 1, the commission as a plain number.
    void listsByName_data() { TestDatabase::addEngineRows(); }
    void listsByName()
    {
        ORBIT_TEST_DATABASE(database, true, false);
        {
            auto connection = database.connect();
            // The rows are inserted out of name order: E01 has the name that sorts last, so a
            // listing by code would come out in a different order from the one expected below.
            addEmployee(*connection, QStringLiteral("E01"), QStringLiteral("ค่อนข้างท้าย"), QStringLiteral("081"), 5);
            addEmployee(*connection, QStringLiteral("E02"), QStringLiteral("กอนแรก"), QStringLiteral("082"), 7.5);
            addEmployee(*connection, QStringLiteral("E03"), QStringLiteral("ขอบกลาง"), QStringLiteral("083"), 0);
        }
        TrepSale list(database.location());
        CapturingPreview preview;
        list.preview(preview);
        // Every call to preview appends one entry to shown, so after this single call there must
        // be exactly one.
        QCOMPARE(preview.shown.size(), 1);
        const QList<report::Page> &pages = preview.shown[0];
        QCOMPARE(pages.size(), 1);
        QCOMPARE(printedTexts(pages, QStringLiteral("QRDBText2")),
                 (QStringList{QStringLiteral("กอนแรก"), QStringLiteral("ขอบกลาง"), QStringLiteral("ค่อนข้างท้าย")}));
        QCOMPARE(printedTexts(pages, QStringLiteral("QRDBText1")),
                 (QStringList{QStringLiteral("E02"), QStringLiteral("E03"), QStringLiteral("E01")}));
        // The row numbers follow the printed (name) order, not the codes, so E02 gets 1.
        QCOMPARE(printedTexts(pages, QStringLiteral("QRExpr1")), (QStringList{"1", "2", "3"}));
        QCOMPARE(printedTexts(pages, QStringLiteral("QRDBText3")), (QStringList{"082", "083", "081"}));
        QCOMPARE(printedTexts(pages, QStringLiteral("QRDBText4")), (QStringList{"7.5", "0", "5"}));

        // Rows fall below the headers, one detail height apart, from the page margin.
        const QList<const report::PlacedItem *> names = pages[0].find(QStringLiteral("QRDBText2"));
        QCOMPARE(names[0]->rectMm.left(), 10 + 41.3);
        // The top is a sum of millimetre values, so it is compared within 0.01 rather than
        // exactly.
        QVERIFY(qAbs(names[0]->rectMm.top() - (10 + 14.0 + 10.6 + 0.5)) < 0.01);
        QVERIFY(qAbs(names[1]->rectMm.top() - names[0]->rectMm.top() - 7.4) < 0.01);

        // A later preview reads the table again.
        {
            auto connection = database.connect();
            // The empty QString gives this employee no telephone number; its name sorts before all
            // three above.
            addEmployee(*connection, QStringLiteral("E04"), QStringLiteral("กกก"), QString(), 1);
        }
        // The second preview is stored at shown[1]. E04 coming first and the count reaching 4 show
        // the table was queried again, not taken from the first run.
        list.preview(preview);
        QCOMPARE(printedTexts(preview.shown[1], QStringLiteral("QRDBText1")).first(), QStringLiteral("E04"));
        QCOMPARE(printedTexts(preview.shown[1], QStringLiteral("QRExpr1")).last(), QStringLiteral("4"));
    }

    // No employees: one page with its title, headings and footer.
    void noEmployees()
    {
        // This case uses SQLite only and adds no rows.
        TestDatabase database(QStringLiteral("sqlite"), true, false);
        TrepSale list(database.location());
        CapturingPreview preview;
        list.preview(preview);
        const QList<report::Page> &pages = preview.shown[0];
        QCOMPARE(pages.size(), 1);
        QCOMPARE(pages[0].text(QStringLiteral("QRLabel1")), QStringLiteral("รายงานพนักงาน"));
        QCOMPARE(pages[0].text(QStringLiteral("QRLabel4")), QStringLiteral("ชื่อพนักงาน"));
        QCOMPARE(pages[0].text(QStringLiteral("QRLabel7")), QStringLiteral("หน้า"));
        // The page-number item still prints 1 on the single page of an empty list.
        QCOMPARE(pages[0].text(QStringLiteral("QRSysData1")), QStringLiteral("1"));
        // With no rows there are no detail items at all, neither names nor row numbers.
        QVERIFY(pages[0].find(QStringLiteral("QRDBText2")).isEmpty());
        QVERIFY(pages[0].find(QStringLiteral("QRExpr1")).isEmpty());
    }

    // A long list goes on over pages, numbering on, with the headers and footer on each.
    void severalPages()
    {
        TestDatabase database(QStringLiteral("sqlite"), true, false);
        {
            auto connection = database.connect();
            // The codes and names are zero-padded (E01, E02, ...), so sorting by name keeps
            // insertion order and the numbering can be checked as 1 to 40.
            for (int i = 1; i <= 40; ++i)
                addEmployee(*connection, QStringLiteral("E%1").arg(i, 2, 10, QLatin1Char('0')),
                            QStringLiteral("พนักงาน %1").arg(i, 2, 10, QLatin1Char('0')), QString(), 1);
        }
        TrepSale list(database.location());
        CapturingPreview preview;
        list.preview(preview);
        const QList<report::Page> &pages = preview.shown[0];
        QCOMPARE(pages.size(), 2);
        QStringList expected;
        for (int i = 1; i <= 40; ++i)
            expected.append(QString::number(i));
        // The numbers run on across the page break instead of restarting on page two.
        QCOMPARE(printedTexts(pages, QStringLiteral("QRExpr1")), expected);
        QCOMPARE(pages[1].text(QStringLiteral("QRLabel1")), QStringLiteral("รายงานพนักงาน"));
        QCOMPARE(pages[1].text(QStringLiteral("QRLabel5")), QStringLiteral("โทรศัพท์"));
        QCOMPARE(pages[1].text(QStringLiteral("QRSysData1")), QStringLiteral("2"));
    }

    // The printed text as a PDF reader sees it.
    void pdf()
    {
        // The test is skipped rather than failed on machines without the pdftotext tool.
        const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
        if (pdftotext.isEmpty())
            QSKIP("pdftotext is not installed");
        // This test adds no rows, so the name, phone number and code checked below must already be
        // in the database as created here.
        TestDatabase database(QStringLiteral("sqlite"), true, true);
        TrepSale list(database.location());
        CapturingPreview preview;
        list.preview(preview);
        QTemporaryDir folder;
        const QString file = folder.filePath(QStringLiteral("trepsale.pdf"));
        QString error;
        QVERIFY2(report::writePdf(preview.shown[0], file, &error), qPrintable(error));
        QProcess process;
        // With -layout the text keeps its positions, and "-" sends it to standard output, which is
        // read after the process ends.
        process.start(pdftotext, {QStringLiteral("-layout"), file, QStringLiteral("-")});
        // Waits at most 10000 ms for pdftotext to finish.
        QVERIFY(process.waitForFinished(10000));
        const QString text = QString::fromUtf8(process.readAllStandardOutput());
        for (const QString &expected : {QStringLiteral("รายงานพนักงาน"), QStringLiteral("สุดา ขยันงาน"),
                                        QStringLiteral("086-000-2222"), QStringLiteral("E01")})
            QVERIFY2(text.contains(expected), qPrintable(expected));
    }
};

QTEST_MAIN(TrepSaleTest)
#include "trepsale_test.moc"
