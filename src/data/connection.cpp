#include "data/connection.h"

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
        throw DbError(EngineCondition::Other,
                      QStringLiteral("เปิดฐานข้อมูล %1 ไม่ได้: %2").arg(location.describe(), error.text()));
    }
    for (const QString &sql : sqlDialect->sessionSetup())
        run(sql);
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
    const QString text = error.databaseText().isEmpty() ? error.text() : error.databaseText();
    return DbError(sqlDialect->classify(error), text);
}

bool Connection::hasTable(const QString &table)
{
    for (const QString &name : db.tables())
        if (name.compare(table, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}
