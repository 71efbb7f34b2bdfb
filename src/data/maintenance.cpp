#include "data/maintenance.h"

#include "data/enginefault.h"
#include "data/installer.h"
#include "data/outputfile.h"
#include "data/schema.h"
#include "data/sqlitefile.h"
#include "data/statement.h"
#include "data/stocksums.h"
#include "data/transaction.h"

#include <QAtomicInt>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>


namespace {

const QString Purpose = QStringLiteral("d_tools");

DbError failed(const QString &text)
{
    return DbError(EngineCondition::Other, text);
}

bool isSqlite(const DatabaseLocation &location)
{
    return location.engine == DatabaseLocation::Engine::Sqlite;
}

void requireFile(const DatabaseLocation &location)
{
    if (!QFileInfo(location.filePath).isFile())
        throw failed(QStringLiteral("ไม่พบแฟ้มฐานข้อมูล %1").arg(location.describe()));
}

// The files the engine may keep beside a database file of that name.
const QStringList EngineSuffixes{QStringLiteral("-wal"), QStringLiteral("-shm"), QStringLiteral("-journal")};

// The file the database's name finally points to, through any links: the file to
// replace (the engine keeps its own files beside it). The name itself when it is not there.
QString databaseFile(const DatabaseLocation &location)
{
    const QString resolved = QFileInfo(location.filePath).canonicalFilePath();
    return resolved.isEmpty() ? location.filePath : resolved;
}

// A copy left behind by an interrupted run is ours to remove, with the engine's files
// beside it (a WAL file left there would be read into the next copy); anything else at
// that name (a folder) is left alone and makes the run fail.
void removeStaleCopy(const QString &path)
{
    QStringList names{path};
    for (const QString &suffix : EngineSuffixes)
        names << path + suffix;
    for (const QString &name : names) {
        const QFileInfo file(name);
        if (file.isFile() && !file.isSymLink() && !QFile::remove(name))
            throw failed(QStringLiteral("ลบแฟ้ม %1 ที่ค้างอยู่ไม่ได้").arg(QDir::toNativeSeparators(name)));
    }
}

// Removes the copy, and the engine's files beside it, unless it was put in place.
class CopyGuard
{
public:
    explicit CopyGuard(QString path) : path(std::move(path)) {}
    ~CopyGuard()
    {
        if (kept)
            return;
        try {
            removeStaleCopy(path);
        } catch (const DbError &) {
            // Left for the next run, which removes it before it begins.
        }
    }
    CopyGuard(const CopyGuard &) = delete;
    CopyGuard &operator=(const CopyGuard &) = delete;
    void keep() { kept = true; }

private:
    QString path;
    bool kept = false;
};

QString scalar(Connection &connection, const QString &sql)
{
    QSqlQuery query(connection.database());
    if (!query.exec(sql))
        throw connection.failure(query.lastError());
    return query.next() ? query.value(0).toString() : QString();
}

// Takes the database file for this connection alone. In WAL mode every open connection
// keeps a shared lock on the file, so the exclusive lock is refused ("database is locked")
// while any other program or connection has it open, even an idle one. Nothing in the
// file is changed by asking.
void lockExclusively(Connection &connection)
{
    connection.run(QStringLiteral("pragma locking_mode = exclusive"));
    try {
        connection.run(QStringLiteral("begin exclusive"));
        connection.run(QStringLiteral("commit"));
    } catch (const DbError &) {
        QSqlQuery(connection.database()).exec(QStringLiteral("pragma locking_mode = normal"));
        throw;
    }
}

// The database file held for ourselves from the check until it has been replaced (or
// the work abandoned): nobody can open it in between.
class HeldFile
{
public:
    explicit HeldFile(const DatabaseLocation &location)
        : connection(std::make_unique<Connection>(location, Purpose))
    {
        lockExclusively(*connection);
    }
    HeldFile(const HeldFile &) = delete;
    HeldFile &operator=(const HeldFile &) = delete;

    Connection &operator*() { return *connection; }

    // Just before the new file takes the old one's place: folds the WAL into the old
    // file and removes it, so that no WAL of the old file is left beside the new one.
    void prepareReplacement()
    {
        const QString mode = scalar(*connection, QStringLiteral("pragma journal_mode = delete"));
        if (mode.compare(QLatin1String("delete"), Qt::CaseInsensitive) != 0)
            throw DbError(EngineCondition::TableLocked,
                          enginefault::message(connection->location(), EngineFault::Busy, QStringLiteral("database is locked")));
    }

private:
    std::unique_ptr<Connection> connection;
};

// A consistent snapshot of the database in a new file, written by the engine itself.
// The file name goes in as a bound value, never as SQL text.
void vacuumInto(Connection &connection, const QString &file)
{
    QSqlQuery query(connection.database());
    if (!query.prepare(QStringLiteral("vacuum into :file")))
        throw connection.failure(query.lastError());
    query.bindValue(QStringLiteral(":file"), file);
    if (!query.exec())
        throw connection.failure(query.lastError());
}

void runEach(SqliteFile &file, const QStringList &statements)
{
    for (const QString &sql : statements)
        file.rows(sql);
}

// The planner's statistics of the new copy, read afresh from its rows.
void updateStatistics(SqliteFile &copy)
{
    runEach(copy, SqlDialect::forEngine(DatabaseLocation::Engine::Sqlite)->updateStatistics());
}

// The stock sums summed afresh from the lines, in one transaction.
void rebuildStockSums(SqliteFile &copy)
{
    runEach(copy, QStringList{QStringLiteral("begin")} + stocksums::rebuild() + QStringList{QStringLiteral("commit")});
}

// A backup of an earlier version gets what this version adds (the stock sums, filled
// from its lines) before anything reads it.
void bringUpToDate(const DatabaseLocation &location)
{
    Connection restored(location, Purpose);
    Installer(restored).addMissingTables();
}

// The same for a copy that is not yet in the database's place, so that a failure leaves
// the database as it was. Left in the rollback-journal mode: no WAL file of the copy
// outlives this connection.
void bringCopyUpToDate(const DatabaseLocation &location, const QString &copy)
{
    DatabaseLocation at = location;
    at.filePath = copy;
    Connection restored(at, Purpose);
    Installer(restored).addMissingTables();
    scalar(restored, QStringLiteral("pragma journal_mode = delete"));
}

// The last steps of compact, repair and restore: the finished copy gets the mode and
// owner of the file it replaces (the shop's user can still write it after a run as
// root), goes to the disk, and takes the database file's place in one rename.
void putInPlace(const DatabaseLocation &location, const QString &copy, HeldFile *held)
{
    const QString file = databaseFile(location);
    OutputFile::takeOverAccess(copy, file);
    OutputFile::syncToDisk(copy);
    if (held)
        held->prepareReplacement();
    OutputFile::replace(copy, file);
}

void checkCopy(const QString &path)
{
    SqliteFile copy(path, true);
    const QString problems = copy.integrityProblems();
    if (!problems.isEmpty())
        throw failed(problems);
}

// ---------------------------------------------------------------------------------------
// PostgreSQL tools

QString quoteIdentifier(QString name)
{
    return QLatin1Char('"') + name.replace(QLatin1Char('"'), QLatin1String("\"\"")) + QLatin1Char('"');
}

QString conninfoValue(QString value)
{
    value.replace(QLatin1Char('\\'), QLatin1String("\\\\"));
    value.replace(QLatin1Char('\''), QLatin1String("\\'"));
    return QLatin1Char('\'') + value + QLatin1Char('\'');
}

// How pg_dump and pg_restore reach the database: each value a separate argument or a
// quoted conninfo value; the password only through the environment.
QStringList connectionArguments(const DatabaseLocation &location)
{
    QStringList arguments{QStringLiteral("--no-password")};
    if (!location.host.isEmpty())
        arguments << QStringLiteral("--host=") + location.host;
    if (location.port > 0)
        arguments << QStringLiteral("--port=") + QString::number(location.port);
    if (!location.userName.isEmpty())
        arguments << QStringLiteral("--username=") + location.userName;
    QStringList conninfo{QStringLiteral("dbname=") + conninfoValue(location.databaseName)};
    static const QRegularExpression keyword(QStringLiteral("^[A-Za-z_]+$"));
    for (const QString &option : location.connectOptions.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        const qsizetype equals = option.indexOf(QLatin1Char('='));
        const QString key = option.left(equals).trimmed();
        if (equals < 0 || !keyword.match(key).hasMatch())
            throw failed(QStringLiteral("ตัวเลือกการเชื่อมต่อไม่ถูกต้อง: %1").arg(option));
        conninfo << key + QLatin1Char('=') + conninfoValue(option.mid(equals + 1));
    }
    arguments << QStringLiteral("--dbname=") + conninfo.join(QLatin1Char(' '));
    return arguments;
}

QString toolProgram(const QString &tool)
{
    const QString program = QStandardPaths::findExecutable(tool);
    if (program.isEmpty())
        throw failed(QStringLiteral("ไม่พบโปรแกรม %1 (อยู่ในแพ็กเกจ postgresql-client)").arg(tool));
    return program;
}

void prepareTool(QProcess &process, const DatabaseLocation &location)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    if (!location.password.isEmpty())
        environment.insert(QStringLiteral("PGPASSWORD"), location.password);
    process.setProcessEnvironment(environment);
}

// Waits for the tool and throws with what it wrote to its error output when it failed.
void finishTool(QProcess &process, const QString &tool)
{
    if (!process.waitForStarted() || !process.waitForFinished(-1))
        throw failed(QStringLiteral("%1: %2").arg(tool, process.errorString()));
    const QString errors = QString::fromLocal8Bit(process.readAllStandardError()).trimmed();
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        throw failed(errors.isEmpty() ? QStringLiteral("%1 ทำงานไม่สำเร็จ").arg(tool) : errors);
}

QByteArray runTool(const QString &tool, const QStringList &arguments, const DatabaseLocation &location)
{
    QProcess process;
    prepareTool(process, location);
    process.start(toolProgram(tool), arguments);
    process.closeWriteChannel();
    finishTool(process, tool);
    return process.readAllStandardOutput();
}

// pg_restore's script of a dump (dropping what it holds, then making it anew), written
// whole to a file in `folder` first, then run by psql in one transaction after `before`:
// all of it happens, or none of it (a script cut short never reaches psql).
void runRestoreScript(const QString &dump, const QString &before, const QString &folder,
                      const DatabaseLocation &location)
{
    const QString script = QDir(folder).filePath(QStringLiteral("restore.sql"));
    runTool(QStringLiteral("pg_restore"),
            {QStringLiteral("--clean"), QStringLiteral("--if-exists"), QStringLiteral("--no-owner"),
             QStringLiteral("--file=") + script, dump},
            location);
    QStringList arguments{QStringLiteral("--no-psqlrc"), QStringLiteral("--quiet"), QStringLiteral("--set=ON_ERROR_STOP=1"),
                          QStringLiteral("--single-transaction")};
    if (!before.isEmpty())
        arguments << QStringLiteral("--command=") + before;
    arguments << QStringLiteral("--file=") + script;
    try {
        runTool(QStringLiteral("psql"), arguments + connectionArguments(location), location);
    } catch (const DbError &) {
        QFile::remove(script);
        throw;
    }
    QFile::remove(script);
}

// The statements that drop what a dump holds, from pg_restore's script of it.
QString dropsOf(const QString &dump, const DatabaseLocation &location)
{
    const QString script = QString::fromUtf8(runTool(
        QStringLiteral("pg_restore"),
        {QStringLiteral("--clean"), QStringLiteral("--if-exists"), QStringLiteral("--schema-only"), QStringLiteral("--file=-"), dump},
        location));
    QStringList drops;
    for (const QString &line : script.split(QLatin1Char('\n')))
        if (line.startsWith(QLatin1String("DROP ")) || line.startsWith(QLatin1String("ALTER TABLE IF EXISTS ")))
            drops << line;
    return drops.join(QLatin1Char('\n'));
}

// The tables of a pg_restore --schema-only script with their columns.
QMap<QString, QStringList> dumpedTables(const QString &script)
{
    static const QRegularExpression table(QStringLiteral("^CREATE TABLE (?:\\S+\\.)?\"?(\\w+)\"? \\(\n(.*?)\n\\);"),
                                          QRegularExpression::MultilineOption
                                              | QRegularExpression::DotMatchesEverythingOption);
    QMap<QString, QStringList> found;
    for (auto match = table.globalMatch(script); match.hasNext();) {
        const QRegularExpressionMatch created = match.next();
        QStringList &columns = found[created.captured(1).toLower()];
        for (const QString &line : created.captured(2).split(QLatin1Char('\n'))) {
            const QString column = line.trimmed().section(QLatin1Char(' '), 0, 0).remove(QLatin1Char('"'));
            if (!column.isEmpty() && column != QLatin1String("CONSTRAINT"))
                columns << column.toLower();
        }
    }
    return found;
}

} // namespace

DatabaseMaintenance::DatabaseMaintenance(const DatabaseLocation &location) : location(location)
{
    // Sessions kept open for the next window would hold on to the database that
    // compacting, repairing or restoring replaces.
    Connection::closeIdle();
}

DatabaseMaintenance::~DatabaseMaintenance() = default;

QString DatabaseMaintenance::temporaryPath() const
{
    return databaseFile(location) + QStringLiteral(".tmp");
}

bool DatabaseMaintenance::postgresToolsAvailable()
{
    return !QStandardPaths::findExecutable(QStringLiteral("pg_dump")).isEmpty()
           && !QStandardPaths::findExecutable(QStringLiteral("pg_restore")).isEmpty()
           && !QStandardPaths::findExecutable(QStringLiteral("psql")).isEmpty();
}

void DatabaseMaintenance::openExclusive()
{
    close();
    if (!isSqlite(location)) {
        // The server arbitrates between sessions.
        connection = std::make_unique<Connection>(location, Purpose);
        return;
    }
    requireFile(location);
    {
        // Alone at opening ...
        Connection alone(location, Purpose);
        lockExclusively(alone);
    }
    // ... and from here on an ordinary connection in WAL mode, so that an open
    // maintenance window does not keep the other program copies out. Switching an
    // exclusive connection back to normal does not give its lock up in WAL mode, so the
    // checking connection is closed and a new one opened.
    auto opened = std::make_unique<Connection>(location, Purpose);
    scalar(*opened, QStringLiteral("select count(*) from sqlite_master"));
    connection = std::move(opened);
}

void DatabaseMaintenance::close()
{
    connection.reset();
}

QString DatabaseMaintenance::establishmentName()
{
    if (!connection)
        return {};
    Statement name(*connection);
    name << QStringLiteral(" select of_name from crestsys order by of_id ");
    name.open();
    return name.next() ? name.value(0).toString() : QString();
}

void DatabaseMaintenance::compact()
{
    close();
    if (!isSqlite(location)) {
        Connection server(location, Purpose);
        server.run(QStringLiteral("vacuum (full, analyze)"));
        return;
    }
    requireFile(location);
    const QString copy = temporaryPath();
    HeldFile held(location);
    removeStaleCopy(copy);
    CopyGuard guard(copy);
    vacuumInto(*held, copy);
    {
        SqliteFile compacted(copy, false);
        updateStatistics(compacted);
    }
    checkCopy(copy);
    putInPlace(location, copy, &held);
    guard.keep();
}

QString DatabaseMaintenance::repair()
{
    close();
    try {
        if (!isSqlite(location)) {
            Connection server(location, Purpose);
            {
                Transaction transaction(server);
                for (const QString &sql : stocksums::rebuild())
                    server.run(sql);
                transaction.commit();
            }
            const QString database = scalar(server, QStringLiteral("select current_database()"));
            server.run(QStringLiteral("reindex database ") + quoteIdentifier(database));
            for (const QString &sql : server.dialect().updateStatistics())
                server.run(sql);
            return {};
        }
        requireFile(location);
        const QString copy = temporaryPath();
        HeldFile held(location);
        removeStaleCopy(copy);
        CopyGuard guard(copy);
        vacuumInto(*held, copy);
        {
            // The copy keeps the index pages as they were: rebuild them from the rows,
            // and the stock sums from the lines.
            SqliteFile repaired(copy, false);
            repaired.rows(QStringLiteral("reindex"));
            rebuildStockSums(repaired);
            updateStatistics(repaired);
            const QString problems = repaired.integrityProblems();
            if (!problems.isEmpty())
                throw failed(problems);
        }
        putInPlace(location, copy, &held);
        guard.keep();
        return {};
    } catch (const DbError &error) {
        return error.text().trimmed().isEmpty() ? QStringLiteral("Unknown error") : error.text();
    }
}

void DatabaseMaintenance::backup(const QString &file)
{
    if (file.isEmpty())
        throw failed(QStringLiteral("ไม่ได้ระบุแฟ้มสำรองข้อมูล"));
    if (isSqlite(location))
        requireFile(location);
    // It holds every record, password hashes included: for its owner's eyes only.
    OutputFile output(location, file, OutputFile::Access::OwnerOnly);
    if (!isSqlite(location)) {
        runTool(QStringLiteral("pg_dump"),
                QStringList{QStringLiteral("--format=custom"), QStringLiteral("--file=") + output.temporaryPath()}
                    + connectionArguments(location),
                location);
        output.commit();
        return;
    }
    // An ordinary connection: the snapshot is taken while others go on working.
    Connection shared(location, QStringLiteral("backup"));
    // A source opened only to read refuses every write, even the engine's copy into
    // another file; that copy writes nothing of the source and is let through.
    if (location.readOnly)
        shared.run(QStringLiteral("pragma query_only = off"));
    vacuumInto(shared, output.temporaryPath());
    checkCopy(output.temporaryPath());
    output.commit();
}

void DatabaseMaintenance::restore(const QString &file)
{
    close();
    if (!QFileInfo(file).isFile())
        throw failed(QStringLiteral("ไม่พบแฟ้มสำรองข้อมูล %1").arg(QDir::toNativeSeparators(file)));

    // Only a database of ours, or none yet, is replaced: never another program's.
    const QString refusal = Installer::checkTarget(location);
    if (!refusal.isEmpty())
        throw failed(refusal);

    const auto notABackup = [&file](const QString &problem) {
        return failed(QStringLiteral("แฟ้ม %1 ไม่ใช่ข้อมูลสำรองของโปรแกรม: %2").arg(QDir::toNativeSeparators(file), problem));
    };
    if (!isSqlite(location)) {
        // Every table and column of ours must be in the dump.
        const QMap<QString, QStringList> dumped = dumpedTables(
            QString::fromUtf8(runTool(QStringLiteral("pg_restore"), {QStringLiteral("--schema-only"), QStringLiteral("--file=-"), file}, location)));
        const QString missing = schema::missingFrom(dumped);
        if (!missing.isEmpty())
            throw notABackup(QStringLiteral("ไม่มี %1").arg(missing));
        {
            Connection::closeIdle(); // this program's own idle sessions are not other users
            Connection server(location, Purpose);
            const int others = scalar(server, QStringLiteral(
                                                  "select count(*) from pg_stat_activity "
                                                  "where datname = current_database() and pid <> pg_backend_pid() "
                                                  "and backend_type = 'client backend'"))
                                   .toInt();
            if (others > 0)
                throw failed(QStringLiteral("มีผู้ใช้ฐานข้อมูล %1 อยู่อีก %2 การเชื่อมต่อ "
                                            "ให้ทุกเครื่องออกจากโปรแกรมก่อนนำข้อมูลสำรองกลับมา")
                                 .arg(location.describe())
                                 .arg(others));
        }
        restoreOnServer(file, dumped);
        return;
    }

    if (OutputFile::isDatabaseFile(location, file))
        throw failed(QStringLiteral("แฟ้ม %1 คือแฟ้มฐานข้อมูลที่ใช้อยู่").arg(QDir::toNativeSeparators(file)));
    // Read-only: the backup and a WAL file beside it are left as they are.
    std::unique_ptr<SqliteFile> backup;
    {
        QString problem;
        try {
            backup = std::make_unique<SqliteFile>(file, true);
            problem = backup->integrityProblems();
            if (problem.isEmpty()) {
                const QString missing = schema::missingFrom(backup->tablesAndColumns());
                if (!missing.isEmpty())
                    problem = QStringLiteral("ไม่มี %1").arg(missing);
            }
        } catch (const DbError &error) {
            problem = error.text();
        }
        if (!problem.isEmpty())
            throw notABackup(problem);
    }
    const QString copy = temporaryPath();
    std::unique_ptr<HeldFile> held;
    if (QFileInfo::exists(location.filePath))
        held = std::make_unique<HeldFile>(location);
    removeStaleCopy(copy);
    CopyGuard guard(copy);
    // The engine's own copy, which reads the committed records still in the backup's WAL
    // file too (a plain file copy would lose them), made complete and up to date before
    // it replaces anything: until the rename the database is the old one, whole.
    backup->copyTo(copy);
    backup.reset();
    bringCopyUpToDate(location, copy);
    checkCopy(copy);
    putInPlace(location, copy, held.get());
    guard.keep();
}

namespace {

const QString RestoreFolderPrefix = QStringLiteral("orbitdesk-restore-");

// The folder of a restore killed on the way (holding a copy of a whole database): this
// user's, and not held by a restore still going on (each holds a lock on its folder).
void removeKilledRestoreFolders()
{
    const QDir temporary(QDir::tempPath());
    for (const QFileInfo &folder : temporary.entryInfoList({RestoreFolderPrefix + QStringLiteral("??????")},
                                                           QDir::Dirs | QDir::NoSymLinks | QDir::Hidden)) {
        struct stat status{};
        if (::lstat(QFile::encodeName(folder.filePath()).constData(), &status) != 0 || !S_ISDIR(status.st_mode)
            || status.st_uid != ::geteuid())
            continue;
        const int fd = ::open(QFile::encodeName(folder.filePath()).constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        if (fd < 0)
            continue;
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0)
            QDir(folder.filePath()).removeRecursively();
        ::close(fd);
    }
}

// Holds the lock on a restore's own folder while the restore runs.
class FolderLock
{
public:
    explicit FolderLock(const QString &path)
        : fd(::open(QFile::encodeName(path).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC))
    {
        if (fd < 0 || ::flock(fd, LOCK_EX | LOCK_NB) != 0)
            throw failed(QStringLiteral("ล็อกโฟลเดอร์ชั่วคราว %1 ไม่ได้").arg(QDir::toNativeSeparators(path)));
    }
    ~FolderLock()
    {
        if (fd >= 0)
            ::close(fd);
    }
    FolderLock(const FolderLock &) = delete;
    FolderLock &operator=(const FolderLock &) = delete;

private:
    int fd;
};

} // namespace

void DatabaseMaintenance::restoreOnServer(const QString &file, const QMap<QString, QStringList> &dumped)
{
    removeKilledRestoreFolders();
    // The database as it is, to put back if the restored one can't be brought up to date
    // (that takes a connection of its own, after the restore's transaction). The folder
    // is its owner's alone: the copies in it hold the password hashes.
    QTemporaryDir previousFolder(QDir(QDir::tempPath()).filePath(RestoreFolderPrefix + QStringLiteral("XXXXXX")));
    if (!previousFolder.isValid())
        throw failed(QStringLiteral("สร้างโฟลเดอร์ชั่วคราวไม่ได้: %1").arg(previousFolder.errorString()));
    const FolderLock held(previousFolder.path());
    const QString previous = previousFolder.filePath(QStringLiteral("before-restore.dump"));
    runTool(QStringLiteral("pg_dump"),
            QStringList{QStringLiteral("--format=custom"), QStringLiteral("--file=") + previous} + connectionArguments(location),
            location);

    // A table this program keeps from others that the backup lacks (it is older) goes
    // too, so that it is made afresh from the backup's rows, not kept from the old ones;
    // and so does a table added since, whose rows belong to the database replaced.
    QStringList dropDerived;
    for (const schema::Table &table : schema::tables())
        if ((table.derived || table.addedLater) && !dumped.contains(table.name.toLower()))
            dropDerived << QStringLiteral("drop table if exists %1 cascade;").arg(table.name);
    runRestoreScript(file, dropDerived.join(QLatin1Char(' ')), previousFolder.path(), location);
    try {
        bringUpToDate(location);
    } catch (const DbError &error) {
        try {
            runRestoreScript(previous, dropsOf(file, location), previousFolder.path(), location);
        } catch (const DbError &putBack) {
            // Kept under a name of its own, which no later restore takes for its leftovers.
            QString kept = QDir(QDir::tempPath()).filePath(
                QStringLiteral("orbitdesk-before-restore-%1.dump").arg(QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss"))));
            if (!QFile::rename(previous, kept)) {
                previousFolder.setAutoRemove(false);
                kept = previous;
            }
            throw RestoreLeftUnfinished(
                QStringLiteral("ฐานข้อมูล %1 เป็นข้อมูลสำรองแล้ว แต่ปรับให้เป็นรุ่นนี้ไม่ได้: %2 "
                               "และนำฐานข้อมูลเดิมกลับมาไม่ได้: %3 ฐานข้อมูลเดิมเก็บไว้ที่ %4")
                    .arg(location.describe(), error.text(), putBack.text(), QDir::toNativeSeparators(kept)));
        }
        throw;
    }
}
