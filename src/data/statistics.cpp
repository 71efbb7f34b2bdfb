/*
 * Refreshes the planner's statistics with the dialect's statements. updateIfDue first records
 * today in upkeep inside a transaction and then gathers the statistics after that transaction has
 * closed.
 */
#include "data/statistics.h"

#include "common/clock.h"
#include "data/connection.h"
#include "data/statement.h"
#include "data/transaction.h"

namespace statistics {

void update(Connection &connection)
{
    for (const QString &sql : connection.dialect().updateStatistics())
        connection.run(sql);
}

bool updateIfDue(Connection &connection, const Clock &clock)
{
    const QDate today = clock.today();
    {
        // The inner scope ends the transaction before update runs, which must happen outside one.
        Transaction transaction(connection);
        Statement last(connection);
        last << QStringLiteral(" select max(stats_date) from upkeep ");
        last.open();
        // max covers every upkeep row. On an empty table it is null, which never equals today.
        if (last.next() && last.value(0).toDate() == today)
            return false;
        Statement record(connection);
        record << QStringLiteral(" update upkeep set stats_date = :pstats_date ");
        record.checkAgainst(QStringLiteral("upkeep")).bind(QStringLiteral(":pstats_date"), today);
        record.execute();
        // No upkeep row exists yet, so the first one is inserted.
        if (record.rowsAffected() == 0) {
            record.clear();
            record << QStringLiteral(" insert into upkeep (stats_date) values (:pstats_date) ");
            record.checkAgainst(QStringLiteral("upkeep")).bind(QStringLiteral(":pstats_date"), today);
            record.execute();
        }
        transaction.commit();
    }
    update(connection);
    return true;
}

} // namespace statistics
