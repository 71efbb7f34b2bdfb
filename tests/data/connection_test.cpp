#include "data/connection.h"
#include "data/statement.h"
#include "support/testdatabase.h"

#include <QTest>

// Statements of the same text share what the engine prepared, and a PostgreSQL session
// outlives its Connection for the next one: neither may leak a value, a row position,
// a mode or a dead session from one use to the next.
class ConnectionTest : public QObject
{
    Q_OBJECT

private:
    static void addLine(Connection &c, const QString &billNo, const QVariant &qty)
    {
        Statement insert(c);
        insert << QStringLiteral(" insert into outstock (bill_no, accessory_no, qty, stk_post) values (:pbill_no, 'P1', :pqty, 1) ");
        insert.bind(QStringLiteral(":pbill_no"), billNo).bind(QStringLiteral(":pqty"), qty);
        insert.execute();
    }

    static int lines(Connection &c)
    {
        Statement count(c);
        count << QStringLiteral(" select count(*) from outstock ");
        count.open();
        return count.next() ? count.value(0).toInt() : -1;
    }

    static int backend(Connection &c)
    {
        Statement pid(c);
        pid << QStringLiteral(" select pg_backend_pid() ");
        pid.open();
        return pid.next() ? pid.value(0).toInt() : -1;
    }

private slots:
    // Two statements of the same text open at once each keep their own row.
    void sameTextOpenTwiceAtOnce_data() { TestDatabase::addEngineRows(); }
    void sameTextOpenTwiceAtOnce()
    {
        ORBIT_TEST_DATABASE(database);
        auto c = database.connect();
        addLine(*c, QStringLiteral("B1"), 1);
        addLine(*c, QStringLiteral("B2"), 2);
        const auto open = [&c](Statement &statement, const QString &billNo) {
            statement << QStringLiteral(" select qty from outstock where bill_no = :pbill_no ");
            statement.bind(QStringLiteral(":pbill_no"), billNo);
            statement.open();
            QVERIFY(statement.next());
        };
        Statement first(*c), second(*c);
        open(first, QStringLiteral("B1"));
        open(second, QStringLiteral("B2"));
        QCOMPARE(second.value(0).toInt(), 2);
        QCOMPARE(first.value(0).toInt(), 1);
    }

    // A statement may still be around when its connection has gone (a scope ends in
    // another order): it lets go of nothing that is no longer there.
    void statementOutlivesItsConnection_data() { TestDatabase::addEngineRows(); }
    void statementOutlivesItsConnection()
    {
        ORBIT_TEST_DATABASE(database);
        auto c = database.connect();
        addLine(*c, QStringLiteral("B1"), 1);
        {
            Statement count(*c);
            count << QStringLiteral(" select count(*) from outstock ");
            count.open();
            QVERIFY(count.next());
            c.reset();
        }
        auto next = database.connect();
        QCOMPARE(lines(*next), 1);
    }

    // A value bound on an earlier run is not carried into a run that leaves it unbound,
    // and a statement the engine refused runs again with other values.
    void nothingCarriedFromAnEarlierRun_data() { TestDatabase::addEngineRows(); }
    void nothingCarriedFromAnEarlierRun()
    {
        ORBIT_TEST_DATABASE(database);
        auto c = database.connect();
        QVERIFY_THROWS_EXCEPTION(DbError, addLine(*c, QStringLiteral("B1"), QStringLiteral("abc")));
        addLine(*c, QStringLiteral("B1"), 2);
        addLine(*c, QStringLiteral("B2"), 3);
        QCOMPARE(lines(*c), 2);

        const QString text = QStringLiteral(" select count(*) from outstock where bill_no = :pbill_no or accessory_no = :paccessory_no ");
        for (const bool both : {true, false}) {
            Statement count(*c);
            count << text;
            count.bind(QStringLiteral(":pbill_no"), QStringLiteral("B1"));
            if (both)
                count.bind(QStringLiteral(":paccessory_no"), QStringLiteral("P1"));
            count.open();
            QVERIFY(count.next());
            QCOMPARE(count.value(0).toInt(), both ? 2 : 1);
        }
    }

    // The next connection to the same database in the same mode takes the session the
    // last one left; a read-only one never takes a writer's session, nor the reverse.
    void sessionHandedOnInItsMode_data() { TestDatabase::addEngineRows(); }
    void sessionHandedOnInItsMode()
    {
        ORBIT_TEST_DATABASE(database);
        if (database.engine() == QLatin1String("sqlite"))
            QSKIP("SQLite sessions are closed with their connection");
        Connection::closeIdle();
        int writer = 0;
        {
            auto c = database.connect();
            writer = backend(*c);
            addLine(*c, QStringLiteral("B1"), 1);
        }
        {
            auto c = database.connect();
            QCOMPARE(backend(*c), writer);
        }
        DatabaseLocation readOnly = database.location();
        readOnly.readOnly = true;
        {
            Connection reader(readOnly, QStringLiteral("reader"));
            QVERIFY(backend(reader) != writer);
            QVERIFY_THROWS_EXCEPTION(DbError, addLine(reader, QStringLiteral("B2"), 1));
        }
        {
            auto c = database.connect();
            QCOMPARE(backend(*c), writer);
            addLine(*c, QStringLiteral("B3"), 1);
            QCOMPARE(lines(*c), 2);
        }
        Connection::closeIdle();
        auto c = database.connect();
        QVERIFY(backend(*c) != writer);
    }

    // A session the server ended is not handed to the next connection.
    void endedSessionNotHandedOn_data() { TestDatabase::addEngineRows(); }
    void endedSessionNotHandedOn()
    {
        ORBIT_TEST_DATABASE(database);
        if (database.engine() == QLatin1String("sqlite"))
            QSKIP("SQLite sessions are closed with their connection");
        Connection::closeIdle();
        {
            auto doomed = database.connect();
            {
                auto other = database.connect();
                Statement end(*other);
                end << QStringLiteral(" select pg_terminate_backend(:ppid) ");
                end.bind(QStringLiteral(":ppid"), backend(*doomed));
                end.open();
            }
            QVERIFY_THROWS_EXCEPTION(DbError, lines(*doomed));
        }
        // Two at once: the ended session, had it been kept, would be one of them.
        auto first = database.connect();
        auto second = database.connect();
        QCOMPARE(lines(*first), 0);
        QCOMPARE(lines(*second), 0);
    }
};

QTEST_GUILESS_MAIN(ConnectionTest)
#include "connection_test.moc"
