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

// A copy left behind by an interrupted run is ours to remove; anything else at that
// name (a folder) is left alone and makes the run fail.
void removeStaleCopy(const QString &path)
{
    if (QFileInfo(path).isFile() && !QFile::remove(path))
        throw failed(QStringLiteral("ลบแฟ้ม %1 ที่ค้างอยู่ไม่ได้").arg(QDir::toNativeSeparators(path)));
}

// Removes the copy unless it was put in place.
class CopyGuard
{
public:
    explicit CopyGuard(QString path) : path(std::move(path)) {}
    ~CopyGuard()
    {
        if (!kept && QFileInfo(path).isFile())
            QFile::remove(path);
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

QByteArray runTool(const QString &tool, const QStringList &arguments, const DatabaseLocation &location)
{
    const QString program = QStandardPaths::findExecutable(tool);
    if (program.isEmpty())
        throw failed(QStringLiteral("ไม่พบโปรแกรม %1 (อยู่ในแพ็กเกจ postgresql-client)").arg(tool));
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    if (!location.password.isEmpty())
        environment.insert(QStringLiteral("PGPASSWORD"), location.password);
    process.setProcessEnvironment(environment);
    process.start(program, arguments);
    process.closeWriteChannel();
    if (!process.waitForStarted() || !process.waitForFinished(-1))
        throw failed(QStringLiteral("%1: %2").arg(tool, process.errorString()));
    const QString errors = QString::fromLocal8Bit(process.readAllStandardError()).trimmed();
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        throw failed(errors.isEmpty() ? QStringLiteral("%1 ทำงานไม่สำเร็จ").arg(tool) : errors);
    return process.readAllStandardOutput();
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

DatabaseMaintenance::DatabaseMaintenance(const DatabaseLocation &location) : location(location) {}

DatabaseMaintenance::~DatabaseMaintenance() = default;

QString DatabaseMaintenance::temporaryPath() const
{
    return location.filePath + QStringLiteral(".tmp");
}

bool DatabaseMaintenance::postgresToolsAvailable()
{
    return !QStandardPaths::findExecutable(QStringLiteral("pg_dump")).isEmpty()
           && !QStandardPaths::findExecutable(QStringLiteral("pg_restore")).isEmpty();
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
    removeStaleCopy(copy);
    HeldFile held(location);
    CopyGuard guard(copy);
    vacuumInto(*held, copy);
    {
        SqliteFile compacted(copy, false);
        updateStatistics(compacted);
    }
    checkCopy(copy);
    OutputFile::syncToDisk(copy);
    held.prepareReplacement();
    OutputFile::replace(copy, location.filePath);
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
        removeStaleCopy(copy);
        HeldFile held(location);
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
        OutputFile::syncToDisk(copy);
        held.prepareReplacement();
        OutputFile::replace(copy, location.filePath);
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
    OutputFile output(location, file);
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

    const auto notABackup = [&file](const QString &problem) {
        return failed(QStringLiteral("แฟ้ม %1 ไม่ใช่ข้อมูลสำรองของโปรแกรม: %2").arg(QDir::toNativeSeparators(file), problem));
    };
    if (!isSqlite(location)) {
        // Every table and column of ours must be in the dump.
        const QString missing = schema::missingFrom(dumpedTables(
            QString::fromUtf8(runTool(QStringLiteral("pg_restore"), {QStringLiteral("--schema-only"), QStringLiteral("--file=-"), file}, location))));
        if (!missing.isEmpty())
            throw notABackup(QStringLiteral("ไม่มี %1").arg(missing));
        {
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
        // One transaction: the database is replaced completely or not at all.
        runTool(QStringLiteral("pg_restore"),
                QStringList{QStringLiteral("--clean"), QStringLiteral("--if-exists"), QStringLiteral("--no-owner"),
                            QStringLiteral("--single-transaction"), QStringLiteral("--exit-on-error")}
                    + connectionArguments(location) + QStringList{file},
                location);
        bringUpToDate(location);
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
    removeStaleCopy(copy);
    std::unique_ptr<HeldFile> held;
    if (QFileInfo::exists(location.filePath))
        held = std::make_unique<HeldFile>(location);
    CopyGuard guard(copy);
    // The engine's own copy, which reads the committed records still in the backup's WAL
    // file too (a plain file copy would lose them).
    backup->copyTo(copy);
    backup.reset();
    checkCopy(copy);
    OutputFile::syncToDisk(copy);
    if (held)
        held->prepareReplacement();
    OutputFile::replace(copy, location.filePath);
    guard.keep();
    held.reset();
    bringUpToDate(location);
}
