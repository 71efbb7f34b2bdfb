#include "data/connection.h"

#include "data/enginefault.h"

#include <QAtomicInt>
#include <QSqlQuery>

namespace {
QAtomicInt connectionCounter;
}

Connection::Connection(const DatabaseLocation &location, const QString &purpose)
    : where(location), sqlDialect(SqlDialect::forEngine(location.engine)),
      connectionName(QStringLiteral("%1#%2").arg(purpose).arg(connectionCounter.fetchAndAddRelaxed(1) + 1))
{
    db = QSqlDatabase::addDatabase(sqlDialect->driverName(), connectionName);
    if (location.engine == DatabaseLocation::Engine::Sqlite) {
        db.setDatabaseName(location.filePath);
    } else {
        db.setHostName(location.host);
        if (location.port > 0)
            db.setPort(location.port);
        db.setDatabaseName(location.databaseName);
        db.setUserName(location.userName);
        db.setPassword(location.password);
    }
    db.setConnectOptions(sqlDialect->connectOptions(location));
    if (!db.open()) {
        const QSqlError error = db.lastError();
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase(connectionName);
        const EngineFault fault = enginefault::of(location.engine, error);
        if (fault != EngineFault::None)
            throw DbError(EngineCondition::Other, enginefault::message(location, fault, enginefault::engineText(error)));
        throw DbError(EngineCondition::Other, QStringLiteral("เปิดฐานข้อมูล %1 ไม่ได้ (%2)")
                                                  .arg(location.describe(), enginefault::engineText(error)));
    }
    try {
        for (const QString &sql : sqlDialect->sessionSetup(location))
            run(sql);
    } catch (const DbError &) {
        // No destructor runs for a constructor that throws: the connection goes here.
        db.close();
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase(connectionName);
        throw;
    }
}

Connection::~Connection()
{
    db.close();
    db = QSqlDatabase();
    QSqlDatabase::removeDatabase(connectionName);
}

void Connection::run(const QString &sql)
{
    QSqlQuery query(db);
    if (!query.exec(sql))
        throw failure(query.lastError());
}

DbError Connection::failure(const QSqlError &error) const
{
    const QString text = enginefault::engineText(error);
    // A fault of the file or server is told as such; a statement's own error keeps the
    // engine's text, which the error handlers show or replace by condition.
    const EngineFault fault = enginefault::of(where.engine, error);
    if (fault != EngineFault::None)
        return DbError(sqlDialect->classify(error), enginefault::message(where, fault, text));
    return DbError(sqlDialect->classify(error), text);
}

bool Connection::hasTable(const QString &table)
{
    for (const QString &name : db.tables())
        if (name.compare(table, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}
