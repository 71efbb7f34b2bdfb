#pragma once

#include "data/connection.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QVariant>

// A long ordered list read a page at a time. Each page continues after the last row of
// the page before by the values of its order columns ("where (a, b) > (:a, :b)"), so
// the engine walks its index from that key and every page costs the same, however far
// down the list it is. The order columns must make the order unique (end them with the
// table's key).
struct KeysetList
{
    using Row = QList<QVariant>;

    // "select cust_no, cust_name from customer": fixed text only.
    QString select;
    // An optional condition with named parameters ("cust_name like :pname escape '\'"),
    // and the values bound to them (named without the colon, as Statement::bind takes them).
    QString condition;
    QList<QPair<QString, QVariant>> bindings;
    // The order columns, each with its position in the select list (the pager reads the
    // last row's values from there).
    QList<QPair<QString, int>> order;

    // Up to `count` rows following `after` (the last row of the page before; null for
    // the first page). Throws DbError.
    QList<Row> page(Connection &connection, const Row *after, int count) const;
    // The last row of the list, or an empty row when the list is empty (for a
    // navigator's "last", read by the reversed order). Throws DbError.
    Row last(Connection &connection) const;
    // The row before `before` in the list's order, or an empty row at the start.
    Row previous(Connection &connection, const Row &before) const;
};
