/*
 * Reads and writes the que_work table of queue tickets through one connection and two statements:
 * Query1 for the lists and the highest number, and add_edit for insert, update and delete. Each
 * read copies its rows out and then clears Query1, so no result stays open between calls. A new
 * number is the highest que_no plus one. issue reads that number and inserts the ticket inside one
 * transaction, with the table locked when the dialect gives a lock statement. Date-times are
 * normalised as they are read, and a missing issue time is written back as a typed null.
 */
#include "queue/queuestore.h"

#include "data/transaction.h"

namespace {

const QString Table = QStringLiteral("que_work");

// SQLite hands date-times back as ISO text, PostgreSQL as QDateTime.
QDateTime dateTimeOf(const QVariant &value)
{
    // A NULL column gives an invalid QDateTime, which stored() turns back into NULL when the
    // ticket is written.
    if (value.isNull())
        return {};
    if (value.typeId() == QMetaType::QDateTime)
        return value.toDateTime();
    // Text that does not parse as ISO with milliseconds also yields an invalid QDateTime.
    return QDateTime::fromString(value.toString(), Qt::ISODateWithMs);
}

// A ticket read without an issue time is written back without one.
QVariant stored(const QDateTime &value)
{
    // The null variant carries the date-time type, so the parameter is bound as a NULL of that
    // type.
    return value.isValid() ? QVariant(value) : QVariant(QMetaType(QMetaType::QDateTime));
}

} // namespace

QueueStore::QueueStore(const DatabaseLocation &location)
    : connection(location, QStringLiteral("que_work")), Query1(connection), add_edit(connection)
{
}

QList<QueueTicket> QueueStore::readAll() { return readTickets(false); }
QList<QueueTicket> QueueStore::readWaiting() { return readTickets(true); }

QList<QueueTicket> QueueStore::readTickets(bool waitingOnly)
{
    Query1.clear();
    Query1 << QStringLiteral(" select que_no, que_beg, que_live from que_work ");
    if (waitingOnly)
        Query1 << QStringLiteral(" where que_live = '1' ");
    Query1 << QStringLiteral(" order by que_no");
    Query1.open();
    QList<QueueTicket> tickets;
    while (Query1.next())
        tickets.append({Query1.value(0).toInt(), dateTimeOf(Query1.value(1)), Query1.value(2).toString()});
    // Hold no result open between reads, so no other program waits on this window.
    Query1.clear();
    return tickets;
}

int QueueStore::highestNumber()
{
    Query1.clear();
    Query1 << QStringLiteral(" select que_no from que_work ") << QStringLiteral(" order by que_no desc ")
           << QStringLiteral(" limit 1 ");
    Query1.open();
    // An empty table returns no row, so highest is 0 and the first ticket issued is number 1.
    const int highest = Query1.next() ? Query1.value(0).toInt() : 0;
    Query1.clear();
    return highest;
}

int QueueStore::nextNumber() { return highestNumber() + 1; }

int QueueStore::issue(const QDateTime &issued)
{
    Transaction transaction(connection);
    // Until the commit no other program can add a ticket, so the highest number read
    // here is still the highest when this one is written.
    const QString lock = connection.dialect().lockTable(Table);
    // An empty lock statement means the dialect has none, and the insert goes ahead without the
    // explicit lock.
    if (!lock.isEmpty())
        connection.run(lock);
    const int number = highestNumber() + 1;
    add_edit.clear();
    add_edit << QStringLiteral(" insert into que_work ") << QStringLiteral(" (que_no,que_beg, ")
             << QStringLiteral(" que_live ) ") << QStringLiteral(" values ")
             << QStringLiteral(" (:pque_no,:pque_beg, ") << QStringLiteral(" :pque_live )");
    add_edit.checkAgainst(Table)
        .bind(QStringLiteral("pque_no"), number)
        .bind(QStringLiteral("pque_beg"), issued)
        .bind(QStringLiteral("pque_live"), Waiting);
    add_edit.execute();
    add_edit.clear();
    transaction.commit();
    return number;
}

void QueueStore::setState(const QueueTicket &ticket, const QString &state)
{
    add_edit.clear();
    // The update keys on que_no and sets it to the same value, so only the state and the rewritten
    // issue time can change.
    add_edit << QStringLiteral(" update que_work ") << QStringLiteral(" set ")
             << QStringLiteral(" que_no=:pque_no,que_beg=:pque_beg, ") << QStringLiteral(" que_live=:pque_live ")
             << QStringLiteral(" where que_no =:pque_no ");
    add_edit.checkAgainst(Table)
        .bind(QStringLiteral("pque_no"), ticket.number)
        .bind(QStringLiteral("pque_beg"), stored(ticket.issued))
        .bind(QStringLiteral("pque_live"), state);
    add_edit.execute();
    add_edit.clear();
}

void QueueStore::clear()
{
    add_edit.clear();
    // Every row except one numbered 0 is deleted, so the highest number left is 0 or there is
    // none, and the next ticket is again 1.
    add_edit << QStringLiteral(" delete from que_work ") << QStringLiteral(" where que_no <> 0 ");
    add_edit.execute();
    add_edit.clear();
}
