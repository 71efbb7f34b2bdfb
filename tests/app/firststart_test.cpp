/*
 * Tests the program's first start against a fresh, foreign, incomplete or busy database, on SQLite
 * and on PostgreSQL where the data rows ask for it. The administrator dialog is driven through
 * fields found by object name. FakeDialogs records every message, so each test can require no
 * message, exactly one, or a given text. Results are checked afterwards on a new connection, by
 * counting rows, reading the stored user or reading the catalog.
 */
#include "app/firststart.h"
#include "common/passwordhash.h"
#include "data/catalog.h"
#include "data/installer.h"
#include "data/transaction.h"
#include "data/statement.h"
#include "support/fakedialogs.h"
#include "support/testdatabase.h"
#include "widgets/enterkeynavigator.h"

#include <QApplication>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

// The first start: the program asks for the administrator before any table exists.
class FirstStartTest : public QObject
{
    Q_OBJECT

private:
    // Fills the three entry boxes through their object names, as a user would type into them.
    static void fill(FirstAdminDialog &dialog, const QString &name, const QString &password, const QString &confirm)
    {
        dialog.findChild<QLineEdit *>(QStringLiteral("EditName"))->setText(name);
        dialog.findChild<QLineEdit *>(QStringLiteral("EditPassword"))->setText(password);
        dialog.findChild<QLineEdit *>(QStringLiteral("EditConfirm"))->setText(confirm);
    }

private slots:
    // With "ใส่ข้อมูลตัวอย่าง" checked the new database holds the sample shop; left as it
    // starts (unchecked) only the administrator and the one-row tables.
    void createsDatabaseWithAdministrator_data()
    {
        QTest::addColumn<QString>("engine");
        QTest::addColumn<bool>("sample");
        // Four rows: each engine with and without the sample shop.
        for (const char *engine : {"sqlite", "postgresql"}) {
            QTest::addRow("%s", engine) << QString::fromLatin1(engine) << false;
            QTest::addRow("%s with sample shop", engine) << QString::fromLatin1(engine) << true;
        }
    }
    void createsDatabaseWithAdministrator()
    {
        QFETCH(bool, sample);
        ORBIT_TEST_DATABASE(database, false);
        // For SQLite the database file must not exist yet, so the dialog is what creates it.
        QVERIFY(database.engine() != QLatin1String("sqlite") || !database.location().exists());
        FakeDialogs dialogs;
        FirstAdminDialog dialog(database.location(), dialogs);
        // The spaces around the name test that it is stored trimmed; the password mixes Thai
        // letters and punctuation.
        fill(dialog, QStringLiteral(" boss "), QStringLiteral("ร้านดี-2026"), QStringLiteral("ร้านดี-2026"));
        auto *box = dialog.findChild<QCheckBox *>(QStringLiteral("CheckSample"));
        QVERIFY(box);
        QCOMPARE(box->text(), QStringLiteral("ใส่ข้อมูลตัวอย่าง"));
        QVERIFY(!box->isChecked());
        // Only the row's value decides whether sample data goes in.
        box->setChecked(sample);
        QTest::mouseClick(dialog.findChild<QPushButton *>(QStringLiteral("ButtonOk")), Qt::LeftButton);
        // A successful first start shows no message at all.
        QCOMPARE(dialogs.texts(), QStringList());
        QCOMPARE(dialog.result(), int(QDialog::Accepted));

        auto connection = database.connect();
        Statement user(*connection);
        user << QStringLiteral(" select usrname, passwd, ac1 from market ");
        user.open();
        QVERIFY(user.next());
        QCOMPARE(user.value(0).toString(), QStringLiteral("boss"));
        // The stored password is a hash, so it is checked with verify and not compared as text.
        QVERIFY(PasswordHash::verify(user.value(1).toString(), QStringLiteral("ร้านดี-2026")));
        QCOMPARE(user.value(2).toInt(), 1);
        // Exactly one user row exists.
        QVERIFY(!user.next());

        const auto count = [&](const char *table) {
            Statement rows(*connection);
            rows << QStringLiteral(" select count(*) from %1 ").arg(QLatin1String(table));
            rows.open();
            // -1 marks a count query that returned no row, which fails every comparison below.
            return rows.next() ? rows.value(0).toInt() : -1;
        };
        // These tables get exactly one row each, and type gets two, with or without the sample.
        for (const char *table : {"crestsys", "sys_sys", "que"})
            QCOMPARE(count(table), 1);
        QCOMPARE(count("type"), 2);
        // The sample shop fills every one of these tables, and without it they all stay empty; the
        // table name serves as the failure text.
        for (const char *table : {"customer", "supply", "sale", "product", "g_sale", "g_buy", "outstock", "instock", "que_work"})
            QVERIFY2(sample ? count(table) > 0 : count(table) == 0, table);
        if (sample) {
            // The sample holds exactly 20 customers and 3 que_work rows.
            QCOMPARE(count("customer"), 20);
            QCOMPARE(count("que_work"), 3);
        }
    }

    void refusesBadEntries_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("confirm");
        QTest::addColumn<QString>("message");
        // Each bad entry has its own message: an empty name, a three-letter password under the
        // four-letter minimum, and a confirmation that differs only in letter case, which shows
        // the comparison is case-sensitive.
        QTest::newRow("no name") << "" << "secret-1" << "secret-1" << "กรุณาใส่ชื่อผู้ใช้ ( Login Name ) ไม่เกิน 16 ตัวอักษร";
        QTest::newRow("short password") << "boss" << "abc" << "abc" << "รหัสผ่านต้องมีอย่างน้อย 4 ตัวอักษร";
        QTest::newRow("confirmation differs") << "boss" << "secret-1" << "Secret-1" << "รหัสผ่านทั้งสองช่องไม่ตรงกัน";
    }
    void refusesBadEntries()
    {
        QFETCH(QString, name);
        QFETCH(QString, password);
        QFETCH(QString, confirm);
        QFETCH(QString, message);
        // The location starts without a file, which the last check relies on.
        TestDatabase database(QStringLiteral("sqlite"), false);
        FakeDialogs dialogs;
        FirstAdminDialog dialog(database.location(), dialogs);
        fill(dialog, name, password, confirm);
        // Calls the OK handler directly, since only the message and the result matter here.
        dialog.ButtonOkClick();
        // Exactly one message is shown, and it is the expected one.
        QCOMPARE(dialogs.texts(), QStringList{message});
        QVERIFY(dialog.result() != QDialog::Accepted);
        QVERIFY(!database.location().exists()); // no file made for a refused entry
    }

    // By keyboard only: Enter on "ใส่ข้อมูลตัวอย่าง" accepts the dialog as "ตกลง" does and
    // leaves the box as it was; Space ticks and unticks it.
    void enterOnTheSampleBoxAccepts()
    {
        TestDatabase database(QStringLiteral("sqlite"), false);
        // Installed before the dialog is made, so the Enter handling under test is in place when
        // the keys arrive.
        ButtonEnterKey::install();
        FakeDialogs dialogs;
        FirstAdminDialog dialog(database.location(), dialogs);
        fill(dialog, QStringLiteral("boss"), QStringLiteral("secret-1"), QStringLiteral("secret-1"));
        dialog.show();
        // The dialog must be active for key clicks to reach the focused check box.
        QApplication::setActiveWindow(&dialog);
        QVERIFY(QTest::qWaitForWindowActive(&dialog));
        auto *box = dialog.findChild<QCheckBox *>(QStringLiteral("CheckSample"));
        box->setFocus();
        QTest::keyClick(box, Qt::Key_Space);
        QVERIFY(box->isChecked());
        // A second Space unticks the box, so the dialog is accepted without sample data.
        QTest::keyClick(box, Qt::Key_Space);
        QVERIFY(!box->isChecked());

        // Return on the check box accepts the dialog and does not toggle the box.
        QTest::keyClick(box, Qt::Key_Return);
        QCOMPARE(dialogs.texts(), QStringList());
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QVERIFY(!box->isChecked());
        auto connection = database.connect();
        QVERIFY(Installer(*connection).hasUsers());
    }

    void installedDatabaseWithoutUsersGetsOnlyTheAccount()
    {
        // An installed SQLite database whose user table is then emptied.
        TestDatabase database(QStringLiteral("sqlite"));
        {
            auto connection = database.connect();
            Statement clear(*connection);
            clear << QStringLiteral(" delete from market ");
            clear.execute();
        }
        FakeDialogs dialogs;
        // Only the account is added, with no message and no question.
        QVERIFY(createFirstAdministrator(database.location(), QStringLiteral("boss"), QStringLiteral("secret-1"), dialogs));
        QVERIFY(dialogs.shown.isEmpty());
        auto connection = database.connect();
        Installer installer(*connection);
        QVERIFY(installer.hasUsers());
    }

    // First start on another program's SQLite file: it says why and stops, without
    // asking for an administrator or touching the file.
    void anotherProgramsFileIsRefused()
    {
        QTemporaryDir folder;
        DatabaseLocation location;
        // A file name inside a temporary folder that is removed with the test.
        location.filePath = folder.filePath(QStringLiteral("dat_care.ABS"));
        {
            // A separate named connection builds a SQLite file that holds only a table foreign to
            // this program.
            QSqlDatabase other = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("other program"));
            other.setDatabaseName(location.filePath);
            QVERIFY(other.open());
            QVERIFY(QSqlQuery(other).exec(QStringLiteral("create table invoices (id integer)")));
            other.close();
        }
        // Removed after the block, once the QSqlDatabase handle is gone, because Qt warns when a
        // connection still in use is removed.
        QSqlDatabase::removeDatabase(QStringLiteral("other program"));
        QFile file(location.filePath);
        QVERIFY(file.open(QIODevice::ReadOnly));
        // The file's bytes before the start, compared at the end to show that nothing was written.
        const QByteArray before = file.readAll();
        file.close();

        FakeDialogs dialogs;
        bool asked = false;
        // Runs in the event loop of any modal dialog that prepareDatabase might open: it notes
        // that a question was asked and closes the dialog, so the test cannot hang.
        QTimer::singleShot(0, [&asked] {
            if (QWidget *dialog = QApplication::activeModalWidget()) {
                asked = true;
                dialog->close();
            }
        });
        // The start must fail with one error message that names the foreign table.
        QVERIFY(!prepareDatabase(location, dialogs));
        QVERIFY(!asked);
        QCOMPARE(dialogs.shown.size(), 1);
        QCOMPARE(dialogs.shown.first().kind, FakeDialogs::Kind::Error);
        QVERIFY2(dialogs.shown.first().text.contains(QStringLiteral("มีตารางของโปรแกรมอื่นอยู่ (invoices)")),
                 qPrintable(dialogs.shown.first().text));

        // The administrator dialog's own path refuses it too.
        QVERIFY(!createFirstAdministrator(location, QStringLiteral("boss"), QStringLiteral("secret-1"), dialogs));
        // createFirstAdministrator also refuses, and its refusal adds a second message.
        QCOMPARE(dialogs.shown.size(), 2);
        QVERIFY(file.open(QIODevice::ReadOnly));
        // The file is unchanged byte for byte.
        QCOMPARE(file.readAll(), before);
    }

    void readyDatabaseAsksNothing()
    {
        TestDatabase database(QStringLiteral("sqlite"));
        FakeDialogs dialogs;
        // A fully installed database passes with no message.
        QVERIFY(prepareDatabase(database.location(), dialogs));
        QVERIFY(dialogs.shown.isEmpty());
    }

    // A database of an earlier version, without the record of bill changes, gets the
    // table at start; its rows are kept.
    void earlierDatabaseGetsMissingTables_data() { TestDatabase::addEngineRows(); }
    void earlierDatabaseGetsMissingTables()
    {
        ORBIT_TEST_DATABASE(database);
        // Dropping the table through its own connection makes the database look like one from an
        // earlier version.
        database.connect(QStringLiteral("older"))->run(QStringLiteral("drop table bill_log"));
        FakeDialogs dialogs;
        QVERIFY(prepareDatabase(database.location(), dialogs));
        QVERIFY(dialogs.shown.isEmpty());
        auto connection = database.connect(QStringLiteral("check"));
        QVERIFY(connection->hasTable(QStringLiteral("bill_log")));
        // The restored table accepts a row, and the one existing user is still there.
        connection->run(QStringLiteral("insert into bill_log (bill_no) values ('X')"));
        Statement users(*connection);
        users << QStringLiteral(" select count(*) from market ");
        users.open();
        QVERIFY(users.next() && users.value(0).toInt() == 1);
    }

    // Another PC holds a write transaction (as closing a bill does). A database that has
    // everything opens at once, without waiting for that lock; one that lacks an index
    // says what it adds, waits for the lock and, refused, says why in Thai; once the
    // other PC is done it is brought up to date.
    void startsWhileAnotherPcWrites_data()
    {
        QTest::addColumn<QString>("engine");
        QTest::addColumn<bool>("complete");
        for (const QString engine : {QStringLiteral("sqlite"), QStringLiteral("postgresql")}) {
            QTest::addRow("%s: complete", qPrintable(engine)) << engine << true;
            QTest::addRow("%s: lacking an index", qPrintable(engine)) << engine << false;
        }
    }
    void startsWhileAnotherPcWrites()
    {
        QFETCH(bool, complete);
        ORBIT_TEST_DATABASE(database);
        if (!complete)
            database.connect(QStringLiteral("older"))->run(QStringLiteral("drop index outstock_bill_date"));
        // A second connection plays the other PC; its open transaction with an uncommitted insert
        // holds a write lock.
        auto otherPc = database.connect(QStringLiteral("other pc"));
        auto closing = std::make_unique<Transaction>(*otherPc);
        otherPc->run(QStringLiteral("insert into outstock (bill_no, cust_no, qty) values ('TEMP000001', 'X', 1)"));

        FakeDialogs dialogs;
        QElapsedTimer clock;
        clock.start();
        const bool ready = prepareDatabase(database.location(), dialogs);
        if (complete) {
            QVERIFY(ready);
            QVERIFY(dialogs.shown.isEmpty());
            // Finishing within the lock wait shows that a complete database never waited for the
            // write lock.
            QVERIFY2(clock.elapsed() < SqlDialect::LockWaitMs, qPrintable(QString::number(clock.elapsed())));
            return;
        }
        // A missing index needs a write, so the start waits, gives up and shows one message that
        // begins with the location and the in-use text.
        QVERIFY(!ready);
        QCOMPARE(dialogs.shown.size(), 1);
        QVERIFY2(dialogs.shown.first().text.startsWith(QStringLiteral("ฐานข้อมูล %1 ถูกเครื่องหรือโปรแกรมอื่นใช้งานอยู่")
                                                           .arg(database.location().describe())),
                 qPrintable(dialogs.shown.first().text));
        QString waitingFor;
        {
            // Scoped so this connection is closed before the lock is released.
            auto connection = database.connect(QStringLiteral("start"));
            // Called directly, the installer reports through the callback the piece it is about to
            // add, then throws DbError while the lock is held.
            QVERIFY_THROWS_EXCEPTION(DbError, Installer(*connection).addMissingTables([&](const QString &pieces) {
                waitingFor = pieces;
            }));
        }
        QCOMPARE(waitingFor, QStringLiteral("outstock_bill_date"));

        // Committing releases the lock; the next start adds the index without a further message,
        // as the still single message shows.
        closing->commit();
        QVERIFY(prepareDatabase(database.location(), dialogs));
        QCOMPARE(dialogs.shown.size(), 1);
        auto connection = database.connect(QStringLiteral("check"));
        // The catalog now lists the index.
        QVERIFY(Catalog::read(*connection).hasIndex(QStringLiteral("outstock_bill_date")));
    }
};

QTEST_MAIN(FirstStartTest)
#include "firststart_test.moc"
