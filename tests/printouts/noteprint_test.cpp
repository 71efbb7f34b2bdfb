/*
 * Prints credit and debit notes through BillPrinter in both bill layouts and checks the output.
 * notePages writes each note to a PDF, reads its text back per page with pdftotext, and checks for
 * the expected captions and figures, for bill-only captions that must be absent, and for
 * overlapping words. billAfterANote prints a note and then a bill on one printer into a capturing
 * preview. It then reads named fields on each first page to show the note's text does not carry
 * over into the bill.
 */
#include "printouts/billprint.h"
#include "printouts/billprintpdf.h"
#include "support/capturingpreview.h"
#include "support/notefixture.h"
#include "support/pdftext.h"
#include "support/vatfixture.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace {

const QString Invoice = QStringLiteral("SRVV2000001"); // 2 x P1 at 100.00 to the company, 01/12/2569

// A reason as long as a note keeps (200 characters), printed over two lines.
const QString LongReasonStart = QStringLiteral("ค่าแรงช่างเพิ่มเติมตามใบเสนอราคาที่ลูกค้าอนุมัติภายหลังการซ่อม");
// Builds a reason of exactly 200 characters by appending the filler phrase until at least 190
// characters and then truncating. Checking for its last 12 characters shows the second printed
// line is not cut off.
QString longReason()
{
    QString reason = LongReasonStart;
    while (reason.size() < 190)
        reason += QStringLiteral(" และค่าอะไหล่ที่เปลี่ยนเพิ่ม");
    return reason.left(200);
}

} // namespace

// Credit and debit notes printed in the two bill layouts as full tax invoices print.
class NotePrintTest : public QObject
{
    Q_OBJECT

private:
    // One folder is shared by every row, so each PDF name includes the engine, layout and note
    // kind to keep rows from overwriting one another.
    QTemporaryDir folder;

private slots:
    // The note's title where it is easy to see, both parties' particulars as on the
    // invoice, the note's and the invoice's numbers and dates, the original value, the
    // correct value, the difference, the VAT with its rate, the total in figures and
    // words, and the reason, on the original and its copy; nothing cut off or overlapping.
    void notePages_data()
    {
        QTest::addColumn<QString>("engine");
        QTest::addColumn<QString>("view1");
        QTest::addColumn<bool>("credit");
        QTest::addColumn<QStringList>("expected");
        // Captions and figures that both note kinds print. The original value is 200.00 because
        // the invoice is 2 x P1 at 100.00.
        const QStringList common{
            QStringLiteral("เลขประจำตัวผู้เสียภาษี ") + vatfixture::ShopTaxId + QStringLiteral(" สาขาที่ 00001"),
            QStringLiteral("เลขประจำตัวผู้เสียภาษี ") + vatfixture::CompanyTaxId + QStringLiteral(" สาขาที่ 00002"),
            vatfixture::CompanyName, QStringLiteral("ร้านรุ่งเรืองบริการ"), QStringLiteral("ใบกำกับเดิม"), Invoice,
            QStringLiteral("ลงวันที่ 01/12/2569"), QStringLiteral("12/12/2569"), QStringLiteral("มูลค่าสินค้าหรือบริการตามใบกำกับภาษีเดิม 200.00"),
            QStringLiteral("ภาษีมูลค่าเพิ่ม 7%")};
        // Returning one P1 gives a correct value of 100.00 and a difference of 100.00. VAT at 7%
        // on that difference is 7.00, for a total of 107.00.
        const QStringList credit = common + QStringList{
            QStringLiteral("ใบลดหนี้"), QStringLiteral("CNVT0000001"), QStringLiteral("รับคืน สินค้า P1"),
            QStringLiteral("มูลค่าที่ถูกต้อง 100.00"), QStringLiteral("ผลต่าง 100.00"), QStringLiteral("7.00"),
            QStringLiteral("107.00"), QStringLiteral("<หนึ่งร้อยเจ็ดบาทถ้วน>"), QStringLiteral("เหตุผลที่ออกใบลดหนี้ :"), QStringLiteral("รับคืนสินค้า")};
        // Raising the whole bill by 50 gives 250.00 against the original 200.00, so the difference
        // is 50.00. VAT at 7% is 3.50, for a total of 53.50.
        const QStringList debit = common + QStringList{
            QStringLiteral("ใบเพิ่มหนี้"), QStringLiteral("DNVT0000001"), QStringLiteral("เพิ่มราคาทั้งใบ"),
            QStringLiteral("มูลค่าที่ถูกต้อง 250.00"), QStringLiteral("ผลต่าง 50.00"), QStringLiteral("3.50"),
            QStringLiteral("53.50"), QStringLiteral("<ห้าสิบสามบาทห้าสิบสตางค์>"),
            QStringLiteral("เหตุผลที่ออกใบเพิ่มหนี้ :"), LongReasonStart, longReason().right(12)};
        // Only credit notes run on both database engines. The debit rows below use sqlite alone.
        for (const char *engine : {"sqlite", "postgresql"}) {
            const QString e = QString::fromLatin1(engine);
            QTest::newRow(qPrintable(e + ", credit note, layout 1")) << e << "0" << true << credit;
            QTest::newRow(qPrintable(e + ", credit note, layout 2")) << e << "1" << true << credit;
        }
        QTest::newRow("debit note, layout 1") << "sqlite" << "0" << false << debit;
        QTest::newRow("debit note, layout 2") << "sqlite" << "1" << false << debit;
    }
    void notePages()
    {
        // The text and word positions are read with the external pdftotext tool, so the test is
        // skipped rather than failed when it is absent.
        if (!pdftext::available())
            QSKIP("pdftotext (poppler-utils) is not installed");
        ORBIT_TEST_DATABASE(database);
        QFETCH(QString, view1);
        QFETCH(bool, credit);
        QFETCH(QStringList, expected);
        BillFixture tables(database);
        BillFixture::Settings settings;
        settings.view1 = view1;
        // The bills' pre-printed form and document set do not reach a note.
        settings.prnPreview = QStringLiteral("1");
        settings.billDefault = QStringLiteral("2");
        tables.settings(settings);
        vatfixture::fill(tables);
        const Note note = credit ? notefixture::returnGoods(database, Invoice, 1)
                                 : notefixture::raiseWholeBill(database, Invoice, 50, longReason());

        BillPrinter printer(database.location());
        const QString file = folder.filePath(QStringLiteral("%1-%2-%3.pdf")
                                                 .arg(database.engine(), view1, credit ? "credit" : "debit"));
        PdfFilePreview pdf(file);
        // A null layout means the note was not printed.
        const BillPrintLayout *layout = printer.printNote(note.noteNo, pdf, BillPrinting::Issue);
        QVERIFY(layout);
        // Layout "0" must pick report TPrnDO4; any other value picks TPrnDO8.
        QCOMPARE(layout->report().name, view1 == QLatin1String("0") ? QStringLiteral("TPrnDO4") : QStringLiteral("TPrnDO8"));
        QVERIFY2(pdf.finish(), qPrintable(pdf.error()));
        const QStringList pages = pdftext::pages(file);
        // One page for the original and one for its copy.
        QCOMPARE(pages.size(), 2);
        for (int copy = 0; copy < 2; ++copy) {
            // Each page must also carry its own marker: the original marker on the first page and
            // the copy marker on the second.
            for (const QString &shown : expected + QStringList{copy == 0 ? QStringLiteral("ต้นฉบับ") : QStringLiteral("สำเนา")})
                QVERIFY2(pages[copy].contains(shown), qPrintable(shown + QStringLiteral(" missing from: ") + pages[copy]));
            // A bill's captions that mean nothing on a note.
            for (const QString &absent : {QStringLiteral("ส่วนลดเงินสด"), QStringLiteral("ผู้รับเงิน"), QStringLiteral("พนักงาน")})
                QVERIFY2(!pages[copy].contains(absent), qPrintable(absent + QStringLiteral(" on: ") + pages[copy]));
        }
        // Layout 1 is checked against a half-letter page and layout 2 against a letter page. Words
        // placed outside that size or over one another show up in the collisions text.
        const QSizeF pageMm = view1 == QLatin1String("0") ? report::PageSetup::halfLetter() : report::PageSetup::letter();
        const QString collisions = pdftext::collisions(pdftext::words(file), pageMm);
        QVERIFY2(collisions.isEmpty(), qPrintable(collisions));

        // When this variable names a folder, the credit-note PDFs from the sqlite rows are also
        // kept there.
        const QString shots = qEnvironmentVariable("ORBITDESK_SHOTS");
        if (!shots.isEmpty() && credit && database.engine() == QLatin1String("sqlite")) {
            QVERIFY(QDir().mkpath(shots));
            const QString kept = shots + QStringLiteral("/credit-note-layout%1.pdf").arg(view1 == QLatin1String("0") ? 1 : 2);
            // QFile::copy does not overwrite an existing file, so any earlier copy is removed
            // first.
            QFile::remove(kept);
            QVERIFY(QFile::copy(file, kept));
        }
    }

    // A bill printed after a note keeps its own title and captions: the note's leave
    // nothing behind in the bill layouts.
    void billAfterANote_data()
    {
        QTest::addColumn<QString>("engine");
        QTest::addColumn<QString>("view1");
        QTest::newRow("layout 1") << "sqlite" << "0";
        QTest::newRow("layout 2") << "sqlite" << "1";
    }
    void billAfterANote()
    {
        ORBIT_TEST_DATABASE(database);
        QFETCH(QString, view1);
        BillFixture tables(database);
        BillFixture::Settings settings;
        settings.view1 = view1;
        tables.settings(settings);
        vatfixture::fill(tables);
        // Unlike notePages, the bill settings here stay at their defaults.
        const Note note = notefixture::returnGoods(database, Invoice, 1);
        BillPrinter printer(database.location());
        CapturingPreview preview;
        // Both prints go to the same printer object, so anything the note leaves in the shared
        // layouts would appear on the bill printed next.
        QVERIFY(printer.printNote(note.noteNo, preview, BillPrinting::Reprint));
        QVERIFY(printer.printBill(BillKind(2), Invoice, preview, BillPrinting::Reprint));
        QCOMPARE(preview.shown.size(), 2);
        // The first page of each captured print. The note's title and its copy marker come from a
        // reprint.
        const report::Page &notePage = preview.shown[0].value(0);
        const report::Page &billPage = preview.shown[1].value(0);
        QCOMPARE(notePage.text(QStringLiteral("QRLabel1")), QStringLiteral("ใบลดหนี้"));
        QCOMPARE(notePage.text(QStringLiteral("CopyMark")), QStringLiteral("สำเนา"));
        QCOMPARE(billPage.text(QStringLiteral("QRLabel1")), QStringLiteral("ใบเสร็จรับเงิน / ใบกำกับภาษี"));
        QCOMPARE(billPage.text(QStringLiteral("QRLabel2")), QStringLiteral("เลขที่ใบกำกับ"));
        // QRLabel57 on the bill holds the invoice number.
        QCOMPARE(billPage.text(QStringLiteral("QRLabel57")), Invoice);
        // The bill's own total and discount, and none of the note's items.
        QCOMPARE(billPage.text(QStringLiteral("QRLabel56")), QStringLiteral("200.00"));
        // The bill's discount field must still be present after the note.
        QVERIFY(!billPage.find(QStringLiteral("QRLabel31")).isEmpty());
        // Fields that only a note fills must not exist on the bill page.
        QVERIFY(billPage.find(QStringLiteral("NoteOldValue")).isEmpty());
        QVERIFY(billPage.find(QStringLiteral("NoteInvoiceNo")).isEmpty());
    }
};

// Generates main() for the test. The moc include that follows is needed because the Q_OBJECT class
// is declared in this .cpp file.
QTEST_MAIN(NotePrintTest)
#include "noteprint_test.moc"
