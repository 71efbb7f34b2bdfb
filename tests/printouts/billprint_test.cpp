/*
 * Qt Test suite for bill printing. Each test fills a database through BillFixture, prints a bill
 * number through BillPrinter into a CapturingPreview (or a PdfFilePreview), and then checks the
 * captured pages by item name, position and text, or checks the text pdftotext extracts. The Run
 * helper keeps one BillPrinter and one preview across several printings, so a test can print twice
 * and see the state the first printing left. Helpers in the anonymous namespace build the shared
 * bills and parties, and the _data functions pair settings with expected layouts, captions, totals
 * and copy marks.
 */
#include "support/billfixture.h"

#include "data/dberror.h"
#include "printouts/billprint.h"
#include "printouts/billprintpdf.h"
#include "support/capturingpreview.h"
#include "support/pdftext.h"
#include "support/testdatabase.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

using report::Page;

namespace {

// The fifth character, 2, is the kind digit that lookup by number reads, as the kindOfABillNumber
// cases show; mode "2" is the VAT service bill.
const QString VatBill = QStringLiteral("SRVV2000001");

// The acceptance bill: two lines, one taxed, and a bill discount.
void addVatServiceBill(BillFixture &fixture, const QString &billNo = VatBill)
{
    // add2, fax and email are left empty, and the tax ID here is what the acceptance test expects
    // in the seller's tax line.
    fixture.establishment({QStringLiteral("ศูนย์บริการทดสอบ"), QStringLiteral("99/9 ถนนพหลโยธิน"), QString(),
                           QStringLiteral("กรุงเทพมหานคร"), QStringLiteral("10900"), QStringLiteral("02-555-0199"),
                           QString(), QString(), QStringLiteral("0105555000001")});
    fixture.party({QStringLiteral("C1"), QStringLiteral("สมชาย ใจดี"), QStringLiteral("12 ซอย 5"), QString(),
                   QStringLiteral("นนทบุรี"), QStringLiteral("11000"), QStringLiteral("081-234-5678")});
    // Totals traced: 1 x 1000 at 7% plus 2 x 100 untaxed gives 1,200.00. Less the 19.50 discount
    // that is 1,180.50. VAT is 7% of the taxed 1000, so 70.00, and the grand total is 1,180.50 +
    // 70.00 = 1,250.50.
    BillFixture::Header header{billNo, {2024, 3, 5}, QStringLiteral("C1")};
    header.discount = 19.50;
    header.appDate = QDate(2024, 4, 1);
    fixture.header(header);
    fixture.line(billNo, {QStringLiteral("S001"), QStringLiteral("ค่าบริการซ่อม"), 1, 1000, 7});
    fixture.line(billNo, {QStringLiteral("P002"), QStringLiteral("ไส้กรอง"), 2, 100, 0});
}

const QString SellerTaxId = QStringLiteral("0105555000005");
const QString BuyerTaxId = QStringLiteral("0105556000009");

// The VAT bill's seller at `sellerBranch` (nothing stored when empty), and a company
// customer C2 with a tax ID at branch 00002 beside C1, who has none.
void addTaxInvoiceParties(BillFixture &fixture, const QString &sellerBranch)
{
    Connection &db = fixture.db();
    Statement seller(db);
    // Both columns change on every crestsys row. An empty branch binds a null QVariant, so the
    // column holds null rather than empty text, which prints as head office.
    seller << QStringLiteral(" update crestsys set of_taxid = :ptaxid , of_branch = :pbranch ");
    seller.bind(QStringLiteral(":ptaxid"), SellerTaxId)
        .bind(QStringLiteral(":pbranch"), sellerBranch.isEmpty() ? QVariant() : QVariant(sellerBranch));
    seller.execute();
    // C2 is written with no telephone, then the next statement gives it a tax ID and branch; C1 is
    // left without either.
    fixture.party({QStringLiteral("C2"), QStringLiteral("บริษัท รถดี จำกัด"), QStringLiteral("5 ถนนรัชดาภิเษก"), QString(),
                   QStringLiteral("กรุงเทพมหานคร"), QStringLiteral("10400"), QString()});
    Statement buyer(db);
    // Only the row with cust_no 'C2' gets a card number and the literal branch '00002', the branch
    // the buyer line expects.
    buyer << QStringLiteral(" update customer set cust_card = :pcard , cust_branch = '00002' where cust_no = 'C2' ");
    buyer.bind(QStringLiteral(":pcard"), BuyerTaxId);
    buyer.execute();
}

// A bill of `kind` with a 100.00 service line at each of `rates`.
void addBillOfKind(BillFixture &fixture, const BillKind &kind, const QString &billNo, const QList<double> &rates)
{
    // kind.side() sends both the header and its lines to the sales or the purchases tables. Each
    // rate adds one 1 x 100 line, so the VAT is the sum of the rates: {10, 7} gives 17.00.
    fixture.header(BillFixture::Header(billNo, {2024, 3, 5}, QStringLiteral("C1")), kind.side());
    for (const double rate : rates)
        fixture.line(billNo, {QStringLiteral("S001"), QStringLiteral("ค่าบริการ"), 1, 100, rate}, kind.side());
}

// Every text of the named item, page by page.
QStringList textsOf(const QList<Page> &pages, const QString &name)
{
    // Texts come in page order and, within a page, in the order find returns them. No pages or no
    // match gives an empty list.
    QStringList texts;
    for (const Page &page : pages)
        for (const report::PlacedItem *item : page.find(name))
            texts.append(item->text);
    return texts;
}

// An item counts as placed when the page holds at least one item of that name.
bool placed(const Page &page, const QString &name) { return !page.find(name).isEmpty(); }

// Top edge, in millimetres, of the first item of that name on the page.
double topOf(const Page &page, const QString &name) { return page.find(name).value(0)->rectMm.top(); }

} // namespace

// Each test slot builds its own database, so no test depends on rows left by another.
class BillPrintTest : public QObject
{
    Q_OBJECT

    // Prints through the print step, as the bill windows do.
    struct Run
    {
        // The kind comes from the mode string, and the printer reads the database at its location,
        // not through the fixture's connection.
        explicit Run(TestDatabase &database, const QString &billMode)
            : kind(BillKind::fromMode(billMode)), printer(database.location())
        {
        }
        // The pages of the first preview shown: the bill, or a tax invoice's original.
        QList<Page> print(const QString &billNo, BillPrinting printing = BillPrinting::Issue)
        {
            // The preview keeps every showing across printings, so the count taken before this
            // call lets only this printing's showings be kept.
            const int before = int(preview.shown.size());
            // The returned layout pointer is null when the settings or the kind print nothing, as
            // layoutChoice checks.
            layout = printer.printBill(kind, billNo, preview, printing);
            showings = preview.shown.mid(before);
            // An empty list lets callers use value(0) and get a default Page instead of indexing
            // into nothing.
            if (!layout || showings.isEmpty())
                return {};
            // A tax invoice shows its original and its copy as separate showings; only the first
            // is returned, and all of them stay in showings.
            return showings.first();
        }
        BillKind kind;
        BillPrinter printer;
        CapturingPreview preview;
        // Points at a layout owned by printer, as the comparisons with prnDO8() and prnDO4() show.
        // It is valid only while printer lives.
        BillPrintLayout *layout = nullptr;
        // Every preview the last printing showed, in order.
        QList<QList<Page>> showings;
    };

private slots:
    // One row per database engine, from addEngineRows; ORBIT_TEST_DATABASE in the test opens the
    // database for that row.
    void vatServiceBillInLayout2_data() { TestDatabase::addEngineRows(); }
    void vatServiceBillInLayout2()
    {
        ORBIT_TEST_DATABASE(database);
        BillFixture fixture(database);
        // Default settings: form "1" and view1 "1", which with mode "2" picks layout 2 (prnDO8) on
        // a 215.9 x 279.4 mm page.
        fixture.settings({});
        addVatServiceBill(fixture);

        Run run(database, QStringLiteral("2"));
        const QList<Page> pages = run.print(VatBill);
        QCOMPARE(run.layout, &run.printer.prnDO8());
        QCOMPARE(pages.size(), 1);
        const Page &page = pages.first();
        QCOMPARE(page.sizeMm, QSizeF(215.9, 279.4));
        QCOMPARE(page.text("QRLabel1"), QStringLiteral("ใบเสร็จรับเงิน / ใบกำกับภาษี"));
        QCOMPARE(page.text("QRLabel27"), QStringLiteral("RECEIPT"));
        QCOMPARE(page.text("QRLabel57"), VatBill);
        // Dates print as day/month with the Buddhist-era year, 2024 + 543 = 2567.
        QCOMPARE(page.text("QRDBText3"), QStringLiteral("05/03/2567"));
        QCOMPARE(page.text("QRDBText12"), QStringLiteral("05/03/2567"));
        QCOMPARE(page.text("QRDBText14"), QStringLiteral("E01"));
        QCOMPARE(page.text("QRLabel43"), QStringLiteral("C1"));
        QCOMPARE(page.text("QRLabel42"), QStringLiteral("สมชาย ใจดี"));
        QCOMPARE(page.text("QRLabel13"), QStringLiteral("12 ซอย 5"));
        // The party's add4, zip and telephone are joined on one line after a leading space. The
        // empty add2 gets no line of its own.
        QCOMPARE(page.text("QRLabel18"), QStringLiteral(" นนทบุรี 11000 Tel. 081-234-5678"));
        QCOMPARE(page.text("QRLabel30"), QStringLiteral("เลขประจำตัวผู้เสียภาษี  0105555000001"));
        // No branch is stored for the seller, so the head-office wording prints.
        QCOMPARE(page.text("SellerBranch"), QStringLiteral("สำนักงานใหญ่"));

        // Item texts are collected across pages in line order: codes, quantities, unit prices and
        // line totals (2 x 100 = 200.00).
        QCOMPARE(textsOf(pages, "QRDBText1"), (QStringList{"S001", "P002"}));
        QCOMPARE(textsOf(pages, "QRDBText5"), (QStringList{"1.00", "2.00"}));
        QCOMPARE(textsOf(pages, "QRDBText4"), (QStringList{"1,000.00", "100.00"}));
        QCOMPARE(textsOf(pages, "QRDBText7"), (QStringList{"1,000.00", "200.00"}));

        // Subtotal, discount, net, VAT and grand total follow the trace in addVatServiceBill.
        QCOMPARE(page.text("QRLabel56"), QStringLiteral("1,200.00"));
        QCOMPARE(page.text("QRLabel55"), QStringLiteral("19.50"));
        QCOMPARE(page.text("QRLabel59"), QStringLiteral("1,180.50"));
        QCOMPARE(page.text("QRLabel54"), QStringLiteral("70.00"));
        QCOMPARE(page.text("QRLabel53"), QStringLiteral("1,250.50"));
        // The grand total in words, between angle brackets.
        QCOMPARE(page.text("QRLabel23"), QStringLiteral("<หนึ่งพันสองร้อยห้าสิบบาทห้าสิบสตางค์>"));
        QCOMPARE(page.text("QRLabel36"), QStringLiteral("* นัดเข้ารับบริการครั้งต่อไป วันที่ 01/04/2567"));
        // On layout 2, every payment-method label is placed for this tax invoice, and a failure
        // names the missing label.
        for (const char *payment : {"QRLabel32", "QRLabel33", "QRLabel39", "QRLabel34", "QRLabel35"})
            QVERIFY2(placed(page, payment), payment);

        // The printer records the job it printed: the bill number, the form from bill_default and
        // the view from view1.
        QCOMPARE(run.printer.lastJob().billNo, VatBill);
        QCOMPARE(run.printer.lastJob().billForm, QStringLiteral("1"));
        QCOMPARE(run.printer.lastJob().view(), QStringLiteral("1"));
        QVERIFY(run.layout->lastError().isEmpty());
    }

    // Tax is only for VAT bills; lump-sum bills print it as "0" (layout 1) or not at all.
    void lumpSumBillHasNoTax_data()
    {
        QTest::addColumn<QString>("view");
        QTest::addColumn<QString>("tax");
        // Layout 1 prints a literal "0" for tax and layout 2 prints empty text. In both, the 7%
        // rate on the line adds nothing.
        QTest::newRow("layout 1") << "0" << "0";
        QTest::newRow("layout 2") << "1" << "";
    }
    void lumpSumBillHasNoTax()
    {
        QFETCH(QString, view);
        QFETCH(QString, tax);
        TestDatabase database(QStringLiteral("sqlite"));
        BillFixture fixture(database);
        BillFixture::Settings settings;
        settings.view1 = view;
        fixture.settings(settings);
        // Lump-sum mode "1": the 500.00 line at 7% gets no VAT, so the grand total is 500 - 50 =
        // 450.00.
        BillFixture::Header header{QStringLiteral("SRVN1000001"), {2024, 3, 5}, QStringLiteral("C1")};
        header.discount = 50;
        fixture.header(header);
        fixture.line(header.billNo, {QStringLiteral("S001"), QStringLiteral("ค่าแรง"), 1, 500, 7});

        Run run(database, QStringLiteral("1"));
        const QList<Page> pages = run.print(header.billNo);
        QCOMPARE(pages.size(), 1);
        QCOMPARE(pages[0].text("QRLabel54"), tax);
        QCOMPARE(pages[0].text("QRLabel56"), QStringLiteral("500.00"));
        QCOMPARE(pages[0].text("QRLabel53"), QStringLiteral("450.00"));
    }

    // The form "0" (the installer's default) is the lump-sum delivery note: a VAT bill
    // under it still prints as a tax invoice with its VAT, in the preview and the PDF.
    void deliveryFormByKind_data()
    {
        QTest::addColumn<QString>("view1");
        QTest::addColumn<QString>("billMode");
        QTest::addColumn<QString>("billNo");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("taxCaption");
        QTest::addColumn<QString>("tax");
        QTest::addColumn<QString>("grand");
        const QString invoice = QStringLiteral("ใบเสร็จรับเงิน / ใบกำกับภาษี");
        const QString delivery = QStringLiteral("ใบส่งสินค้า / ใบเสร็จรับเงิน");
        const QString vat = QStringLiteral("ภาษีมูลค่าเพิ่ม 7%");
        // Under form "0", VAT bills still show the tax-invoice title, the rate caption and 70.00
        // VAT. Lump-sum bills with the same lines show 1,200.00 - 19.50 = 1,180.50 and no tax.
        QTest::newRow("layout 1, VAT bill") << "0" << "2" << VatBill << invoice << vat << "70.00" << "1,250.50";
        QTest::newRow("layout 2, VAT bill") << "1" << "2" << VatBill << invoice << vat << "70.00" << "1,250.50";
        QTest::newRow("layout 1, lump-sum bill") << "0" << "1" << "SRVN1000001" << delivery << "" << "" << "1,180.50";
        QTest::newRow("layout 2, lump-sum bill") << "1" << "1" << "SRVN1000001" << delivery << "" << "" << "1,180.50";
    }
    void deliveryFormByKind()
    {
        QFETCH(QString, view1);
        QFETCH(QString, billMode);
        QFETCH(QString, billNo);
        QFETCH(QString, title);
        QFETCH(QString, taxCaption);
        QFETCH(QString, tax);
        QFETCH(QString, grand);
        TestDatabase database(QStringLiteral("sqlite"));
        BillFixture fixture(database);
        // Establishment, party and lines are identical for both bill numbers, so only the kind
        // digit in the number and the mode differ.
        addVatServiceBill(fixture, billNo);
        BillFixture::Settings settings;
        settings.billDefault = QStringLiteral("0");
        settings.view1 = view1;
        fixture.settings(settings);

        Run run(database, billMode);
        const QList<Page> pages = run.print(billNo);
        QCOMPARE(pages.size(), 1);
        QCOMPARE(pages[0].text("QRLabel1"), title);
        QCOMPARE(pages[0].text("QRLabel29"), taxCaption);
        QCOMPARE(pages[0].text("QRLabel54"), tax);
        QCOMPARE(pages[0].text("QRLabel53"), grand);
        // The report title is the form title, a space, then the bill number.
        QCOMPARE(run.layout->report().title, QString(title + QLatin1Char(' ') + billNo));

        // Without pdftotext only the PDF half is skipped; the preview checks above have already
        // run.
        if (!pdftext::available())
            return;
        QTemporaryDir folder;
        const QString file = folder.filePath(QStringLiteral("bill.pdf"));
        PdfFilePreview pdf(file);
        // The same printer prints again, now into a PDF file, which finish() closes and reports
        // on.
        run.printer.printBill(run.kind, billNo, pdf, BillPrinting::Issue);
        QVERIFY2(pdf.finish(), qPrintable(pdf.error()));
        const QString text = pdftext::text(file);
        QVERIFY2(text.contains(title), qPrintable(text));
        QCOMPARE(text.contains(QStringLiteral("70.00")), !tax.isEmpty());
        // A lump-sum bill is no tax invoice: one unmarked page, as it always printed.
        const bool vatBill = !tax.isEmpty();
        QCOMPARE(text.contains(QStringLiteral("ใบกำกับภาษี")), vatBill);
        QCOMPARE(text.contains(QStringLiteral("ต้นฉบับ")), vatBill);
        // A VAT bill yields two PDF pages, the original and the copy; a lump-sum bill yields one
        // page.
        QCOMPARE(pdf.pageCount(), vatBill ? 2 : 1);
    }

    void stockInBill_data() { TestDatabase::addEngineRows(); }
    void stockInBill()
    {
        ORBIT_TEST_DATABASE(database);
        BillFixture fixture(database);
        BillFixture::Settings settings;
        settings.view1 = QStringLiteral("3"); // service bills print nothing; stock-in bills follow view5
        settings.view5 = QStringLiteral("1");
        fixture.settings(settings);
        // Purchases side, so the party goes to the supplier table.
        fixture.party({QStringLiteral("S0001"), QStringLiteral("บริษัท อะไหล่ยนต์ไทย จำกัด"), QStringLiteral("100 ถนนสุขุมวิท"),
                       QString(), QStringLiteral("กรุงเทพมหานคร"), QStringLiteral("10110"), QString()},
                      BillSide::Purchases);
        BillFixture::Header header{QStringLiteral("BUYV4000001"), {2024, 1, 2}, QStringLiteral("S0001")};
        header.appDate = QDate(2024, 2, 1); // never printed for stock-in bills
        fixture.header(header, BillSide::Purchases);
        fixture.line(header.billNo, {QStringLiteral("P003"), QStringLiteral("ผ้าเบรกหน้า"), 2, 800, 7}, BillSide::Purchases);

        // Mode "4" is the stock-in bill, whose layout follows view5 rather than view1.
        Run run(database, QStringLiteral("4"));
        const QList<Page> pages = run.print(header.billNo);
        QCOMPARE(pages.size(), 1);
        const Page &page = pages[0];
        QCOMPARE(page.text("QRLabel1"), QStringLiteral("ใบสั่งซื้อ"));
        QCOMPARE(page.text("QRLabel6"), QStringLiteral("รหัสผู้ขาย"));
        QCOMPARE(page.text("QRLabel4"), QStringLiteral("ชื่อผู้ขาย"));
        QCOMPARE(page.text("QRLabel25"), QStringLiteral("ผู้ขาย"));
        QCOMPARE(page.text("QRLabel24"), QStringLiteral("ผู้รับเงิน"));
        QCOMPARE(page.text("QRLabel43"), QStringLiteral("S0001"));
        QCOMPARE(page.text("QRLabel42"), QStringLiteral("บริษัท อะไหล่ยนต์ไทย จำกัด"));
        QCOMPARE(page.text("QRLabel18"), QStringLiteral(" กรุงเทพมหานคร 10110"));
        QCOMPARE(page.text("QRDBText3"), QStringLiteral("02/01/2567"));
        QCOMPARE(textsOf(pages, "QRDBText2"), QStringList{QStringLiteral("ผ้าเบรกหน้า")});
        // VAT 7% of 2 x 800 = 1,600 is 112.00, so the grand total is 1,712.00.
        QCOMPARE(page.text("QRLabel54"), QStringLiteral("112.00"));
        QCOMPARE(page.text("QRLabel53"), QStringLiteral("1,712.00"));
        // The appointment date is set but its label prints empty text on a stock-in bill.
        QCOMPARE(page.text("QRLabel36"), QString(""));

        // Layout 1 names its party caption differently.
        settings.view5 = QStringLiteral("0");
        // The same Run prints again after view5 changes to "0" and gets layout 1 (prnDO4). There
        // the caption moves to QRLabel14 and the supplier code to QRLabel6.
        fixture.settings(settings);
        const QList<Page> small = run.print(header.billNo);
        QCOMPARE(run.layout, &run.printer.prnDO4());
        QCOMPARE(small.value(0).text("QRLabel14"), QStringLiteral("รหัสผู้ขาย"));
        QCOMPARE(small.value(0).text("QRLabel6"), QStringLiteral("S0001"));
        QCOMPARE(small.value(0).text("QRLabel15"), QString(""));
    }

    // A VAT service bill is a full tax invoice, printed as its original and its copy: the
    // tax-invoice title, the seller's tax ID with its head office or branch, the buyer's
    // name and address and, when the buyer has one, tax ID and branch, the VAT with the
    // bill's rate, and "ต้นฉบับ" / "สำเนา". A document set names its sheets itself.
    void taxInvoicePages_data()
    {
        QTest::addColumn<QString>("engine");
        QTest::addColumn<QString>("view1");
        QTest::addColumn<QString>("billForm");
        QTest::addColumn<QString>("customer");
        QTest::addColumn<QString>("sellerBranch");
        QTest::addColumn<QString>("sellerLine");
        QTest::addColumn<QString>("buyerLine"); // empty: the buyer prints no tax ID
        QTest::addColumn<QStringList>("titles"); // the original's, the copy's
        const QString seller = QStringLiteral("เลขประจำตัวผู้เสียภาษี ") + SellerTaxId;
        const QString buyer = QStringLiteral("เลขประจำตัวผู้เสียภาษี ") + BuyerTaxId + QStringLiteral(" สาขาที่ 00002");
        const QString invoice = QStringLiteral("ใบเสร็จรับเงิน / ใบกำกับภาษี");
        const QStringList receipt{invoice, invoice};
        const QStringList set{QStringLiteral("ใบกำกับภาษี"), QStringLiteral("สำเนาใบกำกับภาษี")};
        // 2 engines x 2 layouts x 3 cases gives 12 rows.
        for (const char *engine : {"sqlite", "postgresql"})
            for (const char *view1 : {"0", "1"}) {
                // Only the first character of view1 is tested: "0" is layout 1 and anything else
                // is layout 2.
                const QString layout = QString::fromLatin1(engine) + (view1[0] == '0' ? ", layout 1" : ", layout 2");
                QTest::newRow(qPrintable(layout + ", buyer with a tax ID, seller's branch not stored"))
                    << engine << view1 << "1" << "C2" << "" << seller + QStringLiteral(" สำนักงานใหญ่") << buyer << receipt;
                QTest::newRow(qPrintable(layout + ", buyer without a tax ID, seller at branch 00001"))
                    << engine << view1 << "1" << "C1" << "00001" << seller + QStringLiteral(" สาขาที่ 00001") << ""
                    << receipt;
                QTest::newRow(qPrintable(layout + ", document set"))
                    << engine << view1 << "2" << "C2" << "00000" << seller + QStringLiteral(" สำนักงานใหญ่") << buyer
                    << set;
            }
    }
    void taxInvoicePages()
    {
        // The whole test depends on pdftotext, because everything it checks comes from the
        // extracted PDF text.
        if (!pdftext::available())
            QSKIP("pdftotext (poppler-utils) is not installed");
        QFETCH(QString, view1);
        QFETCH(QString, billForm);
        QFETCH(QString, customer);
        QFETCH(QString, sellerBranch);
        QFETCH(QString, sellerLine);
        QFETCH(QString, buyerLine);
        QFETCH(QStringList, titles);
        ORBIT_TEST_DATABASE(database);
        BillFixture fixture(database);
        BillFixture::Settings settings;
        settings.view1 = view1;
        settings.billDefault = billForm;
        fixture.settings(settings);
        addVatServiceBill(fixture);
        addTaxInvoiceParties(fixture, sellerBranch);
        // g_sale holds only the VatBill header here, so this unfiltered update just rebills that
        // one bill to the row's customer.
        Statement billedTo(fixture.db());
        billedTo << QStringLiteral(" update g_sale set cust_no = :pcust_no ");
        billedTo.bind(QStringLiteral(":pcust_no"), customer);
        billedTo.execute();

        QTemporaryDir folder;
        const QString file = folder.filePath(QStringLiteral("invoice.pdf"));
        BillPrinter printer(database.location());
        PdfFilePreview pdf(file);
        // The kind is built directly from its number, 2, rather than from a mode string.
        printer.printBill(BillKind(2), VatBill, pdf, BillPrinting::Issue);
        QVERIFY2(pdf.finish(), qPrintable(pdf.error()));
        const QStringList pages = pdftext::pages(file);
        // Two pages in every row, whether the form is the receipt or the document set.
        QCOMPARE(pages.size(), 2);
        const bool set = billForm == QLatin1String("2");
        const QString name = customer == QLatin1String("C2") ? QStringLiteral("บริษัท รถดี จำกัด")
                                                             : QStringLiteral("สมชาย ใจดี");
        const QString address = customer == QLatin1String("C2") ? QStringLiteral("5 ถนนรัชดาภิเษก")
                                                                : QStringLiteral("12 ซอย 5");
        for (int copy = 0; copy < 2; ++copy) {
            const QString &page = pages[copy];
            const auto shows = [&](const QString &text) {
                return page.contains(text);
            };
            QVERIFY2(shows(titles[copy]), qPrintable(page));
            QVERIFY2(shows(sellerLine), qPrintable(page));
            QVERIFY2(shows(name) && shows(address), qPrintable(page));
            QVERIFY2(shows(VatBill) && shows(QStringLiteral("05/03/2567")), qPrintable(page));
            // The tax-ID caption appears once for the seller, and a second time when the buyer has
            // a tax ID.
            QCOMPARE(page.count(QStringLiteral("เลขประจำตัวผู้เสียภาษี")), buyerLine.isEmpty() ? 1 : 2);
            if (!buyerLine.isEmpty())
                QVERIFY2(shows(buyerLine), qPrintable(page));
            // The VAT line: caption with the rate where the paper has no printed captions.
            QVERIFY2(shows(QStringLiteral("70.00")) && shows(QStringLiteral("1,250.50")), qPrintable(page));
            // The document set replaces the rate caption with its own set text.
            QCOMPARE(shows(QStringLiteral("ภาษีมูลค่าเพิ่ม 7%")), !set);
            QCOMPARE(shows(QStringLiteral("เอกสารออกเป็นชุด")), set);
            // The original mark is only on the first page and the copy mark only on the second.
            QCOMPARE(shows(QStringLiteral("ต้นฉบับ")), copy == 0);
            QCOMPARE(shows(QStringLiteral("สำเนา")), copy == 1);
        }
    }

    // How many pages a tax invoice prints: the original and, unless the settings ask for
    // the original only, the copy when it is issued; the copy alone when printed again.
    // Other bills print once, unmarked.
    void copiesBySetting_data()
    {
        QTest::addColumn<QString>("engine");
        QTest::addColumn<QString>("billMode");
        // An invalid QVariant stands for a setting that was never stored.
        QTest::addColumn<QVariant>("prnCopy");
        QTest::addColumn<bool>("reprint");
        QTest::addColumn<QStringList>("marks"); // of each preview shown; "-" unmarked
        const QStringList both{"ต้นฉบับ", "สำเนา"};
        for (const char *engine : {"sqlite", "postgresql"}) {
            const QString e = QString::fromLatin1(engine);
            // Both engines cover the null setting and "0". The remaining rows run on sqlite only:
            // issuing or reprinting with "1" or "0", and bills that are not VAT service bills,
            // which print one unmarked showing.
            QTest::newRow(qPrintable(e + ", issued, setting never made")) << e << "2" << QVariant() << false << both;
            QTest::newRow(qPrintable(e + ", issued, original only")) << e << "2" << QVariant("0") << false
                                                                    << QStringList{"ต้นฉบับ"};
        }
        QTest::newRow("issued, original and copy") << "sqlite" << "2" << QVariant("1") << false << both;
        QTest::newRow("reprinted") << "sqlite" << "2" << QVariant("1") << true << QStringList{"สำเนา"};
        QTest::newRow("reprinted, original only") << "sqlite" << "2" << QVariant("0") << true << QStringList{"สำเนา"};
        QTest::newRow("lump-sum bill") << "sqlite" << "1" << QVariant("1") << false << QStringList{"-"};
        QTest::newRow("stock-in VAT bill") << "sqlite" << "4" << QVariant("1") << false << QStringList{"-"};
    }
    void copiesBySetting()
    {
        QFETCH(QString, billMode);
        QFETCH(QVariant, prnCopy);
        QFETCH(bool, reprint);
        QFETCH(QStringList, marks);
        ORBIT_TEST_DATABASE(database);
        BillFixture fixture(database);
        BillFixture::Settings settings;
        settings.view5 = QStringLiteral("0");
        fixture.settings(settings);
        Statement setting(fixture.db());
        setting << QStringLiteral(" update sys_sys set prn_copy = :pprn_copy ");
        // A typed null QString makes the column null instead of binding nothing; otherwise "0" or
        // "1" is stored as given.
        setting.bind(QStringLiteral(":pprn_copy"), prnCopy.isValid() ? prnCopy : QVariant(QMetaType::fromType<QString>()));
        setting.execute();
        // The mode digit goes into the number, so mode "2" gives BILL2000001 and the header tables
        // and kinds stay consistent.
        const QString billNo = QStringLiteral("BILL%1000001").arg(billMode);
        addBillOfKind(fixture, BillKind::fromMode(billMode), billNo, {7});

        Run run(database, billMode);
        // Reprint prints only the copy, whatever prn_copy says; Issue prints the original and,
        // unless prn_copy is "0", the copy.
        run.print(billNo, reprint ? BillPrinting::Reprint : BillPrinting::Issue);
        QStringList printed;
        // Each showing's first page must carry the bill number. A null CopyMark text is recorded
        // as "-", so an unmarked showing can be compared with the expected list.
        for (const QList<Page> &showing : std::as_const(run.showings)) {
            QCOMPARE(showing.value(0).text("QRLabel57"), billNo);
            const QString mark = showing.value(0).text(QStringLiteral("CopyMark"));
            printed.append(mark.isNull() ? QStringLiteral("-") : mark);
        }
        QCOMPARE(printed, marks);
    }

    // The VAT caption carries the rate of the bill's taxed lines, on either side.
    void vatCaptionCarriesTheRate_data()
    {
        QTest::addColumn<QString>("billMode");
        QTest::addColumn<QString>("view");
        QTest::addColumn<QList<double>>("rates");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("vat");
        // One 100.00 line per rate: 7.5% gives 7.50. 10% and 7% give 17.00, and the caption lists
        // both rates.
        QTest::newRow("7.5 %, layout 1") << "2" << "0" << QList<double>{7.5, 0} << "ภาษีมูลค่าเพิ่ม 7.5%" << "7.50";
        QTest::newRow("two rates, layout 2") << "2" << "1" << QList<double>{10, 7} << "ภาษีมูลค่าเพิ่ม 10%, 7%" << "17.00";
        QTest::newRow("stock-in VAT bill, layout 1") << "4" << "0" << QList<double>{7} << "ภาษีมูลค่าเพิ่ม 7%" << "7.00";
    }
    void vatCaptionCarriesTheRate()
    {
        QFETCH(QString, billMode);
        QFETCH(QString, view);
        QFETCH(QList<double>, rates);
        QFETCH(QString, caption);
        QFETCH(QString, vat);
        TestDatabase database(QStringLiteral("sqlite"));
        BillFixture fixture(database);
        BillFixture::Settings settings;
        settings.view1 = view;
        // view1 and view5 both get the value, so service and stock-in bills use the same layout in
        // each row.
        settings.view5 = view;
        fixture.settings(settings);
        const QString billNo = QStringLiteral("RATE%1000001").arg(billMode);
        addBillOfKind(fixture, BillKind::fromMode(billMode), billNo, rates);

        Run run(database, billMode);
        const Page page = run.print(billNo).value(0);
        QCOMPARE(page.text("QRLabel29"), caption);
        // With the rate in QRLabel29, QRLabel26 is not placed.
        QVERIFY(!placed(page, QStringLiteral("QRLabel26")));
        QCOMPARE(page.text("QRLabel54"), vat);
    }

    // The kind a bill prints in, found from its number alone (the print-bill command):
    // the kind its number carries when that kind's header table holds it, else the VAT
    // kind of the table that holds it, service/sale bills first.
    void kindOfABillNumber_data() { TestDatabase::addEngineRows(); }
    void kindOfABillNumber()
    {
        ORBIT_TEST_DATABASE(database);
        BillFixture fixture(database);
        const QDate day(2024, 3, 5);
        // Writes only a header, dated 2024-03-05 for C1, on the given side; no lines are needed to
        // find a kind.
        const auto header = [&](const char *billNo, BillSide side) {
            fixture.header(BillFixture::Header(QString::fromLatin1(billNo), day, QStringLiteral("C1")), side);
        };
        header("SRVN1000001", BillSide::Sales);
        header("BUYV4000001", BillSide::Purchases);
        header("SRVN3000002", BillSide::Sales);  // a stock-in digit on a service/sale bill
        header("OLD-0001", BillSide::Purchases);      // no kind digit at all
        header("BOTH2000003", BillSide::Sales);  // the same number on both sides
        header("BOTH2000003", BillSide::Purchases);
        header("BOTH3000004", BillSide::Sales);
        header("BOTH3000004", BillSide::Purchases);
        header("BOTHX000005", BillSide::Sales);
        header("BOTHX000005", BillSide::Purchases);
        // Traced: SRVN3000002 carries 3 but only sales holds it, so the sales VAT kind 2 applies.
        // OLD-0001 has no digit and is held by purchases, giving 4. BOTHX000005 is held by both
        // sides and sales comes first, giving 2. SRVN1999999 is stored nowhere, giving 0.
        const QList<std::pair<const char *, int>> cases{
            {"SRVN1000001", 1}, {"BUYV4000001", 4}, {"SRVN3000002", 2}, {"OLD-0001", 4},
            {"BOTH2000003", 2}, {"BOTH3000004", 3}, {"BOTHX000005", 2}, {"SRVN1999999", 0},
        };
        // The store reads from the database location on its own; the fixture's connection has
        // already written the headers.
        const BillPrintStore store(database.location());
        for (const auto &[billNo, kind] : cases)
            QVERIFY2(store.billKindOf(QString::fromLatin1(billNo)).number() == kind, billNo);
    }

    // Which layout and title the settings choose, and when nothing is printed.
    void layoutChoice_data()
    {
        QTest::addColumn<QString>("billMode");
        QTest::addColumn<QString>("billDefault");
        QTest::addColumn<QString>("view1");
        QTest::addColumn<QString>("layout");
        QTest::addColumn<QString>("title");
        // Mode "1" under form "0" picks TPrnDO4, and mode "2" picks TPrnDO8. Form "2" titles the
        // job as a document set. view1 "3" and an unknown mode "5" print nothing.
        QTest::newRow("delivery note, layout 1") << "1" << "0" << "0" << "TPrnDO4" << "ใบส่งสินค้า / ใบเสร็จรับเงิน";
        QTest::newRow("tax invoice, layout 2") << "2" << "1" << "2" << "TPrnDO8" << "ใบเสร็จรับเงิน / ใบกำกับภาษี";
        QTest::newRow("document set") << "2" << "2" << "1" << "TPrnDO8" << "เอกสารชุด";
        QTest::newRow("unknown form keeps the last one") << "2" << "9" << "1" << "TPrnDO8" << "เอกสารชุด";
        QTest::newRow("view 3 prints nothing") << "2" << "1" << "3" << "" << "";
        QTest::newRow("unknown bill kind prints nothing") << "5" << "1" << "1" << "" << "";
    }
    void layoutChoice()
    {
        QFETCH(QString, billMode);
        QFETCH(QString, billDefault);
        QFETCH(QString, view1);
        QFETCH(QString, layout);
        QFETCH(QString, title);
        TestDatabase database(QStringLiteral("sqlite"));
        BillFixture fixture(database);
        addVatServiceBill(fixture);
        BillFixture::Settings settings;
        settings.billDefault = billDefault;
        settings.view1 = view1;
        fixture.settings(settings);

        Run run(database, billMode);
        // An earlier printing, of a layout setting that prints nothing, left the document set.
        BillFixture::Settings earlier = settings;
        // A first printing under form "2" with view1 "3" shows nothing, yet the printer records
        // form "2". The "9" row then keeps that form and prints a document set.
        earlier.billDefault = QStringLiteral("2");
        earlier.view1 = QStringLiteral("3");
        fixture.settings(earlier);
        run.print(VatBill);
        QCOMPARE(run.printer.lastJob().billForm, QStringLiteral("2"));
        fixture.settings(settings);

        const QList<Page> pages = run.print(VatBill);
        // When nothing should print, the layout is null and the preview, still empty after the
        // earlier printing, stays empty.
        if (layout.isEmpty()) {
            QVERIFY(!run.layout);
            QVERIFY(run.preview.shown.isEmpty());
            return;
        }
        QVERIFY(run.layout);
        QCOMPARE(run.layout->report().name, layout);
        QCOMPARE(run.printer.lastJob().docTitle, title);
        QCOMPARE(pages.size(), 1);
        // The document title names the preview; a document set's sheet is printed as the
        // tax invoice it is.
        const bool set = run.printer.lastJob().billForm == QLatin1String("2");
        // The job title is the document-set title, but the sheet's own title reads as a tax
        // invoice.
        QCOMPARE(pages[0].text("QRLabel1"), set ? QStringLiteral("ใบกำกับภาษี") : title);
    }

    // What prints for each bill form on blank paper and on a pre-printed form:
    // "+NAME" placed, "-NAME" not placed, "NAME=text" placed with that text.
    void visibility_data()
    {
        QTest::addColumn<QString>("billMode");
        QTest::addColumn<QString>("view1");
        QTest::addColumn<QString>("billForm");
        QTest::addColumn<QString>("prnPreview");
        QTest::addColumn<QStringList>("expected");
        // Rows pair mode, view1, form and prnPreview ("0" blank paper, "1" pre-printed form) with
        // the items each must place, hide or fill, on a single page of the VAT bill's data.
        QTest::newRow("layout 1, lump-sum bill, delivery note, blank paper")
            << "1" << "0" << "0" << "0"
            << QStringList{"QRLabel1=ใบส่งสินค้า / ใบเสร็จรับเงิน", "QRLabel29=", "QRLabel26=", "-QRLabel54", "+QRShape10",
                           "+QRShape7", "QRLabel2=เลขที่ใบกำกับ", "QRLabel25=ลูกค้า", "+QRShape5", "+QRShape15", "+QRLabel24"};
        QTest::newRow("layout 1, tax invoice, blank paper")
            << "2" << "0" << "1" << "0"
            << QStringList{"QRLabel29=ภาษีมูลค่าเพิ่ม 7%", "-QRLabel26", "QRLabel54=70.00", "+QRShape15", "+QRLabel24", "+QRLabel7"};
        QTest::newRow("layout 1, document set")
            << "2" << "0" << "2" << "0"
            << QStringList{"QRLabel1=ใบกำกับภาษี", "+SetMark", "-QRShape10", "-QRShape7", "-QRLabel29", "-QRLabel26", "QRLabel54=70.00",
                           "-QRLabel2", "-QRLabel7", "+QRLabel20", "+QRLabel21", "-QRShape5", "-QRShape15",
                           "-QRLabel24", "-QRLabel25", "QRLabel57=SRVV2000001"};
        QTest::newRow("layout 1, tax invoice, pre-printed form")
            << "2" << "0" << "1" << "1"
            << QStringList{"+QRLabel1", "+QRLabel20", "-QRShape10", "-QRShape4", "-QRLabel2", "-QRLabel29", "-QRLabel26",
                           "QRLabel54=70.00", "-QRShape5", "-QRShape15", "+QRLabel25", "+QRLabel24"};
        QTest::newRow("layout 2, lump-sum bill, delivery note, blank paper")
            << "1" << "1" << "0" << "0"
            << QStringList{"QRLabel27=DELIVERY ORDER", "QRLabel26=", "-QRLabel32", "-QRLabel35", "+QRLabel24",
                           "+QRShape15", "-QRLabel15", "QRLabel14=อ้างถึง",
                           "QRLabel48=** ได้รับสินค้าตามรายการข้างบนนี้แล้ว", "+QRShape6", "+QRLabel38"};
        QTest::newRow("layout 2, tax invoice, blank paper")
            << "2" << "1" << "1" << "0"
            << QStringList{"QRLabel27=RECEIPT", "QRLabel29=ภาษีมูลค่าเพิ่ม 7%", "-QRLabel26", "-SetMark", "+QRLabel32", "+QRLabel34", "-QRLabel15"};
        QTest::newRow("layout 2, document set")
            << "2" << "1" << "2" << "0"
            << QStringList{"QRLabel1=ใบกำกับภาษี", "+SetMark", "-QRLabel27", "-QRShape10", "-QRShape6", "-QRLabel6", "-QRLabel16", "-QRLabel38",
                           "-QRLabel32", "-QRLabel24", "-QRLabel25", "-QRShape5", "-QRShape15", "-QRLabel15",
                           "+QRLabel30", "+QRLabel20", "+QRLabel48", "QRLabel53=1,250.50"};
        QTest::newRow("layout 2, tax invoice, pre-printed form")
            << "2" << "1" << "1" << "1"
            << QStringList{"+QRLabel1", "QRLabel27=RECEIPT", "+QRLabel30", "-QRShape10", "-QRShape4", "-QRLabel6",
                           "-QRLabel38", "-QRLabel26", "-QRShape5", "+QRLabel32", "-QRLabel15", "+QRLabel25"};
    }
    void visibility()
    {
        QFETCH(QString, billMode);
        QFETCH(QString, view1);
        QFETCH(QString, billForm);
        QFETCH(QString, prnPreview);
        QFETCH(QStringList, expected);
        TestDatabase database(QStringLiteral("sqlite"));
        BillFixture fixture(database);
        addVatServiceBill(fixture);
        BillFixture::Settings settings;
        settings.view1 = view1;
        settings.billDefault = billForm;
        settings.prnPreview = prnPreview;
        fixture.settings(settings);

        Run run(database, billMode);
        const QList<Page> pages = run.print(VatBill);
        QCOMPARE(pages.size(), 1);
        // section(u'=', 1) returns everything after the first '=', so "QRLabel29=" requires the
        // item to be placed with empty text.
        for (const QString &expectation : expected) {
            if (expectation.startsWith(u'+') || expectation.startsWith(u'-')) {
                const QString name = expectation.mid(1);
                QVERIFY2(placed(pages[0], name) == expectation.startsWith(u'+'), qPrintable(expectation));
            } else {
                const QString name = expectation.section(u'=', 0, 0);
                QVERIFY2(placed(pages[0], name), qPrintable(expectation));
                QCOMPARE(pages[0].text(name), expectation.section(u'=', 1));
            }
        }
    }

    // The layouts live for the whole run: a printing with settings that decide nothing
    // about an item leaves it as the previous printing did.
    void enabledStatesLastBetweenPrintings()
    {
        TestDatabase database(QStringLiteral("sqlite"));
        BillFixture fixture(database);
        addVatServiceBill(fixture);
        BillFixture::Settings settings;
        settings.view1 = QStringLiteral("0");
        settings.prnPreview = QStringLiteral("1");
        // prnPreview "1" is the pre-printed form, which hides QRLabel2 on layout 1.
        fixture.settings(settings);

        Run run(database, QStringLiteral("2"));
        QVERIFY(!placed(run.print(VatBill).value(0), QStringLiteral("QRLabel2")));
        // The second printing on the same Run still hides both items, because its value decides
        // nothing and the layouts keep their state.
        settings.prnPreview = QStringLiteral("7"); // neither blank paper nor form
        fixture.settings(settings);
        const Page again = run.print(VatBill).value(0);
        QVERIFY(!placed(again, QStringLiteral("QRLabel2")));
        QVERIFY(!placed(again, QStringLiteral("QRShape10")));

        // A new Run builds a new BillPrinter whose layouts start with the items shown.
        Run fresh(database, QStringLiteral("2"));
        const Page first = fresh.print(VatBill).value(0);
        QVERIFY(placed(first, QStringLiteral("QRLabel2")));
        QVERIFY(placed(first, QStringLiteral("QRShape10")));
    }

    void establishmentAndPartyLines_data()
    {
        QTest::addColumn<QStringList>("establishment"); // add1, add2, add4, zip, tel, fax, email
        QTest::addColumn<QStringList>("party");         // add1, add2, add4, zip, tel
        QTest::addColumn<QStringList>("expected");      // QRLabel21, QRLabel22, QRLabel13, QRLabel18
        QTest::newRow("only the postcodes")
            << QStringList{"", "", "", "10900", "", "", ""} << QStringList{"", "", "", "11000", ""}
            << QStringList{" 10900", "", "", " 11000"};
        QTest::newRow("everything")
            << QStringList{"99/9", "ถนนพหลโยธิน", "กรุงเทพฯ", "10900", "02-1", "02-2", "a@b.th"}
            << QStringList{"12 ซอย 5", "ถนนงามวงศ์วาน", "นนทบุรี", "11000", "081"}
            << QStringList{" 99/9 ถนนพหลโยธิน กรุงเทพฯ 10900", " Tel. 02-1 Fax. 02-2 Email : a@b.th",
                           "12 ซอย 5 ถนนงามวงศ์วาน", " นนทบุรี 11000 Tel. 081"};
        QTest::newRow("blanks are trimmed or left out")
            << QStringList{"  99/9  ", "   ", "", "", "  ", " 02-2 ", ""} << QStringList{"  ", " ถนน ", "", "", "   "}
            << QStringList{" 99/9", " Fax. 02-2", " ถนน", ""};
    }
    void establishmentAndPartyLines()
    {
        QFETCH(QStringList, establishment);
        QFETCH(QStringList, party);
        QFETCH(QStringList, expected);
        TestDatabase database(QStringLiteral("sqlite"));
        BillFixture fixture(database);
        fixture.settings({});
        const QStringList &e = establishment;
        // The tax ID is empty, so the tax line prints empty text.
        fixture.establishment({QStringLiteral("ร้าน"), e[0], e[1], e[2], e[3], e[4], e[5], e[6], QString()});
        fixture.party({QStringLiteral("C9"), QStringLiteral("ลูกค้า"), party[0], party[1], party[2], party[3], party[4]});
        // A header with no lines is enough to print the establishment and party lines.
        fixture.header(BillFixture::Header(QStringLiteral("SRVV2000009"), {2024, 3, 5}, QStringLiteral("C9")));

        Run run(database, QStringLiteral("2"));
        const Page page = run.print(QStringLiteral("SRVV2000009")).value(0);
        QCOMPARE(page.text("QRLabel21"), expected[0]);
        QCOMPARE(page.text("QRLabel22"), expected[1]);
        QCOMPARE(page.text("QRLabel13"), expected[2]);
        QCOMPARE(page.text("QRLabel18"), expected[3]);
        QCOMPARE(page.text("QRLabel30"), QString("")); // no tax identification
    }

    void appointmentLine_data()
    {
        QTest::addColumn<QString>("view1");
        QTest::addColumn<QString>("label");
        QTest::addColumn<QDate>("appDate");
        QTest::addColumn<QString>("expected");
        // 15/08/2567 is 2024-08-15 in the Buddhist era. Both the 1899-12-30 default and a null
        // QDate print no appointment line.
        const QString line = QStringLiteral("* นัดเข้ารับบริการครั้งต่อไป วันที่ 15/08/2567");
        QTest::newRow("layout 1 with appointment") << "0" << "QRLabel15" << QDate(2024, 8, 15) << line;
        QTest::newRow("layout 1 without") << "0" << "QRLabel15" << QDate(1899, 12, 30) << "";
        QTest::newRow("layout 2 with appointment") << "1" << "QRLabel36" << QDate(2024, 8, 15) << line;
        QTest::newRow("layout 2 without") << "1" << "QRLabel36" << QDate(1899, 12, 30) << "";
        QTest::newRow("layout 2 no date at all") << "1" << "QRLabel36" << QDate() << "";
    }
    void appointmentLine()
    {
        QFETCH(QString, view1);
        QFETCH(QString, label);
        QFETCH(QDate, appDate);
        QFETCH(QString, expected);
        TestDatabase database(QStringLiteral("sqlite"));
        BillFixture fixture(database);
        BillFixture::Settings settings;
        settings.view1 = view1;
        fixture.settings(settings);
        BillFixture::Header header{QStringLiteral("SRVN1000002"), {2024, 8, 1}, QStringLiteral("C1")};
        header.appDate = appDate;
        fixture.header(header);

        // Lump-sum mode "1"; the appointment label is QRLabel15 on layout 1 and QRLabel36 on
        // layout 2.
        Run run(database, QStringLiteral("1"));
        QCOMPARE(run.print(header.billNo).value(0).text(label), expected);
    }

    // Lines spread over pages in order, each page with its header and footer.
    void manyLinesOverSeveralPages_data()
    {
        QTest::addColumn<QString>("view1");
        QTest::newRow("layout 1") << "0";
        QTest::newRow("layout 2") << "1";
    }
    void manyLinesOverSeveralPages()
    {
        QFETCH(QString, view1);
        TestDatabase database(QStringLiteral("sqlite"));
        BillFixture fixture(database);
        BillFixture::Settings settings;
        settings.view1 = view1;
        fixture.settings(settings);
        // 60 lines at 10.00 each, so every page shows the same 600.00 grand total.
        fixture.manyLines(QStringLiteral("SRVV2000060"), 60);

        Run run(database, QStringLiteral("2"));
        const QList<Page> pages = run.print(QStringLiteral("SRVV2000060"));
        QVERIFY(pages.size() > 2);
        QStringList expected;
        for (int i = 1; i <= 60; ++i)
            expected.append(QStringLiteral("P%1").arg(i, 3, 10, QLatin1Char('0')));
        QCOMPARE(textsOf(pages, "QRDBText1"), expected);
        // With the printer top offset 0 the bottom margin is 22 mm, so nothing may reach past page
        // height minus 22.
        const double bottom = pages[0].sizeMm.height() - 22.0;
        for (const Page &page : pages) {
            QCOMPARE(page.text("QRLabel57"), QStringLiteral("SRVV2000060"));
            QCOMPARE(page.text("QRLabel53"), QStringLiteral("600.00"));
            QVERIFY(placed(page, QStringLiteral("QRLabel7")));
            // No line runs into the footer.
            const double footerTop = topOf(page, QStringLiteral("QRLabel53")) - (view1 == "0" ? 1.6 : 41.0);
            for (const report::PlacedItem *total : page.find(QStringLiteral("QRDBText7")))
                QVERIFY(total->rectMm.top() < footerTop);
            QVERIFY(footerTop < bottom);
        }
    }

    // A bill without lines (or not there at all) still prints one page with zero totals.
    void billWithoutLines_data()
    {
        QTest::addColumn<QString>("view1");
        QTest::addColumn<bool>("headerSaved");
        QTest::newRow("layout 1") << "0" << true;
        QTest::newRow("layout 2") << "1" << true;
        QTest::newRow("layout 2, bill not found") << "1" << false;
    }
    void billWithoutLines()
    {
        QFETCH(QString, view1);
        QFETCH(bool, headerSaved);
        TestDatabase database(QStringLiteral("sqlite"));
        BillFixture fixture(database);
        BillFixture::Settings settings;
        settings.view1 = view1;
        fixture.settings(settings);
        // When headerSaved is false, nothing is written and the number is absent from every table.
        if (headerSaved)
            fixture.header(BillFixture::Header(QStringLiteral("SRVV2000002"), {2024, 3, 5}, QStringLiteral("C1")));

        Run run(database, QStringLiteral("2"));
        const QList<Page> pages = run.print(QStringLiteral("SRVV2000002"));
        QCOMPARE(pages.size(), 1);
        QVERIFY(placed(pages[0], QStringLiteral("QRLabel20")));
        QVERIFY(placed(pages[0], QStringLiteral("QRLabel7")));
        QVERIFY(pages[0].find(QStringLiteral("QRDBText1")).isEmpty());
        // With no header the bill number prints as empty text, yet a page is still produced.
        QCOMPARE(pages[0].text("QRLabel57"), headerSaved ? QStringLiteral("SRVV2000002") : QString(""));
        QCOMPARE(pages[0].text("QRLabel53"), QStringLiteral("0.00"));
        // On layout 2 a zero amount in words prints as empty angle brackets.
        if (view1 == QLatin1String("1"))
            QCOMPARE(pages[0].text("QRLabel23"), QStringLiteral("<>"));
    }

    // A bill whose rows can't be read is not shown at all: the print step says why
    // (DbError, shown by the window as the error box) instead of previewing an empty
    // bill with zero totals that could be printed.
    void unreadableBillIsNotShown_data() { TestDatabase::addEngineRows(); }
    void unreadableBillIsNotShown()
    {
        ORBIT_TEST_DATABASE(database);
        BillFixture fixture(database);
        fixture.settings({});
        addVatServiceBill(fixture);
        // A separate connection drops the lines table after the bill is written, so reading the
        // lines fails during printing.
        database.connect(QStringLiteral("breaker"))->run(QStringLiteral("drop table outstock"));

        Run run(database, QStringLiteral("2"));
        // Printing throws DbError before any showing, and the layout keeps a non-empty lastError.
        QVERIFY_THROWS_EXCEPTION(DbError, run.printer.printBill(run.kind, VatBill, run.preview, BillPrinting::Issue));
        QVERIFY(run.preview.shown.isEmpty());
        QVERIFY(!run.printer.prnDO8().lastError().isEmpty());
    }

    // The printer offsets of the settings: top and left margins, bottom = 22 - top.
    void printerOffsets_data()
    {
        QTest::addColumn<double>("prnTop");
        QTest::addColumn<double>("prnLeft");
        QTest::addColumn<double>("bottomMargin");
        // Bottom margin is 22 minus top, floored at 0: top 10 gives 12, and top 30 gives 0 rather
        // than -8.
        QTest::newRow("top 10") << 10.0 << 0.0 << 12.0;
        QTest::newRow("top 0, left 4") << 0.0 << 4.0 << 22.0;
        QTest::newRow("top 30 leaves no bottom margin") << 30.0 << 0.0 << 0.0;
    }
    void printerOffsets()
    {
        QFETCH(double, prnTop);
        QFETCH(double, prnLeft);
        QFETCH(double, bottomMargin);
        TestDatabase database(QStringLiteral("sqlite"));
        BillFixture fixture(database);
        BillFixture::Settings settings;
        settings.view1 = QStringLiteral("0");
        settings.prnTop = prnTop;
        settings.prnLeft = prnLeft;
        fixture.settings(settings);
        addVatServiceBill(fixture);

        Run run(database, QStringLiteral("2"));
        const Page page = run.print(VatBill).value(0);
        const report::PlacedItem *number = page.find(QStringLiteral("QRLabel57")).value(0);
        QVERIFY(number);
        // The bill number sits 32.0 mm down and 164.8 mm across from the page's top-left, shifted
        // by the offsets.
        QCOMPARE(number->rectMm.top(), prnTop + 32.0);
        QCOMPARE(number->rectMm.left(), prnLeft + 164.8);
        // The page footer (21.2 mm, grand total 1.6 mm into it) ends at the bottom margin.
        QCOMPARE(topOf(page, QStringLiteral("QRLabel53")), 139.7 - bottomMargin - 21.2 + 1.6);
    }

    // A line with a serial number takes two rows and shows the number under its name.
    void serialNumberLine_data()
    {
        QTest::addColumn<QString>("view1");
        QTest::addColumn<double>("twoRows");
        QTest::addColumn<double>("oneRow");
        // Row pitch: a line with a serial advances 12.7 mm on layout 1 and 18.3 mm on layout 2; a
        // plain line advances 5.8 mm and 6.6 mm.
        QTest::newRow("layout 1") << "0" << 12.7 << 5.8;
        QTest::newRow("layout 2") << "1" << 18.3 << 6.6;
    }
    void serialNumberLine()
    {
        QFETCH(QString, view1);
        QFETCH(double, twoRows);
        QFETCH(double, oneRow);
        TestDatabase database(QStringLiteral("sqlite"));
        BillFixture fixture(database);
        BillFixture::Settings settings;
        settings.view1 = view1;
        fixture.settings(settings);
        const QString billNo = QStringLiteral("SRVV2000003");
        fixture.header(BillFixture::Header(billNo, {2024, 3, 5}, QStringLiteral("C1")));
        // Only the first of the three lines has a serial, so only the first row gap is the two-row
        // one.
        BillFixture::Line withSerial{QStringLiteral("A1"), QStringLiteral("เครื่องปรับอากาศ"), 1, 100};
        withSerial.serial = QStringLiteral("SN-778812");
        fixture.line(billNo, withSerial);
        fixture.line(billNo, {QStringLiteral("A2"), QStringLiteral("ท่อน้ำยา"), 1, 50});
        fixture.line(billNo, {QStringLiteral("A3"), QStringLiteral("ค่าแรง"), 1, 20});

        Run run(database, QStringLiteral("2"));
        const Page page = run.print(billNo).value(0);
        const QList<const report::PlacedItem *> codes = page.find(QStringLiteral("QRDBText1"));
        QCOMPARE(codes.size(), 3);
        QCOMPARE(codes[1]->rectMm.top() - codes[0]->rectMm.top(), twoRows);
        QCOMPARE(codes[2]->rectMm.top() - codes[1]->rectMm.top(), oneRow);
        const QList<const report::PlacedItem *> serials = page.find(QStringLiteral("QRLabel40"));
        QCOMPARE(serials.size(), 1);
        QCOMPARE(serials[0]->text, QStringLiteral("SN-778812"));
        // The serial prints 5.8 mm below its line's code on both layouts.
        QCOMPARE(serials[0]->rectMm.top(), codes[0]->rectMm.top() + 5.8);
    }

    // The logo comes from my_logo.jpg in the working folder and pushes the header right.
    void logo_data()
    {
        QTest::addColumn<QString>("view1");
        QTest::addColumn<QString>("prnLogo");
        QTest::addColumn<double>("nameLeft");
        QTest::addColumn<double>("titleLeft");
        // A logo moves the name from 2.6458 to 22.225 mm. On layout 1 the title moves with it,
        // while layout 2 keeps its title at 59.0 either way.
        QTest::newRow("layout 1 with logo") << "0" << "1" << 22.225 << 22.225;
        QTest::newRow("layout 1 without") << "0" << "0" << 2.6458 << 2.6458;
        QTest::newRow("layout 2 with logo") << "1" << "1" << 22.225 << 59.0;
        QTest::newRow("layout 2 without") << "1" << "0" << 2.6458 << 59.0;
    }
    void logo()
    {
        QFETCH(QString, view1);
        QFETCH(QString, prnLogo);
        QFETCH(double, nameLeft);
        QFETCH(double, titleLeft);
        TestDatabase database(QStringLiteral("sqlite"));
        BillFixture fixture(database);
        BillFixture::Settings settings;
        settings.view1 = view1;
        settings.prnLogo = prnLogo;
        fixture.settings(settings);
        addVatServiceBill(fixture);

        QTemporaryDir folder;
        const QString previous = QDir::currentPath();
        // The working folder is switched to an empty temporary folder only for the printing, so
        // the logo path resolves there, and the previous folder is restored right after. The file
        // need not exist for the image item to be placed.
        QDir::setCurrent(folder.path());
        Run run(database, QStringLiteral("2"));
        const Page page = run.print(VatBill).value(0);
        QDir::setCurrent(previous);

        const QList<const report::PlacedItem *> logo = page.find(QStringLiteral("QRImage1"));
        QCOMPARE(logo.size(), prnLogo == QLatin1String("1") ? 1 : 0);
        if (!logo.isEmpty())
            QCOMPARE(logo[0]->imageFile, QDir(folder.path()).absoluteFilePath(QStringLiteral("my_logo.jpg")));
        // The left margin is the printer offset, 0 here.
        QVERIFY(qAbs(page.find(QStringLiteral("QRLabel20")).value(0)->rectMm.left() - nameLeft) < 0.001);
        QVERIFY(qAbs(page.find(QStringLiteral("QRLabel1")).value(0)->rectMm.left() - titleLeft) < 0.001);
    }
};

// The moc include is needed because the Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(BillPrintTest)
#include "billprint_test.moc"
