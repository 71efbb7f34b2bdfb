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
    virtual QStringList sessionSetup() const = 0;
    // CREATE TABLE followed by its CREATE INDEX statements.
    virtual QStringList createTable(const schema::Table &table) const = 0;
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
    static QString indexStatement(const schema::Table &table, const schema::Index &index,
                                  const QString &ignoreCaseColumn);
};
