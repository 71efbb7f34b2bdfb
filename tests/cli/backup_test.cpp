#include "cli/headless.h"
#include "data/maintenance.h"
#include "data/sqlitefile.h"
#include "data/statement.h"
#include "support/commandrun.h"
#include "support/testdatabase.h"

#include "data/maintenancefixture.h"

#include <QDir>
#include <QFile>
#include <QScopeGuard>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

#include <sys/stat.h>
#include <unistd.h>

using namespace maintenancefixture;

// orbitdesk backup FILE and orbitdesk restore FILE.
class BackupCommandTest : public QObject
{
    Q_OBJECT

private:
    static void execute(Connection &connection, const QString &sql)
    {
        Statement statement(connection);
        statement << sql;
        statement.execute();
    }

    static struct stat statusOf(const QString &path)
    {
        struct stat status{};
        if (::stat(QFile::encodeName(path).constData(), &status) != 0)
            status.st_mode = 0;
        return status;
    }

    // A database as an earlier version made it: no stock sums, nor the triggers that keep them.
    static void withoutStockSums(Connection &connection, const QString &engine)
    {
        const bool sqlite = engine == QLatin1String("sqlite");
        Statement triggers(connection);
        triggers << (sqlite ? QStringLiteral(" select name, tbl_name from sqlite_master where type = 'trigger' ")
                            : QStringLiteral(" select distinct trigger_name, event_object_table from information_schema.triggers "));
        triggers.open();
        QStringList drops;
        while (triggers.next())
            drops << QStringLiteral("drop trigger %1").arg(triggers.value(0).toString())
                         + (sqlite ? QString() : QStringLiteral(" on ") + triggers.value(1).toString());
        for (const QString &drop : drops)
            connection.run(drop);
        connection.run(QStringLiteral("drop table stock_sum"));
    }

    static QStringList run(const QString &command, const QString &file, const TestDatabase &database)
    {
        return {command, file, QStringLiteral("--database"), databaseArgument(database)};
    }

private slots:
    void listedInTheHelp()
    {
        QVERIFY(headless::isHeadless({QStringLiteral("backup"), QStringLiteral("x")}));
        QVERIFY(headless::isHeadless({QStringLiteral("restore"), QStringLiteral("x")}));
        QVERIFY(!headless::needsGuiApplication({QStringLiteral("backup"), QStringLiteral("x")}));
        const CommandOutcome help = runCommand({QStringLiteral("--help")});
        QCOMPARE(help.code, 0);
        QVERIFY(help.out.contains(QStringLiteral("backup FILE [--database URL]")));
        QVERIFY(help.out.contains(QStringLiteral("restore FILE [--database URL]")));
    }

    // A backup, later changes, a restore: the database is back as it was at the backup.
    void backupThenRestore_data() { TestDatabase::addEngineRows(); }
    void backupThenRestore()
    {
        ORBIT_TEST_DATABASE(database);
        if (engine == QLatin1String("postgresql") && !DatabaseMaintenance::postgresToolsAvailable())
            QSKIP("pg_dump or pg_restore not found");
        QStringList before;
        {
            auto connection = database.connect();
            fillEveryTable(*connection, 100);
            before = dumpEveryTable(*connection);
        }
        QTemporaryDir folder;
        const QString file = folder.filePath(QStringLiteral("nightly 'backup'.ABS"));
        const CommandOutcome backup = runCommand({QStringLiteral("backup"), file, QStringLiteral("--database"), databaseArgument(database)});
        QCOMPARE(backup.code, 0);
        QCOMPARE(backup.err, QString());
        QVERIFY(backup.out.contains(file));
        {
            auto connection = database.connect();
            execute(*connection, QStringLiteral(" delete from outstock "));
            execute(*connection, QStringLiteral(" update customer set cust_name = 'changed' "));
        }
        // On a server the restore keeps a copy of the database in a folder of its own
        // until it is done; the folder of a restore that was killed is removed by the next.
        const QString killedRestore = QDir(QDir::tempPath()).filePath(QStringLiteral("orbitdesk-restore-abc123"));
        if (engine == QLatin1String("postgresql")) {
            QVERIFY(QDir().mkpath(killedRestore));
            QFile copy(killedRestore + QStringLiteral("/before-restore.dump"));
            QVERIFY(copy.open(QIODevice::WriteOnly));
            copy.write(QByteArray(1 << 16, 'x'));
        }
        const auto removeKilled = qScopeGuard([&] { QDir(killedRestore).removeRecursively(); });
        const CommandOutcome restore = runCommand({QStringLiteral("restore"), file, QStringLiteral("--database"), databaseArgument(database)});
        QCOMPARE(restore.code, 0);
        QCOMPARE(restore.err, QString());
        QVERIFY(restore.out.startsWith(QStringLiteral("restored ")));
        QVERIFY(!QFileInfo::exists(killedRestore));
        auto connection = database.connect();
        QCOMPARE(dumpEveryTable(*connection), before);
    }

    void refused_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<bool>("otherConnection");
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("message");
        QTest::newRow("backup without a file") << QStringList{QStringLiteral("backup")} << false << 2
                                               << "backup needs FILE";
        QTest::newRow("restore with two files") << QStringList{QStringLiteral("restore"), QStringLiteral("a"), QStringLiteral("b")}
                                                << false << 2 << "restore needs FILE";
        QTest::newRow("restore of a missing file") << QStringList{QStringLiteral("restore"), QStringLiteral("MISSING")}
                                                   << false << 1 << "ไม่พบแฟ้มสำรองข้อมูล";
        QTest::newRow("restore while another program is in") << QStringList{QStringLiteral("restore"), QStringLiteral("BACKUP")}
                                                             << true << 1 << "restore failed, nothing was changed: ฐานข้อมูล DATABASE ถูกเครื่องหรือโปรแกรมอื่นใช้งานอยู่";
        QTest::newRow("backup over the database, named relatively")
            << QStringList{QStringLiteral("backup"), QStringLiteral("./dat_care.ABS")} << false << 1
            << "ไม่ใช่แฟ้มฐานข้อมูล";
        QTest::newRow("backup over the database through a hard link")
            << QStringList{QStringLiteral("backup"), QStringLiteral("HARDLINK")} << false << 1 << "ไม่ใช่แฟ้มฐานข้อมูล";
        QTest::newRow("backup over the database's WAL file")
            << QStringList{QStringLiteral("backup"), QStringLiteral("dat_care.ABS-wal")} << true << 1
            << "ไม่ใช่แฟ้มฐานข้อมูล";
        QTest::newRow("backup over the WAL file of the file the database's link points to")
            << QStringList{QStringLiteral("backup"), QStringLiteral("dat_care.ABS-wal"), QStringLiteral("--database"), QStringLiteral("LINK")}
            << true << 1 << "ไม่ใช่แฟ้มฐานข้อมูล";
        QTest::newRow("report over the WAL file of the file the database's link points to")
            << QStringList{QStringLiteral("report"), QStringLiteral("finished"), QStringLiteral("--csv"), QStringLiteral("dat_care.ABS-wal"),
                           QStringLiteral("--database"), QStringLiteral("LINK")}
            << true << 1 << "ไม่ใช่แฟ้มฐานข้อมูล";
        QTest::newRow("backup into a missing folder") << QStringList{QStringLiteral("backup"), QStringLiteral("MISSING/x.ABS")}
                                                      << false << 1 << "backup failed";
    }
    void refused()
    {
        QFETCH(QStringList, arguments);
        QFETCH(bool, otherConnection);
        QFETCH(int, code);
        QFETCH(QString, message);
        TestDatabase database(QStringLiteral("sqlite"));
        QTemporaryDir folder;
        const QString backupFile = folder.filePath(QStringLiteral("backup.ABS"));
        DatabaseMaintenance(database.location()).backup(backupFile);
        {
            auto connection = database.connect();
            execute(*connection, QStringLiteral(" insert into type (type_no, type_name) values ('X', 'later') "));
        }
        message.replace(QStringLiteral("DATABASE"), database.location().describe());
        arguments.replaceInStrings(QStringLiteral("MISSING"), folder.filePath(QStringLiteral("missing")));
        arguments.replaceInStrings(QStringLiteral("BACKUP"), backupFile);
        const QString hardLink = folder.filePath(QStringLiteral("hard link.ABS"));
        QVERIFY(::link(QFile::encodeName(database.location().filePath).constData(), QFile::encodeName(hardLink).constData()) == 0);
        arguments.replaceInStrings(QStringLiteral("HARDLINK"), hardLink);
        const QString symbolicLink = folder.filePath(QStringLiteral("link.ABS"));
        QVERIFY(QFile::link(database.location().filePath, symbolicLink));
        arguments.replaceInStrings(QStringLiteral("LINK"), symbolicLink);
        if (!arguments.contains(QStringLiteral("--database")))
            arguments << QStringLiteral("--database") << databaseArgument(database);
        const QString previousFolder = QDir::currentPath();
        QDir::setCurrent(QFileInfo(database.location().filePath).absolutePath());
        const auto back = qScopeGuard([&] { QDir::setCurrent(previousFolder); });
        auto other = otherConnection ? database.connect(QStringLiteral("other program")) : nullptr;
        const QByteArray before = checksum(database.location().filePath);
        const QByteArray walBefore = checksum(database.location().filePath + QStringLiteral("-wal"));
        const QStringList filesBefore = QDir::current().entryList(QDir::Files);

        const CommandOutcome outcome = runCommand(arguments);
        QCOMPARE(outcome.code, code);
        QVERIFY2(outcome.err.contains(message), qPrintable(outcome.err));
        QCOMPARE(outcome.out, QString());
        QCOMPARE(checksum(database.location().filePath), before);
        QCOMPARE(checksum(database.location().filePath + QStringLiteral("-wal")), walBefore);
        QCOMPARE(QDir::current().entryList(QDir::Files), filesBefore);
        QVERIFY(!QFileInfo::exists(folder.filePath(QStringLiteral("missing"))));
    }

    // restore replaces a database of ours, or makes one where there is none; another
    // program's database or any other file stays as it was.
    void restoreOnlyOverADatabaseOfOurs_data()
    {
        QTest::addColumn<QString>("target");
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("message");
        QTest::newRow("another program's database") << "foreign" << 1 << "มีตารางของโปรแกรมอื่นอยู่";
        QTest::newRow("a text file") << "text" << 1 << "ไม่ใช่ฐานข้อมูล หรือเสียหาย";
        QTest::newRow("no file yet") << "none" << 0 << "";
    }
    void restoreOnlyOverADatabaseOfOurs()
    {
        QFETCH(QString, target);
        QFETCH(int, code);
        QFETCH(QString, message);
        TestDatabase source(QStringLiteral("sqlite"), true, true);
        QTemporaryDir folder;
        const QString backupFile = folder.filePath(QStringLiteral("backup.ABS"));
        DatabaseMaintenance(source.location()).backup(backupFile);

        const QString file = folder.filePath(QStringLiteral("target.db"));
        if (target == QLatin1String("foreign")) {
            SqliteFile other(file, false);
            other.rows(QStringLiteral("create table accounts (id integer primary key, owner text)"));
            other.rows(QStringLiteral("insert into accounts (owner) values ('kept')"));
        } else if (target == QLatin1String("text")) {
            QFile text(file);
            QVERIFY(text.open(QIODevice::WriteOnly));
            text.write(QByteArray("notes of another program\n").repeated(100));
        }
        const QByteArray before = checksum(file);
        const QStringList filesBefore = QDir(folder.path()).entryList(QDir::Files);

        const CommandOutcome outcome = runCommand({QStringLiteral("restore"), backupFile, QStringLiteral("--database"), file});
        QCOMPARE(outcome.code, code);
        if (code != 0) {
            QVERIFY2(outcome.err.contains(message), qPrintable(outcome.err));
            QVERIFY2(outcome.err.contains(QStringLiteral("nothing was changed")), qPrintable(outcome.err));
            QCOMPARE(checksum(file), before);
            QCOMPARE(QDir(folder.path()).entryList(QDir::Files), filesBefore);
            return;
        }
        QCOMPARE(outcome.err, QString());
        DatabaseLocation restored;
        restored.filePath = file;
        Connection connection(restored, QStringLiteral("check"));
        QCOMPARE(dumpEveryTable(connection), dumpEveryTable(*source.connect()));
    }

    // The same on a server: a database holding another program's tables is left alone.
    void restoreRefusesAnotherProgramsDatabaseOnAServer()
    {
        if (!TestDatabase::available(QStringLiteral("postgresql")))
            QSKIP("no PostgreSQL server for this run (set ORBITDESK_TEST_DATABASE_URL)");
        if (!DatabaseMaintenance::postgresToolsAvailable())
            QSKIP("pg_dump or pg_restore not found");
        QTemporaryDir folder;
        const QString backupFile = folder.filePath(QStringLiteral("backup.dump"));
        {
            TestDatabase source(QStringLiteral("postgresql"), true, true);
            QCOMPARE(runCommand(run(QStringLiteral("backup"), backupFile, source)).code, 0);
        }
        TestDatabase other(QStringLiteral("postgresql"), false);
        {
            auto connection = other.connect();
            connection->run(QStringLiteral("create table accounts (id integer primary key, owner text)"));
            connection->run(QStringLiteral("insert into accounts values (1, 'kept')"));
        }
        const CommandOutcome outcome = runCommand(run(QStringLiteral("restore"), backupFile, other));
        QCOMPARE(outcome.code, 1);
        QVERIFY2(outcome.err.contains(QStringLiteral("มีตารางของโปรแกรมอื่นอยู่")), qPrintable(outcome.err));
        auto connection = other.connect();
        QCOMPARE(connection->database().tables(), QStringList{QStringLiteral("accounts")});
        Statement owner(*connection);
        owner << QStringLiteral(" select owner from accounts ");
        owner.open();
        QVERIFY(owner.next());
        QCOMPARE(owner.value(0).toString(), QStringLiteral("kept"));
    }

    // A backup that can't be brought up to date fails the restore, and the database is
    // the old one, every record of it: "nothing was changed" is true. Here the backup has
    // a view where this version keeps its stock sums, or (an earlier version's backup,
    // without them) lines whose quantities overflow the sum the server makes of them.
    void restoreIsAllOrNothing_data()
    {
        QTest::addColumn<QString>("engine");
        QTest::addColumn<QString>("craft");
        QTest::addColumn<QString>("message");
        QTest::newRow("sqlite, a view in the way") << "sqlite" << "view" << "stock_sum";
        QTest::newRow("postgresql, a view in the way") << "postgresql" << "view" << "stock_sum";
        QTest::newRow("postgresql, sums that overflow") << "postgresql" << "overflow" << "overflow";
    }
    void restoreIsAllOrNothing()
    {
        QFETCH(QString, craft);
        QFETCH(QString, message);
        ORBIT_TEST_DATABASE(database);
        if (engine == QLatin1String("postgresql") && !DatabaseMaintenance::postgresToolsAvailable())
            QSKIP("pg_dump or pg_restore not found");
        QTemporaryDir folder;
        const QString backupFile = folder.filePath(QStringLiteral("crafted.backup"));
        {
            TestDatabase crafted(engine, true, true);
            {
                auto connection = crafted.connect();
                if (craft == QLatin1String("overflow")) {
                    withoutStockSums(*connection, engine);
                    for (const char *bill : {"B1", "B2"})
                        connection->run(QStringLiteral("insert into instock (bill_no, accessory_no, qty, stk_post) "
                                                       "values ('%1', 'P001', 1e308, 2)").arg(QLatin1String(bill)));
                } else {
                    connection->run(QStringLiteral("drop table stock_sum"));
                    connection->run(QStringLiteral("create view stock_sum as select 1 as pro_no"));
                }
            }
            QCOMPARE(runCommand(run(QStringLiteral("backup"), backupFile, crafted)).code, 0);
        }
        QStringList before;
        {
            auto connection = database.connect();
            fillEveryTable(*connection, 20);
            before = dumpEveryTable(*connection);
        }
        const QByteArray fileBefore = engine == QLatin1String("sqlite") ? checksum(database.location().filePath) : QByteArray();
        const QStringList filesBefore = engine == QLatin1String("sqlite")
                                            ? QFileInfo(database.location().filePath).dir().entryList(QDir::Files)
                                            : QStringList();

        const CommandOutcome outcome = runCommand(run(QStringLiteral("restore"), backupFile, database));
        QCOMPARE(outcome.code, 1);
        QVERIFY2(outcome.err.contains(QStringLiteral("nothing was changed")) && outcome.err.contains(message),
                 qPrintable(outcome.err));
        QCOMPARE(outcome.out, QString());
        if (engine == QLatin1String("sqlite")) {
            QCOMPARE(checksum(database.location().filePath), fileBefore);
            QCOMPARE(QFileInfo(database.location().filePath).dir().entryList(QDir::Files), filesBefore);
        }
        auto connection = database.connect();
        QCOMPARE(dumpEveryTable(*connection), before);
        QVERIFY(connection->hasTable(QStringLiteral("stock_sum")));
    }

    // A backup of an earlier version, without the stock sums: they are summed from the
    // backup's own lines, never kept from the database it replaces.
    void restoreOfAnOlderBackupSumsItsOwnLines_data() { TestDatabase::addEngineRows(); }
    void restoreOfAnOlderBackupSumsItsOwnLines()
    {
        ORBIT_TEST_DATABASE(database);
        if (engine == QLatin1String("postgresql") && !DatabaseMaintenance::postgresToolsAvailable())
            QSKIP("pg_dump or pg_restore not found");
        const auto stockIn = [](Connection &connection, double qty) {
            Statement insert(connection);
            insert << QStringLiteral(" insert into instock (bill_no, accessory_no, qty, stk_post) values ('B1', 'P001', :pqty, 2) ");
            insert.bind(QStringLiteral(":pqty"), qty);
            insert.execute();
        };
        QTemporaryDir folder;
        const QString backupFile = folder.filePath(QStringLiteral("older.backup"));
        {
            TestDatabase older(engine);
            auto connection = older.connect();
            stockIn(*connection, 5);
            withoutStockSums(*connection, engine);
            QCOMPARE(runCommand(run(QStringLiteral("backup"), backupFile, older)).code, 0);
        }
        stockIn(*database.connect(), 100);

        const CommandOutcome restore = runCommand(run(QStringLiteral("restore"), backupFile, database));
        QVERIFY2(restore.code == 0, qPrintable(restore.err));
        auto connection = database.connect();
        Statement sums(*connection);
        sums << QStringLiteral(" select accessory_no, in_qty from stock_sum ");
        sums.open();
        QVERIFY(sums.next());
        QCOMPARE(sums.value(0).toString(), QStringLiteral("P001"));
        QCOMPARE(sums.value(1).toDouble(), 5.0);
        QVERIFY(!sums.next());
        // And kept from here on, as in a database of this version.
        stockIn(*connection, 2);
        Statement after(*connection);
        after << QStringLiteral(" select in_qty from stock_sum ");
        after.open();
        QVERIFY(after.next());
        QCOMPARE(after.value(0).toDouble(), 7.0);
    }

    // A backup holds the password hashes: it is its owner's alone, whatever the umask.
    // The database file that restore and compact put in place keeps the mode and owner
    // of the one it replaces, so the shop's user can still work after a run as root.
    void backupAndRestoreKeepTheDatabaseClosed()
    {
        TestDatabase database(QStringLiteral("sqlite"), true, true);
        const QString file = database.location().filePath;
        const QByteArray name = QFile::encodeName(file);
        QCOMPARE(::chmod(name.constData(), 0600), 0);
        const bool root = ::geteuid() == 0;
        constexpr uid_t ShopUser = 65534;
        constexpr gid_t ShopGroup = 65534;
        if (root)
            QCOMPARE(::chown(name.constData(), ShopUser, ShopGroup), 0);
        const mode_t saved = ::umask(022);
        const auto back = qScopeGuard([saved] { ::umask(saved); });

        QTemporaryDir folder;
        const QString backupFile = folder.filePath(QStringLiteral("nightly.ABS"));
        QCOMPARE(runCommand(run(QStringLiteral("backup"), backupFile, database)).code, 0);
        QCOMPARE(int(statusOf(backupFile).st_mode & 07777), 0600);

        const auto unchanged = [&] {
            const struct stat status = statusOf(file);
            QCOMPARE(int(status.st_mode & 07777), 0600);
            if (root) {
                QCOMPARE(status.st_uid, ShopUser);
                QCOMPARE(status.st_gid, ShopGroup);
            }
        };
        const CommandOutcome restore = runCommand(run(QStringLiteral("restore"), backupFile, database));
        QCOMPARE(restore.code, 0);
        unchanged();
        DatabaseMaintenance(database.location()).compact();
        unchanged();
        QCOMPARE(DatabaseMaintenance(database.location()).repair(), QString());
        unchanged();
    }

    // A backup killed half way left its temporary file beside the target; the next
    // backup to the same file removes it.
    void nextBackupRemovesTheLeftoverOfAKilledOne()
    {
        TestDatabase database(QStringLiteral("sqlite"), true, true);
        QTemporaryDir folder;
        const QString backupFile = folder.filePath(QStringLiteral("nightly.ABS"));
        const QString leftover = backupFile + QStringLiteral(".part-abc123");
        {
            QFile half(leftover);
            QVERIFY(half.open(QIODevice::WriteOnly));
            half.write(QByteArray(1 << 20, 'x'));
        }
        const CommandOutcome backup = runCommand(run(QStringLiteral("backup"), backupFile, database));
        QCOMPARE(backup.code, 0);
        QVERIFY(!QFileInfo::exists(leftover));
        QCOMPARE(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("nightly.ABS")});
        QCOMPARE(SqliteFile(backupFile, true).integrityProblems(), QString());
    }
};

QTEST_GUILESS_MAIN(BackupCommandTest)
#include "backup_test.moc"
