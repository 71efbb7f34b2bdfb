#include "data/catalog.h"
#include "data/connection.h"
#include "support/commandrun.h"
#include "support/testdatabase.h"

#include <QDir>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>

// The commands that only read a database (print-bill, report, bill-log, and backup of
// its source) refuse what is not a database of ours, and leave it exactly as it was.
class ReadOnlyCommandsTest : public QObject
{
    Q_OBJECT

private:
    static QByteArray fileBytes(const QString &path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    static void writeFile(const QString &path, const QByteArray &bytes)
    {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
            qFatal("cannot write %s", qPrintable(path));
    }

    // Another program's SQLite file, as that program leaves it (rollback journal).
    static void writeForeignFile(const QString &path)
    {
        {
            QSqlDatabase other = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("other program"));
            other.setDatabaseName(path);
            QVERIFY(other.open());
            QVERIFY(QSqlQuery(other).exec(QStringLiteral("create table invoices (id integer, amount real)")));
            QVERIFY(QSqlQuery(other).exec(QStringLiteral("insert into invoices values (1, 250.5)")));
            other.close();
        }
        QSqlDatabase::removeDatabase(QStringLiteral("other program"));
    }

    // The four commands, each writing its output into `folder`.
    static QList<QStringList> commands(const QString &folder, const QString &database)
    {
        const QString db = QStringLiteral("--database");
        return {{QStringLiteral("print-bill"), QStringLiteral("SRVV2000001"), QStringLiteral("--pdf"),
                 folder + QStringLiteral("/bill.pdf"), db, database},
                {QStringLiteral("report"), QStringLiteral("products"), QStringLiteral("--csv"),
                 folder + QStringLiteral("/products.csv"), db, database},
                {QStringLiteral("bill-log"), QStringLiteral("SRVV2000001"), db, database},
                {QStringLiteral("backup"), folder + QStringLiteral("/copy.ABS"), db, database}};
    }

private slots:
    // Each command on another program's file, an empty file and a file that is no
    // database: exit 1 with a message saying what the file is; the file keeps every
    // byte, no -wal or -shm appears beside it and no output file is written.
    void fileIsLeftAsItWas_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("message");
        QTest::newRow("another program's database") << "foreign" << "ไม่ใช่ฐานข้อมูลของโปรแกรม (มีตารางของโปรแกรมอื่น: invoices)";
        QTest::newRow("empty file") << "empty" << "ยังว่างอยู่ ไม่ใช่ฐานข้อมูลของโปรแกรม";
        QTest::newRow("not a database") << "garbage" << "ไม่ใช่ฐานข้อมูล หรือเสียหายจนอ่านไม่ได้";
    }
    void fileIsLeftAsItWas()
    {
        QFETCH(QString, kind);
        QFETCH(QString, message);
        QTemporaryDir folder;
        const QString database = folder.filePath(QStringLiteral("dat_care.ABS"));
        if (kind == QLatin1String("foreign"))
            writeForeignFile(database);
        else
            writeFile(database, kind == QLatin1String("empty") ? QByteArray()
                                                               : QByteArray("Stock count 2026\nP001;4\n").repeated(300));
        const QByteArray before = fileBytes(database);
        const QStringList filesBefore = QDir(folder.path()).entryList(QDir::Files | QDir::Hidden);

        for (const QStringList &command : commands(folder.path(), database)) {
            const CommandOutcome outcome = runCommand(command);
            QVERIFY2(outcome.code == 1, qPrintable(command.first() + QLatin1Char(' ') + outcome.err));
            QVERIFY2(outcome.err.contains(message) && outcome.err.contains(database),
                     qPrintable(command.first() + QLatin1Char(' ') + outcome.err));
            QCOMPARE(fileBytes(database), before);
            QCOMPARE(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden), filesBefore);
        }
    }

    // On a server: a database with another program's tables, or none, is refused and
    // gets no table of ours.
    void serverDatabaseIsLeftAsItWas_data()
    {
        QTest::addColumn<QString>("engine");
        QTest::addColumn<bool>("foreign");
        QTest::addColumn<QString>("message");
        QTest::newRow("postgresql: another program's database") << "postgresql" << true
                                                              << "ไม่ใช่ฐานข้อมูลของโปรแกรม (มีตารางของโปรแกรมอื่น: accounts)";
        QTest::newRow("postgresql: empty database") << "postgresql" << false << "ยังว่างอยู่ ไม่ใช่ฐานข้อมูลของโปรแกรม";
    }
    void serverDatabaseIsLeftAsItWas()
    {
        QFETCH(bool, foreign);
        QFETCH(QString, message);
        ORBIT_TEST_DATABASE(database, false);
        if (foreign)
            database.connect()->run(QStringLiteral("create table accounts (id integer)"));
        QTemporaryDir folder;
        for (const QStringList &command : commands(folder.path(), databaseArgument(database))) {
            const CommandOutcome outcome = runCommand(command);
            QCOMPARE(outcome.code, 1);
            QVERIFY2(outcome.err.contains(message), qPrintable(outcome.err));
        }
        auto connection = database.connect();
        QCOMPARE(Catalog::read(*connection).columns.keys(),
                 foreign ? QStringList{QStringLiteral("accounts")} : QStringList());
        QCOMPARE(QDir(folder.path()).entryList(QDir::Files), QStringList());
    }

    // A database an earlier version made is brought up to date by the program, not by a
    // command that reads: the commands that read its records say so and add nothing;
    // a backup copies it as it is.
    void earlierVersionIsNotUpgradedByReading_data() { TestDatabase::addEngineRows(); }
    void earlierVersionIsNotUpgradedByReading()
    {
        ORBIT_TEST_DATABASE(database);
        database.connect()->run(QStringLiteral("drop table bill_log"));
        QTemporaryDir folder;
        const QList<QStringList> all = commands(folder.path(), databaseArgument(database));
        for (const QStringList &command : all.mid(0, 3)) {
            const CommandOutcome outcome = runCommand(command);
            QCOMPARE(outcome.code, 1);
            QVERIFY2(outcome.err.contains(QStringLiteral("สร้างโดยโปรแกรมรุ่นก่อน (ยังไม่มี bill_log)"))
                         && outcome.err.contains(QStringLiteral("กรุณาเปิดโปรแกรม orbitdesk")),
                     qPrintable(outcome.err));
        }
        const CommandOutcome copied = runCommand(all.last());
        QVERIFY2(copied.code == 0, qPrintable(copied.err));
        QVERIFY(!database.connect()->hasTable(QStringLiteral("bill_log")));
    }
};

QTEST_GUILESS_MAIN(ReadOnlyCommandsTest)
#include "readonlycommands_test.moc"
