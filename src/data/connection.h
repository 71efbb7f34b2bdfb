#pragma once

#include "data/dialect.h"
#include "data/location.h"

#include <QSqlDatabase>

#include <memory>

// One window's own connection to the database. Opened on construction, closed and
// unregistered on destruction; the purpose ("menu", "d_pass") only makes the
// connection's name readable, every instance gets a name of its own.
class Connection
{
public:
    // Throws DbError when the database can't be opened.
    Connection(const DatabaseLocation &location, const QString &purpose);
    ~Connection();
    Connection(const Connection &) = delete;
    Connection &operator=(const Connection &) = delete;

    QSqlDatabase &database() { return db; }
    const SqlDialect &dialect() const { return *sqlDialect; }
    const DatabaseLocation &location() const { return where; }
    QString name() const { return connectionName; }

    // Runs one statement without parameters (set-up, DDL); throws DbError.
    void run(const QString &sql);
    // The engine error as a DbError with its condition.
    DbError failure(const QSqlError &error) const;
    bool hasTable(const QString &table);

private:
    DatabaseLocation where;
    std::unique_ptr<SqlDialect> sqlDialect;
    QString connectionName;
    QSqlDatabase db;
};
