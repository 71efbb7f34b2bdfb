/*
 * Drives the bill window's closing path end to end through FillWindow: a party is chosen, lines
 * added and Button14 pressed, FakeDialogs confirms the bill and gives the first running number,
 * and the w.pay callback then works the ClosingPaymentDialog as a user would. Ledger then reads
 * g_sale, payment and pay_bill through the fixture's own connection and renders rows as
 * pipe-joined strings, so a whole outcome compares in one QCOMPARE. The cases cover cash with
 * change, credit and part payments, deposits, the credit limit by user level, transfers with a
 * PromptPay QR, withholding, a drawer that won't open and stock-in bills that skip payment.
 */
#include "fillwindow.h"

#include "data/statement.h"
#include "data/storeddate.h"
#include "payments/closingpaymentdialog.h"
#include "payments/promptpay.h"
#include "payments/qrview.h"
#include "settings/serialports.h"

#include <QCheckBox>
#include <QComboBox>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

using namespace fillwindow;

namespace {

// A fresh database's head has no bills, so each first closing asks for this number.
const QString FirstNumber = QStringLiteral("000001");
// The number a mode "1" window's first closing takes with FirstNumber.
const QString FirstBill = QStringLiteral("SRVN1000001");
const QString BillDay = QStringLiteral("2026-12-12"); // the fake clock's date, the bill's date

// What the database holds about bills and payments, read through a connection of its own.
struct Ledger
{
    // Oil in stock, to be sold.
    explicit Ledger(TestDatabase &database) : tables(database) { tables.setBaseStock(Oil, 10); }

    // Returns any query's rows as pipe-joined cells, with doubles printed by QString::number so
    // 214.0 reads 214.
    QStringList select(const QString &sql)
    {
        Statement q(tables.db());
        q << sql;
        q.open();
        QStringList rows;
        while (q.next()) {
            QStringList cells;
            for (int i = 0; i < q.record().count(); ++i) {
                const QVariant v = q.value(i);
                if (v.typeId() == QMetaType::Double || v.typeId() == QMetaType::Float)
                    cells.append(QString::number(v.toDouble()));
                else
                    cells.append(v.toString());
            }
            rows.append(cells.join(QLatin1Char('|')));
        }
        return rows;
    }

    // Every service bill as "bill_no|fg_paid|due date (ISO, empty for none)".
    QStringList bills()
    {
        Statement q(tables.db());
        // Ordered by bill_id, so the earlier bill comes first in creditLimit.
        q << QStringLiteral(" select bill_no, fg_paid, due_date from g_sale order by bill_id ");
        q.open();
        QStringList rows;
        // An invalid stored due date prints empty, so a paid bill reads as its number, 1 and
        // nothing.
        while (q.next())
            rows.append(QStringList{q.value(0).toString(), q.value(1).toString(),
                                    storedDate(q.value(2)).toString(Qt::ISODate)}
                            .join(QLatin1Char('|')));
        return rows;
    }

    // Every payment share as "rcpt_no|bill_no|amount|method|ref|wht|wht_cert|on_bill".
    QStringList payments()
    {
        Statement q(tables.db());
        // One row per bill share of a payment, joined on rcpt_no in pay_id order; amount and
        // withholding print as plain numbers such as 850 and 0.
        q << QStringLiteral(" select p.rcpt_no, b.bill_no, b.amount, p.method, p.ref, b.wht, p.wht_cert, p.on_bill ")
          << QStringLiteral(" from payment p join pay_bill b on b.rcpt_no = p.rcpt_no order by p.pay_id ");
        q.open();
        QStringList rows;
        while (q.next())
            rows.append(QStringList{q.value(0).toString(), q.value(1).toString(),
                                    QString::number(q.value(2).toDouble()), q.value(3).toString(),
                                    q.value(4).toString(), QString::number(q.value(5).toDouble()),
                                    q.value(6).toString(), q.value(7).toString()}
                            .join(QLatin1Char('|')));
        return rows;
    }

    // column goes into the SQL text, so it must be a real customer column such as cust_cre or
    // cust_limit; value and customer are bound.
    void setCustomer(const QString &custNo, const QString &column, const QVariant &value)
    {
        Statement q(tables.db());
        q << QStringLiteral(" update customer set ") + column + QStringLiteral(" = :pvalue where cust_no = :pcust_no ");
        q.bind(QStringLiteral(":pvalue"), value).bind(QStringLiteral(":pcust_no"), custNo);
        q.execute();
    }

    void setPromptPay(const QString &id)
    {
        Statement q(tables.db());
        // Sets the ID on every crestsys row; an empty ID means no QR is offered.
        q << QStringLiteral(" update crestsys set of_promptpay = :pid ");
        q.bind(QStringLiteral(":pid"), id);
        q.execute();
    }

    // All reads and writes above go through this fixture's connection.
    BillFixture tables;
};

// Types into a box of the dialog as a user would: the text replaced.
void typeInto(QLineEdit *box, const QString &text)
{
    // Focus and select-all first, so keyClicks replaces the text and the dialog's edit handlers
    // fire as they would while typing.
    box->setFocus();
    box->selectAll();
    QTest::keyClicks(box, text);
}

// The texts of the boxes shown beyond the bill's confirmation and the first number.
QStringList toldTexts(const FakeDialogs &dialogs)
{
    QStringList told;
    // Confirmations and inputs are answered by the test itself; what is left are messages told to
    // the user, so an empty list means nothing was reported.
    for (const FakeDialogs::Shown &box : dialogs.shown)
        if (box.kind != FakeDialogs::Kind::Confirm && box.kind != FakeDialogs::Kind::Input)
            told.append(box.text);
    return told;
}

void pressEnter(ClosingPaymentDialog &dialog)
{
    // Enter goes to the focused widget as a real key press would, or to the dialog when nothing
    // has focus.
    QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : &dialog, Qt::Key_Return);
}

// What a QR reader makes of the widget as painted on screen; a null text without one.
QString scanned(QWidget *widget)
{
    // Without zbarimg on the path or a temporary folder an empty text is returned, and the caller
    // warns instead of comparing.
    const QString reader = QStandardPaths::findExecutable(QStringLiteral("zbarimg"));
    QTemporaryDir folder;
    if (reader.isEmpty() || !folder.isValid())
        return {};
    const QString file = folder.filePath(QStringLiteral("qr.png"));
    // grab paints the widget as on screen, so the check covers what is drawn as well as the
    // payload.
    widget->grab().save(file);
    QProcess zbar;
    zbar.start(reader, {QStringLiteral("--quiet"), QStringLiteral("--raw"), file});
    // Waits up to ten seconds; the raw output is the decoded text, trimmed of its trailing
    // newline.
    zbar.waitForFinished(10000);
    return QString::fromUtf8(zbar.readAllStandardOutput()).trimmed();
}

// Serial ports where the drawer's device is said to be there but can't be opened.
class UnreachableDrawer final : public SerialPorts
{
public:
    // The path does not exist, so opening the drawer fails while present reports the device as
    // there.
    QString deviceName(int) const override { return QStringLiteral("/nonexistent/orbitdesk-drawer"); }
    bool present(int) const override { return true; }
};

} // namespace

class ClosingPaymentTest : public QObject
{
    Q_OBJECT

private slots:
    // The keyboard path: the bill's confirmation and the payment dialog each take Enter,
    // which receives the full amount in cash; the bill is paid, its payment has a
    // receipt number of its own series and the bill itself is the receipt.
    void enterEnterClosesPaidInCash_data()
    {
        QTest::addColumn<QString>("engine");
        QTest::addColumn<QString>("mode");
        QTest::addColumn<QString>("amount");
        for (const char *engine : {"sqlite", "postgresql"}) {
            // Mode "1" is lump-sum, so the labour line's 200 is due as it is; mode "2" adds VAT,
            // 200 + 14 = 214.
            QTest::newRow(QByteArray(engine).append(" lump-sum").constData()) << QString::fromLatin1(engine) << "1" << "200";
            QTest::newRow(QByteArray(engine).append(" VAT").constData()) << QString::fromLatin1(engine) << "2" << "214";
        }
    }
    void enterEnterClosesPaidInCash()
    {
        QFETCH(QString, mode);
        QFETCH(QString, amount);
        ORBIT_TEST_DATABASE(database, true, true);
        Ledger ledger(database);
        FillWindow w(database, mode);
        // The held bill's number is drawn from this queue: TEMP4711.
        w.services.random.queued = {4711};
        w.chooseParty(Car);
        w.addLine(Labour, QStringLiteral("1"));
        QString shownDue;
        // Reads the amount due shown, then Enter accepts the proposed full amount in cash.
        w.pay = [&shownDue](ClosingPaymentDialog &dialog) {
            shownDue = dialog.LabelDue->text();
            pressEnter(dialog);
        };
        // The answer confirms the bill; the input is the first running number, asked for because
        // the head has no bills yet.
        w.services.dialogs.answers = {true};
        w.services.dialogs.inputs = {FirstNumber};
        // Button14 runs the closing, which opens the payment dialog once.
        QVERIFY(w.click("Button14"));

        QCOMPARE(w.paymentDialogs, 1);
        QCOMPARE(shownDue, amount == QLatin1String("200") ? QStringLiteral("200.00") : QStringLiteral("214.00"));
        const QStringList bills = ledger.bills();
        QCOMPARE(bills.size(), 1);
        const QString billNo = bills[0].section(QLatin1Char('|'), 0, 0);
        QVERIFY2(!billNo.startsWith(QLatin1String("TEMP")), qPrintable(billNo));
        QCOMPARE(bills[0], billNo + QStringLiteral("|1|"));
        // One share: the first receipt of its series, method 1 (cash, the default), no reference,
        // no withholding or certificate, and on_bill 1 because the bill is the receipt.
        QCOMPARE(ledger.payments(), QStringList{QStringLiteral("RCPT0000001|%1|%2|1||0||1").arg(billNo, amount)});
        QCOMPARE(toldTexts(w.services.dialogs), QStringList());
        QVERIFY(w.text("Edit2").isEmpty()); // the next bill is started
    }

    // Paid in full at once, the bill may be the receipt or not, as the user chooses; the
    // choice is kept while a part payment makes it unavailable.
    void receiptOnBillChoice_data() { TestDatabase::addEngineRows(); }
    void receiptOnBillChoice()
    {
        ORBIT_TEST_DATABASE(database, true, true);
        Ledger ledger(database);
        FillWindow w(database, QStringLiteral("1"));
        w.services.random.queued = {4711};
        w.chooseParty(Car);
        w.addLine(Labour, QStringLiteral("1"));
        bool tickedForAPart = true, tickedAgain = true;
        w.pay = [&](ClosingPaymentDialog &dialog) {
            // Unticked before the amount changes: a part payment disables the box without ticking
            // it, and the full amount makes it available again without overriding the user's
            // choice.
            dialog.CheckReceiptOnBill->click(); // unticked
            typeInto(dialog.EditReceived, QStringLiteral("100"));
            tickedForAPart = dialog.CheckReceiptOnBill->isChecked();
            typeInto(dialog.EditReceived, QStringLiteral("200"));
            tickedAgain = dialog.CheckReceiptOnBill->isChecked();
            pressEnter(dialog);
        };
        w.services.dialogs.answers = {true};
        w.services.dialogs.inputs = {FirstNumber};
        QVERIFY(w.click("Button14"));

        QVERIFY(!tickedForAPart);
        QVERIFY(!tickedAgain);
        // on_bill 0 keeps the user's choice, though the bill is paid in full.
        QCOMPARE(ledger.payments(), QStringList{QStringLiteral("RCPT0000001|SRVN1000001|200|1||0||0")});
        QCOMPARE(ledger.bills(), QStringList{FirstBill + QStringLiteral("|1|")});
    }

    // Closing on credit (ขายเชื่อ) takes nothing or a part now; the bill is owed and
    // falls due after the customer's credit days. Cash below the amount due is a part
    // payment, due at once.
    void creditAndPartPayments_data()
    {
        QTest::addColumn<QString>("engine");
        QTest::addColumn<QString>("term");
        QTest::addColumn<bool>("credit");
        QTest::addColumn<QString>("received");
        QTest::addColumn<QString>("note");
        QTest::addColumn<QString>("dueDateShown");
        QTest::addColumn<QString>("bill");
        QTest::addColumn<QStringList>("payments");
        for (const char *e : {"sqlite", "postgresql"}) {
            const QString engine = QString::fromLatin1(e);
            const QByteArray name(e);
            // Oil at quantity 1 comes to 890; credit with nothing received leaves all 890 owed,
            // due 30 days after the bill's day, the number read from the start of the term's text.
            QTest::newRow(QByteArray(name + " credit, nothing now").constData())
                << engine << "30 วัน" << true << QString() << "ขายเชื่อ ค้างชำระ 890.00 บาท"
                << "ครบกำหนดชำระ 11/01/2570 (เครดิต 30 วัน)" << "SRVN1000001|0|2027-01-11" << QStringList();
            // 300 received now leaves 890 − 300 = 590 owed on 45 days' credit; the part gets its
            // own receipt with on_bill 0.
            QTest::newRow(QByteArray(name + " credit, a part now").constData())
                << engine << "45" << true << "300" << "ขายเชื่อ ค้างชำระ 590.00 บาท"
                << "ครบกำหนดชำระ 26/01/2570 (เครดิต 45 วัน)" << "SRVN1000001|0|2027-01-26"
                << QStringList{"RCPT0000001|SRVN1000001|300|1||0||0"};
            // A term with no number gives 0 credit days, so the bill falls due on its own day.
            QTest::newRow(QByteArray(name + " credit of a cash customer").constData())
                << engine << "สด" << true << QString() << "ขายเชื่อ ค้างชำระ 890.00 บาท"
                << "ครบกำหนดชำระ 12/12/2569 (เครดิต 0 วัน)" << "SRVN1000001|0|2026-12-12" << QStringList();
            // Without credit, 800 of 890 in cash is a part payment with 90 owed; no due-date text
            // is shown and the due date is the bill's day.
            QTest::newRow(QByteArray(name + " cash in part").constData())
                << engine << "30" << false << "800" << "ชำระบางส่วน ค้างชำระ 90.00 บาท" << QString()
                << "SRVN1000001|0|2026-12-12" << QStringList{"RCPT0000001|SRVN1000001|800|1||0||0"};
        }
    }
    void creditAndPartPayments()
    {
        QFETCH(QString, term);
        QFETCH(bool, credit);
        QFETCH(QString, received);
        QFETCH(QString, note);
        QFETCH(QString, dueDateShown);
        QFETCH(QString, bill);
        QFETCH(QStringList, payments);
        ORBIT_TEST_DATABASE(database, true, true);
        Ledger ledger(database);
        // cust_cre holds the customer's credit term as text.
        ledger.setCustomer(Car, QStringLiteral("cust_cre"), term);
        FillWindow w(database, QStringLiteral("1"));
        w.services.random.queued = {4711};
        w.chooseParty(Car);
        w.addLine(Oil, QStringLiteral("1"));
        QString shownNote, shownDueDate, proposed;
        bool receiptOnBillOffered = true;
        w.pay = [&](ClosingPaymentDialog &dialog) {
            // Ticking credit drops the proposed amount to 0, which is read before any typing.
            if (credit)
                dialog.CheckCredit->click();
            proposed = dialog.EditReceived->text();
            if (!received.isEmpty())
                typeInto(dialog.EditReceived, received);
            shownNote = dialog.LabelNote->text();
            shownDueDate = dialog.LabelDueDate->text();
            // Counted as offered if either enabled or ticked, so the box must be both off for a
            // credit or part payment.
            receiptOnBillOffered = dialog.CheckReceiptOnBill->isEnabled() || dialog.CheckReceiptOnBill->isChecked();
            pressEnter(dialog);
        };
        w.services.dialogs.answers = {true};
        w.services.dialogs.inputs = {FirstNumber};
        QVERIFY(w.click("Button14"));

        QCOMPARE(proposed, credit ? QStringLiteral("0") : QStringLiteral("890"));
        QCOMPARE(shownNote, note);
        QCOMPARE(shownDueDate, dueDateShown);
        QVERIFY(!receiptOnBillOffered); // not paid in full at once
        // fg_paid 0 with a due date: the bill is owed.
        QCOMPARE(ledger.bills(), QStringList{bill});
        QCOMPARE(ledger.payments(), payments);
    }

    // Cash over the amount due gives change, shown large, and only the amount due is
    // kept; other methods can't take more than is due, and the dialog says so and stays.
    void changeAndOverpayment_data()
    {
        QTest::addColumn<QString>("engine");
        QTest::addColumn<int>("method");
        QTest::addColumn<QString>("received");
        QTest::addColumn<QString>("change");
        QTest::addColumn<QString>("refusal");
        QTest::addColumn<QStringList>("payments");
        for (const char *e : {"sqlite", "postgresql"}) {
            const QString engine = QString::fromLatin1(e);
            const QByteArray name(e);
            // The thousands comma is accepted; change is 1,000 − 850 = 150, and only 850 is
            // stored.
            QTest::newRow(QByteArray(name + " cash 1,000 on 850").constData())
                << engine << 0 << "1,000" << "150.00" << QString()
                << QStringList{"RCPT0000001|SRVN1000001|850|1||0||1"};
            // Combo index 2 takes no more than is due, so 1,000 on 850 is refused and nothing is
            // paid.
            QTest::newRow(QByteArray(name + " card over the amount due").constData())
                << engine << 2 << "1000" << QString()
                << "ยอดรับ 1,000.00 บาท เกินยอดที่ต้องชำระ 850.00 บาท รับเกินได้เฉพาะเงินสด (ทอนเงิน)" << QStringList();
            // A letter O in place of a zero is not a number: change shows 0.00 and the dialog
            // refuses.
            QTest::newRow(QByteArray(name + " not a number").constData())
                << engine << 0 << "1O0" << "0.00" << "รับเงิน" << QStringList();
        }
    }
    void changeAndOverpayment()
    {
        QFETCH(int, method);
        QFETCH(QString, received);
        QFETCH(QString, change);
        QFETCH(QString, refusal);
        QFETCH(QStringList, payments);
        ORBIT_TEST_DATABASE(database, true, true);
        Ledger ledger(database);
        FillWindow w(database, QStringLiteral("1"));
        w.services.random.queued = {4711};
        w.chooseParty(Car);
        // The third argument sets the price, 850 in place of oil's 890.
        w.addLine(Oil, QStringLiteral("1"), QStringLiteral("850"));
        QString shownChange;
        bool changeShown = false, stayedOpen = false;
        w.pay = [&](ClosingPaymentDialog &dialog) {
            dialog.ComboMethod->setCurrentIndex(method);
            typeInto(dialog.EditReceived, received);
            shownChange = dialog.LabelChange->text();
            // The change label shows for cash only.
            changeShown = dialog.LabelChange->isVisible();
            pressEnter(dialog);
            // Still visible after Enter means the dialog refused and stayed open.
            stayedOpen = dialog.isVisible();
        };
        w.services.dialogs.answers = {true};
        w.services.dialogs.inputs = {FirstNumber};
        QVERIFY(w.click("Button14"));

        QCOMPARE(changeShown, method == 0);
        if (method == 0)
            QCOMPARE(shownChange, change);
        QCOMPARE(stayedOpen, !refusal.isEmpty());
        if (refusal.isEmpty()) {
            QCOMPARE(ledger.bills(), QStringList{FirstBill + QStringLiteral("|1|")});
        } else {
            QVERIFY2(w.services.dialogs.lastText().contains(refusal), qPrintable(w.services.dialogs.lastText()));
            // Left open, then cancelled: the bill stays held.
            QCOMPARE(ledger.bills().size(), 1);
            QCOMPARE(ledger.bills()[0].section(QLatin1Char('|'), 0, 0), QStringLiteral("TEMP4711"));
        }
        QCOMPARE(ledger.payments(), payments);
    }

    // Esc in the payment dialog cancels the closing: the bill stays held with its lines,
    // no number is given and no payment written.
    void escapeLeavesTheBillHeld_data() { TestDatabase::addEngineRows(); }
    void escapeLeavesTheBillHeld()
    {
        ORBIT_TEST_DATABASE(database, true, true);
        Ledger ledger(database);
        FillWindow w(database, QStringLiteral("1"));
        w.services.random.queued = {4711};
        w.chooseParty(Car);
        w.addLine(Labour, QStringLiteral("1"));
        // Esc rejects the dialog before anything is received.
        w.pay = [](ClosingPaymentDialog &dialog) { QTest::keyClick(&dialog, Qt::Key_Escape); };
        w.services.dialogs.answers = {true};
        w.services.dialogs.inputs = {FirstNumber};
        // Adding the first line already wrote a held header under TEMP4711.
        const QStringList heldBefore = ledger.bills();
        QCOMPARE(heldBefore.size(), 1);
        QVERIFY(heldBefore[0].startsWith(QLatin1String("TEMP4711|")));
        QVERIFY(w.click("Button14"));

        QCOMPARE(w.paymentDialogs, 1);
        QCOMPARE(ledger.bills(), heldBefore);
        // The line is still under the held number.
        QCOMPARE(ledger.tables.lines().value(0).section(QLatin1Char('|'), 0, 0), QStringLiteral("TEMP4711"));
        QVERIFY(ledger.payments().isEmpty());
        // No receipt row either, not just no bill share.
        QCOMPARE(ledger.select(QStringLiteral(" select count(*) from payment ")), QStringList{QStringLiteral("0")});
        // Still on screen to be closed later.
        QCOMPARE(w.text("Edit8"), QStringLiteral("TEMP4711"));
        // The held bill's one line is still in the window's grid.
        QCOMPARE(w.rows("DBGrid4").size(), 1);
    }

    // A deposit is taken on the held bill under a receipt of its own and shown under the
    // totals; closing asks only for the rest, and both payments follow the bill to its
    // final number. A deposit by transfer above the bill is refused.
    void depositThenClosingForTheRest_data() { TestDatabase::addEngineRows(); }
    void depositThenClosingForTheRest()
    {
        ORBIT_TEST_DATABASE(database, true, true);
        Ledger ledger(database);
        FillWindow w(database, QStringLiteral("1"));
        QVERIFY(w.click("ButtonDeposit")); // no bill yet
        // A deposit needs a bill with lines; the message is told and no dialog opens.
        QCOMPARE(w.services.dialogs.lastText(), QStringLiteral("ยังไม่มีรายการในบิล รับมัดจำไม่ได้"));
        w.services.random.queued = {4711};
        w.chooseParty(Car);
        w.addLine(Oil, QStringLiteral("1"));
        // The deposit label stays hidden until a deposit exists.
        QVERIFY(!w.shown("LabelDeposit"));

        // By transfer, more than the bill: refused in the dialog, nothing written.
        w.pay = [](ClosingPaymentDialog &dialog) {
            // Index 1 is the transfer method, which can't take more than is due: 900 against 890.
            dialog.ComboMethod->setCurrentIndex(1);
            typeInto(dialog.EditReceived, QStringLiteral("900"));
            pressEnter(dialog);
        };
        QVERIFY(w.click("ButtonDeposit"));
        QVERIFY2(w.services.dialogs.lastText().startsWith(QStringLiteral("ยอดรับ 900.00 บาท เกินยอดที่ต้องชำระ 890.00 บาท")),
                 qPrintable(w.services.dialogs.lastText()));
        QVERIFY(ledger.payments().isEmpty());

        QString depositTitle;
        // The deposit dialog has its own title and hides the credit box.
        w.pay = [&depositTitle](ClosingPaymentDialog &dialog) {
            depositTitle = dialog.windowTitle();
            QVERIFY(!dialog.CheckCredit->isVisible());
            typeInto(dialog.EditReceived, QStringLiteral("500"));
            pressEnter(dialog);
        };
        QVERIFY(w.click("ButtonDeposit"));
        QCOMPARE(depositTitle, QStringLiteral("รับมัดจำ"));
        // The deposit's receipt goes to the held number TEMP4711, with on_bill 0.
        QCOMPARE(ledger.payments(), QStringList{QStringLiteral("RCPT0000001|TEMP4711|500|1||0||0")});
        QVERIFY(w.shown("LabelDeposit"));
        // 890 − 500 = 390 left.
        QCOMPARE(w.text("LabelDeposit"), QStringLiteral("รับมัดจำแล้ว 500.00 บาท   คงเหลือ 390.00 บาท"));
        // Found again with the held bill.
        w.chooseParty(Car);
        // Choosing the party again reloads the held bill together with its deposit.
        QCOMPARE(w.text("LabelDeposit"), QStringLiteral("รับมัดจำแล้ว 500.00 บาท   คงเหลือ 390.00 บาท"));
        // The deposit keeps the bill's last line: it would pay for nothing.
        w.find<QTableWidget>("DBGrid4")->setCurrentCell(0, 0);
        // Confirms the deletion; the window then refuses it, since the deposit would be left
        // paying for nothing.
        w.services.dialogs.answers = {true};
        QVERIFY(w.click("Button12"));
        QVERIFY2(w.services.dialogs.lastText().contains(QStringLiteral("จึงลบรายการสุดท้ายของบิลที่รับมัดจำไม่ได้")),
                 qPrintable(w.services.dialogs.lastText()));
        QCOMPARE(w.rows("DBGrid4").size(), 1);

        QString paidBefore, due, proposed;
        bool receiptOnBillOffered = true;
        w.pay = [&](ClosingPaymentDialog &dialog) {
            paidBefore = dialog.LabelPaidBefore->text();
            due = dialog.LabelDue->text();
            proposed = dialog.EditReceived->text();
            receiptOnBillOffered = dialog.CheckReceiptOnBill->isEnabled();
            pressEnter(dialog);
        };
        w.services.dialogs.answers = {true};
        w.services.dialogs.inputs = {FirstNumber};
        // The closing shows the deposit as paid before, and both due and proposed amounts are the
        // rest, 390.
        QVERIFY(w.click("Button14"));
        QCOMPARE(paidBefore, QStringLiteral("500.00"));
        QCOMPARE(due, QStringLiteral("390.00"));
        QCOMPARE(proposed, QStringLiteral("390"));
        QVERIFY(!receiptOnBillOffered); // a deposit was taken: the rest gets a receipt of its own
        QCOMPARE(ledger.bills(), QStringList{FirstBill + QStringLiteral("|1|")});
        // Both payments follow the bill to SRVN1000001, and the closing's receipt is the series'
        // next, 0000002.
        QCOMPARE(ledger.payments(), (QStringList{QStringLiteral("RCPT0000001|SRVN1000001|500|1||0||0"),
                                                 QStringLiteral("RCPT0000002|SRVN1000001|390|1||0||0")}));
        // The label hides again once the bill is closed and the next one started.
        QVERIFY(!w.shown("LabelDeposit"));
    }

    // A closing that leaves the customer owing beyond the credit limit is asked of a
    // user who may edit bills and refused to others, with who may allow it; a refusal
    // or a No leaves the bill held.
    void creditLimit_data()
    {
        QTest::addColumn<QString>("engine");
        QTest::addColumn<int>("level");
        QTest::addColumn<bool>("answer");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("bill");
        // 200 owed before plus 890 now is 1,090 against a 1,000 limit; the text that follows
        // depends on the user's level.
        const QString over = QStringLiteral("ยอดค้างชำระของลูกค้ารวมบิลนี้ 1,090.00 บาท เกินวงเงินเครดิต 1,000.00 บาท\n");
        for (const char *e : {"sqlite", "postgresql"}) {
            const QString engine = QString::fromLatin1(e);
            const QByteArray name(e);
            // Level 5 is outside levels 1 to 4, so the closing is refused and the bill stays held
            // under TEMP4711.
            QTest::newRow(QByteArray(name + " level 5 is refused").constData())
                << engine << 5 << true << over + "ต้องให้ผู้ใช้ที่มีสิทธิ์แก้ไขบิล (ระดับ 1, 2, 3, 4) เป็นผู้อนุมัติ"
                << "TEMP4711";
            // Level 1 is asked, answers yes, and the bill closes on credit.
            QTest::newRow(QByteArray(name + " a supervisor allows it").constData())
                << engine << 1 << true << over + "ต้องการปิดบิลโดยค้างชำระต่อหรือไม่ ?" << "SRVN1000001|0|2027-01-11";
            // Level 4 is asked, answers no, and the bill stays held.
            QTest::newRow(QByteArray(name + " a supervisor declines").constData())
                << engine << 4 << false << over + "ต้องการปิดบิลโดยค้างชำระต่อหรือไม่ ?" << "TEMP4711";
        }
    }
    void creditLimit()
    {
        QFETCH(int, level);
        QFETCH(bool, answer);
        QFETCH(QString, shown);
        QFETCH(QString, bill);
        ORBIT_TEST_DATABASE(database, true, true);
        Ledger ledger(database);
        ledger.setCustomer(Car, QStringLiteral("cust_cre"), QStringLiteral("30"));
        // cust_limit is set as a number, 1,000.
        ledger.setCustomer(Car, QStringLiteral("cust_limit"), 1000.0);
        // Already owed: 200 of an earlier credit bill.
        {
            // An earlier window closes a 200 labour bill on credit, taking the head's first
            // number; its scope ends before the second window opens.
            FillWindow earlier(database, QStringLiteral("1"));
            earlier.services.random.queued = {4700};
            earlier.chooseParty(Car);
            earlier.addLine(Labour, QStringLiteral("1"));
            earlier.pay = [](ClosingPaymentDialog &dialog) {
                dialog.CheckCredit->click();
                pressEnter(dialog);
            };
            earlier.services.dialogs.answers = {true};
            earlier.services.dialogs.inputs = {FirstNumber};
            QVERIFY(earlier.click("Button14"));
            QCOMPARE(toldTexts(earlier.services.dialogs), QStringList()); // within the limit: not asked
        }
        QCOMPARE(ledger.bills(), QStringList{QStringLiteral("SRVN1000001|0|2027-01-11")});

        FillWindow w(database, QStringLiteral("1"));
        // CurrentLevel decides whether the over-limit closing is asked or refused.
        w.services.state.CurrentLevel = level;
        w.services.random.queued = {4711};
        w.chooseParty(Car);
        w.addLine(Oil, QStringLiteral("1"));
        // 890 more on credit: 1,090 owed in all.
        w.pay = [](ClosingPaymentDialog &dialog) {
            dialog.CheckCredit->click();
            pressEnter(dialog);
        };
        // The first answer confirms the bill, the second answers the over-limit question, which
        // level 5 never gets. No first number is queued because the head already has a bill.
        w.services.dialogs.answers = {true, answer};
        QVERIFY(w.click("Button14"));

        QCOMPARE(w.services.dialogs.lastText(), shown);
        const QStringList bills = ledger.bills();
        QCOMPARE(bills.size(), 2);
        // Held: still under its held number, nothing paid; closed: owed, due after 30 days.
        if (bill.startsWith(QLatin1String("TEMP")))
            QCOMPARE(bills[1].section(QLatin1Char('|'), 0, 0), bill);
        else
            QCOMPARE(bills[1], bill.replace(QStringLiteral("SRVN1000001"), QStringLiteral("SRVN1000002")));
        // Credit with nothing received writes no payment in any row.
        QCOMPARE(ledger.payments(), QStringList());
    }

    // A transfer shows the shop's PromptPay QR for the amount received and keeps its
    // reference; without a PromptPay ID no QR is shown.
    void transferWithPromptPayQr_data()
    {
        QTest::addColumn<QString>("engine");
        QTest::addColumn<QString>("promptPay");
        for (const char *e : {"sqlite", "postgresql"}) {
            // An ID in phone-number form, read by promptpay::parseId.
            QTest::newRow(QByteArray(e).append(" with an ID").constData()) << QString::fromLatin1(e) << "081-234-5678";
            QTest::newRow(QByteArray(e).append(" without").constData()) << QString::fromLatin1(e) << QString();
        }
    }
    void transferWithPromptPayQr()
    {
        QFETCH(QString, promptPay);
        ORBIT_TEST_DATABASE(database, true, true);
        Ledger ledger(database);
        ledger.setPromptPay(promptPay);
        // Mode "2", so 214 is due.
        FillWindow w(database, QStringLiteral("2"));
        w.services.random.queued = {4711};
        w.chooseParty(Car);
        w.addLine(Labour, QStringLiteral("1"));
        QString cashPayload, transferPayload;
        bool qrShown = false, qrForCash = true, referenceOpenForCash = true;
        QString qrCaption, qrScanned;
        int qrSize = 0;
        w.pay = [&](ClosingPaymentDialog &dialog) {
            cashPayload = dialog.Qr->payload();
            qrForCash = dialog.Qr->isVisible();
            referenceOpenForCash = dialog.EditReference->isEnabled();
            dialog.ComboMethod->setCurrentIndex(1);
            transferPayload = dialog.Qr->payload();
            qrShown = dialog.Qr->isVisible();
            qrCaption = dialog.LabelQr->text();
            if (qrShown)
                qrScanned = scanned(dialog.Qr);
            qrSize = dialog.Qr->code().size();
            typeInto(dialog.EditReference, QStringLiteral("KB 123456"));
            pressEnter(dialog);
        };
        w.services.dialogs.answers = {true};
        w.services.dialogs.inputs = {FirstNumber};
        QVERIFY(w.click("Button14"));

        // With cash chosen nothing is built and the reference box stays closed.
        QVERIFY(cashPayload.isEmpty());
        QVERIFY(!qrForCash);
        QVERIFY(!referenceOpenForCash);
        if (promptPay.isEmpty()) {
            QVERIFY(!qrShown);
            QVERIFY(transferPayload.isEmpty());
        } else {
            QVERIFY(qrShown);
            // The payload must equal promptpay::payload for the parsed ID and 21400, the amount
            // 214.00 in hundredths, and carry 214.00 as text.
            QCOMPARE(transferPayload, promptpay::payload(*promptpay::parseId(promptPay), 21400));
            QVERIFY(transferPayload.contains(QStringLiteral("5406214.00")));
            QVERIFY(qrSize > 0);
            QCOMPARE(qrCaption, QStringLiteral("สแกนจ่ายพร้อมเพย์ 214.00 บาท"));
            // What a phone would read off the screen.
            if (QStandardPaths::findExecutable(QStringLiteral("zbarimg")).isEmpty())
                qWarning("zbarimg is not installed: the QR on screen is not read back");
            else
                QCOMPARE(qrScanned, transferPayload);
        }
        const QString billNo = ledger.bills().value(0).section(QLatin1Char('|'), 0, 0);
        // Method 2 with the typed reference; on_bill 1, as the bill was paid in full at once.
        QCOMPARE(ledger.payments(), QStringList{QStringLiteral("RCPT0000001|%1|214|2|KB 123456|0||1").arg(billNo)});
    }

    // A company customer may withhold 3% of the value before VAT: offered, the rest
    // proposed as received, the certificate asked for; money and withholding together
    // pay the bill. A person is not offered it.
    void withholdingOfACompany_data() { TestDatabase::addEngineRows(); }
    void withholdingOfACompany()
    {
        ORBIT_TEST_DATABASE(database, true, true);
        Ledger ledger(database);
        // Aircon's customer gets a 13-digit cust_card before its bill; the person's bill below is
        // not offered withholding.
        ledger.setCustomer(Aircon, QStringLiteral("cust_card"), QStringLiteral("0105551234567"));
        FillWindow w(database, QStringLiteral("2"));
        w.services.random.queued = {4711};
        w.chooseParty(Aircon);
        w.addLine(Labour, QStringLiteral("5")); // 1,000 and VAT 70
        QString offered, proposed, refusal;
        // 3% of the 1,000 before VAT is 30, and 1,070 − 30 = 1,040 is proposed as received.
        w.pay = [&](ClosingPaymentDialog &dialog) {
            QVERIFY(dialog.CheckWithholding->isVisible());
            dialog.CheckWithholding->click();
            offered = dialog.EditWithholding->text();
            proposed = dialog.EditReceived->text();
            pressEnter(dialog); // no certificate yet
            // The refusal asks for the certificate number, and the dialog stays open for it.
            refusal = w.services.dialogs.lastText();
            typeInto(dialog.EditCertificate, QStringLiteral("WT-2569/001"));
            pressEnter(dialog);
        };
        w.services.dialogs.answers = {true};
        w.services.dialogs.inputs = {FirstNumber};
        QVERIFY(w.click("Button14"));

        QCOMPARE(offered, QStringLiteral("30"));
        QCOMPARE(proposed, QStringLiteral("1040"));
        QCOMPARE(refusal, QStringLiteral("กรุณาระบุเลขที่หนังสือรับรองการหักภาษี ณ ที่จ่าย (50 ทวิ)"));
        const QString billNo = ledger.bills().value(0).section(QLatin1Char('|'), 0, 0);
        QCOMPARE(ledger.bills(), QStringList{billNo + QStringLiteral("|1|")});
        // The share keeps 1,040 received plus 30 withheld with the certificate; together they pay
        // the 1,070 bill.
        QCOMPARE(ledger.payments(), QStringList{QStringLiteral("RCPT0000001|%1|1040|1||30|WT-2569/001|1").arg(billNo)});

        // A person's bill: no withholding offered.
        bool offeredToAPerson = true;
        w.pay = [&](ClosingPaymentDialog &dialog) {
            offeredToAPerson = dialog.CheckWithholding->isVisible();
            pressEnter(dialog);
        };
        // A second bill in the same window; no first number is queued because the head already has
        // a bill.
        w.services.random.queued = {4712};
        w.chooseParty(Car);
        w.addLine(Labour, QStringLiteral("5"));
        w.services.dialogs.answers = {true};
        QVERIFY(w.click("Button14"));
        QVERIFY(!offeredToAPerson);
    }

    // A drawer that won't open is said; the bill is closed and paid all the same. Only
    // cash opens it.
    void drawerFailureLosesNothing_data()
    {
        QTest::addColumn<QString>("engine");
        QTest::addColumn<int>("method");
        for (const char *e : {"sqlite", "postgresql"}) {
            QTest::newRow(QByteArray(e).append(" cash").constData()) << QString::fromLatin1(e) << 0;
            QTest::newRow(QByteArray(e).append(" card").constData()) << QString::fromLatin1(e) << 2;
        }
    }
    void drawerFailureLosesNothing()
    {
        QFETCH(int, method);
        ORBIT_TEST_DATABASE(database, true, true);
        Ledger ledger(database);
        FillWindow w(database, QStringLiteral("1"));
        const UnreachableDrawer drawer;
        // The window's drawer ports are replaced by one whose device can't be opened.
        w.window->cashDrawerPorts = &drawer;
        w.services.random.queued = {4711};
        w.chooseParty(Car);
        w.addLine(Labour, QStringLiteral("1"));
        w.pay = [method](ClosingPaymentDialog &dialog) {
            dialog.ComboMethod->setCurrentIndex(method);
            pressEnter(dialog);
        };
        w.services.dialogs.answers = {true};
        w.services.dialogs.inputs = {FirstNumber};
        QVERIFY(w.click("Button14"));

        // The failure message begins with the device's path; only cash tries the drawer, so it
        // appears for method 0 alone.
        const bool drawerTried = w.services.dialogs.lastText().startsWith(
            QStringLiteral("เปิดลิ้นชักเก็บเงินไม่ได้ (/nonexistent/orbitdesk-drawer"));
        QCOMPARE(drawerTried, method == 0);
        // The bill is closed and paid whichever method was used.
        QCOMPARE(ledger.bills(), QStringList{FirstBill + QStringLiteral("|1|")});
        QCOMPARE(ledger.payments().size(), 1);
    }

    // Stock-in bills are not paid at the counter: they close as before, without asking.
    void stockInBillsCloseWithoutPayment_data() { TestDatabase::addEngineRows(); }
    void stockInBillsCloseWithoutPayment()
    {
        ORBIT_TEST_DATABASE(database, true, true);
        Ledger ledger(database);
        // Mode "3" opens the window on stock-in bills, which offers no deposit button.
        FillWindow w(database, QStringLiteral("3"));
        QVERIFY(!w.shown("ButtonDeposit"));
        w.services.random.queued = {4711};
        w.chooseParty(Supplier);
        w.addLine(Oil, QStringLiteral("2"));
        w.services.dialogs.answers = {true};
        w.services.dialogs.inputs = {FirstNumber};
        QVERIFY(w.click("Button14"));
        QCOMPARE(w.paymentDialogs, 0);
        // One g_buy row outside the held TEMP numbers shows the bill was closed under a number.
        QCOMPARE(ledger.select(QStringLiteral(" select count(*) from g_buy where bill_no not like 'TEMP%' ")),
                 QStringList{QStringLiteral("1")});
        QCOMPARE(ledger.select(QStringLiteral(" select count(*) from payment ")), QStringList{QStringLiteral("0")});
    }
};

// QTEST_MAIN is used because the window and dialogs need a widget application.
QTEST_MAIN(ClosingPaymentTest)
#include "closingpayment_test.moc"
