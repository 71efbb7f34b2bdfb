#include "bills/billstore.h"
#include "common/random.h"
#include "data/dberror.h"
#include "support/billfixture.h"

#include <QCoreApplication>
#include <QProcess>
#include <QSemaphore>
#include <QTest>

#include <array>
#include <QThread>

#include <atomic>

#include <cstdio>
#include <functional>

using namespace billfixture;

namespace {

const QString Customer = QStringLiteral("กข1234");
const QString WorkerSwitch = QStringLiteral("--close-bills");

bool waitedForLock(const DbError &error)
{
    return error.condition() == EngineCondition::TableLocked || error.condition() == EngineCondition::RecordLocked;
}

// Runs a write again while another program holds the lock, as the user does when told
// to try again.
template <typename Write>
auto retried(Write write)
{
    for (int attempt = 0;; ++attempt) {
        try {
            return write();
        } catch (const DbError &error) {
            if (!waitedForLock(error) || attempt == 500)
                throw;
        }
    }
}

// A worker program: keys and closes `count` service bills of two lines each.
int closeBills(const QString &url, int count)
{
    DatabaseLocation where;
    if (!DatabaseLocation::parse(url, where))
        return 2;
    try {
        BillStore store(where, BillKind(2));
        SystemRandom random;
        const HeaderInput header = billfixture::header(Customer);
        for (int i = 0; i < count; ++i) {
            QString held;
            for (;;) {
                held = retried([&] { return store.newHeldNumber(random); });
                try {
                    retried([&] { return store.saveLine(line(store, held, Customer, QStringLiteral("SV"), QStringLiteral("0"), 1, 300), header); });
                    break;
                } catch (const DbError &error) {
                    // Another program started a bill under the same held number at the
                    // same moment: draw another.
                    if (error.condition() != EngineCondition::Constraint)
                        throw;
                }
            }
            retried([&] { return store.saveLine(line(store, held, Customer, QStringLiteral("SV"), QStringLiteral("0"), 2, 150), header); });
            const BillTotals totals = store.totals(held, 0);
            retried([&] { return store.closeBill(held, header, totals, QStringLiteral("000001")); });
        }
    } catch (const DbError &error) {
        std::fprintf(stderr, "%s\n", qPrintable(error.text()));
        return 1;
    } catch (const NumberingError &error) {
        std::fprintf(stderr, "%s\n", error.what());
        return 1;
    }
    return 0;
}

} // namespace

// Several programs closing bills of one kind at the same moment.
class BillClosingTest : public QObject
{
    Q_OBJECT

private slots:
    void fourProgramsCloseAThousandBills_data() { TestDatabase::addEngineRows(); }
    void fourProgramsCloseAThousandBills()
    {
        ORBIT_TEST_DATABASE(database);
        auto c = database.connect();
        addParties(*c);
        addProducts(*c);
        constexpr int Programs = 4;
        constexpr int BillsEach = 250;

        QList<QProcess *> programs;
        for (int i = 0; i < Programs; ++i) {
            auto *program = new QProcess(this);
            program->start(QCoreApplication::applicationFilePath(),
                           {WorkerSwitch, QString::number(BillsEach), database.url()});
            programs.append(program);
        }
        for (QProcess *program : programs) {
            QVERIFY(program->waitForFinished(240000));
            QVERIFY2(program->exitCode() == 0, program->readAllStandardError().constData());
        }

        const int bills = Programs * BillsEach;
        QCOMPARE(scalar(*c, QStringLiteral("select count(distinct bill_no) from g_sale")).toInt(), bills);
        QCOMPARE(scalar(*c, QStringLiteral("select count(*) from g_sale")).toInt(), bills);
        // Distinct and all within 000001..001000: consecutive, nothing skipped.
        QCOMPARE(scalar(*c, QStringLiteral("select min(bill_no) from g_sale")).toString(), QStringLiteral("SRVV2000001"));
        QCOMPARE(scalar(*c, QStringLiteral("select max(bill_no) from g_sale")).toString(), QStringLiteral("SRVV2001000"));
        QCOMPARE(scalar(*c, QStringLiteral("select count(*) from g_sale where substr(bill_no, 1, 5) <> 'SRVV2'")).toInt(), 0);
        // Every header with both its lines, all closed; nothing held is left behind.
        QCOMPARE(scalar(*c, QStringLiteral("select count(*) from outstock where fg_clear = '0'")).toInt(), 2 * bills);
        QCOMPARE(scalar(*c, QStringLiteral("select count(*) from g_sale g where 2 <> "
                                           "(select count(*) from outstock o where o.bill_no = g.bill_no)")).toInt(), 0);
        QCOMPARE(scalar(*c, QStringLiteral("select count(*) from outstock where substr(bill_no, 1, 4) = 'TEMP'")).toInt(), 0);
        QCOMPARE(scalar(*c, QStringLiteral("select que_inv_v from que")).toString(), QStringLiteral("SRVV2001000"));
    }

    // Two counters sell the last unit of a part at the same moment, round after round:
    // the stock check and the line are under the product's lock, so one sale goes
    // through, the other is told the stock is short, and the stock never goes below 0.
    void twoCountersSellTheLastUnit_data() { TestDatabase::addEngineRows(); }
    void twoCountersSellTheLastUnit()
    {
        ORBIT_TEST_DATABASE(database);
        auto c = database.connect();
        addParties(*c);
        addProducts(*c);
        constexpr int Rounds = 25;
        constexpr int Counters = 2;

        // Each counter keys its own held bill of the same customer, in its own thread with
        // its own connection, as two programs would.
        // Each counter has its own go-ahead, so a quick counter can't take the other's
        // and run a round ahead while the other waits for good.
        QSemaphore ready;
        std::array<QSemaphore, Counters> go;
        std::atomic<int> sold{0}, refused{0}, failed{0};
        QList<QThread *> counters;
        for (int counter = 0; counter < Counters; ++counter) {
            counters.append(QThread::create([&, counter] {
                try {
                    BillStore store(database.location(), BillKind(1));
                    const QString held = QStringLiteral("TEMP%1").arg(counter + 1);
                    for (int round = 0; round < Rounds; ++round) {
                        ready.release();
                        go[counter].acquire();
                        const auto result = retried([&] {
                            return store.saveLine(line(store, held, Customer, QStringLiteral("P1"), QStringLiteral("1"), 1, 100),
                                                  header(Customer));
                        });
                        (result.status == BillStore::LineSaved::Saved ? sold : refused)++;
                    }
                } catch (const DbError &) {
                    ++failed;
                }
            }));
            counters.last()->start();
        }
        for (int round = 0; round < Rounds; ++round) {
            // Both counters done with the round before: one unit on hand again (every
            // earlier round sold one).
            QVERIFY(ready.tryAcquire(Counters, 60000));
            Statement restock(*c);
            restock << QStringLiteral(" update product set pro_total = :ptotal where pro_no = 'P1' ");
            restock.bind(QStringLiteral(":ptotal"), double(round + 1));
            restock.execute();
            for (QSemaphore &counter : go)
                counter.release();
        }
        for (QThread *counter : counters) {
            QVERIFY(counter->wait(120000));
            delete counter;
        }
        QCOMPARE(failed.load(), 0);
        QCOMPARE(sold.load(), Rounds);
        QCOMPARE(refused.load(), Rounds);
        QCOMPARE(scalar(*c, QStringLiteral("select count(*) from outstock where accessory_no = 'P1'")).toInt(), Rounds);
        QCOMPARE(scalar(*c, QStringLiteral("select pro_total from product where pro_no = 'P1'")).toDouble()
                     - scalar(*c, QStringLiteral("select sum(qty) from outstock where stk_post = 1")).toDouble(),
                 0.0);
    }
};

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList arguments = app.arguments();
    if (arguments.size() == 4 && arguments[1] == WorkerSwitch)
        return closeBills(arguments[3], arguments[2].toInt());
    BillClosingTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "billclosing_test.moc"
