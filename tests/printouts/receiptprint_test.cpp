#include "payments/promptpay.h"
#include "printouts/billprint.h"
#include "printouts/billprintpdf.h"
#include "support/capturingpreview.h"
#include "support/pdftext.h"
#include "support/receiptfixture.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

using namespace receiptfixture;

namespace {

QString layoutName(const QString &view1)
{
    return view1 == QLatin1String("0") ? QStringLiteral("TPrnDO4") : QStringLiteral("TPrnDO8");
}

QSizeF paperOf(const QString &view1)
{
    return view1 == QLatin1String("0") ? report::PageSetup::halfLetter() : report::PageSetup::letter();
}

QString payloadFor(qint64 satang)
{
    return promptpay::payload(*promptpay::parseId(PromptPayMobile), satang);
}

// What a QR reader reads off the first page of the PDF, rendered as a printer would.
QString decodedQr(const QString &pdf)
{
    const QString png = pdf + QStringLiteral("-page");
    QProcess render;
    render.start(QStringLiteral("pdftoppm"),
                 {QStringLiteral("-r"), QStringLiteral("200"), QStringLiteral("-png"), QStringLiteral("-singlefile"),
                  QStringLiteral("-f"), QStringLiteral("1"), QStringLiteral("-l"), QStringLiteral("1"), pdf, png});
    if (!render.waitForFinished(30000) || render.exitCode() != 0)
        return QStringLiteral("(pdftoppm failed)");
    QProcess reader;
    reader.start(QStringLiteral("zbarimg"), {QStringLiteral("--raw"), QStringLiteral("-q"), png + QStringLiteral(".png")});
    if (!reader.waitForFinished(30000))
        return QStringLiteral("(zbarimg did not finish)");
    return QString::fromUtf8(reader.readAllStandardOutput()).trimmed();
}

// Keeps a printout for looking at when ORBITDESK_SHOTS names a folder.
void keep(const QString &file, const QString &name)
{
    const QString shots = qEnvironmentVariable("ORBITDESK_SHOTS");
    if (shots.isEmpty())
        return;
    QDir().mkpath(shots);
    QFile::remove(shots + QLatin1Char('/') + name);
    QFile::copy(file, shots + QLatin1Char('/') + name);
}

} // namespace

// Receipts of payments in the two bill layouts, a bill that is its own receipt, and the
// PromptPay QR code of what is still owed on bills and receipts.
class ReceiptPrintTest : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir folder;

private slots:
    // One transfer over two bills of the company, each with 3 % withheld: the shop with
    // its tax ID and branch, the payer, the receipt's number and date, each bill's number,
    // date, amount, withholding and payment, the amount settled, withheld and received,
    // the received amount in words, the method with its reference, the certificate, who
    // received it; the original and its copy; nothing cut off or overlapping.
    void receiptOverTwoBills_data()
    {
        QTest::addColumn<QString>("engine");
        QTest::addColumn<QString>("view1");
        for (const char *engine : {"sqlite", "postgresql"}) {
            QTest::newRow(qPrintable(QString::fromLatin1(engine) + ", layout 1")) << engine << "0";
            QTest::newRow(qPrintable(QString::fromLatin1(engine) + ", layout 2")) << engine << "1";
        }
    }
    void receiptOverTwoBills()
    {
        if (!pdftext::available())
            QSKIP("pdftotext (poppler-utils) is not installed");
        ORBIT_TEST_DATABASE(database);
        QFETCH(QString, view1);
        BillFixture tables(database);
        shop(tables, view1);
        const Settlement credit = onCredit();
        const QString first = closedBill(database, 2, 1000, &credit);  // 1,070.00
        const QString second = closedBill(database, 2, 2000, &credit); // 2,140.00
        const Payment payment = receive(database, {{first, 104000, 3000}, {second, 208000, 6000}},
                                        PayMethod::Transfer, QStringLiteral("KB-7781"), QStringLiteral("WHT-2570-015"));

        BillPrinter printer(database.location());
        const QString file = folder.filePath(QStringLiteral("receipt-%1-%2.pdf").arg(database.engine(), view1));
        PdfFilePreview pdf(file);
        const BillPrintLayout *layout = printer.printReceipt(payment.receiptNo, pdf, BillPrinting::Issue);
        QVERIFY(layout);
        QCOMPARE(layout->report().name, layoutName(view1));
        QVERIFY2(pdf.finish(), qPrintable(pdf.error()));
        const QStringList pages = pdftext::pages(file);
        QCOMPARE(pages.size(), 2);
        const QStringList expected{
            QStringLiteral("ใบเสร็จรับเงิน"), ShopName,
            QStringLiteral("เลขประจำตัวผู้เสียภาษี ") + ShopTaxId + QStringLiteral(" สาขาที่ 00001"),
            QStringLiteral("เลขประจำตัวผู้เสียภาษี ") + CompanyTaxId, CompanyName, payment.receiptNo,
            QStringLiteral("15/01/2570"), first, second, QStringLiteral("บิลลงวันที่ 12/12/2569"),
            QStringLiteral("1,070.00"), QStringLiteral("2,140.00"), QStringLiteral("30.00"), QStringLiteral("60.00"),
            QStringLiteral("1,040.00"), QStringLiteral("2,080.00"), QStringLiteral("รวมเงิน 3,210.00"),
            QStringLiteral("หัก ณ ที่จ่าย 90.00"), QStringLiteral("รับเงินสุทธิ 3,120.00"),
            QStringLiteral("<สามพันหนึ่งร้อยยี่สิบบาทถ้วน>"),
            QStringLiteral("ชำระโดย โอน-พร้อมเพย์ เลขที่อ้างอิง KB-7781"),
            QStringLiteral("ภาษีหัก ณ ที่จ่าย 90.00 บาท หนังสือรับรองเลขที่ WHT-2570-015"),
            QStringLiteral("ผู้รับเงิน boss")};
        for (int copy = 0; copy < 2; ++copy) {
            for (const QString &shown : expected + QStringList{copy == 0 ? QStringLiteral("ต้นฉบับ") : QStringLiteral("สำเนา")})
                QVERIFY2(pages[copy].contains(shown), qPrintable(shown + QStringLiteral(" missing from: ") + pages[copy]));
            // A bill's words that are false on a receipt: no VAT is charged, nothing delivered.
            for (const QString &absent : {QStringLiteral("ภาษีมูลค่าเพิ่ม"), QStringLiteral("ส่วนลดเงินสด"),
                                          QStringLiteral("ได้รับสินค้า"), QStringLiteral("ใบกำกับภาษี"),
                                          QStringLiteral("สแกนจ่าย")})
                QVERIFY2(!pages[copy].contains(absent), qPrintable(absent + QStringLiteral(" on: ") + pages[copy]));
        }
        const QString collisions = pdftext::collisions(pdftext::words(file), paperOf(view1));
        QVERIFY2(collisions.isEmpty(), qPrintable(collisions));
        if (database.engine() == QLatin1String("sqlite"))
            keep(file, QStringLiteral("receipt-layout%1.pdf").arg(view1 == QLatin1String("0") ? 1 : 2));
    }

    // The receipt prints in layouts of its own: a bill printed after it keeps its
    // captions, its columns and its title.
    void billAfterAReceipt()
    {
        TestDatabase database(QStringLiteral("sqlite"));
        BillFixture tables(database);
        shop(tables, QStringLiteral("1"));
        const Settlement credit = onCredit();
        const QString bill = closedBill(database, 2, 1000, &credit);
        const Payment payment = receive(database, {{bill, 104000, 3000}}, PayMethod::Cash, {}, QStringLiteral("W1"));
        BillPrinter printer(database.location());
        CapturingPreview preview;
        QVERIFY(printer.printReceipt(payment.receiptNo, preview, BillPrinting::Reprint));
        QVERIFY(printer.printBill(BillKind(2), bill, preview, BillPrinting::Reprint));
        const report::Page &receiptPage = preview.shown.at(0).value(0);
        const report::Page &billPage = preview.shown.at(1).value(0);
        QCOMPARE(receiptPage.text(QStringLiteral("QRLabel12")), QStringLiteral("รับชำระ"));
        QCOMPARE(billPage.text(QStringLiteral("QRLabel12")), QStringLiteral("จำนวนเงิน"));
        QCOMPARE(billPage.text(QStringLiteral("QRLabel17")), QStringLiteral("พนักงาน"));
        QCOMPARE(billPage.text(QStringLiteral("QRLabel29")), QStringLiteral("ภาษีมูลค่าเพิ่ม 7%"));
        QVERIFY(!billPage.text(QStringLiteral("QRLabel33")).isNull()); // the payment block
        QVERIFY(billPage.text(QStringLiteral("PayLine")).isNull());
        QCOMPARE(billPage.text(QStringLiteral("QRDBText16")), QStringLiteral("ชิ้น"));
    }

    void unknownReceipt()
    {
        TestDatabase database(QStringLiteral("sqlite"));
        BillFixture tables(database);
        shop(tables, QStringLiteral("1"));
        BillPrinter printer(database.location());
        CapturingPreview preview;
        QVERIFY(!printer.printReceipt(QStringLiteral("RCPT9999999"), preview, BillPrinting::Issue));
        QVERIFY(preview.shown.isEmpty());
    }

    // A bill paid in full at closing with its receipt on the bill says it is a receipt and
    // prints the receipt's number, the amount and the method; a bill closed on credit or
    // paid on a receipt of its own does not claim to be one. Bills of before payments
    // keep their titles (the bill printing tests).
    void billTitle_data()
    {
        QTest::addColumn<QString>("engine");
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("billDefault");
        QTest::addColumn<QString>("how");
        QTest::addColumn<QString>("title");
        QTest::addColumn<bool>("receiptLine");
        const QString vatReceipt = QStringLiteral("ใบเสร็จรับเงิน / ใบกำกับภาษี");
        for (const char *engine : {"sqlite", "postgresql"})
            QTest::newRow(qPrintable(QString::fromLatin1(engine) + ", VAT, on the bill"))
                << engine << 2 << "1" << "on bill" << vatReceipt << true;
        QTest::newRow("VAT, delivery form, on the bill") << "sqlite" << 2 << "0" << "on bill" << vatReceipt << true;
        QTest::newRow("VAT, on credit") << "sqlite" << 2 << "1" << "credit" << "ใบกำกับภาษี" << false;
        QTest::newRow("VAT, separate receipt") << "sqlite" << 2 << "1" << "separate" << "ใบกำกับภาษี" << false;
        QTest::newRow("lump-sum, on the bill") << "postgresql" << 1 << "0" << "on bill"
                                               << "ใบส่งสินค้า / ใบเสร็จรับเงิน" << true;
        QTest::newRow("lump-sum, on credit") << "sqlite" << 1 << "0" << "credit" << "ใบส่งสินค้า" << false;
        QTest::newRow("lump-sum set, on the bill") << "sqlite" << 1 << "2" << "on bill"
                                                   << "เอกสารชุด / ใบเสร็จรับเงิน" << true;
    }
    void billTitle()
    {
        ORBIT_TEST_DATABASE(database);
        QFETCH(int, kind);
        QFETCH(QString, billDefault);
        QFETCH(QString, how);
        QFETCH(QString, title);
        QFETCH(bool, receiptLine);
        BillFixture tables(database);
        shop(tables, QStringLiteral("1"), billDefault);
        const qint64 total = kind == 2 ? 107000 : 100000;
        const Settlement settlement = how == QLatin1String("credit")
                                          ? onCredit()
                                          : paidNow(total, PayMethod::Cash, how == QLatin1String("on bill"));
        const QString bill = closedBill(database, kind, 1000, &settlement);

        BillPrinter printer(database.location());
        CapturingPreview preview;
        BillPrintLayout *layout = printer.printBill(BillKind(kind), bill, preview, BillPrinting::Reprint);
        QVERIFY(layout);
        QCOMPARE(layout->report().item(QStringLiteral("QRLabel1"))->text, title);
        const report::Page &page = preview.shown.at(0).value(0);
        const QString line = page.text(QStringLiteral("PayLine"));
        if (receiptLine) {
            const Payment payment = PaymentStore(database.location()).paymentsOf(bill).value(0);
            QVERIFY(payment.onBill);
            QCOMPARE(line, QStringLiteral("ใบเสร็จรับเงินเลขที่ %1  รับเงิน %2 บาท  ชำระโดย เงินสด")
                               .arg(payment.receiptNo, kind == 2 ? QStringLiteral("1,070.00") : QStringLiteral("1,000.00")));
        } else {
            QVERIFY2(line.isNull(), qPrintable(line));
        }
    }

    // The QR code asks for what is still owed: on a bill its total less what was paid;
    // on a receipt what its bills owed right after it, whatever was paid later. Nothing
    // is printed without an ID, with an ID that is none, or with nothing owed.
    void qrAmount_data()
    {
        QTest::addColumn<QString>("engine");
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("firstReceipt");
        QTest::addColumn<QString>("secondReceipt");
        QTest::addColumn<QString>("partBill");
        QTest::addColumn<QString>("paidBill");
        QTest::addColumn<QString>("owingBill");
        const QString none;
        for (const char *engine : {"sqlite", "postgresql"})
            QTest::newRow(engine) << engine << PromptPayMobile << payloadFor(57000) << payloadFor(47000)
                                  << payloadFor(114000) << none << payloadFor(47000);
        QTest::newRow("no ID") << "sqlite" << QString() << none << none << none << none << none;
        QTest::newRow("not an ID") << "sqlite" << QStringLiteral("12345") << none << none << none << none << none;
    }
    void qrAmount()
    {
        ORBIT_TEST_DATABASE(database);
        QFETCH(QString, id);
        BillFixture tables(database);
        shop(tables, QStringLiteral("0"));
        promptPay(tables, id);
        const Settlement credit = onCredit();
        const QString owing = closedBill(database, 2, 1000, &credit); // 1,070.00
        const Payment first = receive(database, {{owing, 50000, 0}}, PayMethod::Cash);
        const Payment second = receive(database, {{owing, 10000, 0}}, PayMethod::Cash, {}, {},
                                       QDateTime(QDate(2027, 1, 20), QTime(9, 0)));
        const Settlement part = paidNow(100000, PayMethod::Cash, false);
        const QString partBill = closedBill(database, 2, 2000, &part); // 2,140.00 less 1,000.00
        const Settlement full = paidNow(107000, PayMethod::Cash, true);
        const QString paidBill = closedBill(database, 2, 1000, &full);

        BillPrinter printer(database.location());
        const auto qrOf = [&](bool receipt, const QString &number) {
            CapturingPreview preview;
            if (receipt)
                printer.printReceipt(number, preview, BillPrinting::Reprint);
            else
                printer.printBill(BillKind(2), number, preview, BillPrinting::Reprint);
            const report::Page &page = preview.shown.value(0).value(0);
            const QString code = page.text(QStringLiteral("PromptPayQr"));
            // The caption and the amount go with the code, and only with it.
            if (code.isNull() == page.text(QStringLiteral("PromptPayCaption")).isNull())
                return code;
            return QStringLiteral("caption without code, or code without caption");
        };
        QTEST(qrOf(true, first.receiptNo), "firstReceipt");
        QTEST(qrOf(true, second.receiptNo), "secondReceipt");
        QTEST(qrOf(false, partBill), "partBill");
        QTEST(qrOf(false, paidBill), "paidBill");
        QTEST(qrOf(false, owing), "owingBill");
    }

    // The printed code, read back off the page by a QR reader, is the payload of the ID
    // and the amount owed, on a receipt and on a bill, in both layouts; its caption and
    // amount beside it.
    void qrReadBack_data()
    {
        QTest::addColumn<QString>("engine");
        QTest::addColumn<QString>("view1");
        QTest::addColumn<bool>("receipt");
        QTest::newRow("receipt, layout 1") << "sqlite" << "0" << true;
        QTest::newRow("receipt, layout 2") << "sqlite" << "1" << true;
        QTest::newRow("bill, layout 1") << "sqlite" << "0" << false;
        QTest::newRow("bill, layout 2") << "postgresql" << "1" << false;
    }
    void qrReadBack()
    {
        if (!pdftext::available() || QStandardPaths::findExecutable(QStringLiteral("pdftoppm")).isEmpty())
            QSKIP("pdftotext and pdftoppm (poppler-utils) are not installed");
        if (QStandardPaths::findExecutable(QStringLiteral("zbarimg")).isEmpty())
            QSKIP("zbarimg (zbar-tools) is not installed: the printed QR code is not read back");
        ORBIT_TEST_DATABASE(database);
        QFETCH(QString, view1);
        QFETCH(bool, receipt);
        BillFixture tables(database);
        shop(tables, view1);
        promptPay(tables, PromptPayMobile);
        const Settlement credit = onCredit();
        const QString bill = closedBill(database, 2, 1000, &credit); // 1,070.00
        const Payment payment = receive(database, {{bill, 42200, 0}}, PayMethod::Cash);

        BillPrinter printer(database.location());
        const QString file = folder.filePath(QStringLiteral("qr-%1-%2-%3.pdf").arg(database.engine(), view1, receipt ? "receipt" : "bill"));
        PdfFilePreview pdf(file);
        QVERIFY(receipt ? printer.printReceipt(payment.receiptNo, pdf, BillPrinting::Reprint)
                        : printer.printBill(BillKind(2), bill, pdf, BillPrinting::Reprint));
        QVERIFY2(pdf.finish(), qPrintable(pdf.error()));
        QCOMPARE(pdf.pageCount(), 1);
        QCOMPARE(decodedQr(file), payloadFor(64800));
        const QString text = pdftext::pages(file).value(0);
        QVERIFY2(text.contains(QStringLiteral("สแกนจ่ายด้วยพร้อมเพย์")), qPrintable(text));
        QVERIFY2(text.contains(QStringLiteral("ยอดชำระ 648.00 บาท")), qPrintable(text));
        const QString collisions = pdftext::collisions(pdftext::words(file), paperOf(view1));
        QVERIFY2(collisions.isEmpty(), qPrintable(collisions));
        if (database.engine() == QLatin1String("sqlite") || !receipt)
            keep(file, QStringLiteral("qr-%1-layout%2.pdf").arg(receipt ? "receipt" : "bill", view1 == QLatin1String("0") ? "1" : "2"));
    }
};

QTEST_MAIN(ReceiptPrintTest)
#include "receiptprint_test.moc"
