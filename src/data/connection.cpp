#include "data/connection.h"

#include "data/enginefault.h"

#include <QAtomicInt>
#include <QCoreApplication>
#include <QHash>
#include <QSqlError>

#include <list>

// An open engine session and what it keeps between statements.
struct Connection::Session
{
    struct Prepared
    {
        QSqlQuery query;
        bool inUse = false;
    };

    QString name; // the QSqlDatabase connection name
    QString poolKey;
    QSqlDatabase db;
    QHash<QString, Prepared> prepared; // by forward flag and text
    QHash<QString, QSqlRecord> records;
    bool broken = false;

    ~Session()
    {
        prepared.clear();
        records.clear();
        db.close();
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase(name);
    }
};

namespace {

QAtomicInt connectionCounter;

// Prepared statements a session keeps; a session that prepares more (statements built
// from ever-changing text) prepares the rest afresh each time.
constexpr int MostPrepared = 200;
// Idle sessions kept for reuse; beyond that the longest idle is closed.
constexpr std::size_t MostIdle = 4;

std::list<std::shared_ptr<Connection::Session>> &idleSessions()
{
    static std::list<std::shared_ptr<Connection::Session>> idle;
    return idle;
}

bool reusable(const DatabaseLocation &location)
{
    return location.engine == DatabaseLocation::Engine::Postgres;
}

// Sessions are shared only between connections that would be set up alike.
QString poolKeyOf(const DatabaseLocation &location, const SqlDialect &dialect)
{
    return QStringList{location.host, QString::number(location.port), location.databaseName, location.userName,
                       location.password, dialect.connectOptions(location), dialect.sessionSetup(location).join(u';')}
        .join(QChar(0));
}

QString preparedKey(const QString &key, bool forwardOnly)
{
    return (forwardOnly ? QLatin1Char('f') : QLatin1Char('s')) + key;
}

std::shared_ptr<Connection::Session> takeIdle(const QString &key)
{
    // The session left last has the most statements of the work at hand prepared.
    auto &idle = idleSessions();
    for (auto it = idle.rbegin(); it != idle.rend(); ++it)
        if ((*it)->poolKey == key && (*it)->db.isOpen()) {
            std::shared_ptr<Connection::Session> session = std::move(*it);
            idle.erase(std::next(it).base());
            return session;
        }
    return nullptr;
}

void keepIdle(std::shared_ptr<Connection::Session> session)
{
    static const bool closedAtExit = [] {
        // Sessions must close while the application and its drivers are still there.
        qAddPostRoutine(&Connection::closeIdle);
        return true;
    }();
    Q_UNUSED(closedAtExit);
    auto &idle = idleSessions();
    idle.push_back(std::move(session));
    while (idle.size() > MostIdle)
        idle.pop_front();
}

} // namespace

Connection::Connection(const DatabaseLocation &location, const QString &purpose)
    : where(location), sqlDialect(SqlDialect::forEngine(location.engine))
{
    const QString key = reusable(location) ? poolKeyOf(location, *sqlDialect) : QString();
    if (!key.isEmpty() && (session = takeIdle(key)))
        return;

    session = std::make_shared<Session>();
    session->poolKey = key;
    session->name = QStringLiteral("%1#%2").arg(purpose).arg(connectionCounter.fetchAndAddRelaxed(1) + 1);
    QSqlDatabase &db = session->db;
    db = QSqlDatabase::addDatabase(sqlDialect->driverName(), session->name);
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
        session.reset();
        const EngineFault fault = enginefault::of(location.engine, error);
        if (fault != EngineFault::None)
            throw DbError(EngineCondition::Other, enginefault::message(location, fault, enginefault::engineText(error)));
        throw DbError(EngineCondition::Other, QStringLiteral("เปิดฐานข้อมูล %1 ไม่ได้ (%2)")
                                                  .arg(location.describe(), enginefault::engineText(error)));
    }
    // No destructor runs for a constructor that throws: the session closes with its
    // unique_ptr.
    const QStringList setup = sqlDialect->sessionSetup(location);
    if (location.engine == DatabaseLocation::Engine::Postgres)
        run(setup.join(QStringLiteral("; "))); // one round trip for the lot
    else
        for (const QString &sql : setup)
            run(sql);
}

Connection::~Connection()
{
    if (session->poolKey.isEmpty() || session->broken || !session->db.isOpen())
        return;
    for (const Session::Prepared &prepared : std::as_const(session->prepared))
        if (prepared.inUse)
            return; // a statement outlived its connection: not a session to hand on
    keepIdle(std::move(session));
}

void Connection::closeIdle() { idleSessions().clear(); }

QSqlDatabase &Connection::database() { return session->db; }

QString Connection::name() const { return session->name; }

void Connection::run(const QString &sql)
{
    QSqlQuery query(session->db);
    if (!query.exec(sql))
        throw failure(query.lastError());
}

DbError Connection::failure(const QSqlError &error) const
{
    const QString text = enginefault::engineText(error);
    // A fault of the file or server is told as such; a statement's own error keeps the
    // engine's text, which the error handlers show or replace by condition.
    const EngineFault fault = enginefault::of(where.engine, error);
    if (fault != EngineFault::None) {
        session->broken = true;
        return DbError(sqlDialect->classify(error), enginefault::message(where, fault, text));
    }
    return DbError(sqlDialect->classify(error), text);
}

bool Connection::hasTable(const QString &table)
{
    // One look-up of the name rather than the driver's listing of every table.
    QSqlQuery query(session->db);
    query.prepare(where.engine == DatabaseLocation::Engine::Sqlite
                      ? QStringLiteral("select 1 from sqlite_master where type = 'table' and lower(name) = lower(?)")
                      : QStringLiteral("select 1 from pg_catalog.pg_tables where schemaname = any(current_schemas(false))"
                                       " and lower(tablename) = lower(?)"));
    query.addBindValue(table);
    if (!query.exec())
        throw failure(query.lastError());
    return query.next();
}

QSqlRecord Connection::tableRecord(const QString &table)
{
    const QString key = table.toLower();
    auto found = session->records.constFind(key);
    if (found == session->records.constEnd())
        found = session->records.insert(key, session->db.record(table));
    return *found;
}

QString Connection::columnOrNull(const QString &table, const QString &column, const QString &qualified)
{
    return hasColumn(table, column) ? qualified : QStringLiteral("null");
}

void Connection::forgetTableRecords() { session->records.clear(); }

QSqlQuery Connection::takePrepared(const QString &preparedUnder, const QString &sql, bool forwardOnly, bool &kept)
{
    const QString key = preparedKey(preparedUnder, forwardOnly);
    auto found = session->prepared.find(key);
    if (found != session->prepared.end() && !found->inUse) {
        found->inUse = true;
        kept = true;
        return found->query;
    }
    QSqlQuery query(session->db);
    query.setForwardOnly(forwardOnly);
    if (!query.prepare(sql))
        throw failure(query.lastError());
    kept = found == session->prepared.end() && session->prepared.size() < MostPrepared;
    if (kept)
        session->prepared.insert(key, {query, true});
    return query;
}

void Connection::releasePrepared(Session &session, const QString &preparedUnder, bool forwardOnly, bool failed)
{
    const QString key = preparedKey(preparedUnder, forwardOnly);
    auto found = session.prepared.find(key);
    if (found == session.prepared.end())
        return;
    if (failed) {
        session.prepared.erase(found);
        return;
    }
    // Done with its rows: a reset statement holds no read lock or snapshot.
    found->query.finish();
    found->inUse = false;
}
