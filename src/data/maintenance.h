#pragma once

#include "data/connection.h"
#include "data/dberror.h"
#include "data/location.h"

#include <QMap>
#include <QString>
#include <QStringList>

#include <memory>

// A restore that went wrong past the point where it could be undone: the database is
// neither the old one nor the backup brought up to date. The text says where the copy of
// the old one was kept.
class RestoreLeftUnfinished : public DbError
{
public:
    explicit RestoreLeftUnfinished(const QString &text) : DbError(EngineCondition::Other, text) {}
};

// Work on the database as a whole: compact, repair, back up and restore. Compact and
// repair leave the planner's statistics up to date; repair also sums the stock sums
// afresh from the bill lines (data/stocksums.h).
//
// SQLite: compact and repair write a new copy to the file name followed by ".tmp" and
// put it in place of the file only when it is complete and checked; both, like restore,
// need the file to themselves and are refused with the engine's message while another
// program or connection has it open. A backup is a consistent snapshot taken while
// others go on working.
// PostgreSQL: the server's own VACUUM FULL and REINDEX; backups through pg_dump and
// pg_restore.
class DatabaseMaintenance
{
public:
    explicit DatabaseMaintenance(const DatabaseLocation &location);
    ~DatabaseMaintenance();
    DatabaseMaintenance(const DatabaseMaintenance &) = delete;
    DatabaseMaintenance &operator=(const DatabaseMaintenance &) = delete;

    // The maintenance window's own connection. On SQLite it is opened only when no other
    // connection has the file; throws DbError with the engine's message otherwise.
    void openExclusive();
    void close();
    bool isOpen() const { return connection != nullptr; }
    // of_name of the establishment, read on the open connection (empty without a row).
    QString establishmentName();

    // Throws DbError; the database is unchanged when it fails. Closes the window's
    // connection first.
    void compact();
    // The error text, or an empty text when the repair succeeded ("Unknown error" for a
    // failure without a text). The database is unchanged when it fails.
    QString repair();

    // Writes a consistent copy of the database to `file` (replacing it only once the
    // copy is complete). Throws DbError.
    void backup(const QString &file);
    // Replaces the database with the backup in `file`, after checking that it is one and
    // that the database is one of ours (or there is none yet), brought up to date with
    // this version: all of it, or the old database is left (or put back) as it was.
    // Refused while others use the database. Throws DbError (RestoreLeftUnfinished in the
    // one case the old database could not be put back).
    void restore(const QString &file);

    // The temporary copy of compact and repair: the database file followed by ".tmp".
    QString temporaryPath() const;
    // Whether pg_dump, pg_restore and psql can be found (PostgreSQL backups need them).
    static bool postgresToolsAvailable();

private:
    void restoreOnServer(const QString &file, const QMap<QString, QStringList> &dumped);

    DatabaseLocation location;
    std::unique_ptr<Connection> connection;
};
