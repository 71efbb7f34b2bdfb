#pragma once

#include "data/dberror.h"
#include "data/location.h"
#include "data/schema.h"

#include <QSqlError>
#include <QStringList>

#include <memory>

// What differs between the two engines: driver and session set-up, DDL, how a write
// transaction starts, and how engine errors map to the conditions the program handles.
class SqlDialect
{
public:
    virtual ~SqlDialect() = default;
    static std::unique_ptr<SqlDialect> forEngine(DatabaseLocation::Engine engine);

    // How long a write waits for another program's lock before it is reported.
    static constexpr int LockWaitMs = 1000;

    virtual QString driverName() const = 0;
    virtual QString connectOptions(const DatabaseLocation &location) const = 0;
    // Run on every new connection; a read-only one is set up without writing anything.
    virtual QStringList sessionSetup(const DatabaseLocation &location) const = 0;
    // CREATE TABLE followed by its CREATE INDEX statements.
    QStringList createTable(const schema::Table &table) const;
    // Adds a column to a table that lacks it (rows already there hold null).
    QString addColumn(const QString &table, const schema::Column &column) const;
    // The table's indices, each created only where it is not there yet.
    QStringList createIndices(const schema::Table &table) const;
    // A trigger `name` on `table` that runs, for each row and in the writing statement's
    // transaction, `onRemove` (SQL on "old") for a deleted row, `onAdd` (SQL on "new")
    // for an inserted row, and both, in that order, for an update that sets one of
    // `updateColumns`. Each is one statement and must itself skip rows it does not concern.
    virtual QStringList createRowTrigger(const QString &name, const QString &table, const QStringList &updateColumns,
                                         const QString &onRemove, const QString &onAdd) const = 0;
    // Brings the planner's statistics of every table up to date (a database that has
    // none yet gets them too). Run outside a transaction.
    virtual QStringList updateStatistics() const = 0;
    // Starts a transaction that already holds the right to write.
    virtual QString beginTransaction() const = 0;
    // Appended to a select of one row that is about to be changed, to lock it.
    virtual QString lockRowSuffix() const = 0;
    // Written after a text operand: compare it byte by byte (UTF-8 order).
    virtual QString bytewiseCollation() const = 0;
    // A statement, run inside a write transaction, that keeps every other writer of the
    // table out until the transaction ends (so a number read from it stays the highest);
    // empty where the transaction already excludes other writers.
    virtual QString lockTable(const QString &table) const = 0;
    virtual EngineCondition classify(const QSqlError &error) const = 0;

protected:
    // A column as CREATE TABLE and ALTER TABLE write it.
    virtual QString columnDefinition(const schema::Column &column) const = 0;
    // The column of a unique index that ignores letter case, as the index is written.
    virtual QString ignoreCaseColumn(const QString &column) const = 0;
};
