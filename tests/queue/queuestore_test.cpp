#include "queue/queuestore.h"

#include "data/dberror.h"
#include "support/testdatabase.h"

#include <QCoreApplication>
#include <QProcess>
#include <QSet>
#include <QTest>
#include <QTextStream>
#include <QUrl>
#include <QUrlQuery>

#include <algorithm>
#include <numeric>

namespace {

const QDateTime Morning(QDate(2026, 12, 12), QTime(9, 0));

const QString IssueTickets = QStringLiteral("--issue-tickets");
const QString Database = QStringLiteral("--database");

// A counter screen pressed `count` times as fast as it goes, run as a program of its
// own: says "ready" once connected, waits for a line on its input, then prints every
// number it was given. A press that meets another counter's lock is pressed again.
int issueTickets(int count, const QString &url)
{
    DatabaseLocation location;
    QString error;
    if (!DatabaseLocation::parse(url, location, &error)) {
        qCritical("%s", qPrintable(error));
        return 2;
    }
    QTextStream out(stdout);
    QTextStream in(stdin);
    try {
        QueueStore store(location);
        out << "ready" << Qt::endl;
        in.readLine();
        for (int issued = 0; issued < count;) {
            try {
                out << store.issue(QDateTime::currentDateTime()) << '\n';
                ++issued;
            } catch (const DbError &failure) {
                if (failure.condition() != EngineCondition::TableLocked
                    && failure.condition() != EngineCondition::RecordLocked)
                    throw;
            }
        }
    } catch (const DbError &failure) {
        qCritical("%s", qPrintable(failure.text()));
        return 1;
    }
    out.flush();
    return 0;
}

QList<int> numbersOf(const QList<QueueTicket> &tickets)
{
    QList<int> numbers;
    for (const QueueTicket &ticket : tickets)
        numbers.append(ticket.number);
    return numbers;
}

// Another program's write transaction on que_work, holding the lock a new ticket needs.
struct OtherWriter
{
    explicit OtherWriter(TestDatabase &database) : connection(database.connect(QStringLiteral("other")))
    {
        connection->run(connection->dialect().beginTransaction());
        const QString lock = connection->dialect().lockTable(QStringLiteral("que_work"));
        if (!lock.isEmpty())
            connection->run(lock);
    }
    void release() { connection->run(QStringLiteral("rollback")); }
    std::unique_ptr<Connection> connection;
};

} // namespace

class QueueStoreTest : public QObject
{
    Q_OBJECT

private slots:
    // 1 on an empty table; taking a ticket into service frees no number; two windows
    // count on from each other; after a clear numbering starts again at 1.
    void numbering_data() { TestDatabase::addEngineRows(); }
    void numbering()
    {
        ORBIT_TEST_DATABASE(database);
        QueueStore counter(database.location());
        QueueStore otherCounter(database.location());
        QCOMPARE(counter.nextNumber(), 1);
        for (int expected = 1; expected <= 5; ++expected)
            QCOMPARE(counter.issue(Morning.addSecs(expected)), expected);

        counter.setState(counter.readAll()[2], QueueStore::Taken);
        QCOMPARE(otherCounter.nextNumber(), 6);
        QCOMPARE(otherCounter.issue(Morning), 6);
        QCOMPARE(counter.nextNumber(), 7);

        counter.clear();
        QCOMPARE(otherCounter.readAll(), QList<QueueTicket>());
        QCOMPARE(otherCounter.nextNumber(), 1);
        QCOMPARE(counter.issue(Morning), 1);
    }

    // Waiting tickets lowest first; a state flips both ways and keeps number and issue time.
    void listsAndStates_data() { TestDatabase::addEngineRows(); }
    void listsAndStates()
    {
        ORBIT_TEST_DATABASE(database);
        QueueStore store(database.location());
        const QDateTime at[] = {Morning, Morning.addSecs(75), Morning.addSecs(3600), Morning.addDays(1)};
        for (const QDateTime &issued : at)
            store.issue(issued);
        const QString W = QueueStore::Waiting;
        const QString T = QueueStore::Taken;

        store.setState(store.readWaiting()[2], T); // ticket 3
        store.setState(store.readWaiting()[0], T); // ticket 1
        QCOMPARE(store.readWaiting(), (QList<QueueTicket>{{2, at[1], W}, {4, at[3], W}}));
        QCOMPARE(store.readAll(), (QList<QueueTicket>{{1, at[0], T}, {2, at[1], W}, {3, at[2], T}, {4, at[3], W}}));

        store.setState(store.readAll()[2], W);
        QCOMPARE(store.readWaiting(), (QList<QueueTicket>{{2, at[1], W}, {3, at[2], W}, {4, at[3], W}}));
    }

    // A press while another counter holds the lock is refused as a lock, leaves nothing
    // behind, and goes through once the lock is gone.
    void lockedByAnotherCounter_data() { TestDatabase::addEngineRows(); }
    void lockedByAnotherCounter()
    {
        ORBIT_TEST_DATABASE(database);
        QueueStore store(database.location());
        store.issue(Morning);
        OtherWriter other(database);
        try {
            store.issue(Morning);
            QFAIL("a ticket was issued while another counter held the lock");
        } catch (const DbError &error) {
            QCOMPARE(error.condition(), EngineCondition::TableLocked);
        }
        other.release();
        QCOMPARE(store.issue(Morning), 2);
        QCOMPARE(numbersOf(store.readAll()), (QList<int>{1, 2}));
    }

    // Two counters pressing at the same moment, 200 times each, get 400 different numbers.
    void twoCountersAtOnce_data() { TestDatabase::addEngineRows(); }
    void twoCountersAtOnce()
    {
        ORBIT_TEST_DATABASE(database);
        const int each = 200;
        const QStringList arguments{IssueTickets, QString::number(each), Database, database.url()};
        QProcess counters[2];
        for (QProcess &counter : counters) {
            counter.start(QCoreApplication::applicationFilePath(), arguments);
            QVERIFY(counter.waitForStarted());
        }
        // Both connected before either presses, so that their presses overlap.
        for (QProcess &counter : counters) {
            while (!counter.canReadLine())
                QVERIFY2(counter.waitForReadyRead(30000), counter.readAllStandardError().constData());
            QCOMPARE(counter.readLine().trimmed(), QByteArray("ready"));
        }
        for (QProcess &counter : counters) {
            counter.write("go\n");
            QVERIFY(counter.waitForBytesWritten());
        }

        QList<int> given;
        for (QProcess &counter : counters) {
            if (!counter.waitForFinished(60000))
                counter.kill();
            QCOMPARE(counter.exitStatus(), QProcess::NormalExit);
            QVERIFY2(counter.exitCode() == 0, counter.readAllStandardError().constData());
            const QList<QByteArray> lines = counter.readAllStandardOutput().trimmed().split('\n');
            QCOMPARE(lines.size(), each);
            for (const QByteArray &line : lines)
                given.append(line.toInt());
        }
        std::sort(given.begin(), given.end());
        QList<int> expected(2 * each);
        std::iota(expected.begin(), expected.end(), 1);
        QCOMPARE(given, expected);
        QCOMPARE(numbersOf(QueueStore(database.location()).readAll()), expected);
    }
};

int main(int argc, char **argv)
{
    QCoreApplication application(argc, argv);
    const QStringList arguments = application.arguments();
    if (const qsizetype at = arguments.indexOf(IssueTickets); at >= 0)
        return issueTickets(arguments.value(at + 1).toInt(), arguments.value(arguments.indexOf(Database) + 1));
    QueueStoreTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "queuestore_test.moc"
