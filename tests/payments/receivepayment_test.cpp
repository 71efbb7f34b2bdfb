#include "payments/paymentstore.h"
#include "payments/receiving.h"

#include "creditfixture.h"
#include "support/testdatabase.h"

#include <QTest>

using namespace creditfixture;

namespace {

PaymentInput paymentOf(const QList<PaymentShare> &shares, const QString &certificate = {})
{
    PaymentInput input;
    input.partyNo = Customer;
    input.at = QDateTime(QDate(2026, 12, 12), QTime(10, 30));
    input.method = PayMethod::Transfer;
    input.reference = QStringLiteral("KBANK-7781");
    input.certificate = certificate;
    input.user = QStringLiteral("admin");
    input.shares = shares;
    return input;
}

QStringList numbers(const QList<BillDue> &bills)
{
    QStringList shown;
    for (const BillDue &bill : bills)
        shown << QStringLiteral("%1 %2").arg(bill.billNo).arg(bill.due());
    return shown;
}

} // namespace

class ReceivePaymentTest : public QObject
{
    Q_OBJECT

private slots:
    // A customer's owed bills come oldest first, without the paid, cancelled or another
    // customer's. One payment over the three: the two paid in full become paid, the third
    // stays owed with what is left, under the first receipt number; the next payment
    // takes the next number and settles the rest.
    void onePaymentOverThreeBills_data() { TestDatabase::addEngineRows(); }
    void onePaymentOverThreeBills()
    {
        ORBIT_TEST_DATABASE(database);
        auto db = database.connect();
        fill(*db);
        PaymentStore store(database.location());
        QCOMPARE(numbers(store.openBills(Customer)),
                 (QStringList{"SRVV2000001 107000", "SRVV2000002 53500", "SRVV2000003 21400"}));
        QCOMPARE(store.openBills(Customer).first().beforeVat, 100000);
        QCOMPARE(store.owedBy(Customer), 181900);

        const Payment first = store.receive(paymentOf({{First, 107000, 0}, {Second, 53500, 0}, {Third, 10000, 0}}));
        QCOMPARE(first.receiptNo, QStringLiteral("RCPT0000001"));
        QCOMPARE(paidFlags(*db), (QStringList{"SRVV2000001|1", "SRVV2000002|1", "SRVV2000003|0", "SRVV2000004|1",
                                              "SRVV2000006|0"}));
        QCOMPARE(payments(*db), (QStringList{"RCPT0000001|CR-01|1705|2|KBANK-7781|0||admin",
                                             "RCPT0000001 SRVV2000001 1070 0", "RCPT0000001 SRVV2000002 535 0",
                                             "RCPT0000001 SRVV2000003 100 0"}));
        QCOMPARE(numbers(store.openBills(Customer)), QStringList{"SRVV2000003 11400"});

        QCOMPARE(store.receive(paymentOf({{Third, 11400, 0}})).receiptNo, QStringLiteral("RCPT0000002"));
        QVERIFY(store.openBills(Customer).isEmpty());
        QCOMPARE(paidFlags(*db).value(2), QStringLiteral("SRVV2000003|1"));
    }

    // Tax withheld settles a bill with the money: paid when the two reach what it
    // charges, owed while a satang is missing.
    void withholdingCountsTowardsPaid_data()
    {
        QTest::addColumn<QString>("engine");
        QTest::addColumn<qint64>("amount");
        QTest::addColumn<QString>("flag");
        for (const char *engine : {"sqlite", "postgresql"}) {
            QTest::addRow("%s, 1,040.00 + 30.00", engine) << QString::fromLatin1(engine) << qint64(104000) << "1";
            QTest::addRow("%s, 1,039.99 + 30.00", engine) << QString::fromLatin1(engine) << qint64(103999) << "0";
        }
    }
    void withholdingCountsTowardsPaid()
    {
        ORBIT_TEST_DATABASE(database);
        QFETCH(qint64, amount);
        QFETCH(QString, flag);
        auto db = database.connect();
        fill(*db);
        PaymentStore store(database.location());
        QCOMPARE(receiving::withholdingOffer(store.bill(First)), 3000);
        store.receive(paymentOf({{First, amount, 3000}}, QStringLiteral("WHT-69/001")));
        QCOMPARE(paidFlags(*db).value(0), QStringLiteral("SRVV2000001|") + flag);
        QCOMPARE(payments(*db).value(0),
                 QStringLiteral("RCPT0000001|CR-01|%1|2|KBANK-7781|30|WHT-69/001|admin").arg(double(amount) / 100));
        // Nothing more is offered on a bill whose tax was withheld in full.
        QCOMPARE(receiving::withholdingOffer(store.bill(First)), 0);
    }

    // A payment the store refuses writes nothing: no payment, no share, no paid flag, and
    // its receipt number is given to the next payment saved.
    void refusedPaymentWritesNothing_data()
    {
        QTest::addColumn<QString>("engine");
        QTest::addColumn<QString>("bill");
        QTest::addColumn<qint64>("amount");
        QTest::addColumn<qint64>("withholding");
        QTest::addColumn<QString>("certificate");
        QTest::addColumn<QString>("message");
        for (const char *engine : {"sqlite", "postgresql"})
            QTest::addRow("%s, overpayment", engine)
                << QString::fromLatin1(engine) << Second << qint64(53501) << qint64(0) << QString()
                << "ยอดชำระ 535.01 บาท เกินยอดค้างชำระของบิล SRVV2000002 (ค้างชำระ 535.00 บาท)";
        QTest::newRow("withheld without a certificate")
            << "sqlite" << First << qint64(104000) << qint64(3000) << QString()
            << "กรุณาระบุเลขที่หนังสือรับรองการหักภาษี ณ ที่จ่าย (50 ทวิ)";
        QTest::newRow("another customer's bill")
            << "sqlite" << QStringLiteral("SRVV2000005") << qint64(10700) << qint64(0) << QString()
            << "บิล SRVV2000005 ไม่ใช่ของลูกค้ารหัส CR-01";
        QTest::newRow("cancelled bill") << "sqlite" << QStringLiteral("SRVV2000006") << qint64(100) << qint64(0)
                                        << QString() << "บิล SRVV2000006 ถูกยกเลิกแล้ว รับชำระไม่ได้";
    }
    void refusedPaymentWritesNothing()
    {
        ORBIT_TEST_DATABASE(database);
        QFETCH(QString, bill);
        QFETCH(qint64, amount);
        QFETCH(qint64, withholding);
        QFETCH(QString, certificate);
        QFETCH(QString, message);
        auto db = database.connect();
        fill(*db);
        const QStringList flagsBefore = paidFlags(*db);
        PaymentStore store(database.location());
        // The first share is good; the refusal of the second leaves it unwritten too.
        try {
            store.receive(paymentOf({{Third, 21400, 0}, {bill, amount, withholding}}, certificate));
            QFAIL("the payment was taken");
        } catch (const Refused &refused) {
            QCOMPARE(refused.message(), message);
        }
        QCOMPARE(payments(*db), QStringList());
        QCOMPARE(paidFlags(*db), flagsBefore);
        QCOMPARE(store.receive(paymentOf({{Third, 21400, 0}})).receiptNo, QStringLiteral("RCPT0000001"));
    }

    // An amount spread over the bills oldest first, each up to its room; what is over
    // the whole lands on the newest bill, for the store to refuse by name.
    void spreadOldestFirst_data()
    {
        QTest::addColumn<QList<qint64>>("room");
        QTest::addColumn<qint64>("amount");
        QTest::addColumn<QList<qint64>>("shares");
        QTest::newRow("part of the oldest") << QList<qint64>{1000, 500, 200} << qint64(300) << QList<qint64>{300, 0, 0};
        QTest::newRow("into the second") << QList<qint64>{1000, 500, 200} << qint64(1200) << QList<qint64>{1000, 200, 0};
        QTest::newRow("exactly all") << QList<qint64>{1000, 500, 200} << qint64(1700) << QList<qint64>{1000, 500, 200};
        QTest::newRow("more than all") << QList<qint64>{1000, 500, 200} << qint64(1750) << QList<qint64>{1000, 500, 250};
        QTest::newRow("nothing") << QList<qint64>{1000, 500} << qint64(0) << QList<qint64>{0, 0};
        QTest::newRow("a bill with no room") << QList<qint64>{0, 500} << qint64(100) << QList<qint64>{0, 100};
    }
    void spreadOldestFirst()
    {
        QFETCH(QList<qint64>, room);
        QFETCH(qint64, amount);
        QFETCH(QList<qint64>, shares);
        QCOMPARE(receiving::spreadOldestFirst(room, amount), shares);
    }
};

QTEST_GUILESS_MAIN(ReceivePaymentTest)
#include "receivepayment_test.moc"
