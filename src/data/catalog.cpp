/*
 * Reads a database's tables with their columns, its indices and its triggers from the engine's own
 * catalog into a Catalog. queriesFor picks the three statements for the engine, and select runs
 * each one forward-only and hands every row to a callback. read fills columns, indices and
 * triggers in that order, and a statement that fails throws the connection's DbError.
 */
#include "data/catalog.h"

#include "data/connection.h"

#include <QSqlQuery>

#include <functional>

namespace {

// The statements that list the tables' columns, the indices and the triggers. Of
// PostgreSQL only the schema the connection works in counts, as for its statements.
struct CatalogQueries
{
    // Each row must hold the table, then the column, in column order, since read appends columns
    // in the order the rows arrive.
    QString columns; // table, column
    QString indices;
    QString triggers;
};

CatalogQueries queriesFor(DatabaseLocation::Engine engine)
{
    if (engine == DatabaseLocation::Engine::Sqlite)
        return {Catalog::SqliteColumns,
                QStringLiteral("select lower(name) from sqlite_master where type = 'index'"),
                QStringLiteral("select lower(name) from sqlite_master where type = 'trigger'")};
    // ordinal_position keeps each table's columns in their declared order; triggers the engine
    // marks as internal are left out.
    return {QStringLiteral("select lower(table_name), lower(column_name) from information_schema.columns "
                           "where table_schema = current_schema() order by table_name, ordinal_position"),
            QStringLiteral("select lower(indexname) from pg_indexes where schemaname = current_schema()"),
            QStringLiteral("select lower(t.tgname) from pg_trigger t join pg_class c on c.oid = t.tgrelid "
                           "where not t.tgisinternal and c.relnamespace = current_schema()::regnamespace")};
}

void select(Connection &connection, const QString &sql, const std::function<void(const QSqlQuery &)> &row)
{
    QSqlQuery query(connection.database());
    query.setForwardOnly(true);
    if (!query.exec(sql))
        throw connection.failure(query.lastError());
    while (query.next())
        row(query);
}

} // namespace

// The escape makes '_' literal, so only names that start with "sqlite_" are skipped, and a table
// such as "sqlitex" is still listed.
const QString Catalog::SqliteColumns =
    QStringLiteral("select lower(m.name), lower(c.name) from sqlite_master m "
                   "join pragma_table_info(m.name) c "
                   "where m.type = 'table' and m.name not like 'sqlite\\_%' escape '\\' "
                   "order by m.name, c.cid");

Catalog Catalog::read(Connection &connection)
{
    const CatalogQueries queries = queriesFor(connection.location().engine);
    Catalog catalog;
    select(connection, queries.columns,
           [&](const QSqlQuery &q) { catalog.columns[q.value(0).toString()].append(q.value(1).toString()); });
    select(connection, queries.indices, [&](const QSqlQuery &q) { catalog.indices.insert(q.value(0).toString()); });
    select(connection, queries.triggers, [&](const QSqlQuery &q) { catalog.triggers.insert(q.value(0).toString()); });
    return catalog;
}
