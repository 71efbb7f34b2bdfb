#pragma once

#include <QMap>
#include <QSet>
#include <QString>
#include <QStringList>

class Connection;

// What a database already holds, read from the engine's own catalog (sqlite_master, the
// PostgreSQL system catalogs): its tables with their columns, its indices and its
// triggers, every name in lower case. Reading it takes no lock that waits for a writer,
// and changes nothing.
struct Catalog
{
    QMap<QString, QStringList> columns; // table → its columns, in order
    QSet<QString> indices;
    QSet<QString> triggers;

    // Throws DbError.
    static Catalog read(Connection &connection);
    // The SQLite statement that lists every table of ours with its columns (table,
    // column), also for files read without a Connection.
    static const QString SqliteColumns;

    bool hasTable(const QString &table) const { return columns.contains(table.toLower()); }
    bool hasIndex(const QString &index) const { return indices.contains(index.toLower()); }
};
