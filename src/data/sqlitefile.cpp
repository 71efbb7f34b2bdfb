/*
 * Opens one SQLite file under a connection name of its own, reads the first column of any query,
 * checks the file's integrity, lists its tables with their columns and writes a consistent copy
 * with "vacuum into". Every engine failure becomes a DbError, worded by the program when the
 * engine reports a fault of the file itself. The constructor removes the registered connection
 * again when opening fails, and the destructor closes and removes it, so no connection outlives
 * its object.
 */
#include "data/sqlitefile.h"

#include "data/catalog.h"
#include "data/dberror.h"
#include "data/enginefault.h"

#include <QAtomicInt>
#include <QSqlError>
#include <QSqlQuery>

namespace {

// Shared by every SqliteFile; being atomic, two files opened at once still get different names.
// fetchAndAddRelaxed returns the old value, so the first name is "sqlite-file#1".
QAtomicInt counter;

DbError failed(const QString &text)
{
    return DbError(EngineCondition::Other, text);
}

// The engine's error on `path` in the program's own words where it is a fault of the
// file (not a database, locked, disk full...), otherwise the engine's text.
DbError failed(const QSqlError &error, const QString &path)
{
    // Only the path is filled in, so that the message can name the file.
    DatabaseLocation file;
    file.filePath = path;
    const EngineFault fault = enginefault::of(DatabaseLocation::Engine::Sqlite, error);
    const QString text = enginefault::engineText(error);
    return failed(fault == EngineFault::None ? text : enginefault::message(file, fault, text));
}

} // namespace

SqliteFile::SqliteFile(const QString &path, bool readOnly)
    : name(QStringLiteral("sqlite-file#%1").arg(counter.fetchAndAddRelaxed(1) + 1))
{
    // Qt replaces a connection already registered under the same name, which is why each object
    // needs a name of its own.
    db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
    db.setDatabaseName(path);
    if (readOnly)
        db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
    if (!db.open()) {
        const DbError error = failed(db.lastError(), path);
        // The handle is dropped before removeDatabase so that no copy of the connection is still
        // held when Qt removes it; the destructor keeps the same order.
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase(name);
        throw error;
    }
}

SqliteFile::~SqliteFile()
{
    db.close();
    db = QSqlDatabase();
    QSqlDatabase::removeDatabase(name);
}

QStringList SqliteFile::rows(const QString &sql)
{
    QSqlQuery query(db);
    if (!query.exec(sql))
        throw failed(query.lastError(), db.databaseName());
    QStringList result;
    while (query.next())
        result << query.value(0).toString();
    return result;
}

QString SqliteFile::integrityProblems()
{
    const QStringList found = rows(QStringLiteral("pragma integrity_check"));
    // A sound file yields exactly one row, "ok"; anything else, including several rows, is a
    // problem.
    if (found == QStringList{QStringLiteral("ok")})
        return {};
    // No rows at all is not taken as a pass.
    return found.isEmpty() ? QStringLiteral("integrity check returned nothing") : found.join(QLatin1Char('\n'));
}

QMap<QString, QStringList> SqliteFile::tablesAndColumns()
{
    QSqlQuery query(db);
    if (!query.exec(Catalog::SqliteColumns))
        throw failed(query.lastError(), db.databaseName());
    QMap<QString, QStringList> found;
    // Rows are grouped by their first value, so each table collects every column of its rows in
    // order.
    while (query.next())
        found[query.value(0).toString()].append(query.value(1).toString());
    return found;
}

void SqliteFile::copyTo(const QString &target)
{
    QSqlQuery query(db);
    // The target is bound as a parameter rather than written into the text. A failure to prepare
    // is reported against the source file.
    if (!query.prepare(QStringLiteral("vacuum into :file")))
        throw failed(query.lastError(), db.databaseName());
    query.bindValue(QStringLiteral(":file"), target);
    // What fails here is nearly always writing the copy: a full disk, a folder that
    // may not be written.
    if (!query.exec())
        throw failed(query.lastError(), target);
}
