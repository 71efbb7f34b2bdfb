/*
 * Qt Test suite for the TMAIN main window, built over a test database with AppState and
 * FakeDialogs standing in for the shared application state and for user dialogs. It checks the
 * menu tree, captions, order and per-level enabled states, then drives commands by triggering
 * actions and watching windowRequested, the recorded bill kinds, the MDI area and the recorded
 * dialogs. The MainWindow fixture registers factories that open nothing for every window class and
 * signs in, so command logic can be seen without real windows; single tests register real
 * factories instead. Other tests cover closing windows when the level drops, loading a skin from
 * sys_sys.skin1 and files in the current folder, and the exit confirmation. init and cleanup save
 * and restore the current folder and the application style sheet, which the skin tests change.
 */
#include "common/appstate.h"
#include "widgets/menupermissions.h"
#include "app/tmain.h"
#include "data/statement.h"
#include "support/fakedialogs.h"
#include "support/testdatabase.h"
#include "widgets/unsavedwork.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace {

// Expected start of the title before sign-in; frame() compares it exactly, leading blank and
// double spaces included, and expects more text after it.
const QString SignedOutTitle = QStringLiteral(" โปรแกรมบริหารศูนย์บริการ Velta OrbitDESK  1.0");
// Exact message expected after exit is confirmed; exit() compares it whole, so the carriage
// returns are part of the check.
const QString BackupReminder = QStringLiteral(
    "หลังจากปิดโปรแกรมแล้ว... กรุณาสำรองข้อมูลด้วยเพื่อความปลอดภัย ...\r\rอ่านวิธีสำรองข้อมูลได้ที่ Help");
// Marker the fixture writes into the four selector texts before the window exists, so a test can
// tell which selector a command set and which it left alone.
const QString Untouched = QStringLiteral("untouched");

// The main window over a test database, with the user signed in at `level` (0 for
// the signed-out state it starts in).
// Every window class the menu opens.
const char *const windowClasses[] = {
    "Tpasswd", "TRef_Office", "TRef_Sys_Care", "TPoke", "Tdata_tools", "TAboutMe", "TAdvice",
    "TRef_Cust_Part", "TRef_Supply", "TRef_Sale", "TRef_Part_Pict", "Tfind_product_code", "Tque",
    "Tque_manage", "TrepSale", "Thistory_sn", "Thistory_pt", "Thistory_na", "Trep_product", "TPoint",
    "Trep_process", "Trep_appointment", "TCust_Supp_Label", "TPay_Train", "Trbuy_sale", "Trsale_care",
    "Tb_s_Tax", "Tprofit", "Tfill", "Tedit_fill", "Tinput_vat", "Toutput_vat", "Tstock_card",
    "Tdebt_notes", "Tdebt_note", "Tdebt_aging", "Tpay_list", "Trecv_pay"};

// Declared after state and dialogs, window is destroyed first, while the state and dialogs handed
// to its constructor still exist.
struct MainWindow
{
    // With `windowsBuilt`, every class is registered with a factory that opens nothing,
    // so that the menu's own work is seen without real windows.
    MainWindow(const TestDatabase &database, int level = 0, bool windowsBuilt = true)
    {
        // Chained assignment sets all four selectors to the marker in one step.
        state.ReportKind = state.BuySaleReportKind = state.TaxReportKind = state.ProductRegisterMode = Untouched;
        // The window is built before registrations and sign-in, so both act on a complete menu.
        window = std::make_unique<TMAIN>(database.location(), state, dialogs);
        // Without this, only what a test registers itself exists, and other classes take the path
        // for windows not built yet.
        if (windowsBuilt)
            for (const char *windowClass : windowClasses)
                window->registerBillWindow(QString::fromLatin1(windowClass), [this](const BillKind &kind) {
                    // Capturing this ties the record to this fixture; a plain command records 0, a
                    // bill command its bill mode, e.g. N38 records 3.
                    openedKinds.append(kind.number());
                    // Returning no widget means nothing is placed in the MDI area, while
                    // windowRequested is still seen by the tests.
                    return nullptr;
                });
        // With the default level 0 this applies the signed-out permissions.
        signIn(level);
    }

    // Sets both the shared state and the menu, the same pair a real sign-in changes; `failed`
    // marks a login attempt that did not succeed.
    void signIn(int level, bool failed = false)
    {
        state.CurrentLevel = level;
        state.LoginFailed = failed;
        // Permissions are applied after the state changes, so the state and the menu agree when
        // the call returns.
        window->applyPermissions(level, failed);
    }

    // Finds the action by object name anywhere under the window; submenus are QMenu objects and
    // are looked up separately.
    QAction *action(const QString &name) const { return window->findChild<QAction *>(name); }

    // Shared with the window by reference; tests set fields here directly to simulate other
    // windows.
    AppState state;
    // Records each dialog shown and supplies scripted answers in order.
    FakeDialogs dialogs;
    std::unique_ptr<TMAIN> window;
    // The bill kind each window was created with (0 for the windows that have none).
    QList<int> openedKinds;
};

// Every item of the main menu in display order: name, caption, the menu holding it,
// and whether it is a menu of its own.
struct MenuItem
{
    // Object name, used both to find the entry and as the data row name.
    const char *name;
    // Exact caption, UTF-8; a submenu is compared by title, an item by text.
    const char *caption;
    const char *parent; // nullptr for the menu bar
    // True when the entry is a QMenu, whose menuAction is what the parent lists.
    bool isMenu;
};

// Order matters: menuOrder compares the whole depth-first walk against this sequence, and
// permissionsOfEveryItem checks each entry.
const MenuItem menuItems[] = {
    {"mn_login", "Login", nullptr, true},
    {"mn_Login1", "Login เข้าระบบ", "mn_login", false},
    {"mn_account", "รายการ", nullptr, true},
    {"mn_instock", "รับสินค้าเข้า STOCK", "mn_account", true},
    {"N38", "ภาษีเหมาจ่าย", "mn_instock", false},
    {"N40", "ภาษีมูลค่าเพิ่ม", "mn_instock", false},
    {"mn_edit_instock", "แก้ไขนำเข้า", "mn_account", true},
    {"N63", "ภาษีเหมาจ่าย", "mn_edit_instock", false},
    {"N64", "ภาษีมูลค่าเพิ่ม", "mn_edit_instock", false},
    {"mn_outstock", "บริการ", "mn_account", true},
    {"N14", "ภาษีเหมาจ่าย", "mn_outstock", false},
    {"N18", "ภาษีมูลค่าเพิ่ม", "mn_outstock", false},
    {"mn_edit_outstock", "แก้ไขการบริการ", "mn_account", true},
    {"N46", "ภาษีเหมาจ่าย", "mn_edit_outstock", false},
    {"N50", "ภาษีมูลค่าเพิ่ม", "mn_edit_outstock", false},
    {"mn_debt_note", "ใบลดหนี้ / ใบเพิ่มหนี้", "mn_edit_outstock", false},
    {"mn_recv_pay", "รับชำระหนี้", "mn_account", false},
    {"mn_history", "ประวัติการใช้บริการ ( โดยเลขทะเบียน ) ", "mn_account", false},
    {"mn_history_pt", "ประวัติการใช้บริการ ( โดยสินค้า - อะไหล่ - บริการ )", "mn_account", false},
    {"mn_history_na", "ประวัติการใช้บริการ ( โดยชื่อลูกค้า )", "mn_account", false},
    {"mn_Cash", "เปิดลิ้นชักเก็บเงิน", "mn_account", false},
    {"mn_data_tool", "จัดการฐานข้อมูล", "mn_account", false},
    {"mn_exit", "เ&ลิกการทำงาน ( EXIT )", "mn_account", false},
    {"mn_que", "คิว", nullptr, true},
    {"N26", "รับคิว", "mn_que", false},
    {"N30", "บริหารคิว", "mn_que", false},
    {"mn_ref", "อ้างอิง", nullptr, true},
    {"N44", "ทะเบียนลูกค้า-สินค้าที่มารับบริการ", "mn_ref", false},
    {"N27", "ทะเบียนผู้ขาย", "mn_ref", false},
    {"N28", "ทะเบียนพนักงาน", "mn_ref", false},
    {"N11", "สินค้า - อะไหล่ - บริการ", "mn_ref", false},
    {"N31", "สถานประกอบการ", "mn_ref", false},
    {"N57", "ระบบการทำงาน ", "mn_ref", false},
    {"mn_report", "รายงาน", nullptr, true},
    {"N69", "จำนวนสินค้า - อะไหล่ - บริการ", "mn_report", true},
    {"N35", "จำนวน", "N69", false},
    {"N51", "จำนวนต่ำสุดที่ต้องสั่งซื้อ", "N69", false},
    {"mn_stock_card", "รายงานสินค้าและวัตถุดิบ", "N69", false},
    {"N9", "ค้นหา สินค้า บริการ", "mn_report", false},
    {"N41", "สถานะการให้บริการ", "mn_report", false},
    {"N39", "รายการนัด", "mn_report", false},
    {"N7", "ลูกค้า  (Customer)", "mn_report", false},
    {"Supply1", "ผู้ขาย  (Supply)", "mn_report", false},
    {"N3", "พนักงาน", "mn_report", true},
    {"N20", "ทะเบียนพนักงาน", "N3", false},
    {"pt1", "คอมมิสชั่น", "N3", false},
    {"N15", "รายจ่าย นำเข้า / ซื้อ", "mn_report", true},
    {"N29", " นำเข้า / ซื้อ", "N15", false},
    {"N32", "รายงานภาษีซื้อ", "N15", false},
    {"mn_input_vat", "รายงานภาษีซื้อ รายเดือนภาษี (มาตรา 87)", "N15", false},
    {"N12", "รายรับ บริการ / ขาย", "mn_report", true},
    {"N33", "บริการ - ขาย / จำหน่าย", "N12", false},
    {"N34", "รายงานภาษีขาย", "N12", false},
    {"mn_output_vat", "รายงานภาษีขาย รายเดือนภาษี (มาตรา 87)", "N12", false},
    {"mn_debt_notes", "รายการใบลดหนี้ / ใบเพิ่มหนี้", "N12", false},
    {"mn_receivables", "ลูกหนี้ค้างชำระ", "N12", false},
    {"mn_pay_list", "รายการรับชำระเงิน / ภาษีถูกหัก ณ ที่จ่าย", "N12", false},
    {"N5", "กำไร - ขาดทุน", "mn_report", false},
    {"mn_about", "Help", nullptr, true},
    {"N19", "วิธีใช้งาน", "mn_about", false},
    {"N1", "การลงทะเบียน/ ให้คำปรึกษา", "mn_about", false},
    {"VELTAWORKS1", "เกี่ยวกับโปรแกรม", "mn_about", false},
};

// The names of the menu's items as the user meets them, depth first, without separators.
void collectNames(const QList<QAction *> &actions, QStringList &names)
{
    // Pre-order walk: a submenu's name comes before its items, e.g. mn_account, mn_instock, N38,
    // N40, mn_edit_instock.
    for (QAction *action : actions) {
        // Separators are skipped so the table need not list them.
        if (action->isSeparator())
            continue;
        // For a submenu the QMenu's object name is taken, not the action's, matching how the table
        // names menus.
        if (QMenu *menu = action->menu()) {
            names.append(menu->objectName());
            collectNames(menu->actions(), names);
        } else {
            names.append(action->objectName());
        }
    }
}

} // namespace

// Each private slot runs as a test with init before and cleanup after; a slot ending in _data
// supplies the rows of its namesake.
class TMainTest : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void menuItems_data();
    void menuItems();
    void menuOrder();
    void frame();
    void signedOutMenu_data();
    void signedOutMenu();
    void permissionsOfEveryItem_data();
    void permissionsOfEveryItem();

    void billCommands_data();
    void billCommands();
    void windowCommands_data();
    void windowCommands();
    void disallowedCommandDoesNothing_data();
    void disallowedCommandDoesNothing();

    void commandOpensNewWindowEachTime();
    void freeWindowsAndUnregisteredClasses();
    void levelCheckedWhereWindowOpens_data();
    void levelCheckedWhereWindowOpens();
    void lowerLevelClosesWindows_data();
    void lowerLevelClosesWindows();

    void storedSkin_data();
    void storedSkin();
    void databaseErrorStillOpens_data();
    void databaseErrorStillOpens();

    void exit_data();
    void exit();

private:
    // Current folder before each test, restored afterwards because storedSkin moves into a
    // temporary folder.
    QString savedCurrent;
};

void TMainTest::init()
{
    savedCurrent = QDir::currentPath();
    // Each test starts with no application style sheet, since the skin tests set one and compare
    // it exactly.
    qApp->setStyleSheet(QString());
}

void TMainTest::cleanup()
{
    // Restored here because the temporary folder is removed when storedSkin returns.
    QDir::setCurrent(savedCurrent);
    qApp->setStyleSheet(QString());
}

// ---------------------------------------------------------------------------------------
// The menu as the user sees it

void TMainTest::menuItems_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("parent");
    QTest::addColumn<bool>("isMenu");
    // ::menuItems names the table, as the member function menuItems hides it inside the class.
    for (const MenuItem &item : ::menuItems) {
        // A null parent becomes a null QString, which the test reads as the menu bar.
        QTest::newRow(item.name) << QString::fromLatin1(item.name) << QString::fromUtf8(item.caption)
                                 << QString::fromLatin1(item.parent) << item.isMenu;
    }
}

void TMainTest::menuItems()
{
    QFETCH(QString, name);
    QFETCH(QString, caption);
    QFETCH(QString, parent);
    QFETCH(bool, isMenu);
    TestDatabase database(QStringLiteral("sqlite"));
    MainWindow main(database);

    QAction *entry = nullptr; // the entry the parent menu (or the menu bar) shows
    // A submenu is checked by title, and its menuAction stands for it in the parent.
    if (isMenu) {
        auto *menu = main.window->findChild<QMenu *>(name);
        QVERIFY(menu);
        QCOMPARE(menu->title(), caption);
        entry = menu->menuAction();
    } else {
        entry = main.action(name);
        QVERIFY(entry);
        QCOMPARE(entry->text(), caption);
    }
    // Empty parent means the item sits on the menu bar itself.
    const QList<QAction *> siblings = parent.isEmpty()
                                          ? main.window->menuBar()->actions()
                                          : main.window->findChild<QMenu *>(parent)->actions();
    // Only direct membership counts, so an item in the wrong submenu fails even if it is shown
    // deeper.
    QVERIFY(siblings.contains(entry));
}

// Any extra, missing or moved entry changes the walk and fails the single comparison.
void TMainTest::menuOrder()
{
    TestDatabase database(QStringLiteral("sqlite"));
    MainWindow main(database);
    QStringList expected;
    for (const MenuItem &item : ::menuItems)
        expected.append(QString::fromLatin1(item.name));
    QStringList shown;
    collectNames(main.window->menuBar()->actions(), shown);
    QCOMPARE(shown, expected);
}

void TMainTest::frame()
{
    TestDatabase database(QStringLiteral("sqlite"));
    MainWindow main(database);
    QVERIFY(main.window->windowTitle().startsWith(SignedOutTitle));
    QVERIFY(main.window->windowTitle().size() > SignedOutTitle.size()); // the maker's line follows
    // The window starts maximized, with close and minimize buttons in its frame.
    QVERIFY(main.window->windowState() & Qt::WindowMaximized);
    const Qt::WindowFlags flags = main.window->windowFlags();
    QVERIFY(flags & Qt::WindowCloseButtonHint);
    QVERIFY(flags & Qt::WindowMinimizeButtonHint);
    // The MDI area is the central widget, where inner windows open.
    QCOMPARE(main.window->centralWidget(), main.window->mdiArea());
    // With a working database, building the window shows no dialog.
    QVERIFY(main.dialogs.shown.isEmpty());
}

// Top menus, submenus and single items mixed; the first group is enabled before sign-in, the
// second disabled.
void TMainTest::signedOutMenu_data()
{
    QTest::addColumn<QString>("item");
    QTest::addColumn<bool>("enabled");
    for (const char *item : {"mn_login", "mn_account", "mn_data_tool", "mn_exit", "mn_about", "mn_Login1", "N19"})
        QTest::newRow(item) << QString::fromLatin1(item) << true;
    for (const char *item : {"mn_que", "mn_instock", "mn_edit_instock", "mn_outstock", "mn_edit_outstock",
                             "mn_history", "mn_history_pt", "mn_history_na", "mn_Cash", "mn_ref", "mn_report",
                             "N38", "N44", "N35", "mn_recv_pay"})
        QTest::newRow(item) << QString::fromLatin1(item) << false;
}

// Built directly instead of through the fixture, so applyPermissions is never called and the state
// checked is that of construction.
void TMainTest::signedOutMenu()
{
    QFETCH(QString, item);
    QFETCH(bool, enabled);
    TestDatabase database(QStringLiteral("sqlite"));
    AppState state;
    FakeDialogs dialogs;
    TMAIN window(database.location(), state, dialogs); // as built, without any sign-in
    QAction *entry = nullptr;
    // Menu first, since a name may denote a QMenu whose menuAction carries the enabled state.
    if (auto *menu = window.findChild<QMenu *>(item))
        entry = menu->menuAction();
    else
        entry = window.findChild<QAction *>(item);
    QVERIFY(entry);
    QCOMPARE(entry->isEnabled(), enabled);
}

void TMainTest::permissionsOfEveryItem_data()
{
    // Rows cover level 0 signed out, level 0 after a failed login, and levels 1 to 5.
    QTest::addColumn<int>("level");
    QTest::addColumn<bool>("loginFailed");
    QTest::newRow("signed out") << 0 << false;
    QTest::newRow("failed login") << 0 << true;
    for (int level = 1; level <= 5; ++level)
        QTest::addRow("level %d", level) << level << false;
}

// Every item of the menu, sub-items included, takes the permission it has in the table.
void TMainTest::permissionsOfEveryItem()
{
    QFETCH(int, level);
    QFETCH(bool, loginFailed);
    TestDatabase database(QStringLiteral("sqlite"));
    MainWindow main(database);
    // Level 5 first, so the call under test must change the menu from another state instead of
    // finding it already right.
    main.signIn(5);
    // Only the menu is updated here; the shared state keeps level 5.
    main.window->applyPermissions(level, loginFailed);
    for (const MenuItem &item : ::menuItems) {
        const QString name = QString::fromLatin1(item.name);
        QAction *entry = item.isMenu ? main.window->findChild<QMenu *>(name)->menuAction() : main.action(name);
        // MenuPermissions::enabled is the reference, so applyPermissions and that table must agree
        // for every item; the message names the failing one.
        QVERIFY2(entry->isEnabled() == MenuPermissions::enabled(name, level, loginFailed), item.name);
    }
}

// ---------------------------------------------------------------------------------------
// Commands

void TMainTest::billCommands_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("billMode");
    QTest::addColumn<QString>("windowClass");
    QTest::addColumn<QString>("busyMessage");
    QTest::addColumn<bool>("entryOpen");
    QTest::addColumn<bool>("editOpen");

    // Busy messages differ per command, some only in blanks, and are compared exactly.
    const QString twoBlanks = QStringLiteral("มีโปรแกรม  เปิดอยู่ ต้องปิดก่อน ...");
    const QString oneBlank = QStringLiteral("มีโปรแกรม เปิดอยู่ ต้องปิดก่อน ...");
    const QString buySell = QStringLiteral("มีโปรแกรมแก้ไข ซื้อ หรือ ขาย เปิดอยู่ ต้องปิดก่อน ...");
    struct Command
    {
        const char *name;
        const char *billMode;
        const char *windowClass;
        QString busyMessage;
    };
    // Bill modes as text: 1 and 2 are the service commands, 3 and 4 the stock-in ones; entry
    // commands use Tfill, edit commands Tedit_fill.
    const Command commands[] = {
        {"N38", "3", "Tfill", twoBlanks},     {"N40", "4", "Tfill", oneBlank},
        {"N14", "1", "Tfill", oneBlank},      {"N18", "2", "Tfill", oneBlank},
        {"N63", "3", "Tedit_fill", buySell},  {"N64", "4", "Tedit_fill", oneBlank},
        {"N46", "1", "Tedit_fill", oneBlank}, {"N50", "2", "Tedit_fill", oneBlank},
    };
    for (const Command &c : commands) {
        // Three rows per command, 24 in all: none open, an entry window open, an editing window
        // open.
        for (int open = 0; open < 3; ++open) {
            const bool entryOpen = open == 1;
            const bool editOpen = open == 2;
            // Row names read like "N38, entry open".
            QTest::addRow("%s, %s", c.name, open == 0 ? "none open" : entryOpen ? "entry open" : "edit open")
                << QString::fromLatin1(c.name) << QString::fromLatin1(c.billMode) << QString::fromLatin1(c.windowClass)
                << c.busyMessage << entryOpen << editOpen;
        }
    }
}

// A bill command opens its window with its bill kind, unless a window of its own kind
// (entry or editing) is already open; the other kind does not block it.
void TMainTest::billCommands()
{
    QFETCH(QString, command);
    QFETCH(QString, billMode);
    QFETCH(QString, windowClass);
    QFETCH(QString, busyMessage);
    QFETCH(bool, entryOpen);
    QFETCH(bool, editOpen);
    TestDatabase database(QStringLiteral("sqlite"));
    // Level 1, at which every unblocked row expects its window to be requested.
    MainWindow main(database, 1);
    // Setting the flags directly simulates a bill window already open elsewhere.
    main.state.BillEntryOpen = entryOpen;
    main.state.BillEditOpen = editOpen;
    // The signal's first argument is the requested class name.
    QSignalSpy requested(main.window.get(), &TMAIN::windowRequested);

    main.action(command)->trigger();

    // Entry commands are blocked only by an open entry window, edit commands only by an open
    // editing window; e.g. N63 with an entry window open still asks for Tedit_fill with kind 3.
    const bool blocked = windowClass == QLatin1String("Tfill") ? entryOpen : editOpen;
    if (blocked) {
        QCOMPARE(main.dialogs.shown.size(), 1);
        QCOMPARE(main.dialogs.shown.first().kind, FakeDialogs::Kind::Message);
        QCOMPARE(main.dialogs.lastText(), busyMessage);
        QVERIFY(main.openedKinds.isEmpty());
        QCOMPARE(requested.size(), 0);
    } else {
        QVERIFY(main.dialogs.shown.isEmpty());
        // The fixture's factory recorded the mode as a number, e.g. "4" becomes 4.
        QCOMPARE(main.openedKinds, QList<int>{billMode.toInt()});
        QCOMPARE(requested.size(), 1);
        QCOMPARE(requested.first().first().toString(), windowClass);
    }
    // The command leaves both flags as they were, whether blocked or not.
    QCOMPARE(main.state.BillEntryOpen, entryOpen);
    QCOMPARE(main.state.BillEditOpen, editOpen);
}

void TMainTest::windowCommands_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("windowClass");
    QTest::addColumn<QString>("variable"); // the AppState text the command sets, if any
    QTest::addColumn<QString>("value");
    // Each row: command, expected class, and the selector it must set with its value, or empty
    // when it sets none.
    const struct
    {
        const char *command, *windowClass, *variable, *value;
    } rows[] = {
        {"mn_Login1", "Tpasswd", "", ""},
        {"mn_history", "Thistory_sn", "", ""},
        {"mn_history_pt", "Thistory_pt", "", ""},
        {"mn_history_na", "Thistory_na", "", ""},
        {"mn_Cash", "TPoke", "", ""},
        {"mn_data_tool", "Tdata_tools", "", ""},
        {"N26", "Tque", "", ""},
        {"N30", "Tque_manage", "", ""},
        {"N44", "TRef_Cust_Part", "", ""},
        {"N27", "TRef_Supply", "", ""},
        {"N28", "TRef_Sale", "", ""},
        {"N11", "TRef_Part_Pict", "ProductRegisterMode", "0"},
        {"N31", "TRef_Office", "", ""},
        {"N57", "TRef_Sys_Care", "", ""},
        {"N35", "Trep_product", "ReportKind", "0"},
        {"N51", "TPoint", "", ""},
        {"N9", "Tfind_product_code", "", ""},
        {"N41", "Trep_process", "", ""},
        {"N39", "Trep_appointment", "", ""},
        {"N7", "TCust_Supp_Label", "ReportKind", "0"},
        {"Supply1", "TCust_Supp_Label", "ReportKind", "1"},
        {"N20", "TrepSale", "", ""},
        {"pt1", "TPay_Train", "", ""},
        {"N29", "Trbuy_sale", "BuySaleReportKind", "0"},
        {"N32", "Tb_s_Tax", "TaxReportKind", "0"},
        {"N33", "Trsale_care", "", ""},
        {"N34", "Tb_s_Tax", "TaxReportKind", "1"},
        {"N5", "Tprofit", "", ""},
        {"mn_input_vat", "Tinput_vat", "", ""},
        {"mn_output_vat", "Toutput_vat", "", ""},
        {"mn_debt_notes", "Tdebt_notes", "", ""},
        {"mn_receivables", "Tdebt_aging", "", ""},
        {"mn_pay_list", "Tpay_list", "", ""},
        {"mn_stock_card", "Tstock_card", "", ""},
        {"mn_debt_note", "Tdebt_note", "", ""},
        {"mn_recv_pay", "Trecv_pay", "", ""},
        {"N1", "TAdvice", "", ""},
        {"VELTAWORKS1", "TAboutMe", "", ""},
    };
    for (const auto &row : rows) {
        QTest::newRow(row.command) << QString::fromLatin1(row.command) << QString::fromLatin1(row.windowClass)
                                   << QString::fromLatin1(row.variable) << QString::fromLatin1(row.value);
    }
}

// Each command asks for its window once, after setting the selector the window reads;
// the other selectors stay as they were.
void TMainTest::windowCommands()
{
    QFETCH(QString, command);
    QFETCH(QString, windowClass);
    QFETCH(QString, variable);
    QFETCH(QString, value);
    TestDatabase database(QStringLiteral("sqlite"));
    MainWindow main(database, 1);
    QString seenAtOpen;
    // The handler runs during emission, so it captures the selectors at the moment of the request;
    // a command setting its selector afterwards would fail.
    QObject::connect(main.window.get(), &TMAIN::windowRequested, main.window.get(), [&] {
        // Joined in a fixed order, e.g. N34 must give "untouched|untouched|1|untouched".
        seenAtOpen = main.state.ReportKind + u'|' + main.state.BuySaleReportKind + u'|'
                     + main.state.TaxReportKind + u'|' + main.state.ProductRegisterMode;
    });
    QSignalSpy requested(main.window.get(), &TMAIN::windowRequested);

    main.action(command)->trigger();

    // Exactly one request per trigger.
    QCOMPARE(requested.size(), 1);
    QCOMPARE(requested.first().first().toString(), windowClass);
    const QStringList selectorNames{QStringLiteral("ReportKind"), QStringLiteral("BuySaleReportKind"),
                                    QStringLiteral("TaxReportKind"), QStringLiteral("ProductRegisterMode")};
    QStringList expected;
    for (const QString &name : selectorNames)
        expected.append(name == variable ? value : Untouched);
    QCOMPARE(seenAtOpen, expected.join(u'|'));
    // The fixture's factory ran once with a kind numbered 0.
    QCOMPARE(main.openedKinds, QList<int>{0}); // no bill kind
    QVERIFY(main.dialogs.shown.isEmpty());
}

void TMainTest::disallowedCommandDoesNothing_data()
{
    QTest::addColumn<int>("level");
    QTest::addColumn<bool>("loginFailed");
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("windowClass"); // empty: the command must do nothing
    // A row with a class expects an enabled entry and a request; an empty class expects a disabled
    // entry and nothing. Paired rows mark a boundary, e.g. the customer register opens at level 3
    // but not at 4.
    QTest::newRow("signed out: stock-in bill") << 0 << false << "N38" << "";
    QTest::newRow("signed out: queue") << 0 << false << "N26" << "";
    QTest::newRow("signed out: maintenance") << 0 << false << "mn_data_tool" << "Tdata_tools";
    QTest::newRow("failed login: maintenance") << 0 << true << "mn_data_tool" << "";
    QTest::newRow("failed login: login") << 0 << true << "mn_Login1" << "Tpasswd";
    QTest::newRow("level 5: cash drawer") << 5 << false << "mn_Cash" << "TPoke";
    QTest::newRow("level 2: cash drawer") << 2 << false << "mn_Cash" << "";
    QTest::newRow("level 5: service bill") << 5 << false << "N14" << "Tfill";
    QTest::newRow("level 5: edit stock-in bill") << 5 << false << "N63" << "";
    QTest::newRow("level 5: edit service bill") << 5 << false << "N50" << "";
    QTest::newRow("level 4: edit service bill") << 4 << false << "N50" << "Tedit_fill";
    QTest::newRow("level 5: credit and debit notes") << 5 << false << "mn_debt_note" << "";
    QTest::newRow("level 4: credit and debit notes") << 4 << false << "mn_debt_note" << "Tdebt_note";
    QTest::newRow("level 4: customer register") << 4 << false << "N44" << "";
    QTest::newRow("level 3: customer register") << 3 << false << "N44" << "TRef_Cust_Part";
    QTest::newRow("level 3: sales tax report") << 3 << false << "N34" << "";
    QTest::newRow("level 2: sales tax report") << 2 << false << "N34" << "Tb_s_Tax";
    QTest::newRow("level 4: product register") << 4 << false << "N11" << "";
}

// A command outside the user's permissions does nothing, even when its menu entry is
// enabled by mistake and triggered.
void TMainTest::disallowedCommandDoesNothing()
{
    QFETCH(int, level);
    QFETCH(bool, loginFailed);
    QFETCH(QString, command);
    QFETCH(QString, windowClass);
    TestDatabase database(QStringLiteral("sqlite"));
    // Built signed out, then moved to the row's level.
    MainWindow main(database);
    main.signIn(level, loginFailed);
    QSignalSpy requested(main.window.get(), &TMAIN::windowRequested);
    QAction *action = main.action(command);
    // The menu state must agree with the row before the command is forced.
    QCOMPARE(action->isEnabled(), !windowClass.isEmpty());

    // Qt ignores trigger() on a disabled action, so the entry is enabled first to reach the
    // command itself.
    action->setEnabled(true);
    action->trigger();

    if (windowClass.isEmpty()) {
        QCOMPARE(requested.size(), 0);
        QVERIFY(main.openedKinds.isEmpty());
        // N34 and N11 would set these selectors; a refused command must leave them alone.
        QCOMPARE(main.state.TaxReportKind, Untouched);
        QCOMPARE(main.state.ProductRegisterMode, Untouched);
    } else {
        QCOMPARE(requested.size(), 1);
        QCOMPARE(requested.first().first().toString(), windowClass);
    }
    // Refusal here is silent: no message at all.
    QVERIFY(main.dialogs.shown.isEmpty());
}

void TMainTest::commandOpensNewWindowEachTime()
{
    TestDatabase database(QStringLiteral("sqlite"));
    MainWindow main(database, 1);
    // Registered after the fixture's stub, this factory builds a real widget; the test expects the
    // later registration to be the one used.
    main.window->registerWindow(QStringLiteral("TRef_Cust_Part"), [] {
        auto *register_ = new QWidget;
        register_->setObjectName(QStringLiteral("TRef_Cust_Part"));
        return register_;
    });
    // Shown so that visibility of the inner windows can be checked.
    main.window->show();

    main.action(QStringLiteral("N44"))->trigger();
    main.action(QStringLiteral("N44"))->trigger();

    const QList<QMdiSubWindow *> subWindows = main.window->mdiArea()->subWindowList();
    QCOMPARE(subWindows.size(), 2);
    // Two triggers give two distinct widgets, not one window brought to front.
    QVERIFY(subWindows[0]->widget() != subWindows[1]->widget());
    // QPointer clears when the widget is deleted, which shows the close freed it.
    QPointer<QWidget> first = subWindows[0]->widget();
    QCOMPARE(first->objectName(), QStringLiteral("TRef_Cust_Part"));
    QVERIFY(first->isVisible() && subWindows[1]->widget()->isVisible());

    // Closing one frees it and leaves the other open.
    subWindows[0]->close();
    // Deletion may come through the event loop, so QTRY_VERIFY polls until the pointer clears or
    // times out.
    QTRY_VERIFY(first.isNull());
    QCOMPARE(main.window->mdiArea()->subWindowList().size(), 1);

    // A window that closes itself (its own "เลิก" button) leaves no empty frame behind.
    QPointer<QMdiSubWindow> frame = main.window->mdiArea()->subWindowList().first();
    // Closing the inner widget, not its frame, must still remove the sub-window.
    frame->widget()->close();
    QTRY_VERIFY(frame.isNull());
    QVERIFY(main.window->mdiArea()->subWindowList().isEmpty());
}

void TMainTest::freeWindowsAndUnregisteredClasses()
{
    TestDatabase database(QStringLiteral("sqlite"));
    // No stubs: only TRef_Supply is registered, so TRef_Sale takes the not-built path.
    MainWindow main(database, 1, false);
    // FreeWindow placement shows the widget as its own top-level window instead of an MDI
    // sub-window.
    main.window->registerWindow(
        QStringLiteral("TRef_Supply"), [] { return new QWidget(nullptr, Qt::Window | Qt::WindowStaysOnTopHint); },
        TMAIN::Placement::FreeWindow);
    main.window->show();
    QSignalSpy requested(main.window.get(), &TMAIN::windowRequested);

    main.action(QStringLiteral("N27"))->trigger();
    main.action(QStringLiteral("N28"))->trigger(); // TRef_Sale has no window yet

    // The request signal is emitted for both commands, the unregistered one included.
    QCOMPARE(requested.size(), 2);
    QVERIFY(main.window->mdiArea()->subWindowList().isEmpty());
    // A free window is expected to become a direct child of the main window while staying a
    // separate window.
    const QList<QWidget *> children = main.window->findChildren<QWidget *>(Qt::FindDirectChildrenOnly);
    QWidget *supplyRegister = nullptr;
    for (QWidget *child : children) {
        if (child->isWindow())
            supplyRegister = child;
    }
    QVERIFY(supplyRegister);
    QVERIFY(supplyRegister->isVisible());
    // Flags given by the factory are kept when the window is shown.
    QVERIFY(supplyRegister->windowFlags() & Qt::WindowStaysOnTopHint);
    // A command whose window is not built yet says so.
    QCOMPARE(main.dialogs.texts(), QStringList{QStringLiteral("ยังไม่พร้อมใช้งาน")});
}

namespace {

// A register-like window: unsaved typing while its save button is enabled.
class EditingWindow : public QWidget, public UnsavedWork
{
public:
    // Disabled save means nothing to save; a test enables it to simulate unsaved typing.
    EditingWindow() : save(new QPushButton(this))
    {
        save->setEnabled(false);
        // A click marks the window saved, which is how a test sees the save ran.
        QObject::connect(save, &QPushButton::clicked, save, [this] { saved = true; });
    }
    // Exposes the save button through UnsavedWork, the interface through which the window's
    // unsaved state is seen.
    QAbstractButton *saveButton() const override { return save; }
    QPushButton *save;
    bool saved = false;
};

} // namespace

// The level is checked where a window opens, also when another window opens it; a bill
// window needs the permission of its kind, and one without a kind is for nobody.
void TMainTest::levelCheckedWhereWindowOpens_data()
{
    QTest::addColumn<int>("level");
    // A nonzero kind opens through openBillWindow; 0 opens through openWindow, the path used when
    // another window opens one.
    QTest::addColumn<int>("kind"); // 0: opened as another window opens it, without a kind
    QTest::addColumn<QString>("windowClass");
    QTest::addColumn<bool>("opens");
    QTest::newRow("level 3 customer register") << 3 << 0 << "TRef_Cust_Part" << true;
    QTest::newRow("level 4 customer register") << 4 << 0 << "TRef_Cust_Part" << false;
    QTest::newRow("level 5 supplier register") << 5 << 0 << "TRef_Supply" << false;
    QTest::newRow("signed out customer register") << 0 << 0 << "TRef_Cust_Part" << false;
    QTest::newRow("level 5 service bill") << 5 << 1 << "Tfill" << true;
    QTest::newRow("level 5 editing a service bill") << 5 << 1 << "Tedit_fill" << false;
    QTest::newRow("level 4 editing a stock-in bill") << 4 << 3 << "Tedit_fill" << true;
    // A bill window asked for without a kind is refused even at level 1.
    QTest::newRow("bill window without a kind") << 1 << 0 << "Tfill" << false;
}

void TMainTest::levelCheckedWhereWindowOpens()
{
    QFETCH(int, level);
    QFETCH(int, kind);
    QFETCH(QString, windowClass);
    QFETCH(bool, opens);
    TestDatabase database(QStringLiteral("sqlite"));
    MainWindow main(database, level, false);
    // Registered as a bill window with a factory that builds a real widget, so a permitted open
    // leaves one sub-window.
    main.window->registerBillWindow(windowClass, [](const BillKind &) { return new QWidget; });
    // openWindow is called through the MenuControl interface, the route other windows take.
    MenuControl &menu = *main.window;

    QWidget *opened = kind ? main.window->openBillWindow(windowClass, BillKind(kind)) : menu.openWindow(windowClass);

    // A refused open returns no widget, adds no sub-window and shows one message.
    QCOMPARE(opened != nullptr, opens);
    QCOMPARE(main.window->mdiArea()->subWindowList().size(), opens ? 1 : 0);
    QCOMPARE(main.dialogs.texts(), opens ? QStringList() : QStringList{QStringLiteral("ผู้ใช้ระดับนี้ไม่มีสิทธิ์เปิดหน้าต่างนี้")});
}

// Signing in at a lower level, or signing out, closes the windows the new level may not
// open; a window holding unsaved typing is offered a save first.
void TMainTest::lowerLevelClosesWindows_data()
{
    QTest::addColumn<bool>("answerSave");
    QTest::newRow("save") << true;
    QTest::newRow("discard") << false;
}

void TMainTest::lowerLevelClosesWindows()
{
    QFETCH(bool, answerSave);
    TestDatabase database(QStringLiteral("sqlite"));
    // Level 1 allows all three windows below.
    MainWindow main(database, 1, false);
    QPointer<EditingWindow> customers;
    // The pointer is set each time the factory runs; the title set here appears in the question
    // asked.
    main.window->registerWindow(QStringLiteral("TRef_Cust_Part"), [&customers] {
        customers = new EditingWindow;
        customers->setWindowTitle(QStringLiteral("ทะเบียนลูกค้า"));
        return customers.data();
    });
    // Also a register, but its save button stays disabled, so it closes without a question.
    main.window->registerWindow(QStringLiteral("TRef_Sale"), [] { return new EditingWindow; });
    // The queue window has no unsaved work and stays open at level 4.
    main.window->registerWindow(QStringLiteral("Tque"), [] { return new QWidget; });
    main.window->show();
    main.action(QStringLiteral("N44"))->trigger();
    main.action(QStringLiteral("N28"))->trigger();
    main.action(QStringLiteral("N26"))->trigger();
    // All three windows are open before the level drops.
    QCOMPARE(main.window->mdiArea()->subWindowList().size(), 3);
    // Enabling save marks this one window as holding unsaved typing.
    customers->save->setEnabled(true);
    // Scripted answer to the single question expected.
    main.dialogs.answers = {answerSave};
    EditingWindow *customerWindow = customers.data();
    bool savedBeforeClosing = false;
    // Records whether the save ran before the window went away.
    QObject::connect(customerWindow, &QObject::destroyed, customerWindow,
                     [&] { savedBeforeClosing = customerWindow->saved; });

    main.signIn(4); // no registers at level 4; the queue stays

    // The window is removed whatever the answer; only whether it saved first differs.
    QTRY_VERIFY(customers.isNull());
    QCOMPARE(savedBeforeClosing, answerSave);
    // Only the window with unsaved typing gets a question, and its title appears in it.
    QCOMPARE(main.dialogs.texts(),
             QStringList{QStringLiteral("หน้าต่าง \"ทะเบียนลูกค้า\" ต้องปิดสำหรับผู้ใช้ระดับนี้ ต้องการบันทึกข้อมูลที่แก้ไขไว้ก่อนหรือไม่ ?")});
    // The queue is the one sub-window left.
    QTRY_COMPARE(main.window->mdiArea()->subWindowList().size(), 1);

    main.signIn(0); // signed out: the queue closes too, without a question
    QTRY_VERIFY(main.window->mdiArea()->subWindowList().isEmpty());
    // Still one dialog in total: the queue closed without a new question.
    QCOMPARE(main.dialogs.shown.size(), 1);
}

// ---------------------------------------------------------------------------------------
// Skin

void TMainTest::storedSkin_data()
{
    QTest::addColumn<QString>("engine");
    QTest::addColumn<QString>("skin1");
    QTest::addColumn<bool>("skinFiles");
    // Style sheet the application must hold once the window is built.
    QTest::addColumn<QString>("styleSheet"); // what the application shows afterwards
    QTest::addColumn<QString>("error");
    // Set before the window is built so a skin that changes nothing can be seen.
    const QString before = QStringLiteral("QWidget { color: navy; }");
    const QString skin35 = QStringLiteral("QMenuBar { background: #35a; }");
    const QString skin49 = QStringLiteral("QMenuBar { background: #49c; }");
    for (const char *engine : {"sqlite", "postgresql"}) {
        const QString e = QString::fromLatin1(engine);
        // Skin 0 clears the sheet, 1 loads mxskin35.skn, 2 loads mxskin49.skn, 3 keeps what was
        // set.
        QTest::addRow("%s: 0 no skin", engine) << e << "0" << true << "" << "";
        QTest::addRow("%s: 1", engine) << e << "1" << true << skin35 << "";
        QTest::addRow("%s: 2", engine) << e << "2" << true << skin49 << "";
        QTest::addRow("%s: 3 keeps the look", engine) << e << "3" << true << before << "";
        // A value that is not a number shows this exact error and keeps the look.
        QTest::addRow("%s: not a number", engine)
            << e << "x" << true << before << "'x' is not a valid integer value";
        QTest::addRow("%s: empty", engine) << e << "" << true << before << "'' is not a valid integer value";
        // A skin whose file is missing keeps the look and shows no dialog.
        QTest::addRow("%s: 1 without its file", engine) << e << "1" << false << before << "";
    }
}

void TMainTest::storedSkin()
{
    QFETCH(QString, skin1);
    QFETCH(bool, skinFiles);
    QFETCH(QString, styleSheet);
    QFETCH(QString, error);
    // The engine column is not fetched in this function.
    ORBIT_TEST_DATABASE(database);
    {
        auto connection = database.connect();
        Statement update(*connection);
        // skin1 in sys_sys is the value the window reads when it starts.
        update << " update sys_sys set skin1 = :pskin1 ";
        update.bind(QStringLiteral(":pskin1"), skin1);
        update.execute();
    }
    QTemporaryDir folder;
    if (skinFiles) {
        for (const auto &[name, sheet] : {std::pair{"mxskin35.skn", "QMenuBar { background: #35a; }"},
                                          std::pair{"mxskin49.skn", "QMenuBar { background: #49c; }"}}) {
            // Each QFile is closed at the end of its iteration, so the data is written before the
            // window reads it.
            QFile file(folder.filePath(QString::fromLatin1(name)));
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(sheet);
        }
    }
    // Skin files are looked up relative to the current folder, as the row without files shows.
    QVERIFY(QDir::setCurrent(folder.path()));
    qApp->setStyleSheet(QStringLiteral("QWidget { color: navy; }"));

    MainWindow main(database);

    // Compared exactly, e.g. skin 2 must replace the navy sheet with the mxskin49 contents.
    QCOMPARE(qApp->styleSheet(), styleSheet);
    if (error.isEmpty()) {
        QVERIFY(main.dialogs.shown.isEmpty());
    } else {
        QCOMPARE(main.dialogs.shown.size(), 1);
        QCOMPARE(main.dialogs.shown.first().kind, FakeDialogs::Kind::Error);
        QCOMPARE(main.dialogs.lastText(), error);
    }
    // Whatever the skin outcome, the menu is still built.
    QVERIFY(main.action(QStringLiteral("mn_Login1"))); // the window is there all the same
}

// One row per database engine.
void TMainTest::databaseErrorStillOpens_data() { TestDatabase::addEngineRows(); }

// A database without the settings table: the engine's message, and the window opens.
void TMainTest::databaseErrorStillOpens()
{
    // Not installed: the database lacks the settings table.
    ORBIT_TEST_DATABASE(database, /*installed=*/false);
    qApp->setStyleSheet(QStringLiteral("QWidget { color: navy; }"));

    MainWindow main(database);

    QCOMPARE(main.dialogs.shown.size(), 1);
    QCOMPARE(main.dialogs.shown.first().kind, FakeDialogs::Kind::Error);
    // The engine's own error text names the missing table.
    QVERIFY(main.dialogs.lastText().contains(QLatin1String("sys_sys"), Qt::CaseInsensitive));
    // The style sheet is left as it was before the window was built.
    QCOMPARE(qApp->styleSheet(), QStringLiteral("QWidget { color: navy; }"));
    QVERIFY(main.window->findChild<QMenu *>(QStringLiteral("mn_account")));
    // Sign-in stays reachable after the database error.
    QVERIFY(main.action(QStringLiteral("mn_Login1"))->isEnabled());
}

// ---------------------------------------------------------------------------------------
// Exit

void TMainTest::exit_data()
{
    QTest::addColumn<bool>("closeBox");
    QTest::addColumn<bool>("answer");
    QTest::newRow("command, No keeps running") << false << false;
    QTest::newRow("command, Yes closes") << false << true;
    QTest::newRow("close box, No keeps running") << true << false;
    QTest::newRow("close box, Yes closes") << true << true;
}

// The exit command and the frame's close box ask the same question.
void TMainTest::exit()
{
    QFETCH(bool, closeBox);
    QFETCH(bool, answer);
    TestDatabase database(QStringLiteral("sqlite"));
    // Level 3; the exit path is the same at any level tested here.
    MainWindow main(database, 3);
    auto *child = new QWidget;
    // An open inner window, which must survive a No.
    main.window->mdiArea()->addSubWindow(child)->show();
    main.window->show();
    main.dialogs.answers = {answer};

    if (closeBox)
        QCOMPARE(main.window->close(), answer);
    else
        main.action(QStringLiteral("mn_exit"))->trigger();

    // Both paths ask the same confirmation first, compared exactly.
    QCOMPARE(main.dialogs.shown.first().kind, FakeDialogs::Kind::Confirm);
    QCOMPARE(main.dialogs.shown.first().text, QStringLiteral("ต้องการเลิกการทำงาน ?"));
    if (answer) {
        // After Yes, the backup reminder follows the confirmation as a second dialog.
        QCOMPARE(main.dialogs.shown.size(), 2);
        QCOMPARE(main.dialogs.shown.last().kind, FakeDialogs::Kind::Message);
        QCOMPARE(main.dialogs.lastText(), BackupReminder);
        // A confirmed exit hides the window.
        QVERIFY(!main.window->isVisible());
    } else {
        QCOMPARE(main.dialogs.shown.size(), 1);
        QVERIFY(main.window->isVisible());
        // After No nothing closes, inner windows included.
        QVERIFY(child->isVisible());
    }
}

// Creates the QApplication the widgets need and runs every test slot.
QTEST_MAIN(TMainTest)
#include "tmain_test.moc"
