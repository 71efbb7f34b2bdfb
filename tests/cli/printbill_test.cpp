/*
 * Tests the print-bill command, which writes a saved bill, credit note or receipt from the
 * database to a PDF file. Each case builds a shop and its documents with BillFixture or the note
 * and receipt fixtures, runs the command through runCommand and reads the PDF back as text with
 * pdftotext, checking figures, Thai wording and page count. One case also renders the bill through
 * BillPrinter into a capturing preview and compares word placement between the command's PDF and
 * one Qt paints from those pages. Other cases cover refusals, a database of an earlier schema that
 * must stay unchanged, and how an existing target file or the database file itself is treated.
 * Most cases run once per engine, SQLite and PostgreSQL.
 */
#include "cli/headless.h"
#include "data/schema.h"
#include "support/billfixture.h"
#include "printouts/billprint.h"
#include "support/capturingpreview.h"
#include "support/pdftext.h"
#include "support/commandrun.h"
#include "support/notefixture.h"
#include "support/receiptfixture.h"
#include "support/testdatabase.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

#include <unistd.h>

// `orbitdesk print-bill`: a saved bill written to PDF as its preview shows it.
class PrintBillTest : public QObject
{
    Q_OBJECT

private:
    // The text of a PDF as pdftotext reads it (its lines joined by blanks).
    static QString pdfText(const QString &file)
    {
        // Returns an empty string when pdftotext has not finished within 20 seconds, so a hang
        // shows up as missing text.
        QProcess pdftotext;
        // -layout keeps words roughly where they are placed, and "-" sends the text to standard
        // output instead of a file.
        pdftotext.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), file, QStringLiteral("-")});
        if (!pdftotext.waitForFinished(20000))
            return {};
        return QString::fromUtf8(pdftotext.readAllStandardOutput()).simplified();
    }

    // Empty when the file cannot be opened, so a missing file compares equal to an empty one.
    static QByteArray fileContents(const QString &path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // Fills in the one bill the print cases use: the seller with postal code, phone and tax ID,
    // customer C1, and bill SRVV2000001 dated 5 March 2024 with a 19.50 discount.
    static void addBill(BillFixture &fixture)
    {
        fixture.establishment({QStringLiteral("ศูนย์บริการทดสอบ"), QStringLiteral("99/9 ถนนพหลโยธิน"), QString(),
                               QString(), QStringLiteral("10900"), QStringLiteral("02-555-0199"), QString(), QString(),
                               QStringLiteral("0105555000001")});
        fixture.party({QStringLiteral("C1"), QStringLiteral("สมชาย ใจดี"), QString(), QString(), QString(), QString(),
                       QString()});
        BillFixture::Header header(QStringLiteral("SRVV2000001"), {2024, 3, 5}, QStringLiteral("C1"));
        header.discount = 19.50;
        fixture.header(header);
        // A line is code, name, quantity, unit price and VAT percent: 1 x 1,000.00 at 7 % and 2 x
        // 100.00 at 0 %.
        fixture.line(header.billNo, {QStringLiteral("S001"), QStringLiteral("ค่าบริการ"), 1, 1000, 7});
        fixture.line(header.billNo, {QStringLiteral("P002"), QStringLiteral("น้ำมันเครื่องสังเคราะห์"), 2, 100, 0});
    }

    // Shared output folder; each case names its PDF after the engine and layout, so rows of one
    // case never read another's file.
    QTemporaryDir folder;

private slots:
    void writesThePdf_data()
    {
        QTest::addColumn<QString>("engine");
        QTest::addColumn<QString>("view1");
        QTest::addColumn<QStringList>("expected");
        // Traced from addBill: goods 1,000.00 + 200.00 = 1,200.00, VAT 7 % of 1,000.00 = 70.00,
        // and 1,200.00 - 19.50 + 70.00 = 1,250.50. The date 05/03/2567 is 5 March 2024 in the
        // Buddhist era, 2024 + 543.
        const QStringList common{"SRVV2000001", "05/03/2567", "S001", "1,000.00", "200.00", "1,200.00", "19.50",
                                 "70.00", "1,250.50", "10900", "Tel. 02-555-0199", "0105555000001", "C1"};
        QTest::newRow("sqlite, layout 1") << "sqlite" << "0" << common;
        // Layout 2 adds the RECEIPT heading and the net 1,180.50, which is 1,200.00 less the 19.50
        // discount.
        QTest::newRow("sqlite, layout 2") << "sqlite" << "1" << common + QStringList{"RECEIPT", "1,180.50"};
        QTest::newRow("postgresql, layout 2") << "postgresql" << "1" << common + QStringList{"RECEIPT", "1,180.50"};
    }
    void writesThePdf()
    {
        // Skipped rather than failed where pdftotext is not on the path.
        if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
            QSKIP("pdftotext (poppler-utils) is not installed");
        QFETCH(QStringList, expected);
        QFETCH(QString, view1);
        ORBIT_TEST_DATABASE(database);
        BillFixture fixture(database);
        BillFixture::Settings settings;
        settings.view1 = view1;
        // view1 picks the layout: "0" prints with form TPrnDO4 and "1" with TPrnDO8, as the
        // command reports on standard output.
        fixture.settings(settings);
        addBill(fixture);

        // Engine and layout in the name keep each row's PDF apart in the shared folder.
        const QString pdf = folder.filePath(QStringLiteral("bill-%1-%2.pdf").arg(engine, view1));
        const CommandOutcome printed = runCommand({QStringLiteral("print-bill"), QStringLiteral("SRVV2000001"), QStringLiteral("--pdf"),
                                     pdf, QStringLiteral("--database"), databaseArgument(database)});
        QVERIFY2(printed.code == 0, qPrintable(printed.err));
        QVERIFY(printed.out.contains(view1 == "0" ? QStringLiteral("TPrnDO4") : QStringLiteral("TPrnDO8")));
        const QString text = pdfText(pdf);
        // Every expected text must appear in the flattened PDF text; the failure message shows the
        // missing text and the whole page text.
        for (const QString &shown : expected)
                        QVERIFY2(text.contains(shown), qPrintable(shown + QStringLiteral(" missing from: ") + text));
        // Layout 1 has no net amount.
        QCOMPARE(text.contains(QStringLiteral("1,180.50")), view1 == QLatin1String("1"));
    }

    // A cancelled tax invoice prints "ยกเลิก" across its page, and a bill issued in place
    // of a cancelled one the line naming it, as text the PDF keeps.
    void marksCancellation_data()
    {
        QTest::addColumn<QString>("engine");
        QTest::addColumn<QString>("view1");
        QTest::newRow("sqlite, layout 1") << "sqlite" << "0";
        QTest::newRow("postgresql, layout 2") << "postgresql" << "1";
    }
    void marksCancellation()
    {
        if (!pdftext::available())
            QSKIP("pdftotext (poppler-utils) is not installed");
        QFETCH(QString, view1);
        ORBIT_TEST_DATABASE(database);
        BillFixture fixture(database);
        BillFixture::Settings settings;
        settings.view1 = view1;
        fixture.settings(settings);
        addBill(fixture);
        // Prints the bill to a PDF named after the step and returns its text, or the command's
        // error output when it fails, so the checks below show why they failed.
        const auto print = [&](const QString &name) {
            const QString pdf = folder.filePath(QStringLiteral("%1-%2-%3.pdf").arg(name, engine, view1));
            const CommandOutcome printed = runCommand({QStringLiteral("print-bill"), QStringLiteral("SRVV2000001"),
                                                       QStringLiteral("--pdf"), pdf, QStringLiteral("--database"),
                                                       databaseArgument(database)});
            return printed.code == 0 ? pdftext::text(pdf) : printed.err;
        };
        const QString replacing = QStringLiteral("ยกเลิกและออกใบกำกับภาษีฉบับใหม่แทนฉบับเดิมเลขที่");
        const QString plain = print(QStringLiteral("plain"));
        QVERIFY2(plain.contains(QStringLiteral("SRVV2000001")), qPrintable(plain));
        // The plain bill carries no cancel mark at all; the replacing line begins with the same
        // word, so this rules it out too.
        QVERIFY(!plain.contains(QStringLiteral("ยกเลิก")));

        // The updates have no where clause and touch the one bill in g_sale. Setting replaces to a
        // bill number must add the line naming that number.
        fixture.db().run(QStringLiteral("update g_sale set replaces = 'SRVV2000000'"));
        const QString replacement = print(QStringLiteral("replacement"));
        QVERIFY2(replacement.contains(replacing + QStringLiteral(" SRVV2000000")), qPrintable(replacement));

        // Cancelling clears replaces again, so the cancel mark must show and the replacing line
        // must not.
        fixture.db().run(QStringLiteral("update g_sale set replaces = null, fg_cancel = '1'"));
        const QString cancelled = print(QStringLiteral("cancelled"));
        QVERIFY2(cancelled.contains(QStringLiteral("ยกเลิก")), qPrintable(cancelled));
        QVERIFY(!cancelled.contains(replacing));
    }

    // The PDF keeps the bill's Thai text as stored or spelled, tone marks and all, and
    // puts every word within 0.5 mm of where the Qt painter puts it for the preview and
    // the printer, on its page and clear of the others.
    void keepsTheBillsTextInItsPlaces_data()
    {
        QTest::addColumn<QString>("engine");
        QTest::addColumn<QString>("view1");
        QTest::addColumn<QStringList>("expected");
        // The party, every product and, in layout 2, the amount in words.
        const QStringList names{"สมชาย ใจดี", "ค่าบริการ", "น้ำมันเครื่องสังเคราะห์"};
        // Layout 2 also spells the 1,250.50 total in words, inside angle brackets.
        const QStringList withWords = names + QStringList{"<หนึ่งพันสองร้อยห้าสิบบาทห้าสิบสตางค์>"};
        QTest::newRow("sqlite, layout 1") << "sqlite" << "0" << names;
        QTest::newRow("sqlite, layout 2") << "sqlite" << "1" << withWords;
        QTest::newRow("postgresql, layout 1") << "postgresql" << "0" << names;
        QTest::newRow("postgresql, layout 2") << "postgresql" << "1" << withWords;
    }
    void keepsTheBillsTextInItsPlaces()
    {
        if (!pdftext::available())
            QSKIP("pdftotext (poppler-utils) is not installed");
        QFETCH(QString, view1);
        QFETCH(QStringList, expected);
        ORBIT_TEST_DATABASE(database);
        BillFixture fixture(database);
        BillFixture::Settings settings;
        settings.view1 = view1;
        fixture.settings(settings);
        addBill(fixture);

        const QString pdf = folder.filePath(QStringLiteral("text-%1-%2.pdf").arg(engine, view1));
        const CommandOutcome printed = runCommand({QStringLiteral("print-bill"), QStringLiteral("SRVV2000001"), QStringLiteral("--pdf"),
                                     pdf, QStringLiteral("--database"), databaseArgument(database)});
        QVERIFY2(printed.code == 0, qPrintable(printed.err));
        // pdftext::text reads the PDF for the Thai text checks, tone marks included.
        const QString text = pdftext::text(pdf);
        for (const QString &shown : expected)
                        QVERIFY2(text.contains(shown), qPrintable(shown + QStringLiteral(" missing from: ") + text));

        // The same bill rendered by BillPrinter straight into a preview that captures its pages,
        // without going through the command.
        BillPrinter printer(database.location());
        CapturingPreview preview;
        QVERIFY(printer.printBill(BillKind(2), QStringLiteral("SRVV2000001"), preview, BillPrinting::Issue));
        // The tax invoice's original and copy, one after the other as in the file.
        QList<report::Page> pages;
        // The preview may be shown more than once; the pages of every showing are joined in order.
        for (const QList<report::Page> &showing : std::as_const(preview.shown))
            pages += showing;
        // Two pages: the tax invoice's original and its copy.
        QCOMPARE(pages.size(), 2);
        QVERIFY(!pages.isEmpty());
        const QString qtPdf = folder.filePath(QStringLiteral("qt-%1-%2.pdf").arg(engine, view1));
        // Those pages painted by Qt into a second PDF give the reference positions for each word.
        QVERIFY(pdftext::writeQtPdf(pages, qtPdf));
        const QList<pdftext::Word> words = pdftext::words(pdf);
        // More than 50 words shows pdftotext read real text rather than an empty or unreadable
        // file.
        QVERIFY(words.size() > 50);
        // Every word of the command's PDF must lie within 0.5 mm of its place in the Qt PDF; the
        // helper lists each difference and returns an empty string when there is none.
        const QString differences = pdftext::placementDifferences(words, pdftext::words(qtPdf), 0.5);
        QVERIFY2(differences.isEmpty(), qPrintable(differences));
        // No two words may overlap, measured against the size of the first page.
        const QString collisions = pdftext::collisions(words, pages.first().sizeMm);
        QVERIFY2(collisions.isEmpty(), qPrintable(collisions));
    }

    // A database of a version before the columns added later (branches, the tax invoice's
    // copy setting, the supplier's invoice) prints through the command as it is, read
    // only: a tax invoice with the seller as head office, the buyer's tax ID without a
    // branch, original and copy. The columns stay missing and every row stays.
    void printsADatabaseOfAnEarlierVersion_data() { TestDatabase::addEngineRows(); }
    void printsADatabaseOfAnEarlierVersion()
    {
        if (!pdftext::available())
            QSKIP("pdftotext (poppler-utils) is not installed");
        ORBIT_TEST_DATABASE(database);
        BillFixture fixture(database);
        // Default settings, with no layout chosen by the test.
        fixture.settings({});
        addBill(fixture);
        // Gives the buyer a tax ID, so the buyer's line can be checked for the absence of a
        // branch.
        fixture.db().run(QStringLiteral("update customer set cust_card = '0105556000009' where cust_no = 'C1'"));
        QList<std::pair<QString, QString>> dropped;
        // Every column the schema marks addedLater is dropped, turning the tables into an earlier
        // version's; dropped records each table and column for the checks at the end.
        for (const schema::Table &table : schema::tables())
            for (const schema::Column &column : table.columns)
                if (column.addedLater) {
                    fixture.db().run(QStringLiteral("alter table %1 drop column %2").arg(table.name, column.name));
                    dropped.append({table.name, column.name});
                }
        // The case proves nothing unless the schema has at least one such column.
        QVERIFY(!dropped.isEmpty());
        // Counts rows of five tables over a separate named connection, so the counts taken before
        // and after printing can be compared.
        const auto rows = [&] {
            std::unique_ptr<Connection> reader = database.connect(QStringLiteral("rows"));
            QStringList counts;
            for (const char *table : {"g_sale", "outstock", "customer", "crestsys", "sys_sys"})
                counts << billfixture::scalar(*reader, QStringLiteral("select count(*) from %1").arg(QLatin1String(table)))
                              .toString();
            return counts;
        };
        const QStringList before = rows();

        const QString pdf = folder.filePath(QStringLiteral("earlier-%1.pdf").arg(engine));
        const CommandOutcome printed = runCommand({QStringLiteral("print-bill"), QStringLiteral("SRVV2000001"),
                                                   QStringLiteral("--pdf"), pdf, QStringLiteral("--database"),
                                                   databaseArgument(database)});
        QVERIFY2(printed.code == 0, qPrintable(printed.err));
        // The command reports two pages, the original and the copy.
        QVERIFY2(printed.out.contains(QStringLiteral("2 pages")), qPrintable(printed.out));
        // pdftext::text keeps the form feeds between pages, so splitting on them gives one string
        // per page; the first is the original and the second the copy.
        const QStringList pages = pdftext::text(pdf).split(QLatin1Char('\f'), Qt::SkipEmptyParts);
        QVERIFY(pages.size() >= 2);
        for (int copy = 0; copy < 2; ++copy) {
            // simplified joins each page's lines, so a phrase broken over a line still matches.
            const QString page = pages[copy].simplified();
            for (const QString &shown : {QStringLiteral("ใบเสร็จรับเงิน / ใบกำกับภาษี"),
                                         QStringLiteral("เลขประจำตัวผู้เสียภาษี 0105555000001 สำนักงานใหญ่"),
                                         QStringLiteral("เลขประจำตัวผู้เสียภาษี 0105556000009"),
                                         QStringLiteral("ภาษีมูลค่าเพิ่ม 7%"), QStringLiteral("70.00"),
                                         copy == 0 ? QStringLiteral("ต้นฉบับ") : QStringLiteral("สำเนา")})
                QVERIFY2(page.contains(shown), qPrintable(shown + QStringLiteral(" missing from: ") + page));
            // No branch number appears on either copy.
            QVERIFY(!page.contains(QStringLiteral("สาขาที่")));
        }

        std::unique_ptr<Connection> after = database.connect(QStringLiteral("after"));
        // The command must not have added any dropped column back.
        for (const auto &[table, column] : dropped)
            QVERIFY2(!after->hasColumn(table, column), qPrintable(table + QLatin1Char('.') + column));
        // Row counts unchanged in all five tables: printing wrote no rows.
        QCOMPARE(rows(), before);
    }

    void refusesWhatItCannotPrint_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("view1");
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("message");
        // An unknown number fails with 1; a VIEW1 of "3", a layout that prints nothing, also fails
        // with 1 and quotes the setting; a missing bill number is a usage error, 2.
        QTest::newRow("no such bill") << QStringList{"SRVV2999999"} << "1" << 1 << "no bill SRVV2999999 in the database";
        QTest::newRow("layout setting prints nothing") << QStringList{"SRVV2000001"} << "3" << 1 << "VIEW1 is \"3\"";
        QTest::newRow("no bill number") << QStringList{} << "1" << 2 << "print-bill needs BILL_NO and --pdf FILE";
    }
    void refusesWhatItCannotPrint()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, view1);
        QFETCH(int, code);
        QFETCH(QString, message);
        TestDatabase database(QStringLiteral("sqlite"));
        BillFixture fixture(database);
        BillFixture::Settings settings;
        settings.view1 = view1;
        fixture.settings(settings);
        addBill(fixture);

        const QString pdf = folder.filePath(QStringLiteral("refused.pdf"));
        // The row's arguments go between print-bill and --pdf, so the row with none leaves out the
        // bill number.
        const CommandOutcome refused = runCommand(QStringList{QStringLiteral("print-bill")} + arguments
                                    + QStringList{QStringLiteral("--pdf"), pdf, QStringLiteral("--database"),
                                                  databaseArgument(database)});
        QCOMPARE(refused.code, code);
        QVERIFY2(refused.err.contains(message), qPrintable(refused.err));
        // No refusal leaves a PDF behind.
        QVERIFY(!QFile::exists(pdf));
    }

    // --pdf naming the database, however it is named, is refused: the database and
    // the folder stay as they were.
    void neverWritesOverTheDatabase_data()
    {
        QTest::addColumn<QString>("target");
        // dat_care.ABS is the database file's name relative to the current folder, given bare,
        // with ./, or reached through a symbolic link in the test folder.
        QTest::newRow("relative") << "dat_care.ABS";
        QTest::newRow("dot slash") << "./dat_care.ABS";
        QTest::newRow("symbolic link") << "LINK";
    }
    void neverWritesOverTheDatabase()
    {
        QFETCH(QString, target);
        TestDatabase database(QStringLiteral("sqlite"));
        BillFixture fixture(database);
        addBill(fixture);
        const QString databaseFile = database.location().filePath;
        const QString link = folder.filePath(QStringLiteral("bill.pdf"));
        // QFile::link does not replace an existing file, and the folder outlives each data row, so
        // the link from an earlier row is removed first.
        QFile::remove(link);
        QVERIFY(QFile::link(databaseFile, link));
        // Only the symbolic-link row names LINK; the other targets pass through unchanged.
        target.replace(QStringLiteral("LINK"), link);
        const QString previousFolder = QDir::currentPath();
        // Works from the database's folder, so the relative names resolve to the database file.
        QDir::setCurrent(QFileInfo(databaseFile).absolutePath());
        // Restores the previous folder on every exit, including a failed check that returns early.
        const auto back = qScopeGuard([&] { QDir::setCurrent(previousFolder); });
        const QByteArray before = fileContents(databaseFile);
        // The folder listing shows afterwards whether the command left a new or temporary file.
        const QStringList files = QDir::current().entryList(QDir::Files);

        const CommandOutcome refused = runCommand({QStringLiteral("print-bill"), QStringLiteral("SRVV2000001"), QStringLiteral("--pdf"),
                                     target, QStringLiteral("--database"), QStringLiteral("dat_care.ABS")});
        // Refused with exit code 1 and the Thai message; the database bytes, the folder listing
        // and the link itself must all be as before, so the link was not replaced by a regular
        // file.
        QCOMPARE(refused.code, 1);
        QVERIFY2(refused.err.contains(QStringLiteral("ไม่ใช่แฟ้มฐานข้อมูล")), qPrintable(refused.err));
        QCOMPARE(fileContents(databaseFile), before);
        QCOMPARE(QDir::current().entryList(QDir::Files), files);
        QVERIFY(QFileInfo(link).isSymLink());
    }

    // A new PDF takes the old one's place in one step: the old file is never written
    // into (another hard link to it still holds the old contents).
    // A number that is a credit note's prints the note: the note's title and number,
    // the invoice it corrects and the note's figures.
    void printsANote_data() { TestDatabase::addEngineRows(); }
    void printsANote()
    {
        ORBIT_TEST_DATABASE(database);
        BillFixture fixture(database);
        fixture.settings({});
        addBill(fixture);
        // The returned goods make the first credit note, CNVT0000001.
        const Note note = notefixture::returnGoods(database, QStringLiteral("SRVV2000001"), 1);
        QCOMPARE(note.noteNo, QStringLiteral("CNVT0000001"));

        const QString pdf = folder.filePath(QStringLiteral("note-%1.pdf").arg(database.engine()));
        const CommandOutcome printed = runCommand({QStringLiteral("print-bill"), note.noteNo, QStringLiteral("--pdf"), pdf,
                                                   QStringLiteral("--database"), databaseArgument(database)});
        QVERIFY2(printed.code == 0, qPrintable(printed.err));
        // The command names what it wrote, the form used and the page count.
        QVERIFY2(printed.out.contains(QStringLiteral("wrote note CNVT0000001 (TPrnDO8, 2 pages)")), qPrintable(printed.out));
        // pdfText flattens both pages into one string, so the original and copy marks are found in
        // the same text. The figures trace as 1,000.00 + 70.00 VAT = 1,070.00.
        const QString text = pdfText(pdf);
        // The first line returned: 1 of the service at 1,000.00, VAT 7 %.
        for (const QString &shown : {QStringLiteral("ใบลดหนี้"), QStringLiteral("CNVT0000001"), QStringLiteral("SRVV2000001"),
                                     QStringLiteral("05/03/2567"), QStringLiteral("ผลต่าง 1,000.00"), QStringLiteral("70.00"),
                                     QStringLiteral("1,070.00"), QStringLiteral("ต้นฉบับ"), QStringLiteral("สำเนา")})
            QVERIFY2(text.contains(shown), qPrintable(shown + QStringLiteral(" missing from: ") + text));
    }

    // A number that is a receipt's prints the receipt, read only: its title and number,
    // the bill it paid and the amount in figures and words, the original and the copy.
    void printsAReceipt_data() { TestDatabase::addEngineRows(); }
    void printsAReceipt()
    {
        ORBIT_TEST_DATABASE(database);
        BillFixture fixture(database);
        receiptfixture::shop(fixture, QStringLiteral("1"));
        const Settlement credit = receiptfixture::onCredit();
        // A closed bill with the on-credit settlement; the payment below settles it.
        const QString bill = receiptfixture::closedBill(database, 2, 1000, &credit);
        // The amount 107000 is in hundredths: the receipt prints it as 1,070.00. The cheque
        // reference CHQ-0042 must reappear on the receipt's payment line.
        const Payment payment = receiptfixture::receive(database, {{bill, 107000, 0}}, PayMethod::Cheque,
                                                        QStringLiteral("CHQ-0042"));
        // The first receipt number.
        QCOMPARE(payment.receiptNo, QStringLiteral("RCPT0000001"));

        const QString pdf = folder.filePath(QStringLiteral("receipt-%1.pdf").arg(database.engine()));
        const CommandOutcome printed = runCommand({QStringLiteral("print-bill"), payment.receiptNo, QStringLiteral("--pdf"),
                                                   pdf, QStringLiteral("--database"), databaseArgument(database)});
        QVERIFY2(printed.code == 0, qPrintable(printed.err));
        // Receipts print with form TPrnDO8, original and copy.
        QVERIFY2(printed.out.contains(QStringLiteral("wrote receipt RCPT0000001 (TPrnDO8, 2 pages)")), qPrintable(printed.out));
        const QString text = pdfText(pdf);
        // The bill's own number is checked, as the bill the receipt paid.
        for (const QString &shown : {QStringLiteral("ใบเสร็จรับเงิน"), QStringLiteral("RCPT0000001"), bill,
                                     QStringLiteral("1,070.00"), QStringLiteral("<หนึ่งพันเจ็ดสิบบาทถ้วน>"),
                                     QStringLiteral("ชำระโดย เช็ค เลขที่อ้างอิง CHQ-0042"), QStringLiteral("ต้นฉบับ"),
                                     QStringLiteral("สำเนา")})
            QVERIFY2(text.contains(shown), qPrintable(shown + QStringLiteral(" missing from: ") + text));
        // Nothing was withheld: no withholding column, figure or line.
        QVERIFY2(!text.contains(QStringLiteral("หัก ณ ที่จ่าย")), qPrintable(text));
    }

    // Prints over an existing file that has a second hard link, then checks which name holds which
    // contents.
    void replacesThePreviousPdfWhole()
    {
        TestDatabase database(QStringLiteral("sqlite"));
        BillFixture fixture(database);
        addBill(fixture);
        const QString pdf = folder.filePath(QStringLiteral("again.pdf"));
        const QString yesterday = folder.filePath(QStringLiteral("yesterday.pdf"));
        {
            QFile previous(pdf);
            QVERIFY(previous.open(QIODevice::WriteOnly | QIODevice::Truncate));
            previous.write("previous");
        }
        // POSIX link fails when the new name already exists, so yesterday.pdf is removed first; a
        // return of 0 means the link was made.
        QFile::remove(yesterday);
        QVERIFY(::link(QFile::encodeName(pdf).constData(), QFile::encodeName(yesterday).constData()) == 0);
        // Listing taken with both names present.
        const QStringList files = QDir(folder.path()).entryList(QDir::Files);

        const CommandOutcome printed = runCommand({QStringLiteral("print-bill"), QStringLiteral("SRVV2000001"), QStringLiteral("--pdf"),
                                     pdf, QStringLiteral("--database"), databaseArgument(database)});
        QCOMPARE(printed.code, 0);
        // The target now holds a PDF of the bill.
        QVERIFY(fileContents(pdf).startsWith("%PDF"));
        QVERIFY(pdfText(pdf).contains(QStringLiteral("SRVV2000001")));
        // The hard link still reads "previous", so the new PDF is a new file under the target's
        // name and the old contents were never overwritten.
        QCOMPARE(fileContents(yesterday), QByteArray("previous"));
        // Same names as before printing: no temporary file remains.
        QCOMPARE(QDir(folder.path()).entryList(QDir::Files), files);
    }
};

// QTEST_MAIN, unlike the GUI-less main of the headless test, creates a GUI application, which
// QPainter needs to paint the pages compared in keepsTheBillsTextInItsPlaces.
QTEST_MAIN(PrintBillTest)
#include "printbill_test.moc"
