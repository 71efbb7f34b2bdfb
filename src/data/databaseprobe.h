#pragma once

#include "data/catalog.h"
#include "data/location.h"

#include <QString>
#include <QStringList>

class QTextStream;

// What is at a database location, found through a read-only connection so that nothing
// changes, not even a SQLite file's journal mode: nothing yet, an empty file or
// database, another program's tables, or a database of ours.
class DatabaseProbe
{
public:
    enum class Kind { Missing, Empty, Foreign, Ours };

    // Throws DbError, with the message for the user, when it can't be read at all.
    explicit DatabaseProbe(const DatabaseLocation &location);

    Kind kind() const { return found; }
    // The first tables found, for a message ("accounts, owners, ...").
    QString someTables() const;
    // The tables and columns of this version that a database of ours lacks (derived
    // tables included: statements of this version read them), or an empty text. Tables
    // and columns added later are not missing: readers take them as empty.
    QString missing() const;

private:
    Kind found = Kind::Missing;
    Catalog catalog;
};

namespace readonlyaccess {

// Whether a reading command needs a database of this version, or any of ours.
enum class Need { AnyVersion, CurrentVersion };

// For the commands that only read a database: resolves it as resolveExisting() does,
// then refuses, with the reason written to `err`, a database that is not ours (an empty
// file, another program's tables, not a database at all, a server that does not
// answer) or, for CurrentVersion, one an earlier version made and the program has not
// yet brought up to date (that is a write, left to the program). Nothing is written to
// the database in checking. On success the location is marked read-only, so that every
// connection the command opens only reads. 0, or the command's exit code.
int resolve(const QString &urlFromCommandLine, DatabaseLocation &location, QTextStream &err, Need need);

} // namespace readonlyaccess
