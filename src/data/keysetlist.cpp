/*
 * Reads a list a page at a time by keyset, continuing from the sort key of a known row instead of
 * an offset. Each query is built from the list's select, its condition and bindings, and its order
 * pairs of a column and the index of that column's value within a Row. page() reads forward after
 * a row, and last() and previous() read one row backward. Rows come back as value lists, in the
 * column order of the select.
 */
#include "data/keysetlist.h"

#include "data/statement.h"

namespace {

enum class Direction { Forward, Backward };

QList<KeysetList::Row> readRows(const KeysetList &list, Connection &connection, const KeysetList::Row *from,
                                Direction direction, int count)
{
    Statement query(connection);
    query << list.select;
    QStringList conditions;
    if (!list.condition.isEmpty())
        conditions << QStringLiteral("(") + list.condition + QStringLiteral(")");
    QStringList columns, keys, order;
    // Backward reverses every order column at once, so the row comparison and the sort stay in the
    // same direction.
    const QString descending = direction == Direction::Backward ? QStringLiteral(" desc") : QString();
    for (int i = 0; i < list.order.size(); ++i) {
        columns << list.order[i].first;
        keys << QStringLiteral(":pkey%1").arg(i);
        order << list.order[i].first + descending;
    }
    if (from) {
        const bool forward = direction == Direction::Forward;
        // The bound on the first column says nothing the row comparison does not, but it
        // lets both engines start the index walk at the key instead of at the first row.
        if (list.order.size() > 1)
            conditions << columns[0] + (forward ? QStringLiteral(" >= :pstart") : QStringLiteral(" <= :pstart"));
        // A row-value comparison. With order (date, no) and an anchor row, a forward read gives
        // "date >= :pstart and (date, no) > (:pkey0, :pkey1) order by date, no". Rows that tie
        // with the anchor on every order column are not returned.
        conditions << QStringLiteral("(%1)%2(%3)").arg(columns.join(QStringLiteral(", ")),
                                                         forward ? QStringLiteral(" > ") : QStringLiteral(" < "),
                                                         keys.join(QStringLiteral(", ")));
    }
    if (!conditions.isEmpty())
        query << QStringLiteral("where ") + conditions.join(QStringLiteral(" and "));
    query << QStringLiteral("order by ") + order.join(QStringLiteral(", "));
    query << QStringLiteral("limit %1").arg(count);
    for (const auto &[name, value] : list.bindings)
        query.bind(name, value);
    if (from) {
        for (int i = 0; i < list.order.size(); ++i)
            query.bind(keys[i].mid(1), from->value(list.order[i].second));
        if (list.order.size() > 1)
            query.bind(QStringLiteral("pstart"), from->value(list.order[0].second));
    }
    query.open();
    QList<KeysetList::Row> rows;
    const int width = query.record().count();
    while (query.next()) {
        KeysetList::Row row;
        row.reserve(width);
        for (int column = 0; column < width; ++column)
            row << query.value(column);
        rows << row;
    }
    return rows;
}

} // namespace

QList<KeysetList::Row> KeysetList::page(Connection &connection, const Row *after, int count) const
{
    return readRows(*this, connection, after, Direction::Forward, count);
}

KeysetList::Row KeysetList::last(Connection &connection) const
{
    // With no anchor and reversed order, the first row read is the list's last. value(0) gives an
    // empty Row when the list is empty.
    return readRows(*this, connection, nullptr, Direction::Backward, 1).value(0);
}

KeysetList::Row KeysetList::previous(Connection &connection, const Row &before) const
{
    // The row just before `before` in list order, or an empty Row when `before` is the first.
    return readRows(*this, connection, &before, Direction::Backward, 1).value(0);
}
