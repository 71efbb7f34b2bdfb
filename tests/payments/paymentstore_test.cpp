/*
 * Tests receiving money on service bills through PaymentStore, with BillStore keying and closing
 * the bills, on both engines. The same binary also serves as a worker: main runs receivePayments
 * or receiveKilledPayment when given a worker switch, so tests can start a second program on the
 * same database. Money in shares and settlements is in hundredths of a baht (107000 is 1,070.00),
 * while the payment table holds baht (42100 reads back as 421.0). Each test builds its database,
 * fills the VAT month, closes bills, then checks rows, flags and due figures.
 */
#include "payments/paymentstore.h"

#include "bills/billstore.h"
#include "bills/notestore.h"
#include "common/random.h"
#include "data/dberror.h"
#include "data/statement.h"
#include "data/storeddate.h"
#include "support/vatfixture.h"

#include <QCoreApplication>
#include <QProcess>
#include <QTest>

#include <csignal>
#include <cstdio>

using billfixture::scalar;

namespace {

// main compares the first argument with these to decide between running a worker and running the
// tests.
const QString ManyPaymentsSwitch = QStringLiteral("--receive-payments");
const QString KilledPaymentSwitch = QStringLiteral("--killed-payment");

const QString Customer = vatfixture::Company;
const QDate BillDate{2026, 12, 12}; // billfixture::header's date
// Later than BillDate; every PaymentInput from payment() carries it, and onePaymentOverThreeBills
// checks it comes back unchanged.
const QDateTime PaidAt{QDate(2026, 12, 20), QTime(9, 15)};

// Keys a VAT service bill of one line (SV at `price`, 7 % VAT) and returns its held number.
QString keyBill(BillStore &store, double price, const QString &party = Customer)
{
    // The held number is the bill's number only until closing; close returns the final number that
    // payments and flags are checked under.
    SystemRandom random;
    const QString held = store.newHeldNumber(random);
    store.saveLine(billfixture::line(store, held, party, QStringLiteral("SV"), QStringLiteral("0"), 1, price),
                   billfixture::header(party));
    return held;
}

QString close(BillStore &store, const QString &held, const Settlement *settlement, const QString &party = Customer)
{
    // Returns the number the bill is closed under, which is what later queries and payments must
    // use.
    return store.closeBill(held, billfixture::header(party), store.totals(held, 0), QStringLiteral("000001"), settlement);
}

Settlement paidNow(qint64 amount, PayMethod method = PayMethod::Cash)
{
    Settlement s;
    s.amount = amount;
    s.method = method;
    s.user = QStringLiteral("admin");
    s.at = QDateTime(BillDate, QTime(11, 0));
    return s;
}

Settlement onCredit()
{
    Settlement s = paidNow(0);
    s.onCredit = true;
    return s;
}

PaymentInput payment(QList<PaymentShare> shares, const QString &party = Customer)
{
    PaymentInput in;
    in.partyNo = party;
    in.at = PaidAt;
    in.method = PayMethod::Transfer;
    in.reference = QStringLiteral("KB 0042");
    in.user = QStringLiteral("admin");
    in.shares = std::move(shares);
    return in;
}

void setCreditTerm(Connection &c, const QString &term)
{
    // The term is stored as free text; the test rows put a plain number, a number followed by
    // text, text with no number, and a null there.
    Statement q(c);
    q << QStringLiteral(" update customer set cust_cre = :pterm where cust_no = :pno ");
    q.bind(QStringLiteral(":pterm"), term).bind(QStringLiteral(":pno"), Customer);
    q.execute();
}

QString paidFlag(Connection &c, const QString &billNo)
{
    // A bill that is paid in full reads "1"; one owing money reads "0".
    return scalar(c, QStringLiteral("select fg_paid from g_sale where bill_no = :p"), billNo).toString();
}

QDate dueDate(Connection &c, const QString &billNo)
{
    // Once a bill is paid the tests expect an invalid date here, so the due date is cleared.
    return storedDate(scalar(c, QStringLiteral("select due_date from g_sale where bill_no = :p"), billNo));
}

int count(Connection &c, const QString &table)
{
    // The table name is joined into the text, so only fixed table names are passed.
    return scalar(c, QStringLiteral("select count(*) from ") + table).toInt();
}

bool waitedForLock(const DbError &error)
{
    // Only these two conditions mean another program held a lock and the worker should try again;
    // any other database error ends it.
    return error.condition() == EngineCondition::TableLocked || error.condition() == EngineCondition::RecordLocked;
}

// A worker program: receives `count` payments of one baht on the credit bill given,
// trying again while another program holds the numbering lock.
int receivePayments(const QString &url, const QString &billNo, int count)
{
    DatabaseLocation where;
    // Exit code 2 means the URL could not be read, 1 a failed payment (its text on stderr), 0
    // success.
    if (!DatabaseLocation::parse(url, where))
        return 2;
    // One store serves every payment and every retry.
    PaymentStore store(where);
    for (int i = 0; i < count; ++i)
        for (int attempt = 0;; ++attempt) {
            try {
                // 100 is one baht, taken off the same credit bill each time.
                store.receive(payment({{billNo, 100, 0}}));
                break;
            } catch (const DbError &error) {
                // attempt runs from 0 to 500, so each payment is tried at most 501 times before
                // the worker gives up.
                if (!waitedForLock(error) || attempt == 500) {
                    std::fprintf(stderr, "%s\n", qPrintable(error.text()));
                    return 1;
                }
            }
        }
    return 0;
}

// A worker program killed on the spot while it writes the second bill's share of one
// payment over two bills: the receipt number, the payment and the first share are
// written but not committed.
int receiveKilledPayment(const QString &url, const QString &first, const QString &second)
{
    DatabaseLocation where;
    if (!DatabaseLocation::parse(url, where))
        return 2;
    PaymentStore store(where);
    int shares = 0;
    // The observer is called with each statement; the second statement inserting into pay_bill
    // kills the process with SIGKILL, which cannot be caught, so no cleanup runs after it.
    Statement::observer() = [&shares](const Statement &statement) {
        if (statement.text().contains(QLatin1String("insert into pay_bill")) && ++shares == 2)
            ::raise(SIGKILL);
    };
    // Both shares are within what the bills owe (10700 and 21400), so the payment gets to its
    // second share instead of being refused.
    store.receive(payment({{first, 1000, 0}, {second, 1000, 0}}));
    return 0;
}

} // namespace

// Money received on service/sale bills: at closing, as deposits, later over several
// bills, with tax withheld; on a VAT shop's month (support/vatfixture.h) whose bills of
// before payments were kept stay as they were.
class PaymentStoreTest : public QObject
{
    Q_OBJECT

private slots:
    // A deposit on a held bill follows it to its final number; the rest paid at closing
    // makes the bill paid, each payment under its own receipt.
    void depositFollowsTheBillToItsNumber_data() { TestDatabase::addEngineRows(); }
    void depositFollowsTheBillToItsNumber()
    {
        ORBIT_TEST_DATABASE(database);
        BillFixture bills(database);
        vatfixture::fill(bills);
        Connection &c = bills.db();
        BillStore store(database.location(), BillKind(2));
        PaymentStore payments(database.location());
        // Left held, not closed: the deposit below goes onto the held number.
        const QString held = keyBill(store, 1000); // 1,070.00 with VAT

        PaymentInput takenIn = payment({{held, 30000, 0}});
        takenIn.at = QDateTime(BillDate, QTime(8, 30));
        // Taken at 8:30, before the 11:00 closing; being first, it uses the first receipt number.
        const Payment deposit = payments.receive(takenIn);
        QCOMPARE(deposit.receiptNo, QStringLiteral("RCPT0000001"));
        // 107000 less the 30000 deposit.
        QCOMPARE(payments.bill(held).due(), 77000);

        const Settlement rest = paidNow(77000);
        // Paying the remaining 77000 at closing brings what is owed to zero.
        const QString billNo = close(store, held, &rest);

        QCOMPARE(billNo, QStringLiteral("SRVV2000005"));
        // No share stays under the held number: the deposit's share was moved to the final number.
        QCOMPARE(scalar(c, QStringLiteral("select count(*) from pay_bill where bill_no = :p"), held).toInt(), 0);
        const QList<Payment> paid = payments.paymentsOf(billNo);
        QCOMPARE(paid.size(), 2);
        QCOMPARE(paid[0].receiptNo, QStringLiteral("RCPT0000001"));
        QCOMPARE(paid[0].shares, (QList<PaymentShare>{{billNo, 30000, 0}}));
        QCOMPARE(paid[1].receiptNo, QStringLiteral("RCPT0000002"));
        QCOMPARE(paid[1].shares, (QList<PaymentShare>{{billNo, 77000, 0}}));
        QCOMPARE(paid[1].method, PayMethod::Cash);
        // A deposit came first, so the bill is not the only receipt.
        QVERIFY(!paid[1].onBill); // a deposit came first: the bill is not the only receipt
        QCOMPARE(paidFlag(c, billNo), QStringLiteral("1"));
        QCOMPARE(payments.bill(billNo).due(), 0);
        QVERIFY(!dueDate(c, billNo).isValid());
        QVERIFY(payments.openBills(Customer).isEmpty());
    }

    // Paid in full at once, the bill may be its own receipt; paid in part it is owed
    // from its date, and later payments bring it to paid.
    void partPaymentsToFull_data() { TestDatabase::addEngineRows(); }
    void partPaymentsToFull()
    {
        ORBIT_TEST_DATABASE(database);
        BillFixture bills(database);
        vatfixture::fill(bills);
        Connection &c = bills.db();
        BillStore store(database.location(), BillKind(2));
        PaymentStore payments(database.location());

        Settlement whole = paidNow(107000);
        // The whole 107000 is paid at closing, so the bill itself may serve as the receipt.
        whole.receiptOnBill = true;
        const QString onBill = close(store, keyBill(store, 1000), &whole);
        QVERIFY(payments.paymentsOf(onBill).first().onBill);
        QCOMPARE(paidFlag(c, onBill), QStringLiteral("1"));

        const Settlement part = paidNow(50000);
        // 50000 of 107000 is paid at closing, leaving 57000 owed, due from the bill date itself.
        const QString billNo = close(store, keyBill(store, 1000), &part);
        QCOMPARE(paidFlag(c, billNo), QStringLiteral("0"));
        QCOMPARE(dueDate(c, billNo), BillDate);
        QCOMPARE(payments.openBills(Customer).size(), 1);
        QCOMPARE(payments.owedBy(Customer), 57000);

        payments.receive(payment({{billNo, 30000, 0}}));
        QCOMPARE(paidFlag(c, billNo), QStringLiteral("0"));
        payments.receive(payment({{billNo, 27000, 0}}));
        QCOMPARE(paidFlag(c, billNo), QStringLiteral("1"));
        QCOMPARE(payments.owedBy(Customer), 0);
        // Four payments: the whole one, the part at closing and the two later ones, each with its
        // own receipt, so the counter ends at RCPT0000004.
        QCOMPARE(count(c, QStringLiteral("payment")), 4);
        QCOMPARE(scalar(c, QStringLiteral("select last_no from bill_number where head = 'RCPT'")).toString(),
                 QStringLiteral("RCPT0000004"));
    }

    // A credit sale is owed from the bill date plus the customer's credit days.
    void creditSaleDueAfterTheCustomersTerm_data()
    {
        QTest::addColumn<QString>("engine");
        QTest::addColumn<QString>("term");
        QTest::addColumn<int>("days");
        // For each engine: a number gives that many days; a number followed by text still gives
        // its number; text with no number ("cash term") and a null ("no term") both give zero
        // days.
        for (const QString &engine : {QStringLiteral("sqlite"), QStringLiteral("postgresql")}) {
            const QByteArray e = engine.toLatin1();
            QTest::newRow(QByteArray(e + " 30 days").constData()) << engine << QStringLiteral("30") << 30;
            QTest::newRow(QByteArray(e + " 45 วัน").constData()) << engine << QStringLiteral("45 วัน") << 45;
            QTest::newRow(QByteArray(e + " cash term").constData()) << engine << QStringLiteral("สด") << 0;
            QTest::newRow(QByteArray(e + " no term").constData()) << engine << QString() << 0;
        }
    }
    void creditSaleDueAfterTheCustomersTerm()
    {
        ORBIT_TEST_DATABASE(database);
        QFETCH(QString, term);
        QFETCH(int, days);
        BillFixture bills(database);
        vatfixture::fill(bills);
        Connection &c = bills.db();
        setCreditTerm(c, term);
        BillStore store(database.location(), BillKind(2));
        PaymentStore payments(database.location());

        const Settlement credit = onCredit();
        const QString billNo = close(store, keyBill(store, 500), &credit);

        QCOMPARE(paidFlag(c, billNo), QStringLiteral("0"));
        QCOMPARE(dueDate(c, billNo), BillDate.addDays(days));
        QCOMPARE(count(c, QStringLiteral("payment")), 0);
        const QList<BillDue> open = payments.openBills(Customer);
        QCOMPARE(open.size(), 1);
        QCOMPARE(open.first().billNo, billNo);
        // 500.00 plus 7 % VAT is 535.00.
        QCOMPARE(open.first().due(), 53500);
    }

    // One payment over three bills: one receipt, a share per bill, each bill's flag by
    // what it still owes.
    void onePaymentOverThreeBills_data() { TestDatabase::addEngineRows(); }
    void onePaymentOverThreeBills()
    {
        ORBIT_TEST_DATABASE(database);
        BillFixture bills(database);
        vatfixture::fill(bills);
        Connection &c = bills.db();
        BillStore store(database.location(), BillKind(2));
        PaymentStore payments(database.location());
        const Settlement credit = onCredit();
        QStringList numbers;
        // Bills of 107.00, 214.00 and 321.00 with VAT.
        for (const double price : {100.0, 200.0, 300.0})
            numbers.append(close(store, keyBill(store, price), &credit));

        // The first two bills get exactly what they owe; the third gets 100.00 of its 321.00.
        const Payment paid = payments.receive(payment({{numbers[0], 10700, 0}, {numbers[1], 21400, 0}, {numbers[2], 10000, 0}}));

        QCOMPARE(paid.receiptNo, QStringLiteral("RCPT0000001"));
        // 10700 + 21400 + 10000.
        QCOMPARE(paid.amount(), 42100);
        QCOMPARE(count(c, QStringLiteral("payment")), 1);
        QCOMPARE(scalar(c, QStringLiteral("select amount from payment")).toDouble(), 421.0);
        QCOMPARE(scalar(c, QStringLiteral("select count(*) from pay_bill where rcpt_no = :p"), paid.receiptNo).toInt(), 3);
        QCOMPARE(paidFlag(c, numbers[0]), QStringLiteral("1"));
        QCOMPARE(paidFlag(c, numbers[1]), QStringLiteral("1"));
        QCOMPARE(paidFlag(c, numbers[2]), QStringLiteral("0"));
        const std::optional<Payment> stored = payments.payment(paid.receiptNo);
        QVERIFY(stored);
        QCOMPARE(stored->shares, paid.shares);
        QCOMPARE(stored->method, PayMethod::Transfer);
        QCOMPARE(stored->reference, QStringLiteral("KB 0042"));
        QCOMPARE(stored->at, PaidAt);
        // Only the third bill still owes: 32100 - 10000 = 22100.
        QCOMPARE(payments.owedBy(Customer), 32100 - 10000);
    }

    // A company withholds 3 % of the value before VAT: the bill is paid when the money
    // and the tax withheld reach its total.
    void withholdingCountsTowardsPaid_data() { TestDatabase::addEngineRows(); }
    void withholdingCountsTowardsPaid()
    {
        ORBIT_TEST_DATABASE(database);
        BillFixture bills(database);
        vatfixture::fill(bills);
        Connection &c = bills.db();
        BillStore store(database.location(), BillKind(2));
        PaymentStore payments(database.location());
        const Settlement credit = onCredit();
        const QString billNo = close(store, keyBill(store, 1000), &credit);
        // 1,000.00 before VAT, so 3 % withheld is 3000 and the money paid is 107000 - 3000 =
        // 104000.
        QCOMPARE(payments.bill(billNo).beforeVat, 100000);

        PaymentInput in = payment({{billNo, 104000, 3000}});
        in.certificate = QStringLiteral("WT-2026/118");
        // Tax is withheld here, so a certificate is given; without one the payment is refused (see
        // refusedPaymentsWriteNothing).
        payments.receive(in);

        // 104000 money plus 3000 withheld meets the 107000 total, so the bill counts as paid.
        QCOMPARE(paidFlag(c, billNo), QStringLiteral("1"));
        QCOMPARE(scalar(c, QStringLiteral("select wht from payment")).toDouble(), 30.0);
        QCOMPARE(scalar(c, QStringLiteral("select wht_cert from payment")).toString(), QStringLiteral("WT-2026/118"));
        const BillDue due = payments.bill(billNo);
        QCOMPARE(due.paid, 104000);
        QCOMPARE(due.withheld, 3000);
        QCOMPARE(due.due(), 0);
    }

    // A credit note lowers what a bill owes: one that meets what was paid settles it; one
    // below it (money to give back) is still saved, the bill staying paid.
    void creditNotesSettleWhatIsOwed_data() { TestDatabase::addEngineRows(); }
    void creditNotesSettleWhatIsOwed()
    {
        ORBIT_TEST_DATABASE(database);
        BillFixture bills(database);
        vatfixture::fill(bills);
        Connection &c = bills.db();
        BillStore store(database.location(), BillKind(2));
        PaymentStore payments(database.location());
        const Settlement credit = onCredit();
        const QString billNo = close(store, keyBill(store, 1000), &credit);
        // Half of 107000 is paid, leaving 53500.
        payments.receive(payment({{billNo, 53500, 0}}));
        const auto creditNote = [&](double offBeforeVat) {
            NoteInput note;
            note.kind = NoteKind::Credit;
            note.billNo = billNo;
            note.date = BillDate.addDays(10);
            note.reason = notekind::reasons(NoteKind::Credit).first();
            note.user = QStringLiteral("admin");
            note.now = QDateTime(note.date, QTime(9, 0));
            // The whole-bill change takes the amount off the value before VAT.
            note.changes = {{NoteChange::Kind::WholeBill, 0, 0, 0, offBeforeVat}};
            NoteStore(database.location()).save(note);
        };

        // 500.00 before VAT is 535.00 with VAT, which equals the 53500 left, so due() becomes
        // zero.
        creditNote(500); // 535.00 with its VAT: what is left
        QCOMPARE(payments.bill(billNo).due(), 0);
        QCOMPARE(paidFlag(c, billNo), QStringLiteral("1"));
        QVERIFY(payments.openBills(Customer).isEmpty());

        creditNote(100);
        // A further 100.00 before VAT is 107.00 with VAT, so the bill is owed -10700 and its flag
        // stays "1".
        QCOMPARE(payments.bill(billNo).due(), -10700);
        QCOMPARE(paidFlag(c, billNo), QStringLiteral("1"));
        QCOMPARE(count(c, QStringLiteral("debt_note")), 2);
    }

    // Refused payments say why and write nothing: no receipt number used, no row, no flag.
    void refusedPaymentsWriteNothing_data()
    {
        QTest::addColumn<QString>("engine");
        QTest::addColumn<QString>("fault");
        QTest::addColumn<QString>("message");
        for (const QString &engine : {QStringLiteral("sqlite"), QStringLiteral("postgresql")}) {
            const QByteArray e = engine.toLatin1();
            // Each row names a fault for the test to set up and text its refusal message must
            // contain.
            QTest::newRow(QByteArray(e + " more than owed").constData()) << engine << QStringLiteral("over") << QStringLiteral("เกินยอดค้างชำระของบิล");
            QTest::newRow(QByteArray(e + " over across two bills").constData()) << engine << QStringLiteral("over-second") << QStringLiteral("เกินยอดค้างชำระของบิล");
            QTest::newRow(QByteArray(e + " withheld without certificate").constData()) << engine << QStringLiteral("certificate") << QStringLiteral("50 ทวิ");
            QTest::newRow(QByteArray(e + " another customer's bill").constData()) << engine << QStringLiteral("party") << QStringLiteral("ไม่ใช่ของลูกค้า");
            QTest::newRow(QByteArray(e + " cancelled bill").constData()) << engine << QStringLiteral("cancelled") << QStringLiteral("ถูกยกเลิก");
            QTest::newRow(QByteArray(e + " nothing paid").constData()) << engine << QStringLiteral("zero") << QStringLiteral("กรุณาระบุยอดรับชำระ");
            QTest::newRow(QByteArray(e + " one bill twice").constData()) << engine << QStringLiteral("twice") << QStringLiteral("ซ้ำ");
            QTest::newRow(QByteArray(e + " no such bill").constData()) << engine << QStringLiteral("missing") << QStringLiteral("ไม่พบบิล");
            QTest::newRow(QByteArray(e + " no bill").constData()) << engine << QStringLiteral("none") << QStringLiteral("กรุณาเลือกบิล");
        }
    }
    void refusedPaymentsWriteNothing()
    {
        ORBIT_TEST_DATABASE(database);
        QFETCH(QString, fault);
        QFETCH(QString, message);
        BillFixture bills(database);
        vatfixture::fill(bills);
        Connection &c = bills.db();
        BillStore store(database.location(), BillKind(2));
        PaymentStore payments(database.location());
        const Settlement credit = onCredit();
        // Both bills are closed on credit, so neither has a payment before the refused one is
        // tried.
        const QString first = close(store, keyBill(store, 100), &credit);   // 107.00
        const QString second = close(store, keyBill(store, 200), &credit);  // 214.00
        // The second bill is cancelled only in the "cancelled" row; in every other row " and 1 =
        // 0" makes the update match nothing.
        c.run(QStringLiteral("update g_sale set fg_cancel = '1' where bill_no = '") + second + QStringLiteral("'")
              + (fault == QLatin1String("cancelled") ? QString() : QStringLiteral(" and 1 = 0")));

        // This share alone is accepted; each fault below replaces it or the party.
        QList<PaymentShare> shares{{first, 10700, 0}};
        QString party = Customer;
        // "over" pays 107.01 on 107.00; "over-second" pays 200.00 plus 14.01 withheld on a 214.00
        // bill, so the refusal comes on the second share after a valid first one.
        if (fault == QLatin1String("over"))
            shares = {{first, 10701, 0}};
        else if (fault == QLatin1String("over-second"))
            shares = {{first, 10700, 0}, {second, 20000, 1401}};
        else if (fault == QLatin1String("certificate"))
            shares = {{first, 10400, 300}};
        else if (fault == QLatin1String("party"))
            party = vatfixture::Person;
        else if (fault == QLatin1String("cancelled"))
            shares = {{second, 1000, 0}};
        else if (fault == QLatin1String("zero"))
            shares = {{first, 0, 0}};
        else if (fault == QLatin1String("twice"))
            shares = {{first, 100, 0}, {first, 100, 0}};
        else if (fault == QLatin1String("missing"))
            shares = {{QStringLiteral("SRVV2999999"), 100, 0}};
        else if (fault == QLatin1String("none"))
            shares = {};

        try {
            payments.receive(payment(shares, party));
            QFAIL("the payment was received");
        } catch (const Refused &refused) {
            QVERIFY2(refused.message().contains(message), qPrintable(refused.message()));
        }
        // Whichever share was refused, nothing is left: no payment, no share, no receipt numbering
        // row and no change to what the first bill owes.
        QCOMPARE(count(c, QStringLiteral("payment")), 0);
        QCOMPARE(count(c, QStringLiteral("pay_bill")), 0);
        QCOMPARE(scalar(c, QStringLiteral("select count(*) from bill_number where head = 'RCPT'")).toInt(), 0);
        QCOMPARE(paidFlag(c, first), QStringLiteral("0"));
        QCOMPARE(payments.bill(first).due(), 10700);
    }

    // Two programs receiving payments at the same moment: every receipt number once,
    // none skipped, and no payment lost.
    void receiptsFromTwoProgramsAtOnce_data() { TestDatabase::addEngineRows(); }
    void receiptsFromTwoProgramsAtOnce()
    {
        ORBIT_TEST_DATABASE(database);
        BillFixture bills(database);
        vatfixture::fill(bills);
        // The credit bill is closed through a store that exists only inside this lambda.
        const QString billNo = [&] {
            BillStore store(database.location(), BillKind(2));
            const Settlement credit = onCredit();
            return close(store, keyBill(store, 1000), &credit);
        }();
        constexpr int Each = 25;
        QList<QProcess *> programs;
        for (int i = 0; i < 2; ++i) {
            auto *program = new QProcess(this);
            // Each program is this binary run as a worker: 25 payments of one baht on the same
            // bill, with the database URL last.
            program->start(QCoreApplication::applicationFilePath(),
                           {ManyPaymentsSwitch, billNo, QString::number(Each), database.url()});
            programs.append(program);
        }
        for (QProcess *program : programs) {
            // Up to 120 seconds each; a nonzero exit fails the test with the worker's stderr.
            QVERIFY(program->waitForFinished(120000));
            QVERIFY2(program->exitCode() == 0, program->readAllStandardError().constData());
        }
        Connection &c = bills.db();
        // 50 distinct numbers from RCPT0000001 to RCPT0000050: none repeated and none skipped.
        QCOMPARE(scalar(c, QStringLiteral("select count(distinct rcpt_no) from payment")).toInt(), 2 * Each);
        QCOMPARE(scalar(c, QStringLiteral("select min(rcpt_no) from payment")).toString(), QStringLiteral("RCPT0000001"));
        QCOMPARE(scalar(c, QStringLiteral("select max(rcpt_no) from payment")).toString(), QStringLiteral("RCPT0000050"));
        // 107000 less 50 payments of 100 is 102000.
        QCOMPARE(PaymentStore(database.location()).bill(billNo).due(), 107000 - 2 * Each * 100);
    }

    // A program killed while it saves a payment leaves nothing of it; the next payment
    // takes the first receipt number.
    void killedWhileSavingLeavesNothing_data() { TestDatabase::addEngineRows(); }
    void killedWhileSavingLeavesNothing()
    {
        ORBIT_TEST_DATABASE(database);
        BillFixture bills(database);
        vatfixture::fill(bills);
        Connection &c = bills.db();
        BillStore store(database.location(), BillKind(2));
        const Settlement credit = onCredit();
        const QString first = close(store, keyBill(store, 100), &credit);
        const QString second = close(store, keyBill(store, 200), &credit);

        QProcess program;
        // The worker pays 10.00 on each of the two bills and is killed at the second share.
        program.start(QCoreApplication::applicationFilePath(), {KilledPaymentSwitch, first, second, database.url()});
        QVERIFY(program.waitForFinished(60000));
        // A CrashExit shows the SIGKILL was reached.
        QCOMPARE(program.exitStatus(), QProcess::CrashExit);

        // Neither the payment, the first share, nor the receipt numbering row survives the kill.
        QCOMPARE(count(c, QStringLiteral("payment")), 0);
        QCOMPARE(count(c, QStringLiteral("pay_bill")), 0);
        QCOMPARE(scalar(c, QStringLiteral("select count(*) from bill_number where head = 'RCPT'")).toInt(), 0);
        PaymentStore payments(database.location());
        QCOMPARE(payments.bill(first).due(), 10700);
        // The killed payment used up no receipt number, so the next one still gets the first.
        QCOMPARE(payments.receive(payment({{first, 1000, 0}})).receiptNo, QStringLiteral("RCPT0000001"));
    }
};

// With five arguments and a worker switch, the arguments are read as switch, then bill (or first
// bill), then count (or second bill), then database URL. Anything else runs the test class with
// the original argc and argv.
int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList arguments = app.arguments();
    if (arguments.size() == 5 && arguments[1] == ManyPaymentsSwitch)
        return receivePayments(arguments[4], arguments[2], arguments[3].toInt());
    if (arguments.size() == 5 && arguments[1] == KilledPaymentSwitch)
        return receiveKilledPayment(arguments[4], arguments[2], arguments[3]);
    PaymentStoreTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "paymentstore_test.moc"
