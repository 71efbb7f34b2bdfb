#pragma once

#include <QMap>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

class QSqlError;

// A plain SQLite connection to a file that is not (yet) the database in use: a copy, a
// backup, a file offered for a new database. No session set-up, so the file is not
// switched to WAL or otherwise touched; opened read-only it is never written. Failures
// throw DbError with the engine's text.
class SqliteFile
{
public:
    SqliteFile(const QString &path, bool readOnly);
    ~SqliteFile();
    SqliteFile(const SqliteFile &) = delete;
    SqliteFile &operator=(const SqliteFile &) = delete;

    // The first column of every row.
    QStringList rows(const QString &sql);
    // Empty when the file is sound, otherwise what the check found.
    QString integrityProblems();
    // Every table (lower case) with its columns (lower case).
    QMap<QString, QStringList> tablesAndColumns();
    // A consistent copy of the file, committed records of its WAL included, written by the
    // engine to `target` (a file that is not there or is empty).
    void copyTo(const QString &target);

private:
    QString name;
    QSqlDatabase db;
};
