#include "cli/headless.h"
#include "data/maintenance.h"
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
        const CommandOutcome restore = runCommand({QStringLiteral("restore"), file, QStringLiteral("--database"), databaseArgument(database)});
        QCOMPARE(restore.code, 0);
        QCOMPARE(restore.err, QString());
        QVERIFY(restore.out.startsWith(QStringLiteral("restored ")));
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
        const QString previousFolder = QDir::currentPath();
        QDir::setCurrent(QFileInfo(database.location().filePath).absolutePath());
        const auto back = qScopeGuard([&] { QDir::setCurrent(previousFolder); });
        auto other = otherConnection ? database.connect(QStringLiteral("other program")) : nullptr;
        const QByteArray before = checksum(database.location().filePath);
        const QByteArray walBefore = checksum(database.location().filePath + QStringLiteral("-wal"));
        const QStringList filesBefore = QDir::current().entryList(QDir::Files);

        const CommandOutcome outcome = runCommand(arguments + QStringList{QStringLiteral("--database"), databaseArgument(database)});
        QCOMPARE(outcome.code, code);
        QVERIFY2(outcome.err.contains(message), qPrintable(outcome.err));
        QCOMPARE(outcome.out, QString());
        QCOMPARE(checksum(database.location().filePath), before);
        QCOMPARE(checksum(database.location().filePath + QStringLiteral("-wal")), walBefore);
        QCOMPARE(QDir::current().entryList(QDir::Files), filesBefore);
        QVERIFY(!QFileInfo::exists(folder.filePath(QStringLiteral("missing"))));
    }
};

QTEST_GUILESS_MAIN(BackupCommandTest)
#include "backup_test.moc"
