/*
 * Tests invoice cancellation on the VAT fixture month plus one extra customer bill. A plain
 * cancellation keeps the bill, flags it and gives its stock back. Refusals must leave every
 * written row as it was. A cancellation with replacement opens a held copy for the customer, and
 * once that copy is closed it carries the cancelled number and takes over its payment. Each test
 * fills a fresh database through BillFixture and drives InvoiceCancellation with the fixed Now and
 * a FakeRandom. It then checks the tables directly, the change log through BillEditStore and the
 * first printed page through BillPrinter with a capturing preview.
 */
#include "bills/invoicecancellation.h"

#include "billcore/stock.h"
#include "bills/notestore.h"
#include "payments/paymentstore.h"
#include "printouts/billprint.h"
#include "support/capturingpreview.h"
#include "support/fakeclock.h"
#include "support/vatfixture.h"

#include <QTest>

using namespace vatfixture;

namespace {

// The fixed moment handed to every cancel, so the logged time can be compared exactly; payInFull
// dates its payment one day before it.
const QDateTime Now(QDate(2027, 1, 5), QTime(9, 15));
// The first test passes this reason with two leading spaces and expects the log to hold it without
// them.
const QString Reason = QStringLiteral("ที่อยู่ลูกค้าในใบกำกับภาษีไม่ถูกต้อง");
const QString User = QStringLiteral("somsri");
// A VAT bill of the customer without a held bill: a part kept in stock and a service.
const QString PersonBill = QStringLiteral("SRVV2000005");
// The replacement's print shows this text followed by the cancelled bill's number.
const QString ReplacesLine = QStringLiteral("ยกเลิกและออกใบกำกับภาษีฉบับใหม่แทนฉบับเดิมเลขที่ ");

void fillMonth(BillFixture &bills)
{
    vatfixture::fill(bills);
    bill(bills, BillSide::Sales, PersonBill, Last, Person);
    line(bills, BillSide::Sales, PersonBill, Last, Person, QStringLiteral("P1"), 1, 100);
    line(bills, BillSide::Sales, PersonBill, Last, Person, QStringLiteral("SV"), 1, 1000);
}

// Counts, flags and numbers are all compared as strings, which also turns a missing row into an
// empty string.
QString text(Connection &db, const QString &sql, const QVariant &parameter = {})
{
    return billfixture::scalar(db, sql, parameter).toString();
}

// Everything a cancellation may write: headers with their flags, lines with their
// stock posting, the record of changes.
QStringList written(BillFixture &bills)
{
    // The list is taken before and after a refused cancel and compared whole. The flags query
    // orders by bill_id so the rows come in the same order each time. The bill_log count catches a
    // log row written without any other change.
    QStringList rows = bills.headers() + bills.lines();
    Statement flags(bills.db());
    flags << QStringLiteral(" select bill_no, fg_cancel, replaces from g_sale order by bill_id ");
    flags.open();
    while (flags.next())
        rows << flags.value(0).toString() + QLatin1Char('|') + flags.value(1).toString() + QLatin1Char('|')
                    + flags.value(2).toString();
    rows << text(bills.db(), QStringLiteral(" select count(*) from bill_log "));
    return rows;
}

// What the bill prints in layout `view` ("0" layout 1, "1" layout 2), first page.
report::Page printed(TestDatabase &database, const QString &billNo, const QString &view)
{
    // The layout choice is written to the settings through a second fixture on the same database
    // before the printer is built, so the printer reads it. The bill is printed as a reprint of
    // kind 2 into the capturing preview. If nothing was shown, the two value(0) calls give a
    // default-built page rather than failing.
    BillFixture settings(database);
    BillFixture::Settings choice;
    choice.view1 = view;
    settings.settings(choice);
    BillPrinter printer(database.location());
    CapturingPreview preview;
    printer.printBill(BillKind(2), billNo, preview, BillPrinting::Reprint);
    return preview.shown.value(0).value(0);
}

// The customer pays the whole bill (1,177.00) under receipt RCPT0000001.
void payInFull(TestDatabase &database, BillFixture &bills, const QString &billNo)
{
    // The total is forced to 1177 and fg_paid to '0' first, so a share of 117700 satang covers the
    // bill exactly whatever the fixture set.
    Statement total(bills.db());
    total << QStringLiteral(" update g_sale set grand_total = 1177, fg_paid = '0' where bill_no = :pbill_no ");
    total.bind(QStringLiteral(":pbill_no"), billNo);
    total.execute();
    PaymentInput payment;
    // The payment is made by the bill's own customer, read from its cust_no.
    payment.partyNo = billfixture::scalar(bills.db(), QStringLiteral("select cust_no from g_sale where bill_no = :p"), billNo).toString();
    payment.at = Now.addDays(-1);
    payment.user = User;
    payment.shares = {{billNo, 117700, 0}};
    // RCPT0000001 shows it is the first receipt on the fresh database.
    QCOMPARE(PaymentStore(database.location()).receive(payment).receiptNo, QStringLiteral("RCPT0000001"));
}

// Four rows: each engine with view "0" and with view "1", named for example "postgresql, layout 1"
// for view "1".
void addEngineAndLayoutRows()
{
    QTest::addColumn<QString>("engine");
    QTest::addColumn<QString>("view");
    for (const char *engine : {"sqlite", "postgresql"})
        for (const char *view : {"0", "1"})
            QTest::newRow(qPrintable(QStringLiteral("%1, layout %2").arg(QLatin1String(engine), QLatin1String(view))))
                << QString::fromLatin1(engine) << QString::fromLatin1(view);
}

} // namespace

class InvoiceCancellationTest : public QObject
{
    Q_OBJECT

private slots:
    // The bill keeps its number and lines, is marked cancelled, gives its parts back to
    // stock and is recorded with who, when and why; it then prints "ยกเลิก" across the
    // page and can't be cancelled again.
    void cancelledBillKeepsItsNumberAndGivesStockBack_data() { addEngineAndLayoutRows(); }
    void cancelledBillKeepsItsNumberAndGivesStockBack()
    {
        QFETCH(QString, view);
        ORBIT_TEST_DATABASE(database);
        BillFixture bills(database);
        fillMonth(bills);
        // The comparison after the cancel with before + 2 measures only what the cancellation gave
        // back.
        const QString billNo = QStringLiteral("SRVV2000001"); // 2 x P1 to the company
        const double before = stock::onHand(bills.db(), QStringLiteral("P1"));
        // Before the cancel the bill prints without the mark, so the later check shows the mark
        // comes from the cancellation.
        QVERIFY(printed(database, billNo, view).text(billitems::CancelMark).isNull());

        FakeRandom random;
        InvoiceCancellation cancellation(database.location(), User);
        // An empty refusal means the cancel is allowed.
        QCOMPARE(cancellation.refusal(billNo), QString());
        // With replace false no held copy is made, so replacementNo stays empty.
        const Cancellation done = cancellation.cancel(billNo, QStringLiteral("  ") + Reason, false, random, Now);
        QCOMPARE(done.billNo, billNo);
        QCOMPARE(done.partyNo, Company);
        QVERIFY(done.replacementNo.isEmpty());

        Connection &db = bills.db();
        QCOMPARE(text(db, QStringLiteral("select fg_cancel from g_sale where bill_no = :p"), billNo), QStringLiteral("1"));
        // The line is kept, still one row; only its stk_post changes, and that change is what
        // raises P1's on-hand by the 2 units sold.
        QCOMPARE(text(db, QStringLiteral("select count(*) from outstock where bill_no = :p"), billNo), QStringLiteral("1"));
        QCOMPARE(billfixture::scalar(db, QStringLiteral("select stk_post from outstock where bill_no = :p"), billNo).toInt(),
                 BillKind::CancelledStockPost);
        QCOMPARE(stock::onHand(db, QStringLiteral("P1")), before + 2);
        // Without a replacement no held bill is opened for anyone.
        QCOMPARE(text(db, QStringLiteral("select count(*) from g_sale where substr(bill_no, 1, 4) = 'TEMP'")),
                 QStringLiteral("1")); // the company's own held bill only

        // The log is read as kind 2. Its single row holds the action, the user, the exact Now, the
        // kind and the reason as stored.
        BillEditStore edits(database.location(), BillKind(2), User);
        const QList<BillLogRow> log = edits.log(billNo);
        QCOMPARE(log.size(), 1);
        QCOMPARE(log[0].action, QStringLiteral("ยกเลิกใบกำกับภาษี"));
        QCOMPARE(log[0].user, User);
        QCOMPARE(log[0].when, Now);
        QCOMPARE(log[0].kind, QStringLiteral("2"));
        QCOMPARE(log[0].after, Reason);

        const report::Page page = printed(database, billNo, view);
        QCOMPARE(page.text(billitems::CancelMark), QStringLiteral("ยกเลิก"));
        // The printed number in QRLabel57 is the bill's own, unchanged by the cancel.
        QCOMPARE(page.text(QStringLiteral("QRLabel57")), billNo);
        QVERIFY(page.text(billitems::ReplacesNote).isNull());

        // The same check that allowed the first cancel now refuses a second one.
        QVERIFY(cancellation.refusal(billNo).contains(QStringLiteral("ถูกยกเลิกไปแล้ว")));
    }

    // Each refusal says why and writes nothing.
    void refusals_data()
    {
        // The engine is the first column; the rows below put their values in the order of these
        // columns.
        QTest::addColumn<QString>("engine");
        QTest::addColumn<QString>("billNo");
        QTest::addColumn<QString>("reason");
        QTest::addColumn<bool>("replace");
        QTest::addColumn<QString>("before"); // "note": a credit note first; "cancel": cancelled first
        QTest::addColumn<QString>("message");
        for (const char *engine : {"sqlite", "postgresql"}) {
            const QString e = QString::fromLatin1(engine);
            // Makes a row named after the engine and pushes the engine as its first column. It
            // returns the row so the other columns can be chained on. Only these first three cases
            // run on both engines.
            const auto row = [&e](const char *name) -> QTestData & {
                return QTest::newRow(qPrintable(e + QStringLiteral(", ") + QLatin1String(name))) << e;
            };
            row("bill with a credit note") << QStringLiteral("SRVV2000001") << Reason << false << QStringLiteral("note")
                                           << QStringLiteral("มีใบลดหนี้ / ใบเพิ่มหนี้ CNVT0000001 แล้ว");
            // Without replacement a paid bill is refused. The replacement test shows the same paid
            // bill can be cancelled when replace is true.
            row("paid bill not replaced") << PersonBill << Reason << false << QStringLiteral("paid")
                                          << QStringLiteral("รับชำระเงินแล้ว จึงยกเลิกได้เฉพาะพร้อมออกใบกำกับภาษีฉบับใหม่แทน");
            // The replacement copy can't be opened because the bill's customer already has
            // HeldVatBill held, even though replace is true.
            row("customer with a held bill") << QStringLiteral("SRVV2000003") << Reason << true << QString()
                                             << QStringLiteral("มีบิลที่พักไว้อยู่แล้ว (%1)").arg(HeldVatBill);
        }
        const auto row = [](const char *name) -> QTestData & { return QTest::newRow(name) << QStringLiteral("sqlite"); };
        // refusals() cancels PersonBill first with replace true; the second attempt is refused as
        // already cancelled.
        row("cancelled already") << PersonBill << Reason << true << QStringLiteral("cancel")
                                 << QStringLiteral("ใบกำกับภาษี %1 ถูกยกเลิกไปแล้ว").arg(PersonBill);
        // A reason of spaces only counts as no reason.
        row("no reason") << PersonBill << QStringLiteral("   ") << false << QString()
                         << QStringLiteral("กรุณาระบุเหตุผลที่ยกเลิกใบกำกับภาษี");
        row("held bill") << HeldVatBill << Reason << false << QString() << QStringLiteral("ยังพักไว้");
        row("lump-sum bill") << QStringLiteral("SRVN1000001") << Reason << false << QString()
                             << QStringLiteral("ไม่ใช่ใบกำกับภาษีขาย/บริการแบบ VAT");
        // A stock-in bill is reported with the same message as a number that doesn't exist.
        row("stock-in bill") << QStringLiteral("BUYV4000001") << Reason << false << QString()
                             << QStringLiteral("ไม่พบใบกำกับภาษีเลขที่ BUYV4000001");
        row("no such bill") << QStringLiteral("SRVV2999999") << Reason << false << QString()
                            << QStringLiteral("ไม่พบใบกำกับภาษีเลขที่ SRVV2999999");
    }
    // The before-step runs ahead of the snapshot, so only the refused call is checked for writing
    // nothing. The message needs only to contain the expected text, and on failure the actual
    // message is printed.
    void refusals()
    {
        QFETCH(QString, billNo);
        QFETCH(QString, reason);
        QFETCH(bool, replace);
        QFETCH(QString, before);
        QFETCH(QString, message);
        ORBIT_TEST_DATABASE(database);
        BillFixture bills(database);
        fillMonth(bills);
        FakeRandom random;
        InvoiceCancellation cancellation(database.location(), User);
        if (before == QLatin1String("note")) {
            NoteInput note;
            note.kind = NoteKind::Credit;
            note.billNo = billNo;
            note.date = Last;
            // The note takes 50 off the whole bill with the first credit reason; its number shows
            // it is the first note.
            note.reason = notekind::reasons(NoteKind::Credit).first();
            note.user = User;
            note.now = Now;
            note.changes = {{NoteChange::Kind::WholeBill, 0, 0, 0, 50}};
            QCOMPARE(NoteStore(database.location()).save(note).noteNo, QStringLiteral("CNVT0000001"));
        } else if (before == QLatin1String("cancel")) {
            // This cancel opens a held copy for Person; the copy is part of the snapshot and so is
            // not counted against the refused call.
            cancellation.cancel(billNo, Reason, true, random, Now);
        } else if (before == QLatin1String("paid")) {
            payInFull(database, bills, billNo);
        }
        const QStringList stored = written(bills);

        try {
            cancellation.cancel(billNo, reason, replace, random, Now);
            // Reached only if cancel returns instead of throwing CancelRefused.
            QFAIL("the cancellation was not refused");
        } catch (const CancelRefused &refused) {
            QVERIFY2(refused.message().contains(message), qPrintable(refused.message()));
        }
        QCOMPARE(written(bills), stored);
    }

    // The bill issued in place of a cancelled one starts held for the same customer with
    // the same lines (each counted in stock as a new line of its product is); closed in
    // the bill window's way it keeps the number it replaces and prints the line naming it.
    void replacementBillNamesTheCancelledOne_data() { addEngineAndLayoutRows(); }
    void replacementBillNamesTheCancelledOne()
    {
        QFETCH(QString, view);
        ORBIT_TEST_DATABASE(database);
        BillFixture bills(database);
        fillMonth(bills);
        Connection &db = bills.db();
        // Measured before the cancel, so the stock given back by the cancelled bill and the stock
        // taken again by its held copy must cancel out.
        const double before = stock::onHand(db, QStringLiteral("P1"));
        payInFull(database, bills, PersonBill);

        FakeRandom random;
        // The held copy is numbered TEMP followed by the queued random value, giving TEMP4242.
        random.queued = {4242};
        const Cancellation done =
            InvoiceCancellation(database.location(), User).cancel(PersonBill, Reason, true, random, Now);
        QCOMPARE(done.replacementNo, QStringLiteral("TEMP4242"));
        QCOMPARE(done.partyNo, Person);

        BillStore store(database.location(), BillKind(2));
        const std::optional<HeldBill> held = store.heldBill(Person);
        QVERIFY(held);
        QCOMPARE(held->billNo, done.replacementNo);
        QCOMPARE(text(db, QStringLiteral("select replaces from g_sale where bill_no = :p"), held->billNo), PersonBill);
        // Each held line as billNo|productNo|unit|qty|price|tax|stockPost. The part P1 keeps
        // stockPost 1 and the service SV 5, each at tax 7 with an empty unit.
        QStringList copies;
        for (const BillLine &line : store.heldLines(Person))
            copies << QStringLiteral("%1|%2|%3|%4|%5|%6|%7").arg(line.billNo, line.productNo, line.unitName)
                          .arg(line.qty).arg(line.price).arg(line.taxRate).arg(line.stockPost);
        QCOMPARE(copies, (QStringList{QStringLiteral("TEMP4242|P1||1|100|7|1"), QStringLiteral("TEMP4242|SV||1|1000|7|5")}));
        // Given back by the cancelled bill, taken again by its held copy.
        QCOMPARE(stock::onHand(db, QStringLiteral("P1")), before);

        HeaderInput header;
        header.billDate = Now.date();
        header.partyNo = Person;
        header.now = Now;
        // Closing gives the next VAT number after PersonBill, which is SRVV2000005, so the result
        // is SRVV2000006. The replaces value is carried from the held copy to the closed bill.
        const QString number = store.closeBill(held->billNo, header, store.totals(held->billNo, 0), QStringLiteral("000001"));
        QCOMPARE(number, QStringLiteral("SRVV2000006"));
        QCOMPARE(text(db, QStringLiteral("select replaces from g_sale where bill_no = :p"), number), PersonBill);
        // The money paid on the cancelled invoice now pays its replacement.
        PaymentStore payments(database.location());
        // The 117700 satang move from the cancelled bill to the new one under the same receipt.
        QCOMPARE(payments.bill(PersonBill).paid, 0);
        QCOMPARE(payments.bill(number).paid, 117700);
        QCOMPARE(payments.paymentsOf(number).value(0).receiptNo, QStringLiteral("RCPT0000001"));

        // The replacement prints the replaces line and no mark, while the cancelled bill still
        // prints its mark.
        const report::Page page = printed(database, number, view);
        QCOMPARE(page.text(billitems::ReplacesNote), ReplacesLine + PersonBill);
        QVERIFY(page.text(billitems::CancelMark).isNull());
        QCOMPARE(printed(database, PersonBill, view).text(billitems::CancelMark), QStringLiteral("ยกเลิก"));
    }
};

// The moc include is needed because the Q_OBJECT class is declared in this .cpp.
QTEST_MAIN(InvoiceCancellationTest)
#include "invoicecancellation_test.moc"
