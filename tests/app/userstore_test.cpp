/*
 * Checks the user store against a test database, with each test run for every engine row. The
 * areas covered are sign-in by login name, the upgrade of clear-text passwords to hashes, the
 * administrator gate on writes, and the checks and writes made when adding or editing a user. Each
 * test seeds users with addUser, builds an AppState and a UserStore on the database location,
 * drives the store, and reads the market table back with market. The store sees changes made to
 * that AppState after construction, so rights are judged at each call.
 */
#include "app/userstore.h"
#include "common/appstate.h"
#include "common/passwordhash.h"
#include "data/statement.h"
#include "support/accounts.h"
#include "support/testdatabase.h"

#include <QTest>

namespace {

// usrname -> passwd, name, ac1 as the database holds them.
struct Row
{
    // The stored password text, which is a hash, or clear text for rows seeded with a plain
    // string.
    QString passwd;
    QString name;
    // Kept as a QVariant so a null level can be told apart from any number.
    QVariant level;
};
// Reads the market table keyed by login name through its own connection, named check, so the
// result is what another connection sees and not the store's cached view. If a login appeared
// twice, QMap::insert would keep only the last row read.
QMap<QString, Row> market(const TestDatabase &database)
{
    Connection connection(database.location(), QStringLiteral("check"));
    Statement select(connection);
    select << QStringLiteral(" select usrname, passwd, name, ac1 from market ");
    select.open();
    QMap<QString, Row> rows;
    while (select.next())
        rows.insert(select.value(0).toString(), Row{select.value(1).toString(), select.value(2).toString(), select.value(3)});
    return rows;
}

} // namespace

class UserStoreTest : public QObject
{
    Q_OBJECT

private slots:
    // found says whether a row exists for the login, and accepted says whether the password
    // matched. level and name are what a sign-in reports: zero and empty whenever it is refused.
    void signIn_data()
    {
        QTest::addColumn<QString>("login");
        QTest::addColumn<QString>("password");
        QTest::addColumn<bool>("found");
        QTest::addColumn<bool>("accepted");
        QTest::addColumn<int>("level");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("engine");
        for (const char *engine : {"sqlite", "postgresql"}) {
            const auto row = [&](const char *name) -> QTestData & { return QTest::addRow("%s: %s", engine, name); };
            row("exact") << "counter" << "Kaew-55" << true << true << 5 << "พนักงานหน้า Counter" << engine;
            // Login names match whatever their letter case: COUNTER and Counter both reach the row
            // seeded as counter.
            row("name in capitals") << "COUNTER" << "Kaew-55" << true << true << 5 << "พนักงานหน้า Counter" << engine;
            row("name in mixed case") << "Counter" << "Kaew-55" << true << true << 5 << "พนักงานหน้า Counter" << engine;
            // Passwords must match exactly, so a change of case or a trailing blank is refused
            // even though the row is found.
            row("password in other case") << "counter" << "kaew-55" << true << false << 0 << "" << engine;
            row("password with a blank") << "counter" << "Kaew-55 " << true << false << 0 << "" << engine;
            row("empty password") << "counter" << "" << true << false << 0 << "" << engine;
            row("unknown name") << "nobody" << "Kaew-55" << false << false << 0 << "" << engine;
            // count% is taken as a literal name, so it matches nothing and does not act as a
            // pattern for counter.
            row("name is a pattern") << "count%" << "Kaew-55" << false << false << 0 << "" << engine;
            // guest is seeded with level 7, so sign-in succeeds but reports level 0 for a level
            // outside 1..5.
            row("level outside 1..5") << "guest" << "guest-pw" << true << true << 0 << "ผู้มาเยือน" << engine;
            row("no level") << "nolevel" << "none-pw" << true << true << 0 << "ไม่มีระดับ" << engine;
            // The administrator row comes with every TestDatabase and has level 1.
            row("administrator") << "Admin" << TestDatabase::AdminPassword << true << true << 1 << "ผู้ดูแลระบบ" << engine;
        }
    }
    void signIn()
    {
        QFETCH(QString, login);
        QFETCH(QString, password);
        QFETCH(bool, found);
        QFETCH(bool, accepted);
        QFETCH(int, level);
        QFETCH(QString, name);
        ORBIT_TEST_DATABASE(database);
        // The seeded passwords are stored already hashed. guest and nolevel exist only to feed the
        // out-of-range and null-level cases.
        addUser(database, QStringLiteral("counter"), PasswordHash::make(QStringLiteral("Kaew-55")),
                QStringLiteral("พนักงานหน้า Counter"), 5);
        addUser(database, QStringLiteral("guest"), PasswordHash::make(QStringLiteral("guest-pw")),
                QStringLiteral("ผู้มาเยือน"), 7);
        addUser(database, QStringLiteral("nolevel"), PasswordHash::make(QStringLiteral("none-pw")),
                QStringLiteral("ไม่มีระดับ"), QVariant());
        AppState state;
        UserStore store(database.location(), state);
        const UserStore::SignIn result = store.signIn(login, password);
        QCOMPARE(result.found, found);
        QCOMPARE(result.accepted, accepted);
        QCOMPARE(result.level, level);
        QCOMPARE(result.name, name);
    }

    // A row written by an older installation holds its password in the clear: the exact
    // password is accepted once and the row then holds its hash.
    void plainPasswordIsHashedAtLogin_data() { TestDatabase::addEngineRows(); }
    // The refused attempt must leave the clear text as it was, so only an accepted sign-in
    // rewrites the row. The login is given in capitals to show that the rewrite finds the row
    // without regard to case.
    void plainPasswordIsHashedAtLogin()
    {
        ORBIT_TEST_DATABASE(database);
        addUser(database, QStringLiteral("oldboss"), QStringLiteral("Plain-7"), QStringLiteral("หัวหน้า"), 2);
        AppState state;
        UserStore store(database.location(), state);

        QVERIFY(!store.signIn(QStringLiteral("oldboss"), QStringLiteral("plain-7")).accepted);
        QCOMPARE(market(database).value(QStringLiteral("oldboss")).passwd, QStringLiteral("Plain-7"));

        const UserStore::SignIn first = store.signIn(QStringLiteral("OLDBOSS"), QStringLiteral("Plain-7"));
        QVERIFY(first.accepted);
        QCOMPARE(first.level, 2);
        const QString stored = market(database).value(QStringLiteral("oldboss")).passwd;
        // $argon2id$ is the start of an encoded Argon2id hash, and verify confirms that it encodes
        // the same password.
        QVERIFY(stored.startsWith(QLatin1String("$argon2id$")));
        QVERIFY(PasswordHash::verify(stored, QStringLiteral("Plain-7")));

        // From now on only the hash is compared: the hash itself is not a password.
        QVERIFY(store.signIn(QStringLiteral("oldboss"), QStringLiteral("Plain-7")).accepted);
        // Once the row is hashed, typing the stored hash itself is refused, so the stored text is
        // never compared directly with the input.
        QVERIFY(!store.signIn(QStringLiteral("oldboss"), stored).accepted);
    }

    // Only level 1 counts as an administrator in these tests. The rows cover a signed-out user, a
    // failed login at level 0, and levels 2 and 5.
    void writesNeedAnAdministrator_data()
    {
        QTest::addColumn<int>("level");
        QTest::addColumn<bool>("failed");
        QTest::addColumn<QString>("engine");
        for (const char *engine : {"sqlite", "postgresql"}) {
            QTest::addRow("%s: signed out", engine) << 0 << false << engine;
            QTest::addRow("%s: failed login", engine) << 0 << true << engine;
            QTest::addRow("%s: supervisor", engine) << 2 << false << engine;
            QTest::addRow("%s: counter staff", engine) << 5 << false << engine;
        }
    }
    void writesNeedAnAdministrator()
    {
        QFETCH(int, level);
        QFETCH(bool, failed);
        ORBIT_TEST_DATABASE(database);
        const auto before = market(database);
        AppState state;
        // The rights are set before the store is built and opened.
        state.CurrentLevel = level;
        state.LoginFailed = failed;
        UserStore store(database.location(), state);
        store.open();
        // Each write entry point refuses: add and edit return false, nothing is being edited, and
        // save reports NotAllowed.
        QVERIFY(!store.add());
        QVERIFY(!store.edit());
        QVERIFY(!store.editing());
        QCOMPARE(store.save(QStringLiteral("x"), QStringLiteral("intruder"), QStringLiteral("pw-123"),
                            QStringLiteral("pw-123")),
                 UserStore::SaveResult::NotAllowed);

        // Rights taken away while an administrator's edit is open: the save is refused.
        state.CurrentLevel = 1;
        // With administrator rights add opens a new row. The rights are then dropped, and save
        // must check them again at the moment of saving.
        state.LoginFailed = false;
        QVERIFY(store.add());
        state.CurrentLevel = level;
        state.LoginFailed = failed;
        QCOMPARE(store.save(QStringLiteral("x"), QStringLiteral("intruder"), QStringLiteral("pw-123"),
                            QStringLiteral("pw-123")),
                 UserStore::SaveResult::NotAllowed);
        // The refused save leaves the new row open for editing.
        QVERIFY(store.editing());
        // Comparing the login names with the snapshot taken before the test shows that no row was
        // written.
        QCOMPARE(market(database).keys(), before.keys());
    }

    void addAndEditKeepOnlyHashes_data() { TestDatabase::addEngineRows(); }
    void addAndEditKeepOnlyHashes()
    {
        ORBIT_TEST_DATABASE(database);
        addUser(database, QStringLiteral("old"), QStringLiteral("Old-pw"), QStringLiteral("ช่างเก่า"), 4);
        AppState state;
        state.CurrentLevel = 1;
        UserStore store(database.location(), state);
        store.open();

        // A new user must get a login name, a level and a password of at least four
        // characters, typed twice alike.
        QVERIFY(store.add());
        // Each failed check below leaves the row open and the table unchanged, as the lines after
        // them confirm. The level is asked for first here, although the login and both passwords
        // are already good.
        QCOMPARE(store.save(QStringLiteral("ช่าง"), QStringLiteral("tech"), QStringLiteral("Tech-1"),
                            QStringLiteral("Tech-1")),
                 UserStore::SaveResult::LevelMissing);
        QVERIFY(store.setLevel(3));
        // A login name of a single blank counts as missing.
        QCOMPARE(store.save(QStringLiteral("ช่าง"), QStringLiteral(" "), QStringLiteral("Tech-1"), QStringLiteral("Tech-1")),
                 UserStore::SaveResult::LoginMissing);
        QCOMPARE(store.save(QStringLiteral("ช่าง"), QStringLiteral("tech"), QString(), QString()),
                 UserStore::SaveResult::PasswordMissing);
        QCOMPARE(store.save(QStringLiteral("ช่าง"), QStringLiteral("tech"), QStringLiteral("Tech-1"),
                            QStringLiteral("Tech-2")),
                 UserStore::SaveResult::PasswordMismatch);
        // Te1 has three characters, one short of the minimum of four.
        QCOMPARE(store.save(QStringLiteral("ช่าง"), QStringLiteral("tech"), QStringLiteral("Te1"), QStringLiteral("Te1")),
                 UserStore::SaveResult::PasswordTooShort);
        QVERIFY(store.editing());
        QVERIFY(!market(database).contains(QStringLiteral("tech")));
        QCOMPARE(store.save(QStringLiteral("ช่าง"), QStringLiteral("tech"), QStringLiteral("Tech-1"),
                            QStringLiteral("Tech-1")),
                 UserStore::SaveResult::Saved);
        // A successful save ends editing and leaves the store on the new row.
        QVERIFY(!store.editing());
        QCOMPARE(store.current().login, QStringLiteral("tech"));
        QCOMPARE(store.current().level, 3);
        const Row added = market(database).value(QStringLiteral("tech"));
        QVERIFY(PasswordHash::verify(added.passwd, QStringLiteral("Tech-1")));
        QCOMPARE(added.level.toInt(), 3);

        // Both password fields empty keep the password; the name changes.
        QVERIFY(store.edit());
        // On an edit, two empty password fields keep the stored hash, which is compared below byte
        // for byte.
        QCOMPARE(store.save(QStringLiteral("ช่างใหญ่"), QStringLiteral("tech"), QString(), QString()),
                 UserStore::SaveResult::Saved);
        QCOMPARE(market(database).value(QStringLiteral("tech")).passwd, added.passwd);
        QCOMPARE(market(database).value(QStringLiteral("tech")).name, QStringLiteral("ช่างใหญ่"));

        // A new password replaces the old one.
        QVERIFY(store.edit());
        QCOMPARE(store.save(QStringLiteral("ช่างใหญ่"), QStringLiteral("tech"), QStringLiteral("Tech-9"),
                            QStringLiteral("Tech-9")),
                 UserStore::SaveResult::Saved);
        // Once the password is replaced, the old password is refused and the new one accepted.
        QCOMPARE(store.signIn(QStringLiteral("tech"), QStringLiteral("Tech-1")).accepted, false);
        QCOMPARE(store.signIn(QStringLiteral("tech"), QStringLiteral("Tech-9")).accepted, true);

        // Saving an old account without a new password keeps its password, hashed.
        QVERIFY(store.previous());
        QCOMPARE(store.current().login, QStringLiteral("old"));
        QVERIFY(store.edit());
        // Saving old without a new password still replaces its clear text with a hash of that same
        // password.
        QCOMPARE(store.save(QStringLiteral("ช่างเก่า"), QStringLiteral("old"), QString(), QString()),
                 UserStore::SaveResult::Saved);
        QVERIFY(store.signIn(QStringLiteral("old"), QStringLiteral("Old-pw")).accepted);

        // After every step, each row in the table holds a hash, the seeded administrator included.
        for (const Row &row : market(database))
            QVERIFY2(row.passwd.startsWith(QLatin1String("$argon2id$")), qPrintable(row.passwd));
    }

    // The unique index on the login name ignores letter case; the refusal carries the
    // engine's own words and leaves the row being added.
    void loginNameInOtherCaseIsRefused_data() { TestDatabase::addEngineRows(); }
    // The new row is opened at level 2 and saved under ADMIN, which clashes with the seeded
    // administrator name.
    void loginNameInOtherCaseIsRefused()
    {
        ORBIT_TEST_DATABASE(database);
        AppState state;
        state.CurrentLevel = 1;
        UserStore store(database.location(), state);
        store.open();
        QVERIFY(store.add());
        QVERIFY(store.setLevel(2));
        try {
            // The clash comes back as a thrown DbError and not as a SaveResult, so a save that
            // returns means the test has failed.
            store.save(QStringLiteral("ซ้ำ"), QStringLiteral("ADMIN"), QStringLiteral("Dup-1"), QStringLiteral("Dup-1"));
            QFAIL("saved a second ADMIN");
        } catch (const DbError &error) {
            // The condition is classed as a constraint failure, and the text carries the engine's
            // own message.
            QCOMPARE(error.condition(), EngineCondition::Constraint);
            QVERIFY(!error.text().isEmpty());
        }
        // The row is still open and only the administrator exists. The same open row then saves
        // under admin2 without calling add again.
        QVERIFY(store.editing());
        QCOMPARE(market(database).keys(), QStringList{TestDatabase::AdminName});
        // Put right, the same row saves.
        QCOMPARE(store.save(QStringLiteral("ซ้ำ"), QStringLiteral("admin2"), QStringLiteral("Dup-1"),
                            QStringLiteral("Dup-1")),
                 UserStore::SaveResult::Saved);
        QVERIFY(PasswordHash::verify(market(database).value(QStringLiteral("admin2")).passwd, QStringLiteral("Dup-1")));
    }

    // A login name too long for the column is refused before anything is written.
    void overlongLoginNameIsRefused_data() { TestDatabase::addEngineRows(); }
    // The login name is 17 letters long. save throws DbError, the row stays open, and the table
    // still holds only the administrator row.
    void overlongLoginNameIsRefused()
    {
        ORBIT_TEST_DATABASE(database);
        AppState state;
        state.CurrentLevel = 1;
        UserStore store(database.location(), state);
        store.open();
        QVERIFY(store.add());
        QVERIFY(store.setLevel(2));
        QVERIFY_THROWS_EXCEPTION(DbError, store.save(QStringLiteral("x"), QString(17, QLatin1Char('a')),
                                                     QStringLiteral("Long-1"), QStringLiteral("Long-1")));
        QVERIFY(store.editing());
        QCOMPARE(market(database).size(), 1);
    }
};

// The test runs without a GUI application object.
QTEST_GUILESS_MAIN(UserStoreTest)
#include "userstore_test.moc"
