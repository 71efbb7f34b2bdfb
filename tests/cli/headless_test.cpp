/*
 * Drives the program's command-line mode end to end with Qt Test: each case builds an argument
 * list, runs it through runCommand and checks the exit code, standard output and standard error
 * that come back. Exit code 0 marks success, 1 a refusal the command explains, and 2 a malformed
 * command line. The init cases then open the database themselves to confirm what was or was not
 * written. The bill-log case seeds log rows directly before reading them back through the command.
 * One temporary folder, held by the test object, receives the password files and refused database
 * paths, and the engine-dependent cases run once per data row.
 */
#include "bills/billstore.h"
#include "cli/headless.h"
#include "common/passwordhash.h"
#include "data/installer.h"
#include "data/statement.h"
#include "support/commandrun.h"
#include "support/testdatabase.h"

#include <QFile>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

class HeadlessTest : public QObject
{
    Q_OBJECT

private:
    // Shared by every test slot and removed with the test object; password.txt and short.txt
    // inside it are rewritten on each use.
    QTemporaryDir folder;

    // Returns the whole file, or an empty array when it cannot be opened, so a missing file
    // compares equal to an empty one.
    static QByteArray fileBytes(const QString &path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // Writes to the same password.txt on every call, truncating whatever an earlier call left, and
    // returns its path; a write failure ends the whole run through qFatal rather than failing one
    // check.
    QString passwordFile(const QByteArray &content)
    {
        const QString path = folder.filePath(QStringLiteral("password.txt"));
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            qFatal("cannot write %s", qPrintable(path));
        file.write(content);
        // The QFile is closed, and so flushed, as it goes out of scope here, before the caller
        // hands the path to a command.
        return path;
    }

private slots:
    void recognisesItsCommands()
    {
        // isHeadless decides from the arguments alone: a known command or --help is claimed, while
        // no arguments or a bare --database option are not.
        QVERIFY(headless::isHeadless({QStringLiteral("init"), QStringLiteral("--admin"), QStringLiteral("x")}));
        QVERIFY(headless::isHeadless({QStringLiteral("--help")}));
        QVERIFY(!headless::isHeadless({}));
        QVERIFY(!headless::isHeadless({QStringLiteral("--database"), QStringLiteral("postgresql://h/db")}));
        // --help succeeds with exit code 0, and its text must hold the usage line of both init and
        // print-bill.
        const CommandOutcome help = runCommand({QStringLiteral("--help")});
        QCOMPARE(help.code, 0);
        QVERIFY(help.out.contains(QStringLiteral("init --admin NAME --password-file FILE [--demo] [--database URL]")));
        QVERIFY(help.out.contains(QStringLiteral("print-bill BILL_NO --pdf FILE [--database URL]")));
        QVERIFY(headless::isHeadless({QStringLiteral("print-bill"), QStringLiteral("X")}));
    }

    void initCreatesTheDatabase_data() { TestDatabase::addEngineRows(); }
    void initCreatesTheDatabase()
    {
        // Passed false, as in the other init case, because init is the step expected to create the
        // program's tables here.
        ORBIT_TEST_DATABASE(database, false);
        // The password file holds "open sesame" plus a newline, and the hash check below uses the
        // text without it, so init drops the line ending. --demo asks for the sample data the rest
        // of this case relies on.
        const CommandOutcome created = runCommand({QStringLiteral("init"), QStringLiteral("--admin"), QStringLiteral("owner"),
                                     QStringLiteral("--password-file"), passwordFile("open sesame\n"),
                                     QStringLiteral("--demo"), QStringLiteral("--database"), databaseArgument(database)});
        QCOMPARE(created.code, 0);
        // The new administrator's name must appear in the report on standard output.
        QVERIFY(created.out.contains(QStringLiteral("owner")));

        auto connection = database.connect();
        Statement user(*connection);
        // The administrator's row in market must hold a hash that verifies against the password,
        // not the password itself, and ac1 set to 1.
        user << QStringLiteral(" select passwd, ac1 from market where usrname = 'owner' ");
        user.open();
        QVERIFY(user.next());
        QVERIFY(PasswordHash::verify(user.value(0).toString(), QStringLiteral("open sesame")));
        QCOMPARE(user.value(1).toInt(), 1);
        Statement customers(*connection);
        // A positive customer count shows that --demo filled in sample data.
        customers << QStringLiteral(" select count(*) from customer ");
        customers.open();
        QVERIFY(customers.next() && customers.value(0).toInt() > 0);

        // The sample shop is there to try: a service bill for a sample part closes at
        // once, numbered after the sample bills of its kind.
        BillStore store(database.location(), BillKind(2));
        // The sample part P001 must come with cutStock "1" and a positive stock on hand, because
        // the bill below is built from it.
        const std::optional<ProductPick> part = store.findProduct(QStringLiteral("P001"), true);
        QVERIFY(part && part->cutStock == QLatin1String("1"));
        QVERIFY(store.stockOnHand(part->no) > 0);
        const QString customer = store.parties().constLast().no;
        // TEMP999998 is the working number the line is saved under; closeBill returns the bill's
        // real number.
        const QString held = QStringLiteral("TEMP999998");
        HeaderInput header;
        header.billDate = QDate::currentDate();
        header.partyNo = customer;
        header.now = QDateTime::currentDateTime();
        LineInput line;
        line.billNo = held;
        line.partyNo = customer;
        line.today = header.billDate;
        line.productNo = part->no;
        line.productName = part->name;
        line.productUnit = part->unit;
        line.productType = part->type;
        line.accessoryType = part->type;
        line.cutStock = part->cutStock;
        line.qty = 1;
        // One unit at list price, so the line total equals the price.
        line.price = line.total = part->listPrice;
        line.taxRate = part->taxRate;
        const BillStore::LineResult saved = store.saveLine(line, header);
        // Statuses are compared as int so that QCOMPARE can print both sides on failure.
        QCOMPARE(int(saved.status), int(BillStore::LineSaved::Saved));
        QVERIFY(store.headHasBills());
        const QString number = store.closeBill(held, header, saved.totals, QString());
        // The number must start with the kind's bill head and the digits after its fifth character
        // must exceed 1, which holds when the sample bills of that kind already took the lower
        // numbers.
        QVERIFY2(number.startsWith(store.billHead()) && number.mid(5).toInt() > 1, qPrintable(number));

        // A second init changes nothing.
        const CommandOutcome again = runCommand({QStringLiteral("init"), QStringLiteral("--admin"), QStringLiteral("intruder"),
                                   QStringLiteral("--password-file"), passwordFile("whatever"),
                                   QStringLiteral("--database"), databaseArgument(database)});
        // Exit code 1 with an "already exists" message. This call's passwordFile overwrote
        // password.txt, which the first command had already read.
        QCOMPARE(again.code, 1);
        QVERIFY(again.err.contains(QStringLiteral("already exists")));
        Statement count(*connection);
        count << QStringLiteral(" select count(*) from market ");
        count.open();
        QVERIFY(count.next());
        // Only the first administrator is in market: the intruder's row was never added.
        QCOMPARE(count.value(0).toInt(), 1);
    }

    // bill-log prints a bill's recorded changes oldest first, also after the bill itself
    // was deleted; a bill that never existed is an error.
    void billLog_data() { TestDatabase::addEngineRows(); }
    void billLog()
    {
        // No false here, unlike the init cases: the rows below go straight into bill_log and
        // g_sale.
        ORBIT_TEST_DATABASE(database);
        {
            // The connection lives only in this block, so it is closed before the command opens
            // the same database.
            auto connection = database.connect();
            const QDateTime first(QDate(2026, 12, 1), QTime(9, 30));
            // Two changes to SALE1000007, five minutes apart: offsets 0 and 5 become 09:30:00 and
            // 09:35:00 through addSecs(60 * minutes). The second has an empty after text, which
            // must still print as an empty last field.
            const struct { const char *action, *before, *after; int minutes; } changes[] = {
                {"แก้ไขรายการ", "น้ำมันเครื่อง 1 x 250.00", "น้ำมันเครื่อง 2 x 250.00", 0},
                {"ลบบิล", "รวม 500.00", "", 5},
            };
            for (const auto &change : changes) {
                Statement insert(*connection);
                insert << QStringLiteral(" insert into bill_log (log_time, usrname, bill_no, kind, action, before_text, after_text) ")
                       << QStringLiteral(" values (:ptime, 'owner', 'SALE1000007', '1', :paction, :pbefore, :pafter) ");
                insert.bind(QStringLiteral(":ptime"), first.addSecs(60 * change.minutes))
                    .bind(QStringLiteral(":paction"), QString::fromUtf8(change.action))
                    .bind(QStringLiteral(":pbefore"), QString::fromUtf8(change.before))
                    .bind(QStringLiteral(":pafter"), QString::fromUtf8(change.after));
                insert.execute();
            }
            // SALE1000008 exists as a bill with no log rows; SALE1000009 is in neither table.
            connection->run(QStringLiteral("insert into g_sale (bill_no, cust_no) values ('SALE1000008', 'X')"));
        }
        const QString url = databaseArgument(database);

        const CommandOutcome logged = runCommand({QStringLiteral("bill-log"), QStringLiteral("SALE1000007"), QStringLiteral("--database"), url});
        QCOMPARE(logged.code, 0);
        // Each change is one tab-separated line of time, user, kind, action, before and after
        // text, oldest first; the empty after text of the deletion leaves a trailing tab.
        QCOMPARE(logged.out, QStringLiteral("2026-12-01 09:30:00\towner\t1\tแก้ไขรายการ\tน้ำมันเครื่อง 1 x 250.00\tน้ำมันเครื่อง 2 x 250.00\n"
                                            "2026-12-01 09:35:00\towner\t1\tลบบิล\tรวม 500.00\t\n"));

        const CommandOutcome unchanged = runCommand({QStringLiteral("bill-log"), QStringLiteral("SALE1000008"), QStringLiteral("--database"), url});
        QCOMPARE(unchanged.code, 0);
        QCOMPARE(unchanged.out, QStringLiteral("bill SALE1000008 has not been changed\n"));

        // An unknown number fails with exit code 1, nothing on standard output and the reason on
        // standard error.
        const CommandOutcome unknown = runCommand({QStringLiteral("bill-log"), QStringLiteral("SALE1000009"), QStringLiteral("--database"), url});
        QCOMPARE(unknown.code, 1);
        QVERIFY(unknown.out.isEmpty());
        QCOMPARE(unknown.err, QStringLiteral("no bill SALE1000009 and no recorded change of it\n"));

        // No bill number at all is a usage error, exit code 2.
        QCOMPARE(runCommand({QStringLiteral("bill-log"), QStringLiteral("--database"), url}).code, 2);
    }

    // A file or database that holds another program's tables is left as it was: no
    // table of ours is added and, for a file, not one byte changes.
    void initLeavesAnotherProgramsDatabaseAlone_data() { TestDatabase::addEngineRows(); }
    void initLeavesAnotherProgramsDatabaseAlone()
    {
        ORBIT_TEST_DATABASE(database, false);
        // Only SQLite keeps the database in a file whose bytes can be compared before and after.
        const bool sqlite = engine == QLatin1String("sqlite");
        {
            // A plain QSqlDatabase connection, not the program's own, plants a foreign table
            // accounts holding one row.
            QSqlDatabase other = QSqlDatabase::addDatabase(sqlite ? QStringLiteral("QSQLITE") : QStringLiteral("QPSQL"),
                                                           QStringLiteral("other program"));
            if (sqlite) {
                other.setDatabaseName(database.location().filePath);
            } else {
                const DatabaseLocation &where = database.location();
                other.setHostName(where.host);
                other.setPort(where.port);
                other.setUserName(where.userName);
                other.setDatabaseName(where.databaseName);
            }
            QVERIFY(other.open());
            QVERIFY(QSqlQuery(other).exec(QStringLiteral("create table accounts (id integer, owner varchar(20))")));
            QVERIFY(QSqlQuery(other).exec(QStringLiteral("insert into accounts values (1, 'someone')")));
            other.close();
        }
        // Qt removes a named connection only once no QSqlDatabase object uses it, so the block
        // closes other before this call.
        QSqlDatabase::removeDatabase(QStringLiteral("other program"));
        // PostgreSQL has no file to snapshot, so before stays empty there.
        const QByteArray before = sqlite ? fileBytes(database.location().filePath) : QByteArray();

        const CommandOutcome refused = runCommand({QStringLiteral("init"), QStringLiteral("--admin"), QStringLiteral("owner"),
                                     QStringLiteral("--password-file"), passwordFile("open sesame\n"),
                                     QStringLiteral("--database"), databaseArgument(database)});
        QCOMPARE(refused.code, 1);
        // The refusal must name the foreign table it found.
        QVERIFY2(refused.err.contains(QStringLiteral("มีตารางของโปรแกรมอื่นอยู่ (accounts)")), qPrintable(refused.err));
        if (sqlite)
            QCOMPARE(fileBytes(database.location().filePath), before);
        auto connection = database.connect();
        // Neither sys_sys nor market was created, and the foreign table is still there.
        QVERIFY(!connection->hasTable(QStringLiteral("sys_sys")));
        QVERIFY(!connection->hasTable(QStringLiteral("market")));
        QVERIFY(connection->hasTable(QStringLiteral("accounts")));
    }

    // Each row gives the arguments added after init --database FILE, the expected exit code and
    // text that standard error must contain; PW and SHORT are replaced by paths of files the test
    // writes.
    void refusedInit_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("message");
        QTest::newRow("no admin") << QStringList{QStringLiteral("--password-file"), QStringLiteral("PW")} << 2
                                  << "init needs --admin NAME and --password-file FILE";
        QTest::newRow("unreadable password file")
            << QStringList{QStringLiteral("--admin"), QStringLiteral("owner"), QStringLiteral("--password-file"),
                           QStringLiteral("/nonexistent/pw")}
            << 1 << "cannot read the password file";
        QTest::newRow("short password")
            << QStringList{QStringLiteral("--admin"), QStringLiteral("owner"), QStringLiteral("--password-file"),
                           QStringLiteral("SHORT")}
            << 1 << "รหัสผ่านต้องมีอย่างน้อย 4 ตัวอักษร";
        // An unknown option is a usage error; the message need only mention the option's name.
        QTest::newRow("unknown option") << QStringList{QStringLiteral("--colour")} << 2 << "colour";
    }
    void refusedInit()
    {
        QFETCH(QStringList, arguments);
        QFETCH(int, code);
        QFETCH(QString, message);
        const QString good = passwordFile("long enough");
        // short.txt holds "abc" and a newline: four bytes, but three characters once the line
        // ending is dropped, below the 4 the message asks for.
        const QString shortOne = folder.filePath(QStringLiteral("short.txt"));
        QFile file(shortOne);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("abc\n");
        file.close();
        // The anchored patterns replace only arguments that are exactly PW or SHORT, never text
        // inside other arguments.
        arguments.replaceInStrings(QRegularExpression(QStringLiteral("^PW$")), good);
        arguments.replaceInStrings(QRegularExpression(QStringLiteral("^SHORT$")), shortOne);
        // A SQLite file path in the shared folder that no refused init may create.
        const QString databaseFile = folder.filePath(QStringLiteral("refused.ABS"));
        const CommandOutcome refused = runCommand(QStringList{QStringLiteral("init"), QStringLiteral("--database"), databaseFile} + arguments);
        QCOMPARE(refused.code, code);
        QVERIFY2(refused.err.contains(message), qPrintable(refused.err));
        // Every refusal must come before the database file is created.
        QVERIFY(!QFile::exists(databaseFile));
    }
};

// QTEST_GUILESS_MAIN runs these cases with a core application only.
QTEST_GUILESS_MAIN(HeadlessTest)
#include "headless_test.moc"
