#pragma once

#include <QString>

class QTextStream;

// Where the database lives: the SQLite file "dat_care.ABS" in the working folder by
// default, or a PostgreSQL server given as a postgresql:// URL on the command line
// (--database) or in the environment variable ORBITDESK_DATABASE.
struct DatabaseLocation
{
    enum class Engine { Sqlite, Postgres };

    Engine engine = Engine::Sqlite;
    QString filePath = QStringLiteral("dat_care.ABS"); // SQLite
    QString host;                                      // PostgreSQL: host name or socket folder
    int port = -1;
    QString databaseName;
    QString userName;
    QString password;       // only when the URL carries one; never stored by the program
    QString connectOptions; // further libpq options ("sslmode=require;connect_timeout=10")
    // Connections only read: a SQLite file is opened read-only and keeps its journal
    // mode, a PostgreSQL session refuses writes. For the commands that only read.
    bool readOnly = false;

    static constexpr const char *EnvironmentVariable = "ORBITDESK_DATABASE";

    // Parses a URL ("postgresql://user@host:port/db?sslmode=require", "sqlite:path") or a
    // plain file path. An empty text gives the default file. False with a reason on error.
    static bool parse(const QString &url, DatabaseLocation &location, QString *error = nullptr);
    // The URL given, else the environment variable, else the default file.
    static bool resolve(const QString &urlFromCommandLine, DatabaseLocation &location, QString *error = nullptr);
    // For the commands that read an existing database: resolve() and exists(). 0 when
    // the database is there; otherwise the command's exit code (2 for an argument that
    // names no database, 1 when none is there) with the reason written to `err`.
    static int resolveExisting(const QString &urlFromCommandLine, DatabaseLocation &location, QTextStream &err);

    // For messages: the file or server and database, never the password.
    QString describe() const;
    // False only for a SQLite file that is not there yet.
    bool exists() const;
};
