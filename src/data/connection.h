#pragma once

#include "data/dialect.h"
#include "data/location.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>

#include <memory>

// One window's own connection to the database, open from construction to destruction;
// the purpose ("menu", "d_pass") only makes the connection's name readable.
//
// A PostgreSQL session is costly to open (a connection, the driver's set-up statements,
// ours), so when a Connection ends its session is kept open for the next Connection to
// the same database in the same mode, with the statements it has prepared. Each
// Connection still has a session of its own while it lives. SQLite sessions cost next to
// nothing and hold the file open, so they are always closed.
class Connection
{
public:
    // Throws DbError when the database can't be opened.
    Connection(const DatabaseLocation &location, const QString &purpose);
    ~Connection();
    Connection(const Connection &) = delete;
    Connection &operator=(const Connection &) = delete;

    QSqlDatabase &database();
    const SqlDialect &dialect() const { return *sqlDialect; }
    const DatabaseLocation &location() const { return where; }
    QString name() const;

    // Runs one statement without parameters (set-up, DDL); throws DbError.
    void run(const QString &sql);
    // The engine error as a DbError with its condition. A fault of the connection itself
    // also keeps its session from being used again.
    DbError failure(const QSqlError &error) const;
    bool hasTable(const QString &table);
    // The table's columns as the engine describes them, read once per session.
    QSqlRecord tableRecord(const QString &table);
    // Whether the table has the column (a database of an earlier version may lack a
    // column added later, see schema::Column::addedLater).
    bool hasColumn(const QString &table, const QString &column) { return tableRecord(table).contains(column); }
    // `qualified` where the table has the column, otherwise "null": for reading a
    // column added later from a database that is only read, which still lacks it.
    QString columnOrNull(const QString &table, const QString &column, const QString &qualified);
    // Forgets the columns read of every table, after this session changed them.
    void forgetTableRecords();

    // A query prepared for `sql`, kept under `key` (the text and what else must match
    // for reuse): the one this session prepared before under that key when it is not in
    // use, otherwise a new one, kept for later. `kept` tells whether it must be handed
    // back with releasePrepared() (after which it must not be used). Throws DbError.
    QSqlQuery takePrepared(const QString &key, const QString &sql, bool forwardOnly, bool &kept);
    // The session the queries of takePrepared() are kept in; a statement may outlive its
    // connection, and the session with it.
    struct Session;
    std::weak_ptr<Session> sessionOfPrepared() const { return session; }
    // Ends the use of a kept query of that session; `failed` forgets it, so that the text
    // is prepared afresh next time (the tables under it may have changed).
    static void releasePrepared(Session &session, const QString &key, bool forwardOnly, bool failed);

    // Closes every session kept for reuse, as before the database is replaced, restored
    // or dropped, and at the end of the program.
    static void closeIdle();

private:
    DatabaseLocation where;
    std::unique_ptr<SqlDialect> sqlDialect;
    std::shared_ptr<Session> session;
};
