#pragma once

#include "data/location.h"

#include <QSqlError>
#include <QString>

// What is wrong with the database as a whole, as opposed to one row: the file or server
// can't be reached, read, written or locked. The engines' own wording ("file is not a
// database", "database is locked", "Connection refused") means nothing to the shop, so
// each of these is told in Thai, naming the file or server and what to do about it.
enum class EngineFault {
    None,             // not one of these: the error is about a statement or a row
    NotADatabase,     // the file is something else, or unreadable garbage
    Damaged,          // a database whose pages are broken
    Busy,             // another program or PC holds the lock
    DiskError,        // reading or writing the disk failed
    DiskFull,
    CannotOpen,       // missing folder, or no permission on the file or folder
    ReadOnly,         // the file or folder may not be written by this user
    ServerUnreachable, // nothing answers at the server's address, or it went away
    LoginRefused,
    NoSuchDatabase,   // the server is there but has no database of that name
};

namespace enginefault {

// The fault the engine's error reports, or None.
EngineFault of(DatabaseLocation::Engine engine, const QSqlError &error);

// The message for the user: what is wrong with `location` and what to do, followed by
// the engine's own text in brackets. Empty for None.
QString message(const DatabaseLocation &location, EngineFault fault, const QString &engineText);

// The engine's wording of the error, for the brackets.
QString engineText(const QSqlError &error);

} // namespace enginefault
