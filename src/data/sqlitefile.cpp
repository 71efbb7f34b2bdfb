#include "data/sqlitefile.h"

#include "data/dberror.h"

#include <QAtomicInt>
#include <QSqlError>
#include <QSqlQuery>

namespace {

QAtomicInt counter;

DbError failed(const QString &text)
{
    return DbError(EngineCondition::Other, text);
}

} // namespace

SqliteFile::SqliteFile(const QString &path, bool readOnly)
    : name(QStringLiteral("sqlite-file#%1").arg(counter.fetchAndAddRelaxed(1) + 1))
{
    db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
    db.setDatabaseName(path);
    if (readOnly)
        db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
    if (!db.open()) {
        const QString text = db.lastError().text();
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase(name);
        throw failed(text);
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
        throw failed(errorText(query.lastError()));
    QStringList result;
    while (query.next())
        result << query.value(0).toString();
    return result;
}

QString SqliteFile::integrityProblems()
{
    const QStringList found = rows(QStringLiteral("pragma integrity_check"));
    if (found == QStringList{QStringLiteral("ok")})
        return {};
    return found.isEmpty() ? QStringLiteral("integrity check returned nothing") : found.join(QLatin1Char('\n'));
}

QMap<QString, QStringList> SqliteFile::tablesAndColumns()
{
    QSqlQuery query(db);
    if (!query.exec(QStringLiteral("select lower(m.name), lower(c.name) from sqlite_master m "
                                   "join pragma_table_info(m.name) c "
                                   "where m.type = 'table' and m.name not like 'sqlite\\_%' escape '\\' "
                                   "order by m.name, c.cid")))
        throw failed(errorText(query.lastError()));
    QMap<QString, QStringList> found;
    while (query.next())
        found[query.value(0).toString()].append(query.value(1).toString());
    return found;
}

void SqliteFile::copyTo(const QString &target)
{
    QSqlQuery query(db);
    if (!query.prepare(QStringLiteral("vacuum into :file")))
        throw failed(errorText(query.lastError()));
    query.bindValue(QStringLiteral(":file"), target);
    if (!query.exec())
        throw failed(errorText(query.lastError()));
}

QString SqliteFile::errorText(const QSqlError &error)
{
    return error.databaseText().isEmpty() ? error.text() : error.databaseText();
}
