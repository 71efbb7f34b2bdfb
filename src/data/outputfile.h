#pragma once

#include "data/location.h"

#include <QString>

// A file the program writes for the user: a PDF of a bill, an export, a backup.
//
// It is never the database itself, nor one of the files the engine keeps beside it
// (-wal, -shm, -journal, the .tmp copy of maintenance), by whatever name it is given:
// relative or absolute, through "./" or "..", a symbolic link or a hard link (the file's
// identity is compared, not its name), and through a link the database is named by. Nor
// does it replace anything but a regular file: a folder, a device or a link that points
// nowhere is refused. And it is written to a new temporary file in the target's folder
// ("TARGET.part-XXXXXX") that takes the target's place in one rename only once it is
// complete: until then the previous file is untouched, and a write that fails or is
// abandoned leaves it as it was and the temporary file removed. Temporary files of the
// same target left by a write that was killed (with the engine's files beside them, when
// a database was being built in one) are removed by the next write to it.
class OutputFile
{
public:
    // Who may read the file. Exports are the user's ordinary files: a new one gets the
    // mode the user's umask allows (0666 & ~umask), one that is replaced keeps its mode.
    // A backup holds every record, password hashes included: it is readable by its owner
    // alone (0600), whatever it replaces.
    enum class Access { Ordinary, OwnerOnly };

    // Makes the (empty) temporary file. Throws DbError when `target` is the database or
    // one of its files, is not a regular file, or no file can be made in its folder.
    OutputFile(const DatabaseLocation &database, const QString &target, Access access = Access::Ordinary);
    // The same for a file that becomes a database itself: a new SQLite database built
    // beside its name and put in place once complete.
    explicit OutputFile(const QString &target, Access access = Access::Ordinary);
    // Removes the temporary file unless it was committed.
    ~OutputFile();
    OutputFile(const OutputFile &) = delete;
    OutputFile &operator=(const OutputFile &) = delete;

    // Where the writer writes (an empty file until then).
    const QString &temporaryPath() const { return temporary; }
    // Flushes the temporary file to the disk and renames it over the target. Throws
    // DbError; the previous file is then unchanged.
    void commit();

    // Whether `path` names the database file or one of the engine's files beside it.
    // Always false for a database on a server.
    static bool isDatabaseFile(const DatabaseLocation &database, const QString &path);

    // The two steps of commit(), also for maintenance's own copies: flush a written file
    // to the disk, and put `copy` in place of `target` in one step (readers see the old
    // file or the new one, never a mixture) that survives a power cut. Throw DbError.
    static void syncToDisk(const QString &path);
    static void replace(const QString &copy, const QString &target);
    // Gives `copy` the mode, owner and group of `original` (the owner only where the
    // system allows it: always for root), so that the file that takes the original's
    // place is as readable and writable as it was. Throws DbError.
    static void takeOverAccess(const QString &copy, const QString &original);

private:
    void create(const QString &target, Access access);

    QString finalPath;
    QString temporary;
    int lockHandle = -1; // held on the temporary file while it is ours
    unsigned mode = 0600; // what the file is given, again at commit in case a writer made it anew
    bool committed = false;
};
