/*
 * Qt Test cases for the sign-in and account window Tpasswd, run against a throwaway database. They
 * cover signing in and out, the menu permissions the main window ends up with, keyboard focus, and
 * the administrator's panel for adding and editing users, including its refusals and hashed
 * storage. Each case builds a TestDatabase, may seed users with addUser or addStaff, then builds a
 * Fixture that puts fakes and a real TMAIN into one AppContext and opens a Tpasswd. Outcomes are
 * read back from the shared AppState, the main window's actions, FakeDialogs' record and fresh
 * queries on market. The Fixture is declared after the database, so it is destroyed first and
 * deletes any window still open while the database exists.
 */
#include "widgets/appcontext.h"
#include "app/tmain.h"
#include "app/tpasswd.h"
#include "common/appstate.h"
#include "common/passwordhash.h"
#include "data/statement.h"
#include "printouts/billprint.h"
#include "support/capturingpreview.h"
#include "support/fakeclock.h"
#include "support/fakedialogs.h"
#include "support/testdatabase.h"

#include <QAction>
#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlDatabase>
#include <QTest>
#include <QToolButton>

#include <memory>

namespace {

// Writes a row into market directly, bypassing the window. passwd is stored exactly as given, so
// callers pass PasswordHash::make output for normal accounts or a plain string to model an older
// account. level is a QVariant so ac1 can take any value, such as 9 for a level outside 1..5.
void addUser(const TestDatabase &database, const QString &login, const QString &passwd, const QString &name,
             const QVariant &level)
{
    // Uses its own connection named "fixture", separate from the window's connection, so seeding
    // does not depend on a window being open.
    Connection connection(database.location(), QStringLiteral("fixture"));
    Statement insert(connection);
    insert << QStringLiteral(" insert into market (usrname, passwd, name, ac1) ")
           << QStringLiteral(" values (:pusrname, :ppasswd, :pname, :pac1) ");
    insert.bind(QStringLiteral(":pusrname"), login);
    insert.bind(QStringLiteral(":ppasswd"), passwd);
    insert.bind(QStringLiteral(":pname"), name);
    insert.bind(QStringLiteral(":pac1"), level);
    insert.execute();
}

// usrname -> passwd
QMap<QString, QString> passwords(const TestDatabase &database)
{
    // Reads through a fresh connection, so it sees only what the window actually wrote. QMap keeps
    // keys sorted, so keys() comes back alphabetical, for example admin, chief, oldhand.
    Connection connection(database.location(), QStringLiteral("check"));
    Statement select(connection);
    select << QStringLiteral(" select usrname, passwd from market ");
    select.open();
    QMap<QString, QString> rows;
    while (select.next())
        rows.insert(select.value(0).toString(), select.value(1).toString());
    return rows;
}

// usrname -> AC1
QMap<QString, int> levels(const TestDatabase &database)
{
    // ac1 goes through toInt, so a NULL or non-numeric level reads as 0 rather than failing.
    Connection connection(database.location(), QStringLiteral("check"));
    Statement select(connection);
    select << QStringLiteral(" select usrname, ac1 from market ");
    select.open();
    QMap<QString, int> rows;
    while (select.next())
        rows.insert(select.value(0).toString(), select.value(1).toInt());
    return rows;
}

// One user of each level 2..5 besides the administrator, "staff<level>" / "Pass-<level>".
void addStaff(const TestDatabase &database)
{
    // Creates logins staff2..staff5 with passwords Pass-2..Pass-5, hashed the normal way. The name
    // column becomes the greeting after sign-in, so staff3 is greeted as "Hello ระดับ 3".
    for (int level = 2; level <= 5; ++level)
        addUser(database, QStringLiteral("staff%1").arg(level), PasswordHash::make(QStringLiteral("Pass-%1").arg(level)),
                QStringLiteral("ระดับ %1").arg(level), level);
}

// The main window and a login window opened over a test database, as the menu opens it.
struct Fixture
{
    // Members are constructed in declaration order, so state and dialogs exist before main takes
    // them. Likewise every fake exists before context captures them all. Moving a field below main
    // or context would hand out references to objects not yet built.
    explicit Fixture(const TestDatabase &database)
        : printer(database.location()), main(database.location(), state, dialogs),
          context{database.location(), state, dialogs, clock, random, preview, printer, main}
    {
        // Opened in the body because open() appends to opened, which must already be constructed.
        // window is a QPointer, so it turns null when the window frees itself on close, and tests
        // wait on exactly that.
        window = open();
    }
    // Deletes only windows still alive. Windows that already freed themselves leave a null
    // QPointer, and deleting nullptr does nothing.
    ~Fixture()
    {
        for (const QPointer<Tpasswd> &w : opened)
            delete w.data();
    }

    // Every window is recorded for cleanup and shown, because the isVisible checks on its children
    // report false while the window itself is hidden.
    Tpasswd *open()
    {
        auto *w = new Tpasswd(context);
        opened.append(w);
        w->show();
        return w;
    }

    // Defaults to the fixture's first window. setText replaces the boxes' contents, so earlier
    // typing never leaks into the next attempt. The click goes through Button1 like a real user's.
    void login(const QString &name, const QString &password, Tpasswd *w = nullptr)
    {
        w = w ? w : window.data();
        w->Edit1->setText(name);
        w->Edit2->setText(password);
        QTest::mouseClick(w->Button1, Qt::LeftButton);
    }

    // Looks the item up by object name. A submenu answers through its menuAction, anything else as
    // a plain QAction. A misspelt name aborts the whole run instead of quietly reading as
    // disabled.
    bool enabled(const char *item) const
    {
        const QString name = QLatin1String(item);
        QMenu *menu = main.findChild<QMenu *>(name);
        QAction *action = menu ? menu->menuAction() : main.findChild<QAction *>(name);
        if (!action)
            qFatal("no menu item %s", item);
        return action->isEnabled();
    }

    AppState state;
    FakeDialogs dialogs;
    FakeClock clock;
    FakeRandom random;
    CapturingPreview preview;
    BillPrinter printer;
    TMAIN main;
    AppContext context;
    QPointer<Tpasswd> window;
    QList<QPointer<Tpasswd>> opened;
};

// Detects the window's own database connection by a name fragment. Used to prove that opening
// registers one and that every way of leaving removes it.
bool hasLoginConnection()
{
    for (const QString &name : QSqlDatabase::connectionNames())
        if (name.contains(QLatin1String("d_pass")))
            return true;
    return false;
}

// The permission items in the order of the columns below.
const char *const permissionItems[] = {"mn_login",   "mn_account",    "mn_instock",    "mn_edit_instock",
                                       "mn_outstock", "mn_edit_outstock", "mn_history", "mn_history_pt",
                                       "mn_history_na", "mn_Cash",     "mn_data_tool",  "mn_exit",
                                       "mn_que",     "mn_ref",        "mn_report",     "mn_about"};

} // namespace

// Each slot builds its own database and fixture, so no case depends on another's leftovers.
class TpasswdTest : public QObject
{
    Q_OBJECT

private slots:
    // Checks the starting state: go-to-work button and admin panel hidden, greeting empty, all
    // three password boxes masked. The login connection exists only while the window is open.
    void windowOpensReadyToSignIn()
    {
        TestDatabase database(QStringLiteral("sqlite"));
        Fixture f(database);
        Tpasswd &w = *f.window;
        QCOMPARE(w.windowTitle(), QStringLiteral(" รหัสผ่าน"));
        QVERIFY(w.Button1->isEnabled());
        QVERIFY(w.Button3->isEnabled());
        QVERIFY(!w.Button2->isVisible());
        QVERIFY(!w.Panel2->isVisible());
        QVERIFY(w.Label9->text().isEmpty());
        QCOMPARE(w.Edit2->echoMode(), QLineEdit::Password);
        QCOMPARE(w.Edit5->echoMode(), QLineEdit::Password);
        QCOMPARE(w.Edit6->echoMode(), QLineEdit::Password);
        QVERIFY(hasLoginConnection());
        w.close();
        QVERIFY(!hasLoginConnection());
        QTRY_VERIFY(f.window.isNull()); // freed when closed
    }

    // Signing in with the keyboard alone: Enter moves through the boxes to the button
    // and presses it.
    void signInByKeyboard()
    {
        TestDatabase database(QStringLiteral("sqlite"));
        Fixture f(database);
        Tpasswd &w = *f.window;
        // The window must be active for focusWidget to track key presses. Otherwise the focus
        // comparisons below would read another widget or null.
        QApplication::setActiveWindow(&w);
        QVERIFY(QTest::qWaitForWindowActive(&w));
        w.Edit1->setFocus();
        QTest::keyClicks(w.Edit1, QStringLiteral("admin"));
        QTest::keyClick(w.Edit1, Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), w.Edit2);
        QTest::keyClicks(w.Edit2, TestDatabase::AdminPassword);
        QTest::keyClick(w.Edit2, Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), w.Button1);
        // Return on the focused Button1 presses it, completing the sign-in without the mouse;
        // admin reaches level 1.
        QTest::keyClick(w.Button1, Qt::Key_Return);
        QCOMPARE(f.state.CurrentLevel, 1);
    }

    // What the menu allows after each way through the window. Columns: the items of
    // permissionItems, "1" enabled.
    void permissions_data()
    {
        // level -1 means no sign-in is attempted. 0 is expected for any rejected sign-in,
        // including a valid account whose level lies outside 1..5.
        QTest::addColumn<QString>("login");
        QTest::addColumn<QString>("password");
        QTest::addColumn<bool>("logout");
        QTest::addColumn<int>("level");
        QTest::addColumn<QString>("greeting");
        QTest::addColumn<QString>("expected");
        //                                                                                          login account in edin out edout hist hpt hna cash tool exit que ref rep about
        QTest::newRow("start-up") << "" << "" << false << -1 << "" << "1100000000110001";
        QTest::newRow("wrong password") << "staff3" << "pass-3" << false << 0 << "" << "1100000000010001";
        QTest::newRow("unknown name") << "nobody" << "Pass-3" << false << 0 << "" << "1100000000010001";
        // ADMIN, Staff3 and STAFF5 succeed despite their case, while "pass-3" for staff3 fails, so
        // names match without regard to case but passwords do not.
        QTest::newRow("level 1") << "ADMIN" << TestDatabase::AdminPassword << false << 1 << "Hello ผู้ดูแลระบบ" << "1111111111111111";
        QTest::newRow("level 2") << "staff2" << "Pass-2" << false << 2 << "Hello ระดับ 2" << "1111111110111111";
        QTest::newRow("level 3") << "Staff3" << "Pass-3" << false << 3 << "Hello ระดับ 3" << "1111111110111101";
        QTest::newRow("level 4") << "staff4" << "Pass-4" << false << 4 << "Hello ระดับ 4" << "1111111110111001";
        QTest::newRow("level 5") << "STAFF5" << "Pass-5" << false << 5 << "Hello ระดับ 5" << "1110101111111001";
        // guest has a correct password and is greeted by name, yet its level 9 leaves CurrentLevel
        // at 0, LoginFailed set and the failed-login menu.
        QTest::newRow("level outside 1..5") << "guest" << "Guest-9" << false << 0 << "Hello ผู้มาเยือน" << "1100000000010001";
        QTest::newRow("logout after level 1") << "admin" << TestDatabase::AdminPassword << true << 0 << "" << "1100000000110001";
        // Logging out after a failed sign-in brings data tool back, giving the same menu as
        // start-up rather than the failed-login one.
        QTest::newRow("logout after failed login") << "admin" << "wrong" << true << 0 << "" << "1100000000110001";
    }
    void permissions()
    {
        QFETCH(QString, login);
        QFETCH(QString, password);
        QFETCH(bool, logout);
        QFETCH(int, level);
        QFETCH(QString, greeting);
        QFETCH(QString, expected);
        TestDatabase database(QStringLiteral("sqlite"));
        addStaff(database);
        addUser(database, QStringLiteral("guest"), PasswordHash::make(QStringLiteral("Guest-9")),
                QStringLiteral("ผู้มาเยือน"), 9);
        Fixture f(database);
        // The menu is first set to level 2, so each row proves the sign-in replaces earlier
        // permissions rather than only adding to them.
        if (level >= 0) {
            // Another user's menu, to be replaced by this login.
            f.state.CurrentLevel = 2;
            f.main.applyPermissions(2, false);
            f.login(login, password);
        }
        // Checked only when the window stays open; after logout it has been freed and window is
        // null.
        if (level >= 0 && !logout) {
            QCOMPARE(f.state.CurrentLevel, level);
            QCOMPARE(f.state.LoginFailed, level == 0);
            QCOMPARE(f.window->Label9->text(), greeting);
            // The go-to-work button appears exactly when a greeting is shown, which includes the
            // out-of-range guest. The panel appears only for level 1.
            QCOMPARE(f.window->Button2->isVisible(), !greeting.isEmpty());
            QCOMPARE(f.window->Panel2->isVisible(), level == 1);
        }
        if (logout) {
            // Logout resets the level to 0, clears LoginFailed and frees the window, whatever the
            // sign-in before it produced.
            QTest::mouseClick(f.window->Button3, Qt::LeftButton);
            QCOMPARE(f.state.CurrentLevel, 0);
            QCOMPARE(f.state.LoginFailed, false);
            QTRY_VERIFY(f.window.isNull());
        }
        QString actual;
        // Builds one character per item in table order, so a mismatch shows which position
        // differs.
        for (const char *item : permissionItems)
            actual += f.enabled(item) ? QLatin1Char('1') : QLatin1Char('0');
        QCOMPARE(actual, expected);
    }

    // Counter staff enter service and stock-in bills and open the drawer, but neither
    // edit bills nor reach the registers and reports.
    void counterStaffCommands()
    {
        TestDatabase database(QStringLiteral("sqlite"));
        addStaff(database);
        Fixture f(database);
        f.login(QStringLiteral("staff5"), QStringLiteral("Pass-5"));
        // Level 5 must find the first group of items enabled and the second disabled. QVERIFY2
        // reports the offending object name.
        for (const char *item : {"N38", "N40", "N14", "N18", "mn_Cash", "N26", "mn_history"})
            QVERIFY2(f.enabled(item), item);
        for (const char *item : {"N63", "N64", "N46", "N50", "N44", "N27", "N31", "N57", "N33", "N34", "N5"})
            QVERIFY2(!f.enabled(item), item);
    }

    void focusAfterLogin()
    {
        TestDatabase database(QStringLiteral("sqlite"));
        Fixture f(database);
        Tpasswd &w = *f.window;
        QApplication::setActiveWindow(&w);
        QVERIFY(QTest::qWaitForWindowActive(&w));
        // Edit1 holds focus as soon as the window opens, before any click.
        QCOMPARE(QApplication::focusWidget(), w.Edit1);

        // Enter walks Login Name -> Password -> Login.
        QTest::keyClicks(w.Edit1, QStringLiteral("admin"));
        QTest::keyClick(w.Edit1, Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), w.Edit2);
        QTest::keyClicks(w.Edit2, QStringLiteral("secret-X"));
        QTest::keyClick(w.Edit2, Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), w.Button1);

        // An unknown name leaves focus on Button1, where the previous Return put it.
        f.login(QStringLiteral("nobody"), QStringLiteral("x"));
        QCOMPARE(QApplication::focusWidget(), w.Button1); // stays where it was
        // This admin attempt sends focus back to Edit1, while the next, with the admin password,
        // lands on Button2, the button that leaves the window keeping the level.
        f.login(QStringLiteral("admin"), QStringLiteral("Secret-1"));
        QCOMPARE(QApplication::focusWidget(), w.Edit1);
        f.login(QStringLiteral("admin"), TestDatabase::AdminPassword);
        QCOMPARE(QApplication::focusWidget(), w.Button2);

        // In the panel: name -> login name -> password -> confirmation -> level.
        QTest::mouseClick(w.Button4, Qt::LeftButton);
        QCOMPARE(QApplication::focusWidget(), w.Edit3);
        // Return in each of Edit3, Edit4 and Edit5 steps to the next box, ending on Edit6.
        for (QLineEdit *field : {w.Edit3, w.Edit4, w.Edit5})
            QTest::keyClick(field, Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), w.Edit6);
        QTest::keyClick(w.Edit6, Qt::Key_Return);
        // From the confirmation box, Return lands on one of the level radio buttons inside
        // DBRadioGroup1.
        QVERIFY(qobject_cast<QRadioButton *>(QApplication::focusWidget()));
        QVERIFY(w.DBRadioGroup1->isAncestorOf(QApplication::focusWidget()));
    }

    void goToWorkKeepsThePermissions()
    {
        TestDatabase database(QStringLiteral("sqlite"));
        addStaff(database);
        Fixture f(database);
        f.login(QStringLiteral("staff4"), QStringLiteral("Pass-4"));
        // Button2 closes and frees the window and drops its connection, while the level and menu
        // stay those of staff4.
        QTest::mouseClick(f.window->Button2, Qt::LeftButton);
        QTRY_VERIFY(f.window.isNull());
        QVERIFY(!hasLoginConnection());
        QCOMPARE(f.state.CurrentLevel, 4);
        QVERIFY(f.enabled("mn_edit_outstock"));

        // A later window starts empty and a new login replaces the level.
        Tpasswd *again = f.open();
        QVERIFY(again->Edit1->text().isEmpty() && again->Edit2->text().isEmpty());
        f.login(QStringLiteral("staff5"), QStringLiteral("Pass-5"), again);
        QCOMPARE(f.state.CurrentLevel, 5);
        QVERIFY(!f.enabled("mn_edit_outstock"));
    }

    // Opened from the menu, the window lives in a frame of the main window; leaving it
    // leaves no empty frame behind.
    void closesItsFrameInTheMainWindow_data()
    {
        QTest::addColumn<bool>("logout");
        QTest::newRow("go to work") << false;
        QTest::newRow("logout") << true;
    }
    void closesItsFrameInTheMainWindow()
    {
        QFETCH(bool, logout);
        TestDatabase database(QStringLiteral("sqlite"));
        Fixture f(database);
        // The window the fixture opened is closed first, so the framed window below is the only
        // one counted.
        f.window->close();
        // The factory records each window in opened, so the fixture can still delete it if the
        // test fails before it closes.
        f.main.registerWindow(QStringLiteral("Tpasswd"), [&f] {
            f.opened.append(new Tpasswd(f.context));
            return f.opened.last().data();
        });
        f.main.show();
        // Opening through the menu handler puts the window in exactly one MDI subwindow and
        // registers its connection.
        f.main.mn_Login1Click();
        Tpasswd *framed = f.opened.last();
        QCOMPARE(f.main.mdiArea()->subWindowList().size(), 1);
        QVERIFY(hasLoginConnection());
        f.login(QStringLiteral("admin"), TestDatabase::AdminPassword, framed);
        QTest::mouseClick(logout ? framed->Button3 : framed->Button2, Qt::LeftButton);
        QTRY_VERIFY(f.opened.last().isNull());
        // QTRY_ polls while processing events, giving the window and its frame time to go. The
        // level afterwards tells which button was used: 0 after logout, 1 after go to work.
        QTRY_COMPARE(f.main.mdiArea()->subWindowList().size(), 0);
        QVERIFY(!hasLoginConnection());
        QCOMPARE(f.state.CurrentLevel, logout ? 0 : 1);
    }

    // Whatever way a password reaches market, only its hash is stored.
    void noPasswordInTheClear_data() { TestDatabase::addEngineRows(); }
    // ORBIT_TEST_DATABASE declares the database used below for the current engine row.
    void noPasswordInTheClear()
    {
        ORBIT_TEST_DATABASE(database);
        // Stored as plain text, unlike every other seeded account.
        addUser(database, QStringLiteral("oldhand"), QStringLiteral("Plain-Old"), QStringLiteral("ช่างเก่า"), 3);
        Fixture f(database);
        Tpasswd &w = *f.window;

        // An account of an older installation signs in once with its plain password.
        f.login(QStringLiteral("OldHand"), QStringLiteral("Plain-Old"));
        QCOMPARE(f.state.CurrentLevel, 3);

        f.login(QStringLiteral("admin"), TestDatabase::AdminPassword);
        QVERIFY(w.Panel2->isVisible());
        QCOMPARE(w.Edit4->text(), TestDatabase::AdminName);
        // The admin row is shown with its login name, but both password boxes stay empty.
        QVERIFY(w.Edit5->text().isEmpty() && w.Edit6->text().isEmpty()); // the stored one is never shown

        // Add a user through the panel.
        QTest::mouseClick(w.Button4, Qt::LeftButton);
        QVERIFY(w.Edit3->text().isEmpty() && w.Edit4->text().isEmpty());
        w.Edit3->setText(QStringLiteral("หัวหน้างาน"));
        w.Edit4->setText(QStringLiteral("chief"));
        w.Edit5->setText(QStringLiteral("Chief-1"));
        w.Edit6->setText(QStringLiteral("Chief-1"));
        w.findChild<QRadioButton *>(QStringLiteral("DBRadioGroup1_2"))->click();
        QTest::mouseClick(w.Button6, Qt::LeftButton);
        QCOMPARE(f.dialogs.texts(), QStringList());
        // A successful save shows no message, leaves editing (Add on, Save off), keeps the new row
        // current and clears the password box.
        QVERIFY(w.Button4->isEnabled() && !w.Button6->isEnabled());
        QCOMPARE(w.Edit4->text(), QStringLiteral("chief"));
        QVERIFY(w.Edit5->text().isEmpty());

        // Give it a new password.
        QTest::mouseClick(w.Button5, Qt::LeftButton);
        QCOMPARE(w.Edit3->text(), QStringLiteral("หัวหน้างาน"));
        QVERIFY(w.findChild<QRadioButton *>(QStringLiteral("DBRadioGroup1_2"))->isChecked());
        w.Edit5->setText(QStringLiteral("Chief-2"));
        w.Edit6->setText(QStringLiteral("Chief-2"));
        QTest::mouseClick(w.Button6, Qt::LeftButton);
        QVERIFY(!w.Button6->isEnabled());

        // Every stored value must differ from what was typed yet verify against it. oldhand was
        // written as plain text by addUser, so its row passes only if it was rewritten as a hash
        // afterwards.
        const auto stored = passwords(database);
        QCOMPARE(stored.keys(), (QStringList{QStringLiteral("admin"), QStringLiteral("chief"), QStringLiteral("oldhand")}));
        const QMap<QString, QString> typed{{QStringLiteral("admin"), TestDatabase::AdminPassword},
                                           {QStringLiteral("chief"), QStringLiteral("Chief-2")},
                                           {QStringLiteral("oldhand"), QStringLiteral("Plain-Old")}};
        for (auto row = stored.cbegin(); row != stored.cend(); ++row) {
            QVERIFY2(row.value() != typed.value(row.key()), qPrintable(row.key()));
            QVERIFY2(PasswordHash::verify(row.value(), typed.value(row.key())), qPrintable(row.key()));
        }
        // The first password of chief no longer verifies once the edit replaced it.
        QVERIFY(!PasswordHash::verify(stored.value(QStringLiteral("chief")), QStringLiteral("Chief-1")));

        // The new user signs in with the new password, at the level the panel gave.
        f.login(QStringLiteral("chief"), QStringLiteral("Chief-2"));
        QCOMPARE(f.state.CurrentLevel, 2);
    }

    // Save refuses password fields that differ, a password shorter than at first start,
    // a new user without a password, and an account without a login name or a level:
    // it says why and puts the focus on the box at fault; nothing is saved and the row
    // stays in editing.
    void saveRefusesPasswords_data()
    {
        // The focus column holds an object name. For the level it names the group, and any radio
        // inside it is accepted.
        QTest::addColumn<bool>("adding");
        QTest::addColumn<QString>("login");
        QTest::addColumn<int>("level"); // 0: none chosen on add, the stored one on edit
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("confirmation");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("focus");
        const QString mismatch = QStringLiteral("Password และ Password (อีกครั้ง) ไม่ตรงกัน ...");
        const QString tooShort = QStringLiteral("Password ต้องมีอย่างน้อย 4 ตัวอักษร ...");
        QTest::newRow("edit: differing") << false << "newcomer" << 0 << "Neu-1" << "neu-1" << mismatch << "Edit5";
        // A confirmation typed with an empty password still counts as a mismatch.
        QTest::newRow("edit: only the confirmation") << false << "newcomer" << 0 << "" << "Neu-1" << mismatch << "Edit5";
        QTest::newRow("edit: three characters") << false << "newcomer" << 0 << "ab1" << "ab1" << tooShort << "Edit5";
        QTest::newRow("edit: no login name") << false << "" << 0 << "" << "" << "กรุณาใส่ User Name ..." << "Edit4";
        QTest::newRow("add: differing") << true << "newcomer" << 3 << "Neu-1" << "Neu-2" << mismatch << "Edit5";
        QTest::newRow("add: no password") << true << "newcomer" << 3 << "" << "" << "กรุณาใส่ Password ..." << "Edit5";
        QTest::newRow("add: three characters") << true << "newcomer" << 3 << "Neu" << "Neu" << tooShort << "Edit5";
        // A login name of spaces alone is refused as if empty.
        QTest::newRow("add: blank login name") << true << "   " << 3 << "Neu-1" << "Neu-1" << "กรุณาใส่ User Name ..."
                                               << "Edit4";
        QTest::newRow("add: no level") << true << "newcomer" << 0 << "Neu-1" << "Neu-1" << "กรุณาเลือกระดับ ..."
                                       << "DBRadioGroup1";
    }
    void saveRefusesPasswords()
    {
        QFETCH(bool, adding);
        QFETCH(QString, login);
        QFETCH(int, level);
        QFETCH(QString, password);
        QFETCH(QString, confirmation);
        QFETCH(QString, message);
        QFETCH(QString, focus);
        TestDatabase database(QStringLiteral("sqlite"));
        Fixture f(database);
        Tpasswd &w = *f.window;
        QApplication::setActiveWindow(&w);
        QVERIFY(QTest::qWaitForWindowActive(&w));
        f.login(QStringLiteral("admin"), TestDatabase::AdminPassword);
        // Snapshot taken after sign-in, so the comparisons below catch any write made by the
        // refused save.
        const auto before = passwords(database);

        QTest::mouseClick(adding ? w.Button4 : w.Button5, Qt::LeftButton);
        w.Edit3->setText(QStringLiteral("ใหม่"));
        w.Edit4->setText(login);
        w.Edit5->setText(password);
        w.Edit6->setText(confirmation);
        // A level of 0 leaves the radios as they are: none chosen when adding, the admin's own
        // level when editing.
        if (level > 0)
            w.findChild<QRadioButton *>(QStringLiteral("DBRadioGroup1_%1").arg(level))->click();
        QTest::mouseClick(w.Button6, Qt::LeftButton);

        QWidget *expected = w.findChild<QWidget *>(focus);
        QWidget *focused = QApplication::focusWidget();
        // The focus must sit on the named box or, for the level group, on one of its children.
        QVERIFY2(focused == expected || expected->isAncestorOf(focused), qPrintable(focus));
        // Exactly one Information message, the expected one, with no error dialog beside it.
        QCOMPARE(f.dialogs.texts(), QStringList{message});
        QCOMPARE(f.dialogs.shown[0].kind, FakeDialogs::Kind::Information);
        // Still editing: Save and Cancel enabled, Add and the navigator disabled, and the typed
        // login name kept for correction.
        QVERIFY(w.Button6->isEnabled() && w.Button7->isEnabled());
        QVERIFY(!w.Button4->isEnabled() && !w.DBNavigator1->isEnabled());
        QCOMPARE(w.Edit4->text(), login);
        QCOMPARE(passwords(database), before);

        // Cancel returns to the row as stored.
        QTest::mouseClick(w.Button7, Qt::LeftButton);
        QVERIFY(w.Button4->isEnabled() && !w.Button6->isEnabled());
        QCOMPARE(w.Edit4->text(), TestDatabase::AdminName);
        QCOMPARE(passwords(database), before);
    }

    void duplicateLoginNameShowsEngineMessage_data() { TestDatabase::addEngineRows(); }
    void duplicateLoginNameShowsEngineMessage()
    {
        ORBIT_TEST_DATABASE(database);
        Fixture f(database);
        Tpasswd &w = *f.window;
        f.login(QStringLiteral("admin"), TestDatabase::AdminPassword);
        QTest::mouseClick(w.Button4, Qt::LeftButton);
        w.Edit3->setText(QStringLiteral("ซ้ำ"));
        // "Admin" differs from the stored login only in case. The refusal is one Error dialog
        // whose text is only required to be non-empty. The panel stays in adding and market keeps
        // only the admin row.
        w.Edit4->setText(QStringLiteral("Admin"));
        w.Edit5->setText(QStringLiteral("Dup-1"));
        w.Edit6->setText(QStringLiteral("Dup-1"));
        w.findChild<QRadioButton *>(QStringLiteral("DBRadioGroup1_3"))->click();
        QTest::mouseClick(w.Button6, Qt::LeftButton);
        QCOMPARE(f.dialogs.shown.size(), 1);
        QCOMPARE(f.dialogs.shown[0].kind, FakeDialogs::Kind::Error);
        QVERIFY(!f.dialogs.shown[0].text.isEmpty());
        QVERIFY(w.Button6->isEnabled()); // still adding
        QCOMPARE(passwords(database).keys(), QStringList{TestDatabase::AdminName});
    }

    // The only level-1 account keeps level 1, so that someone can still administer the
    // accounts; once there is another, it may be given another level.
    void lastAdministratorKeepsLevel1_data() { TestDatabase::addEngineRows(); }
    void lastAdministratorKeepsLevel1()
    {
        ORBIT_TEST_DATABASE(database);
        Fixture f(database);
        Tpasswd &w = *f.window;
        // The single message expected for refusing to change the level of the last level-1 user.
        const QString lastOne = QStringLiteral("ต้องมีผู้ใช้ระดับ 1 อย่างน้อย 1 คน จึงเปลี่ยนระดับของผู้ใช้นี้ไม่ได้ ...");
        // Clicks the radio for a level by number, as DBRadioGroup1_<level>.
        const auto level = [&w](int value) {
            w.findChild<QRadioButton *>(QStringLiteral("DBRadioGroup1_%1").arg(value))->click();
        };
        f.login(QStringLiteral("admin"), TestDatabase::AdminPassword);

        // Moving the only administrator to level 2 is refused with that message. The row stays in
        // editing and ac1 stays 1. Cancel then ends the edit.
        QTest::mouseClick(w.Button5, Qt::LeftButton);
        level(2);
        QTest::mouseClick(w.Button6, Qt::LeftButton);
        QCOMPARE(f.dialogs.texts(), QStringList{lastOne});
        QVERIFY(w.Button6->isEnabled());
        QCOMPARE(levels(database), (QMap<QString, int>{{TestDatabase::AdminName, 1}}));
        QTest::mouseClick(w.Button7, Qt::LeftButton);

        // A second administrator: now the first may step down, and the second is the last.
        QTest::mouseClick(w.Button4, Qt::LeftButton);
        w.Edit3->setText(QStringLiteral("เจ้าของร้าน"));
        w.Edit4->setText(QStringLiteral("owner"));
        w.Edit5->setText(QStringLiteral("Own-1"));
        w.Edit6->setText(QStringLiteral("Own-1"));
        level(1);
        // Adding owner at level 1 succeeds: the message list still holds only the earlier refusal,
        // and the new row is current.
        QTest::mouseClick(w.Button6, Qt::LeftButton);
        QCOMPARE(f.dialogs.texts(), QStringList{lastOne});
        QCOMPARE(w.Edit4->text(), QStringLiteral("owner"));

        // Prior moves back to admin, which now may step down to level 2 without a new message.
        w.DBNavigator1Prior->click();
        QCOMPARE(w.Edit4->text(), TestDatabase::AdminName);
        QTest::mouseClick(w.Button5, Qt::LeftButton);
        level(2);
        QTest::mouseClick(w.Button6, Qt::LeftButton);
        QCOMPARE(f.dialogs.texts(), QStringList{lastOne});
        QCOMPARE(levels(database), (QMap<QString, int>{{TestDatabase::AdminName, 2}, {QStringLiteral("owner"), 1}}));

        // owner is now the only level-1 user, so moving it to level 5 brings a second refusal and
        // writes nothing.
        w.DBNavigator1Next->click();
        QCOMPARE(w.Edit4->text(), QStringLiteral("owner"));
        QTest::mouseClick(w.Button5, Qt::LeftButton);
        level(5);
        QTest::mouseClick(w.Button6, Qt::LeftButton);
        QCOMPARE(f.dialogs.texts(), (QStringList{lastOne, lastOne}));
        QVERIFY(w.Button6->isEnabled());
        QCOMPARE(levels(database), (QMap<QString, int>{{TestDatabase::AdminName, 2}, {QStringLiteral("owner"), 1}}));
    }

    // The panel is hidden from other levels; its buttons, pressed anyway, write nothing.
    void onlyAnAdministratorWritesUsers()
    {
        TestDatabase database(QStringLiteral("sqlite"));
        addStaff(database);
        Fixture f(database);
        Tpasswd &w = *f.window;
        const auto before = passwords(database);
        // Calls the slots directly rather than clicking, so the hidden panel is reached anyway. It
        // tries an add at level 1, then an edit renaming a row to staff2.
        const auto tryToAdd = [&w] {
            w.Button4Click();
            w.Edit3->setText(QStringLiteral("แฮก"));
            w.Edit4->setText(QStringLiteral("intruder"));
            w.Edit5->setText(QStringLiteral("Hack-1"));
            w.Edit6->setText(QStringLiteral("Hack-1"));
            w.DBRadioGroup1Click(1);
            w.Button6Click();
            w.Button5Click();
            w.Edit4->setText(QStringLiteral("staff2"));
            w.Button6Click();
        };

        // First with nobody signed in, then as staff2, whose sign-in leaves the panel hidden.
        // Neither attempt writes a row or shows a message.
        tryToAdd(); // nobody signed in
        f.login(QStringLiteral("staff2"), QStringLiteral("Pass-2"));
        QVERIFY(!w.Panel2->isVisible());
        tryToAdd();
        QCOMPARE(passwords(database), before);
        QCOMPARE(f.dialogs.texts(), QStringList());

        // An administrator's window left adding while someone else signs in elsewhere.
        f.login(QStringLiteral("admin"), TestDatabase::AdminPassword);
        QTest::mouseClick(w.Button4, Qt::LeftButton);
        w.Edit4->setText(QStringLiteral("intruder"));
        w.Edit5->setText(QStringLiteral("Hack-1"));
        w.Edit6->setText(QStringLiteral("Hack-1"));
        // A second window signs in as staff3, changing the shared level while the first window is
        // still adding as admin. Its save then writes nothing, so the check uses who is signed in
        // at the moment of saving.
        Tpasswd *other = f.open();
        f.login(QStringLiteral("staff3"), QStringLiteral("Pass-3"), other);
        QTest::mouseClick(w.Button6, Qt::LeftButton);
        QCOMPARE(passwords(database), before);
    }
};

// Creates the QApplication and runs each private slot, with data rows where a _data slot exists.
QTEST_MAIN(TpasswdTest)
#include "tpasswd_test.moc"
