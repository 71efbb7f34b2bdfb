#include "data/statement.h"
#include "data/statistics.h"
#include "support/fakeclock.h"
#include "support/testdatabase.h"

#include <QTest>

// The planner's statistics are gathered at most once a day, whichever program copy
// closes first.
class StatisticsTest : public QObject
{
    Q_OBJECT

private:
    static void addLines(Connection &c, int count)
    {
        for (int i = 0; i < count; ++i) {
            Statement insert(c);
            insert << QStringLiteral(" insert into outstock (bill_no, accessory_no, qty, stk_post) values (:pbill_no, 'P1', 1, 1) ");
            insert.bind(QStringLiteral(":pbill_no"), QStringLiteral("B%1").arg(i));
            insert.execute();
        }
    }

    // The number of lines the planner believes outstock holds (-1: no figure yet).
    static int plannedLines(Connection &c, const QString &engine)
    {
        Statement query(c);
        if (engine == QLatin1String("sqlite"))
            query << QStringLiteral(" select stat from sqlite_stat1 where tbl = 'outstock' and idx = 'outstock_bill_no' ");
        else
            query << QStringLiteral(" select reltuples from pg_class where relname = 'outstock' ");
        query.open();
        return query.next() ? query.value(0).toString().section(QLatin1Char(' '), 0, 0).toDouble() : -1;
    }

private slots:
    void onceADay_data() { TestDatabase::addEngineRows(); }
    void onceADay()
    {
        ORBIT_TEST_DATABASE(database);
        auto c = database.connect();
        addLines(*c, 3);
        FakeClock clock(QDateTime(QDate(2027, 3, 1), QTime(17, 30)));

        QVERIFY(statistics::updateIfDue(*c, clock));
        QCOMPARE(plannedLines(*c, database.engine()), 3);

        // Later the same day (another program copy closing): nothing is gathered.
        addLines(*c, 2);
        clock.at = clock.at.addSecs(3600);
        QVERIFY(!statistics::updateIfDue(*c, clock));
        QCOMPARE(plannedLines(*c, database.engine()), 3);
        {
            auto other = database.connect(QStringLiteral("other copy"));
            QVERIFY(!statistics::updateIfDue(*other, clock));
        }
        QCOMPARE(plannedLines(*c, database.engine()), 3);

        // The next day: once again, and only once.
        clock.at = clock.at.addDays(1);
        QVERIFY(statistics::updateIfDue(*c, clock));
        QCOMPARE(plannedLines(*c, database.engine()), 5);
        QVERIFY(!statistics::updateIfDue(*c, clock));
    }
};

QTEST_GUILESS_MAIN(StatisticsTest)
#include "statistics_test.moc"
