#include "data/enginefault.h"
#include "data/maintenance.h"
#include "data/statement.h"
#include "data/transaction.h"
#include "support/testdatabase.h"

#include "data/maintenancefixture.h"

#include <QDir>
#include <QFileInfo>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>

#include <atomic>
#include <thread>

using namespace maintenancefixture;

class MaintenanceTest : public QObject
{
    Q_OBJECT

private:
    static constexpr int Rows = 2000;

    static int count(Connection &connection, const QString &sql)
    {
        Statement select(connection);
        select << sql;
        select.open();
        return select.next() ? select.value(0).toInt() : -1;
    }

    static bool needsPostgresTools(const QString &engine)
    {
        return engine == QLatin1String("postgresql") && !DatabaseMaintenance::postgresToolsAvailable();
    }

private slots:
    // Compact, repair, and a backup restored over later changes: after each of them every
    // row of every table is as it was.
    void everyRowSurvives_data() { TestDatabase::addEngineRows(); }
    void everyRowSurvives()
    {
        ORBIT_TEST_DATABASE(database);
        QStringList before;
        {
            auto connection = database.connect();
            fillEveryTable(*connection, Rows);
            before = dumpEveryTable(*connection);
        }
        const auto filled = std::count_if(schema::tables().cbegin(), schema::tables().cend(),
                                          [](const schema::Table &table) { return !table.derived; });
        QVERIFY(before.size() > Rows * int(filled));
        const auto unchanged = [&] {
            auto connection = database.connect();
            if (engine == QLatin1String("sqlite")) {
                QSqlQuery check(connection->database());
                QVERIFY(check.exec(QStringLiteral("pragma integrity_check")) && check.next());
                QCOMPARE(check.value(0).toString(), QStringLiteral("ok"));
                QVERIFY(!QFileInfo::exists(database.location().filePath + QStringLiteral(".tmp")));
            }
            const QStringList after = dumpEveryTable(*connection);
            QCOMPARE(after.size(), before.size());
            QCOMPARE(after, before);
        };

        DatabaseMaintenance maintenance(database.location());
        maintenance.compact();
        unchanged();
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(maintenance.repair(), QString());
        unchanged();
        if (QTest::currentTestFailed())
            return;

        if (needsPostgresTools(engine))
            QSKIP("pg_dump or pg_restore not found");
        QTemporaryDir folder;
        // A quote in the name must reach the engine and the tools as part of the name.
        const QString backupFile = folder.filePath(QStringLiteral("สำรอง o'clock; x.ABS"));
        maintenance.backup(backupFile);
        QVERIFY(QFileInfo(backupFile).size() > 0);
        QVERIFY(!QFileInfo::exists(backupFile + QStringLiteral(".part")));
        {
            auto connection = database.connect();
            Statement wipe(*connection);
            wipe << QStringLiteral(" delete from customer ");
            wipe.execute();
            Statement add(*connection);
            add << QStringLiteral(" insert into type (type_no, type_name) values ('X', 'after the backup') ");
            add.execute();
        }
        maintenance.restore(backupFile);
        unchanged();
    }

    void compactGivesBackFreeSpace()
    {
        TestDatabase database(QStringLiteral("sqlite"));
        {
            auto connection = database.connect();
            fillEveryTable(*connection, 500);
            for (const schema::Table &table : schema::tables()) {
                if (table.name == QLatin1String("instock"))
                    continue;
                Statement wipe(*connection);
                wipe << QStringLiteral(" delete from %1 ").arg(table.name);
                wipe.execute();
            }
        }
        const qint64 before = QFileInfo(database.location().filePath).size();
        DatabaseMaintenance(database.location()).compact();
        const qint64 after = QFileInfo(database.location().filePath).size();
        QVERIFY2(after < before / 3, qPrintable(QStringLiteral("%1 -> %2").arg(before).arg(after)));
        // The compacted file is an ordinary database for the next program copy.
        auto connection = database.connect();
        QCOMPARE(count(*connection, QStringLiteral(" select count(*) from instock ")), 500);
    }

    // An index that no longer matches its table makes searches miss rows; Repair builds
    // it again from the rows.
    void repairRebuildsAStaleIndex()
    {
        TestDatabase database(QStringLiteral("sqlite"));
        {
            auto connection = database.connect();
            fillEveryTable(*connection, 200);
        }
        const auto withSchema = [&](const QString &indexSql, const QString &change) {
            auto connection = database.connect();
            connection->run(QStringLiteral("pragma writable_schema = on"));
            Statement edit(*connection);
            edit << QStringLiteral(" update sqlite_master set sql = :psql where name = 'customer_cust_name' ");
            edit.bind(QStringLiteral(":psql"), indexSql);
            edit.execute();
            connection.reset();
            if (!change.isEmpty())
                database.connect()->run(change);
        };
        // While the index claims another column, names change behind its back.
        withSchema(QStringLiteral("create index customer_cust_name on customer (cust_tel)"),
                   QStringLiteral("update customer set cust_name = 'new ' || cust_no"));
        withSchema(QStringLiteral("create index customer_cust_name on customer (cust_name)"), QString());
        const QString search = QStringLiteral(" select count(*) from customer where cust_name = 'new ก0042 cust_no' ");
        {
            auto connection = database.connect();
            QCOMPARE(count(*connection, search), 0);
        }

        QCOMPARE(DatabaseMaintenance(database.location()).repair(), QString());
        auto connection = database.connect();
        QCOMPARE(count(*connection, search), 1);
        QSqlQuery check(connection->database());
        QVERIFY(check.exec(QStringLiteral("pragma integrity_check")) && check.next());
        QCOMPARE(check.value(0).toString(), QStringLiteral("ok"));
    }

    // Compact, repair, restore and the maintenance window's connection need the file to
    // themselves: with another connection open they are refused and nothing changes.
    void refusedWhileOthersUseTheDatabase_data()
    {
        QTest::addColumn<QString>("engine");
        QTest::addColumn<QString>("operation");
        for (const char *operation : {"compact", "repair", "restore", "open"})
            QTest::addRow("sqlite %s", operation) << QStringLiteral("sqlite") << QString::fromLatin1(operation);
        QTest::newRow("postgresql restore") << QStringLiteral("postgresql") << QStringLiteral("restore");
    }
    void refusedWhileOthersUseTheDatabase()
    {
        QFETCH(QString, operation);
        ORBIT_TEST_DATABASE(database);
        if (needsPostgresTools(engine))
            QSKIP("pg_dump or pg_restore not found");
        QTemporaryDir folder;
        const QString backupFile = folder.filePath(QStringLiteral("backup.ABS"));
        DatabaseMaintenance maintenance(database.location());
        maintenance.backup(backupFile);
        {
            auto connection = database.connect();
            Statement add(*connection);
            add << QStringLiteral(" insert into type (type_no, type_name) values ('X', 'after the backup') ");
            add.execute();
        }

        auto other = database.connect(QStringLiteral("other program"));
        const QStringList before = dumpEveryTable(*other);
        const QByteArray fileBefore = engine == QLatin1String("sqlite") ? checksum(database.location().filePath) : QByteArray();

        QString error;
        try {
            if (operation == QLatin1String("compact"))
                maintenance.compact();
            else if (operation == QLatin1String("repair"))
                error = maintenance.repair();
            else if (operation == QLatin1String("restore"))
                maintenance.restore(backupFile);
            else
                maintenance.openExclusive();
        } catch (const DbError &failure) {
            error = failure.text();
        }
        QVERIFY2(!error.isEmpty(), "the operation was not refused");
        if (engine == QLatin1String("sqlite")) {
            QCOMPARE(error, enginefault::message(database.location(), EngineFault::Busy, QStringLiteral("database is locked")));
            QCOMPARE(checksum(database.location().filePath), fileBefore);
            QVERIFY(!QFileInfo::exists(maintenance.temporaryPath()));
        } else {
            QVERIFY2(error.contains(QStringLiteral("อีก 1 การเชื่อมต่อ")), qPrintable(error));
        }
        QVERIFY(!maintenance.isOpen());
        QCOMPARE(dumpEveryTable(*other), before);

        // Once the other program has gone the same work goes through.
        other.reset();
        if (operation == QLatin1String("repair"))
            QCOMPARE(maintenance.repair(), QString());
        else if (operation == QLatin1String("compact"))
            maintenance.compact();
        else if (operation == QLatin1String("restore"))
            maintenance.restore(backupFile);
        else
            maintenance.openExclusive();
        auto connection = database.connect();
        QCOMPARE(count(*connection, QStringLiteral(" select count(*) from type where type_no = 'X' ")),
                 operation == QLatin1String("restore") ? 0 : 1);
    }

    // A copy that can't be written (here the ".tmp" name is taken by a folder) fails the
    // run and leaves the database file as it was.
    void failedCopyLeavesTheFileAlone_data()
    {
        QTest::addColumn<QString>("operation");
        QTest::newRow("compact") << QStringLiteral("compact");
        QTest::newRow("repair") << QStringLiteral("repair");
        QTest::newRow("restore") << QStringLiteral("restore");
    }
    void failedCopyLeavesTheFileAlone()
    {
        QFETCH(QString, operation);
        TestDatabase database(QStringLiteral("sqlite"));
        QTemporaryDir folder;
        const QString backupFile = folder.filePath(QStringLiteral("backup.ABS"));
        DatabaseMaintenance maintenance(database.location());
        maintenance.backup(backupFile);
        QStringList before;
        {
            auto connection = database.connect();
            fillEveryTable(*connection, 50);
            before = dumpEveryTable(*connection);
        }
        const QByteArray fileBefore = checksum(database.location().filePath);
        QVERIFY(QDir().mkdir(maintenance.temporaryPath()));

        QString error;
        try {
            if (operation == QLatin1String("compact"))
                maintenance.compact();
            else if (operation == QLatin1String("repair"))
                error = maintenance.repair();
            else
                maintenance.restore(backupFile);
        } catch (const DbError &failure) {
            error = failure.text();
        }
        QVERIFY2(!error.isEmpty(), "the operation did not fail");
        QVERIFY(error != QLatin1String("Unknown error"));
        QCOMPARE(checksum(database.location().filePath), fileBefore);
        QVERIFY(QFileInfo(maintenance.temporaryPath()).isDir());
        auto connection = database.connect();
        QCOMPARE(dumpEveryTable(*connection), before);
    }

    // The backup is a consistent snapshot even while another program keeps saving bills
    // (header and line in one transaction): it has every header with its line.
    void backupWhileAnotherProgramWrites_data() { TestDatabase::addEngineRows(); }
    void backupWhileAnotherProgramWrites()
    {
        ORBIT_TEST_DATABASE(database);
        if (needsPostgresTools(engine))
            QSKIP("pg_dump or pg_restore not found");
        {
            auto connection = database.connect();
            fillEveryTable(*connection, 300);
        }
        std::atomic<bool> stop = false;
        std::atomic<int> written = 0;
        QString writerError;
        std::thread writer([&] {
            try {
                Connection connection(database.location(), QStringLiteral("writer"));
                for (int i = 0; !stop; ++i) {
                    Transaction transaction(connection);
                    for (const char *sql : {" insert into g_sale (bill_no, total) values (:pbill_no, 1) ",
                                            " insert into outstock (bill_no, qty) values (:pbill_no, 1) "}) {
                        Statement insert(connection);
                        insert << QString::fromLatin1(sql);
                        insert.bind(QStringLiteral(":pbill_no"), QStringLiteral("W%1").arg(i, 6, 10, QLatin1Char('0')));
                        insert.execute();
                    }
                    transaction.commit();
                    ++written;
                }
            } catch (const DbError &failure) {
                writerError = failure.text();
            }
        });
        while (written < 5 && writerError.isEmpty())
            std::this_thread::yield();

        QTemporaryDir folder;
        const QString backupFile = folder.filePath(QStringLiteral("busy.backup"));
        QString backupError;
        try {
            DatabaseMaintenance(database.location()).backup(backupFile);
        } catch (const DbError &failure) {
            backupError = failure.text();
        }
        const int writtenDuringBackup = written;
        stop = true;
        writer.join();
        QCOMPARE(backupError, QString());
        QCOMPARE(writerError, QString());
        QVERIFY(written > writtenDuringBackup || writtenDuringBackup > 5);

        TestDatabase restored(engine, false);
        DatabaseMaintenance(restored.location()).restore(backupFile);
        auto connection = restored.connect();
        const int headers = count(*connection, QStringLiteral(" select count(*) from g_sale where bill_no like 'W%' "));
        const int lines = count(*connection, QStringLiteral(" select count(*) from outstock where bill_no like 'W%' "));
        QVERIFY(headers >= 5);
        QCOMPARE(lines, headers);
        QCOMPARE(count(*connection, QStringLiteral(" select count(*) from customer ")), 300);
        QCOMPARE(count(*connection,
                       QStringLiteral(" select count(*) from g_sale h where bill_no like 'W%' and not exists "
                                      " (select 1 from outstock l where l.bill_no = h.bill_no) ")),
                 0);
    }

    // Only a sound backup of this program replaces the database.
    void restoreRefusesWhatIsNotABackup_data()
    {
        QTest::addColumn<QString>("engine");
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("message");
        QTest::newRow("sqlite text file") << QStringLiteral("sqlite") << QByteArray("not a database\n").repeated(200)
                                          << QStringLiteral("ไม่ใช่ฐานข้อมูล หรือเสียหายจนอ่านไม่ได้");
        QTest::newRow("sqlite database of another program") << QStringLiteral("sqlite") << QByteArray("other")
                                                            << QStringLiteral("ไม่มี crestsys; sys_sys; que; market");
        QTest::newRow("sqlite missing file") << QStringLiteral("sqlite") << QByteArray() << QStringLiteral("ไม่พบแฟ้มสำรองข้อมูล");
        // A backup of a database of ours that lacks part of the schema: each statement is
        // run on a database before its backup is taken.
        QTest::newRow("sqlite backup without a table") << QStringLiteral("sqlite") << QByteArray("drop table que")
                                                       << QStringLiteral("ไม่มี que");
        QTest::newRow("sqlite backup without a column")
            << QStringLiteral("sqlite") << QByteArray("alter table customer drop column cust_tel")
            << QStringLiteral("ไม่มี customer.cust_tel");
        QTest::newRow("postgresql backup without a table") << QStringLiteral("postgresql") << QByteArray("drop table que")
                                                           << QStringLiteral("ไม่มี que");
        QTest::newRow("postgresql backup without a column")
            << QStringLiteral("postgresql") << QByteArray("alter table customer drop column cust_tel")
            << QStringLiteral("ไม่มี customer.cust_tel");
        QTest::newRow("postgresql text file") << QStringLiteral("postgresql") << QByteArray("not a dump\n").repeated(200)
                                              << QStringLiteral("pg_restore");
    }
    void restoreRefusesWhatIsNotABackup()
    {
        QFETCH(QByteArray, content);
        QFETCH(QString, message);
        ORBIT_TEST_DATABASE(database);
        if (needsPostgresTools(engine))
            QSKIP("pg_dump or pg_restore not found");
        QTemporaryDir folder;
        const QString file = folder.filePath(QStringLiteral("candidate"));
        if (content == "other") {
            QSqlDatabase other = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("other"));
            other.setDatabaseName(file);
            QVERIFY(other.open());
            QSqlQuery(other).exec(QStringLiteral("create table customer (cust_no text)"));
            other.close();
            other = QSqlDatabase();
            QSqlDatabase::removeDatabase(QStringLiteral("other"));
        } else if (content.startsWith("drop ") || content.startsWith("alter ")) {
            TestDatabase partial(engine);
            {
                auto connection = partial.connect();
                connection->run(QString::fromLatin1(content));
            }
            DatabaseMaintenance(partial.location()).backup(file);
        } else if (!content.isEmpty()) {
            QFile out(file);
            QVERIFY(out.open(QIODevice::WriteOnly));
            out.write(content);
        }
        QStringList before;
        {
            auto connection = database.connect();
            before = dumpEveryTable(*connection);
        }
        try {
            DatabaseMaintenance(database.location()).restore(file);
            QFAIL("the file was restored");
        } catch (const DbError &failure) {
            QVERIFY2(failure.text().contains(message), qPrintable(failure.text()));
        }
        auto connection = database.connect();
        QCOMPARE(dumpEveryTable(*connection), before);
    }

    // A copy of a database taken with its WAL file beside it (the last records not yet
    // folded into the main file): the restore keeps every committed record, and leaves
    // the copy as it was.
    void restoreKeepsTheRecordsOfTheWalFile()
    {
        QTemporaryDir folder;
        const QString copy = folder.filePath(QStringLiteral("copy.ABS"));
        QStringList rows;
        {
            TestDatabase source(QStringLiteral("sqlite"));
            auto connection = source.connect();
            connection->run(QStringLiteral("pragma wal_autocheckpoint = 0"));
            connection->run(QStringLiteral("pragma wal_checkpoint(truncate)"));
            fillEveryTable(*connection, 30);
            rows = dumpEveryTable(*connection);
            // While the connection is open the new rows are only in the WAL file.
            QVERIFY(QFileInfo(source.location().filePath + QStringLiteral("-wal")).size() > 0);
            QVERIFY(QFile::copy(source.location().filePath, copy));
            QVERIFY(QFile::copy(source.location().filePath + QStringLiteral("-wal"), copy + QStringLiteral("-wal")));
        }
        const QByteArray copyBefore = checksum(copy);
        const QByteArray walBefore = checksum(copy + QStringLiteral("-wal"));

        TestDatabase database(QStringLiteral("sqlite"));
        DatabaseMaintenance(database.location()).restore(copy);
        {
            auto connection = database.connect();
            QCOMPARE(dumpEveryTable(*connection), rows);
            QCOMPARE(count(*connection, QStringLiteral(" select count(*) from customer ")), 30);
        }
        QCOMPARE(checksum(copy), copyBefore);
        QCOMPARE(checksum(copy + QStringLiteral("-wal")), walBefore);
    }

    // The maintenance window's connection: refused while others are in (above), and it
    // reads the establishment's name.
    void establishmentNameOnTheMaintenanceConnection_data() { TestDatabase::addEngineRows(); }
    void establishmentNameOnTheMaintenanceConnection()
    {
        ORBIT_TEST_DATABASE(database);
        {
            auto connection = database.connect();
            Statement name(*connection);
            name << QStringLiteral(" update crestsys set of_name = :pof_name ");
            name.bind(QStringLiteral(":pof_name"), QStringLiteral("อู่ช่างดี"));
            name.execute();
        }
        DatabaseMaintenance maintenance(database.location());
        QCOMPARE(maintenance.establishmentName(), QString());
        maintenance.openExclusive();
        QVERIFY(maintenance.isOpen());
        QCOMPARE(maintenance.establishmentName(), QStringLiteral("อู่ช่างดี"));
        // Once open it does not keep other program copies out.
        auto other = database.connect();
        QCOMPARE(count(*other, QStringLiteral(" select count(*) from crestsys ")), 1);
        maintenance.close();
        QVERIFY(!maintenance.isOpen());
    }
};

QTEST_GUILESS_MAIN(MaintenanceTest)
#include "maintenance_test.moc"
