#include "data/dialect.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTimeZone>

using schema::Type;

namespace {

class SqliteDialect final : public SqlDialect
{
    // A file only read is opened read-only, except a file in WAL mode with no WAL file
    // beside it: read-only, the engine would make a -wal and a -shm and leave them there;
    // read-write, as the last connection, it removes them at the close, and there is
    // nothing to fold into the file. The session's query_only keeps it from writing.
    static bool tidiesItsWal(const QString &path)
    {
        if (QFileInfo::exists(path + QStringLiteral("-wal")))
            return false;
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            return false;
        const QByteArray header = file.read(20);
        // "SQLite format 3", then the file format's write and read versions at bytes
        // 18 and 19: 2 for WAL.
        return header.size() == 20 && header.startsWith(QByteArrayLiteral("SQLite format 3\0")) && header[18] == 2
               && header[19] == 2;
    }

public:
    QString driverName() const override { return QStringLiteral("QSQLITE"); }

    QString connectOptions(const DatabaseLocation &location) const override
    {
        const QString busy = QStringLiteral("QSQLITE_BUSY_TIMEOUT=%1").arg(LockWaitMs);
        return location.readOnly && !tidiesItsWal(location.filePath) ? busy + QStringLiteral(";QSQLITE_OPEN_READONLY")
                                                                       : busy;
    }

    QStringList sessionSetup(const DatabaseLocation &location) const override
    {
        // Switching to WAL writes the file's header: a file only read keeps its mode,
        // and no statement of the session may write.
        if (location.readOnly)
            return {QStringLiteral("pragma query_only = on")};
        // WAL lets readers go on while another program writes.
        return {QStringLiteral("pragma journal_mode = wal"), QStringLiteral("pragma synchronous = full")};
    }

    QString columnDefinition(const schema::Column &c) const override
    {
        // SQLite keeps whatever it is given, so the checks hold the columns to their types.
        // "x is null" apart from the list of types: a list that holds 'null' is built into
        // a temporary b-tree at every check, and a row of 20 checked numbers was written
        // five times slower. (Files made before keep their checks, the same rule.)
        const QString &n = c.name;
        switch (c.type) {
        case Type::Text:
            return QStringLiteral("%1 varchar(%2) check (length(%1) <= %2)").arg(n).arg(c.length);
        case Type::Integer:
            return QStringLiteral("%1 integer check (typeof(%1) = 'integer' or %1 is null)").arg(n);
        case Type::SmallInt:
            return QStringLiteral("%1 smallint check ((typeof(%1) = 'integer' or %1 is null) "
                                  "and %1 between -32768 and 32767)").arg(n);
        case Type::AutoInc:
            return QStringLiteral("%1 integer primary key autoincrement").arg(n);
        case Type::Float:
            return QStringLiteral("%1 real check (typeof(%1) in ('real', 'integer') or %1 is null)").arg(n);
        case Type::Date:
            return QStringLiteral("%1 text check (%1 is null or date(%1) is %1)").arg(n);
        case Type::DateTime:
            return QStringLiteral("%1 text check (%1 is null or datetime(%1) is not null)").arg(n);
        case Type::Memo:
            return QStringLiteral("%1 text").arg(n);
        case Type::Picture:
            return QStringLiteral("%1 blob").arg(n);
        }
        return n;
    }

    QStringList createRowTrigger(const QString &name, const QString &table, const QStringList &updateColumns,
                                 const QString &onRemove, const QString &onAdd) const override
    {
        const QString trigger = QStringLiteral("create trigger %1_%2 after %3 on %4 for each row begin %5; end");
        return {trigger.arg(name, QStringLiteral("insert"), QStringLiteral("insert"), table, onAdd),
                trigger.arg(name, QStringLiteral("delete"), QStringLiteral("delete"), table, onRemove),
                trigger.arg(name, QStringLiteral("update"), QStringLiteral("update of ") + updateColumns.join(QStringLiteral(", ")),
                            table, onRemove + QStringLiteral("; ") + onAdd)};
    }

    QStringList updateStatistics() const override
    {
        // A bounded look at each index (the engine's own advice for "analyze"): about the
        // same figures, in milliseconds instead of a pass over a million lines. "pragma
        // optimize" would look only at tables this connection has queried.
        return {QStringLiteral("pragma analysis_limit = 1000"), QStringLiteral("analyze")};
    }

    QString ignoreCaseColumn(const QString &column) const override { return column + QStringLiteral(" collate nocase"); }
    QString beginTransaction() const override { return QStringLiteral("begin immediate"); }
    QString lockRowSuffix() const override { return {}; }
    QString bytewiseCollation() const override { return QStringLiteral(" collate binary "); }
    // "begin immediate" already keeps every other writer out.
    QString lockTable(const QString &) const override { return {}; }

    EngineCondition classify(const QSqlError &error) const override
    {
        bool ok = false;
        const int code = error.nativeErrorCode().toInt(&ok) & 0xff;
        if (!ok)
            return EngineCondition::Other;
        switch (code) {
        case 19: // SQLITE_CONSTRAINT
            return EngineCondition::Constraint;
        case 5:  // SQLITE_BUSY
        case 6:  // SQLITE_LOCKED
            return EngineCondition::TableLocked;
        default:
            return EngineCondition::Other;
        }
    }
};

class PostgresDialect final : public SqlDialect
{
public:
    QString driverName() const override { return QStringLiteral("QPSQL"); }

    QString connectOptions(const DatabaseLocation &location) const override
    {
        return location.connectOptions;
    }

    QStringList sessionSetup(const DatabaseLocation &location) const override
    {
        // Without a limit a write would wait for another program's lock forever.
        QStringList setup{QStringLiteral("set lock_timeout = %1").arg(LockWaitMs),
                          QStringLiteral("set client_min_messages = warning")};
        // The server itself refuses any write of a session that only reads.
        if (location.readOnly)
            setup << QStringLiteral("set default_transaction_read_only = on");
        // Date-times travel as UTC and are kept as local wall-clock times
        // (timestamp without time zone): the session must convert with this PC's zone,
        // or a time is stored and read back shifted by the server's offset.
        static const QRegularExpression zoneName(QStringLiteral("^[A-Za-z0-9_/+-]+$"));
        const QString zone = QString::fromLatin1(QTimeZone::systemTimeZoneId());
        if (zoneName.match(zone).hasMatch())
            setup << QStringLiteral("set time zone '%1'").arg(zone);
        return setup;
    }

    QString columnDefinition(const schema::Column &c) const override
    {
        QString type;
        switch (c.type) {
        case Type::Text: type = QStringLiteral("varchar(%1)").arg(c.length); break;
        case Type::Integer: type = QStringLiteral("integer"); break;
        case Type::SmallInt: type = QStringLiteral("smallint"); break;
        case Type::AutoInc: type = QStringLiteral("integer generated by default as identity primary key"); break;
        case Type::Float: type = QStringLiteral("double precision"); break;
        case Type::Date: type = QStringLiteral("date"); break;
        case Type::DateTime: type = QStringLiteral("timestamp"); break;
        case Type::Memo: type = QStringLiteral("text"); break;
        case Type::Picture: type = QStringLiteral("bytea"); break;
        }
        return c.name + QLatin1Char(' ') + type;
    }

    QStringList createRowTrigger(const QString &name, const QString &table, const QStringList &updateColumns,
                                 const QString &onRemove, const QString &onAdd) const override
    {
        return {QStringLiteral("create or replace function %1() returns trigger language plpgsql as $body$ begin "
                               "if tg_op in ('UPDATE', 'DELETE') then %2; end if; "
                               "if tg_op in ('INSERT', 'UPDATE') then %3; end if; "
                               "return null; end $body$")
                    .arg(name, onRemove, onAdd),
                QStringLiteral("create trigger %1 after insert or delete or update of %2 on %3 "
                               "for each row execute function %1()")
                    .arg(name, updateColumns.join(QStringLiteral(", ")), table)};
    }

    QStringList updateStatistics() const override
    {
        // With the old row versions that every line write leaves in stock_sum cleared
        // away (a pass over the pages changed since the last one).
        return {QStringLiteral("vacuum (analyze)")};
    }

    QString ignoreCaseColumn(const QString &column) const override { return QStringLiteral("lower(%1)").arg(column); }
    QString beginTransaction() const override { return QStringLiteral("begin"); }
    QString lockRowSuffix() const override { return QStringLiteral(" for update"); }
    QString bytewiseCollation() const override { return QStringLiteral(" collate \"C\" "); }
    QString lockTable(const QString &table) const override
    {
        return QStringLiteral("lock table %1 in exclusive mode").arg(table);
    }

    EngineCondition classify(const QSqlError &error) const override
    {
        const QString state = error.nativeErrorCode();
        if (state.startsWith(QLatin1String("23")))
            return EngineCondition::Constraint;
        if (state == QLatin1String("55P03") || state == QLatin1String("40P01") || state == QLatin1String("40001"))
            return EngineCondition::TableLocked;
        if (state == QLatin1String("22001") || state == QLatin1String("22P02") || state == QLatin1String("22003")
            || state == QLatin1String("22007") || state == QLatin1String("22008"))
            return EngineCondition::Invalid;
        return EngineCondition::Other;
    }
};

} // namespace

std::unique_ptr<SqlDialect> SqlDialect::forEngine(DatabaseLocation::Engine engine)
{
    if (engine == DatabaseLocation::Engine::Postgres)
        return std::make_unique<PostgresDialect>();
    return std::make_unique<SqliteDialect>();
}

QStringList SqlDialect::createTable(const schema::Table &table) const
{
    QStringList columns;
    for (const schema::Column &column : table.columns)
        columns << columnDefinition(column);
    return QStringList{QStringLiteral("create table %1 (\n  %2\n)").arg(table.name, columns.join(QStringLiteral(",\n  ")))}
           + createIndices(table);
}

QString SqlDialect::addColumn(const QString &table, const schema::Column &column) const
{
    return QStringLiteral("alter table %1 add column %2").arg(table, columnDefinition(column));
}

QStringList SqlDialect::createIndices(const schema::Table &table) const
{
    QStringList statements;
    for (const schema::Index &index : table.indices) {
        const QString columns = index.ignoreCase ? ignoreCaseColumn(index.columns.value(0))
                                                 : index.columns.join(QStringLiteral(", "));
        statements << QStringLiteral("create %1index if not exists %2 on %3 (%4)")
                          .arg(index.unique ? QStringLiteral("unique ") : QString(), index.name, table.name, columns);
    }
    return statements;
}
