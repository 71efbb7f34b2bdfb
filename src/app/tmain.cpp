/*
 * Builds the application's main frame: a maximised window whose central MDI area holds most other
 * windows, and a menu that records every command and sub-menu by component name so that
 * permissions can enable or disable it. Each command handler checks its own permission, sometimes
 * sets a shared AppState field first, and then asks openWindow or openBillWindow for a window
 * class by name. Those look up a factory registered earlier through registerWindow or
 * registerBillWindow, and place the new widget either in the MDI area or as a free top-level
 * window. applyPermissions enables the menu items for a level and closes open windows that level
 * may not open. Closing the main window, by any route, needs the exit permission and a
 * confirmation, and then quits the application.
 */
#include "app/tmain.h"

#include "widgets/menupermissions.h"
#include "common/appstate.h"
#include "common/dialogs.h"
#include "data/connection.h"
#include "data/dberror.h"
#include "data/statement.h"
#include "widgets/enterkeynavigator.h"
#include "widgets/unsavedwork.h"

#include <QAbstractButton>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QPointer>
#include <QScreen>
#include <QUrl>

namespace {

// Set as the main window's title by FormCreate.
const QString WindowTitle = QStringLiteral(" โปรแกรมบริหารศูนย์บริการ Velta OrbitDESK  1.0")
                            + QStringLiteral(" - OrbitDESK Team  โทร. 02-000-0000");

// The guard messages of the bill commands; the wording differs slightly per command.
const QString BillOpenTwoBlanks = QStringLiteral("มีโปรแกรม  เปิดอยู่ ต้องปิดก่อน ...");
const QString BillOpen = QStringLiteral("มีโปรแกรม เปิดอยู่ ต้องปิดก่อน ...");
const QString BuySellEditOpen = QStringLiteral("มีโปรแกรมแก้ไข ซื้อ หรือ ขาย เปิดอยู่ ต้องปิดก่อน ...");

// closeEvent asks this question. BackupReminder is shown only after the user agrees, just before
// the application quits.
const QString ExitQuestion = QStringLiteral("ต้องการเลิกการทำงาน ?");
const QString BackupReminder = QStringLiteral(
    "หลังจากปิดโปรแกรมแล้ว... กรุณาสำรองข้อมูลด้วยเพื่อความปลอดภัย ...\r\rอ่านวิธีสำรองข้อมูลได้ที่ Help");

// N19Click resolves this against the process's current working directory, not the executable's
// directory.
const QString HelpFile = QStringLiteral("HB_OrbitDESK.html");

// Shown when a class has no registration or was registered with an empty factory.
const QString NotReady = QStringLiteral("ยังไม่พร้อมใช้งาน");
// %1: the window's title.
const QString SaveBeforeClosing =
    QStringLiteral("หน้าต่าง \"%1\" ต้องปิดสำหรับผู้ใช้ระดับนี้ ต้องการบันทึกข้อมูลที่แก้ไขไว้ก่อนหรือไม่ ?");

// The menu command whose permission an open window needs.
constexpr const char *MenuItemProperty = "orbitMenuItem";

} // namespace

// Order matters here. The area must exist and the menu must be built before FormCreate, because
// applyPermissions walks menuItems and area->subWindowList().
TMAIN::TMAIN(const DatabaseLocation &location, AppState &state, Dialogs &dialogs, QWidget *parent)
    : QMainWindow(parent), location(location), state(state), dialogs(dialogs)
{
    // The close box asks, as the exit command does, before the program ends.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowMinMaxButtonsHint
                   | Qt::WindowCloseButtonHint);
    // The size it returns to when the user restores it from maximised.
    resize(QSize(1024, 720).boundedTo(screen()->availableSize()));
    // Set after resize, so that the 1024x720 size (or less on a small screen) is kept as the
    // normal geometry behind the maximised state.
    setWindowState(Qt::WindowMaximized);
    area = new QMdiArea(this);
    area->setObjectName(QStringLiteral("mdiArea"));
    setCentralWidget(area);
    buildMenu();
    FormCreate();
    ButtonEnterKey::install();
}

// Disconnects every connection from a content widget's destroyed signal to its own frame. A
// subwindow with no widget has nothing to disconnect and is skipped.
TMAIN::~TMAIN()
{
    // The frames go with the main window now; their windows must not close them again.
    for (QMdiSubWindow *sub : area->subWindowList())
        if (sub->widget())
            disconnect(sub->widget(), &QObject::destroyed, sub, nullptr);
}

// Starts at level 0, not failed, so the menu shows only what MenuPermissions grants that level
// before anyone signs in.
void TMAIN::FormCreate()
{
    applyPermissions(0, false);
    setWindowTitle(WindowTitle);
    // Runs after the title is set. A failure only reports an error and leaves the current skin in
    // place.
    readStoredSkin();
}

// Query1: the skin chosen in the working-system settings.
void TMAIN::readStoredSkin()
{
    // Stays empty when sys_sys has no row, so an empty table ends in the "not a valid integer"
    // message rather than a skin.
    QString value;
    try {
        // The connection lives only inside the try block, so it is closed before any error dialog
        // is shown.
        Connection connection(location, QStringLiteral("menu"));
        Statement Query1(connection);
        Query1 << " select skin1 from  sys_sys ";
        Query1.open();
        // Only the first row is read; any further rows are ignored.
        if (Query1.next())
            value = Query1.value(0).toString();
    } catch (const DbError &error) {
        dialogs.error(error.text());
        return;
    }
    // Worked example: a stored "3" applies skin 3. Text such as "abc", or an empty value, reports
    // an error and applies nothing.
    bool isNumber = false;
    const int number = value.toInt(&isNumber);
    if (!isNumber) {
        dialogs.error(QStringLiteral("'%1' is not a valid integer value").arg(value));
        return;
    }
    applySkin(number);
}

// Delegates to Skin::apply. readStoredSkin ignores the returned result.
Skin::Result TMAIN::applySkin(int number) { return Skin::apply(number); }

// Every entry in menuItems is covered, including sub-menu actions. Disabling a sub-menu's action
// therefore greys out the whole branch beneath it.
void TMAIN::applyPermissions(int level, bool loginFailed)
{
    for (auto item = menuItems.cbegin(); item != menuItems.cend(); ++item)
        item.value()->setEnabled(MenuPermissions::enabled(item.key(), level, loginFailed));
    // Runs after the menu is updated, so windows the new level may not use are closed as well as
    // their commands disabled.
    closeWindowsNotAllowed(level, loginFailed);
}

void TMAIN::closeWindowsNotAllowed(int level, bool loginFailed)
{
    // Guarded pointers are collected first. Closing a window deletes it (WA_DeleteOnClose) along
    // with its frame, and a save can close windows, so the lists must not be walked live.
    QList<QPointer<QWidget>> open;
    for (QMdiSubWindow *sub : area->subWindowList())
        open.append(sub->widget());
    // Free windows opened by openBillWindow are direct children with the Qt::Window flag. This
    // picks them up alongside the MDI contents.
    for (QWidget *child : findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
        if (child->isWindow())
            open.append(child);
    for (const QPointer<QWidget> &window : std::as_const(open)) {
        // Skips windows already destroyed by an earlier close or save in this loop.
        if (!window)
            continue;
        const QString item = window->property(MenuItemProperty).toString();
        // A window without the property, i.e. one not opened through openBillWindow, is never
        // closed here.
        if (item.isEmpty() || MenuPermissions::enabled(item, level, loginFailed))
            continue;
        // The question is asked only when the window is an UnsavedWork whose save button is
        // enabled. Answering no closes it without saving.
        if (auto *work = dynamic_cast<UnsavedWork *>(window.data()); work && work->saveButton()->isEnabled()
            && dialogs.confirm(SaveBeforeClosing.arg(window->windowTitle().trimmed())))
            work->saveButton()->click(); // a refused save has said why; the window closes all the same
        // Checked again, because the save itself may have closed and deleted the window.
        if (window)
            window->close();
    }
}

// Uses the level and failure flag stored in AppState, not the arguments last passed to
// applyPermissions. The handler check and the menu state agree only while those match.
bool TMAIN::allowed(const char *item) const
{
    return MenuPermissions::enabled(QString::fromLatin1(item), state.CurrentLevel, state.LoginFailed);
}

// ---------------------------------------------------------------------------------------
// Menu

QMenu *TMAIN::addMenu(QMenu *parent, const char *name, const QString &title)
{
    // Without a parent, the menu goes straight onto the menu bar as a top-level entry.
    QMenu *menu = parent ? parent->addMenu(title) : menuBar()->addMenu(title);
    menu->setObjectName(QString::fromLatin1(name));
    // Registered under its name through its menu action. Because QHash::insert replaces, reusing a
    // name would leave the earlier item outside permission control.
    menuItems.insert(menu->objectName(), menu->menuAction());
    return menu;
}

void TMAIN::addCommand(QMenu *menu, const char *name, const QString &caption, void (TMAIN::*handler)())
{
    // The component name stored here is the same string the handler later passes to allowed(), so
    // the menu state and the handler check use one key.
    QAction *action = menu->addAction(caption);
    action->setObjectName(QString::fromLatin1(name));
    menuItems.insert(action->objectName(), action);
    // QAction::triggered carries a bool, which the argument-less handler simply drops.
    connect(action, &QAction::triggered, this, handler);
}

// The call order sets the on-screen order of menus and items; separators only affect layout.
void TMAIN::buildMenu()
{
    // Each top-level menu is itself a permission key (mn_login, mn_account, ...), so a level can
    // lose a whole menu at once.
    QMenu *login = addMenu(nullptr, "mn_login", QStringLiteral("Login"));
    addCommand(login, "mn_Login1", QStringLiteral("Login เข้าระบบ"), &TMAIN::mn_Login1Click);

    QMenu *account = addMenu(nullptr, "mn_account", QStringLiteral("รายการ"));
    QMenu *instock = addMenu(account, "mn_instock", QStringLiteral("รับสินค้าเข้า STOCK"));
    addCommand(instock, "N38", QStringLiteral("ภาษีเหมาจ่าย"), &TMAIN::N38Click);
    addCommand(instock, "N40", QStringLiteral("ภาษีมูลค่าเพิ่ม"), &TMAIN::N40Click);
    QMenu *editInstock = addMenu(account, "mn_edit_instock", QStringLiteral("แก้ไขนำเข้า"));
    addCommand(editInstock, "N63", QStringLiteral("ภาษีเหมาจ่าย"), &TMAIN::N63Click);
    addCommand(editInstock, "N64", QStringLiteral("ภาษีมูลค่าเพิ่ม"), &TMAIN::N64Click);
    account->addSeparator();
    QMenu *outstock = addMenu(account, "mn_outstock", QStringLiteral("บริการ"));
    addCommand(outstock, "N14", QStringLiteral("ภาษีเหมาจ่าย"), &TMAIN::N14Click);
    addCommand(outstock, "N18", QStringLiteral("ภาษีมูลค่าเพิ่ม"), &TMAIN::N18Click);
    QMenu *editOutstock = addMenu(account, "mn_edit_outstock", QStringLiteral("แก้ไขการบริการ"));
    addCommand(editOutstock, "N46", QStringLiteral("ภาษีเหมาจ่าย"), &TMAIN::N46Click);
    addCommand(editOutstock, "N50", QStringLiteral("ภาษีมูลค่าเพิ่ม"), &TMAIN::N50Click);
    editOutstock->addSeparator();
    addCommand(editOutstock, "mn_debt_note", QStringLiteral("ใบลดหนี้ / ใบเพิ่มหนี้"), &TMAIN::mn_debt_noteClick);
    addCommand(account, "mn_recv_pay", QStringLiteral("รับชำระหนี้"), &TMAIN::mn_recv_payClick);
    account->addSeparator();
    addCommand(account, "mn_history", QStringLiteral("ประวัติการใช้บริการ ( โดยเลขทะเบียน ) "), &TMAIN::mn_historyClick);
    addCommand(account, "mn_history_pt", QStringLiteral("ประวัติการใช้บริการ ( โดยสินค้า - อะไหล่ - บริการ )"),
               &TMAIN::mn_history_ptClick);
    addCommand(account, "mn_history_na", QStringLiteral("ประวัติการใช้บริการ ( โดยชื่อลูกค้า )"),
               &TMAIN::mn_history_naClick);
    account->addSeparator();
    addCommand(account, "mn_Cash", QStringLiteral("เปิดลิ้นชักเก็บเงิน"), &TMAIN::mn_CashClick);
    addCommand(account, "mn_data_tool", QStringLiteral("จัดการฐานข้อมูล"), &TMAIN::mn_data_toolClick);
    account->addSeparator();
    // The '&' makes the following letter the keyboard mnemonic of this item.
    addCommand(account, "mn_exit", QStringLiteral("เ&ลิกการทำงาน ( EXIT )"), &TMAIN::mn_exitClick);

    QMenu *que = addMenu(nullptr, "mn_que", QStringLiteral("คิว"));
    addCommand(que, "N26", QStringLiteral("รับคิว"), &TMAIN::N26Click);
    addCommand(que, "N30", QStringLiteral("บริหารคิว"), &TMAIN::N30Click);

    QMenu *ref = addMenu(nullptr, "mn_ref", QStringLiteral("อ้างอิง"));
    addCommand(ref, "N44", QStringLiteral("ทะเบียนลูกค้า-สินค้าที่มารับบริการ"), &TMAIN::N44Click);
    addCommand(ref, "N27", QStringLiteral("ทะเบียนผู้ขาย"), &TMAIN::N27Click);
    addCommand(ref, "N28", QStringLiteral("ทะเบียนพนักงาน"), &TMAIN::N28Click);
    addCommand(ref, "N11", QStringLiteral("สินค้า - อะไหล่ - บริการ"), &TMAIN::N11Click);
    ref->addSeparator();
    addCommand(ref, "N31", QStringLiteral("สถานประกอบการ"), &TMAIN::N31Click);
    addCommand(ref, "N57", QStringLiteral("ระบบการทำงาน "), &TMAIN::N57Click);

    QMenu *report = addMenu(nullptr, "mn_report", QStringLiteral("รายงาน"));
    // Names such as N69, N3, N15 and N12 belong to sub-menus, not commands, so each gates its
    // whole group.
    QMenu *quantities = addMenu(report, "N69", QStringLiteral("จำนวนสินค้า - อะไหล่ - บริการ"));
    addCommand(quantities, "N35", QStringLiteral("จำนวน"), &TMAIN::N35Click);
    addCommand(quantities, "N51", QStringLiteral("จำนวนต่ำสุดที่ต้องสั่งซื้อ"), &TMAIN::N51Click);
    addCommand(quantities, "mn_stock_card", QStringLiteral("รายงานสินค้าและวัตถุดิบ"), &TMAIN::mn_stock_cardClick);
    addCommand(report, "N9", QStringLiteral("ค้นหา สินค้า บริการ"), &TMAIN::N9Click);
    report->addSeparator();
    addCommand(report, "N41", QStringLiteral("สถานะการให้บริการ"), &TMAIN::N41Click);
    addCommand(report, "N39", QStringLiteral("รายการนัด"), &TMAIN::N39Click);
    report->addSeparator();
    addCommand(report, "N7", QStringLiteral("ลูกค้า  (Customer)"), &TMAIN::N7Click);
    addCommand(report, "Supply1", QStringLiteral("ผู้ขาย  (Supply)"), &TMAIN::Supply1Click);
    QMenu *employees = addMenu(report, "N3", QStringLiteral("พนักงาน"));
    addCommand(employees, "N20", QStringLiteral("ทะเบียนพนักงาน"), &TMAIN::N20Click);
    addCommand(employees, "pt1", QStringLiteral("คอมมิสชั่น"), &TMAIN::pt1Click);
    report->addSeparator();
    QMenu *purchases = addMenu(report, "N15", QStringLiteral("รายจ่าย นำเข้า / ซื้อ"));
    addCommand(purchases, "N29", QStringLiteral(" นำเข้า / ซื้อ"), &TMAIN::N29Click);
    addCommand(purchases, "N32", QStringLiteral("รายงานภาษีซื้อ"), &TMAIN::N32Click);
    addCommand(purchases, "mn_input_vat", QStringLiteral("รายงานภาษีซื้อ รายเดือนภาษี (มาตรา 87)"),
               &TMAIN::mn_input_vatClick);
    QMenu *sales = addMenu(report, "N12", QStringLiteral("รายรับ บริการ / ขาย"));
    addCommand(sales, "N33", QStringLiteral("บริการ - ขาย / จำหน่าย"), &TMAIN::N33Click);
    addCommand(sales, "N34", QStringLiteral("รายงานภาษีขาย"), &TMAIN::N34Click);
    addCommand(sales, "mn_output_vat", QStringLiteral("รายงานภาษีขาย รายเดือนภาษี (มาตรา 87)"),
               &TMAIN::mn_output_vatClick);
    addCommand(sales, "mn_debt_notes", QStringLiteral("รายการใบลดหนี้ / ใบเพิ่มหนี้"), &TMAIN::mn_debt_notesClick);
    addCommand(sales, "mn_receivables", QStringLiteral("ลูกหนี้ค้างชำระ"), &TMAIN::mn_receivablesClick);
    addCommand(sales, "mn_pay_list", QStringLiteral("รายการรับชำระเงิน / ภาษีถูกหัก ณ ที่จ่าย"), &TMAIN::mn_pay_listClick);
    addCommand(report, "N5", QStringLiteral("กำไร - ขาดทุน"), &TMAIN::N5Click);

    QMenu *about = addMenu(nullptr, "mn_about", QStringLiteral("Help"));
    addCommand(about, "N19", QStringLiteral("วิธีใช้งาน"), &TMAIN::N19Click);
    addCommand(about, "N1", QStringLiteral("การลงทะเบียน/ ให้คำปรึกษา"), &TMAIN::N1Click);
    addCommand(about, "VELTAWORKS1", QStringLiteral("เกี่ยวกับโปรแกรม"), &TMAIN::VELTAWORKS1Click);
}

// ---------------------------------------------------------------------------------------
// Opening windows

namespace {

// A window larger than the room it opens in (a small screen, the main window's frame)
// is cut to that room and moved into it, so that none of it opens out of reach.
void fitWithin(QWidget *window, const QRect &room)
{
    // Worked example: a 1200x800 window in a 1024x700 room is cut to 1024x700 before it is placed.
    const QSize size = window->size().boundedTo(room.size());
    if (size != window->size())
        window->resize(size);
    // The frame geometry is used, so the title bar and borders must fit in the room too.
    QRect placed = window->frameGeometry();
    // Right and bottom are pulled in first, then left and top. If the frame is still wider than
    // the room, the left and top edges win. Example: left 300, width 1040, room right 1023 gives a
    // left of -16, which is then moved to 0.
    placed.moveRight(qMin(placed.right(), room.right()));
    placed.moveBottom(qMin(placed.bottom(), room.bottom()));
    placed.moveLeft(qMax(placed.left(), room.left()));
    placed.moveTop(qMax(placed.top(), room.top()));
    // Moves only when the position actually changed.
    if (placed.topLeft() != window->frameGeometry().topLeft())
        window->move(placed.topLeft());
}

} // namespace

// The wrapper ignores the bill kind. An empty factory stays empty, so the class still counts as
// registered but opens with the "not ready" message.
void TMAIN::registerWindow(const QString &className, WindowFactory factory, Placement placement)
{
    BillWindowFactory withoutKind;
    if (factory)
        withoutKind = [factory = std::move(factory)](const BillKind &) { return factory(); };
    registerBillWindow(className, std::move(withoutKind), placement);
}

void TMAIN::registerBillWindow(const QString &className, BillWindowFactory factory, Placement placement)
{
    // Registering a class name again replaces its earlier factory and placement.
    windows.insert(className, Registration{std::move(factory), placement});
}

QStringList TMAIN::windowClasses() const
{
    // Sorted, because QHash iteration order is unspecified.
    QStringList names = windows.keys();
    names.sort();
    return names;
}

// A default BillKind means no kind, which no level may open for a bill window.
QWidget *TMAIN::openWindow(const QString &className) { return openBillWindow(className, BillKind()); }

QWidget *TMAIN::openBillWindow(const QString &className, const BillKind &kind)
{
    // Checked here too, not only in the menu: other windows open windows as well.
    const QString item = MenuPermissions::windowItem(className, kind);
    if (!MenuPermissions::mayOpen(className, kind, state)) {
        dialogs.message(MenuPermissions::notAllowedText());
        return nullptr;
    }
    // Emitted after the permission check but before the lookup, so it also fires for classes that
    // are not registered.
    emit windowRequested(className);
    const auto registration = windows.constFind(className);
    if (registration == windows.cend() || !registration->factory) {
        dialogs.message(NotReady);
        return nullptr;
    }
    // A null result from the factory ends quietly, with no message.
    QWidget *window = registration->factory(kind);
    if (!window)
        return nullptr;
    // Each request creates a fresh widget, which is deleted when it closes.
    window->setAttribute(Qt::WA_DeleteOnClose);
    // A later sign-in at another level closes the window if that level may not open it.
    window->setProperty(MenuItemProperty, item);
    // A window that already has a parent keeps it unchanged.
    if (registration->placement == Placement::FreeWindow) {
        // Owned by the main window so that it ends with the application.
        if (!window->parentWidget())
            window->setParent(this, window->windowFlags() | Qt::Window);
        // Shown before fitting, so that its frame geometry is known when fitWithin measures it.
        window->show();
        fitWithin(window, screen()->availableGeometry());
        return window;
    }
    // addSubWindow wraps the widget in a QMdiSubWindow frame inside the central area.
    QMdiSubWindow *sub = area->addSubWindow(window);
    // A window that closes itself (its own close button) takes its frame with it;
    // otherwise an empty frame would stay behind in the main window.
    connect(window, &QObject::destroyed, sub, [sub] {
        // A frame that is no longer visible is left alone rather than closed a second time.
        if (sub->isVisible())
            sub->close();
    });
    sub->show();
    // Fitted to the area's visible viewport, so a large subwindow opens fully reachable.
    fitWithin(sub, area->viewport()->rect());
    return window;
}

// The flag passed in is BillEntryOpen for new bills or BillEditOpen for edits. While it is set,
// only the message is shown.
void TMAIN::openBill(bool open, const QString &busyMessage, const BillKind &kind, const QString &className)
{
    if (open) {
        dialogs.message(busyMessage);
        return;
    }
    openBillWindow(className, kind);
}

// ---------------------------------------------------------------------------------------
// Commands

void TMAIN::mn_Login1Click()
{
    // The permission check in each handler is repeated even though the menu item is disabled, as
    // the header's rule requires.
    if (allowed("mn_Login1"))
        openWindow(QStringLiteral("Tpasswd"));
}

// Intake bills use kinds 3 and 4 and service bills use kinds 1 and 2. The same kind goes to Tfill
// for entry and to Tedit_fill for edits.
void TMAIN::N38Click()
{
    if (allowed("N38"))
        openBill(state.BillEntryOpen, BillOpenTwoBlanks, BillKind(3), QStringLiteral("Tfill"));
}

void TMAIN::N40Click()
{
    if (allowed("N40"))
        openBill(state.BillEntryOpen, BillOpen, BillKind(4), QStringLiteral("Tfill"));
}

void TMAIN::N63Click()
{
    if (allowed("N63"))
        openBill(state.BillEditOpen, BuySellEditOpen, BillKind(3), QStringLiteral("Tedit_fill"));
}

void TMAIN::N64Click()
{
    if (allowed("N64"))
        openBill(state.BillEditOpen, BillOpen, BillKind(4), QStringLiteral("Tedit_fill"));
}

void TMAIN::N14Click()
{
    if (allowed("N14"))
        openBill(state.BillEntryOpen, BillOpen, BillKind(1), QStringLiteral("Tfill"));
}

void TMAIN::N18Click()
{
    if (allowed("N18"))
        openBill(state.BillEntryOpen, BillOpen, BillKind(2), QStringLiteral("Tfill"));
}

void TMAIN::N46Click()
{
    if (allowed("N46"))
        openBill(state.BillEditOpen, BillOpen, BillKind(1), QStringLiteral("Tedit_fill"));
}

void TMAIN::N50Click()
{
    if (allowed("N50"))
        openBill(state.BillEditOpen, BillOpen, BillKind(2), QStringLiteral("Tedit_fill"));
}

void TMAIN::mn_debt_noteClick()
{
    if (allowed("mn_debt_note"))
        openWindow(QStringLiteral("Tdebt_note"));
}

void TMAIN::mn_recv_payClick()
{
    if (allowed("mn_recv_pay"))
        openWindow(QStringLiteral("Trecv_pay"));
}

void TMAIN::mn_historyClick()
{
    if (allowed("mn_history"))
        openWindow(QStringLiteral("Thistory_sn"));
}

void TMAIN::mn_history_ptClick()
{
    if (allowed("mn_history_pt"))
        openWindow(QStringLiteral("Thistory_pt"));
}

void TMAIN::mn_history_naClick()
{
    if (allowed("mn_history_na"))
        openWindow(QStringLiteral("Thistory_na"));
}

void TMAIN::mn_CashClick()
{
    if (allowed("mn_Cash"))
        openWindow(QStringLiteral("TPoke"));
}

void TMAIN::mn_data_toolClick()
{
    if (allowed("mn_data_tool"))
        openWindow(QStringLiteral("Tdata_tools"));
}

// close() goes through closeEvent, so the exit question is asked there and only there.
void TMAIN::mn_exitClick() { close(); }

void TMAIN::closeEvent(QCloseEvent *event)
{
    // The close box, Alt+F4 and the exit command all ask the same question.
    if (!allowed("mn_exit") || !dialogs.confirm(ExitQuestion)) {
        // Without the exit permission, the close is refused silently.
        event->ignore();
        return;
    }
    dialogs.message(BackupReminder);
    event->accept();
    // Quits the whole event loop, including any free windows still open.
    QCoreApplication::quit();
}

void TMAIN::N26Click()
{
    if (allowed("N26"))
        openWindow(QStringLiteral("Tque"));
}

void TMAIN::N30Click()
{
    if (allowed("N30"))
        openWindow(QStringLiteral("Tque_manage"));
}

void TMAIN::N44Click()
{
    if (allowed("N44"))
        openWindow(QStringLiteral("TRef_Cust_Part"));
}

void TMAIN::N27Click()
{
    if (allowed("N27"))
        openWindow(QStringLiteral("TRef_Supply"));
}

void TMAIN::N28Click()
{
    if (allowed("N28"))
        openWindow(QStringLiteral("TRef_Sale"));
}

void TMAIN::N11Click()
{
    if (!allowed("N11"))
        return;
    // Set before the window is created, so the factory's widget starts with mode "0".
    state.ProductRegisterMode = QStringLiteral("0");
    openWindow(QStringLiteral("TRef_Part_Pict"));
}

void TMAIN::N31Click()
{
    if (allowed("N31"))
        openWindow(QStringLiteral("TRef_Office"));
}

void TMAIN::N57Click()
{
    if (allowed("N57"))
        openWindow(QStringLiteral("TRef_Sys_Care"));
}

void TMAIN::N35Click()
{
    if (!allowed("N35"))
        return;
    // ReportKind is set before each report opens, so a value left by an earlier command does not
    // carry over.
    state.ReportKind = QStringLiteral("0");
    openWindow(QStringLiteral("Trep_product"));
}

void TMAIN::N51Click()
{
    if (allowed("N51"))
        openWindow(QStringLiteral("TPoint"));
}

void TMAIN::N9Click()
{
    if (allowed("N9"))
        openWindow(QStringLiteral("Tfind_product_code"));
}

void TMAIN::N41Click()
{
    if (allowed("N41"))
        openWindow(QStringLiteral("Trep_process"));
}

void TMAIN::N39Click()
{
    if (allowed("N39"))
        openWindow(QStringLiteral("Trep_appointment"));
}

void TMAIN::N7Click()
{
    if (!allowed("N7"))
        return;
    // N7Click and Supply1Click open the same class, differing only by ReportKind "0" or "1".
    state.ReportKind = QStringLiteral("0");
    openWindow(QStringLiteral("TCust_Supp_Label"));
}

void TMAIN::Supply1Click()
{
    if (!allowed("Supply1"))
        return;
    state.ReportKind = QStringLiteral("1");
    openWindow(QStringLiteral("TCust_Supp_Label"));
}

// The employee list printout lives for the whole run; its factory shows the preview.
void TMAIN::N20Click()
{
    if (allowed("N20"))
        openWindow(QStringLiteral("TrepSale"));
}

void TMAIN::pt1Click()
{
    if (allowed("pt1"))
        openWindow(QStringLiteral("TPay_Train"));
}

void TMAIN::N29Click()
{
    if (!allowed("N29"))
        return;
    // Set before Trbuy_sale is created.
    state.BuySaleReportKind = QStringLiteral("0");
    openWindow(QStringLiteral("Trbuy_sale"));
}

void TMAIN::N32Click()
{
    if (!allowed("N32"))
        return;
    // N32Click and N34Click share Tb_s_Tax, with TaxReportKind "0" or "1".
    state.TaxReportKind = QStringLiteral("0");
    openWindow(QStringLiteral("Tb_s_Tax"));
}

void TMAIN::N33Click()
{
    if (allowed("N33"))
        openWindow(QStringLiteral("Trsale_care"));
}

void TMAIN::N34Click()
{
    if (!allowed("N34"))
        return;
    state.TaxReportKind = QStringLiteral("1");
    openWindow(QStringLiteral("Tb_s_Tax"));
}

void TMAIN::mn_input_vatClick()
{
    if (allowed("mn_input_vat"))
        openWindow(QStringLiteral("Tinput_vat"));
}

void TMAIN::mn_output_vatClick()
{
    if (allowed("mn_output_vat"))
        openWindow(QStringLiteral("Toutput_vat"));
}

void TMAIN::mn_debt_notesClick()
{
    if (allowed("mn_debt_notes"))
        openWindow(QStringLiteral("Tdebt_notes"));
}

void TMAIN::mn_receivablesClick()
{
    if (allowed("mn_receivables"))
        openWindow(QStringLiteral("Tdebt_aging"));
}

void TMAIN::mn_pay_listClick()
{
    if (allowed("mn_pay_list"))
        openWindow(QStringLiteral("Tpay_list"));
}

void TMAIN::mn_stock_cardClick()
{
    if (allowed("mn_stock_card"))
        openWindow(QStringLiteral("Tstock_card"));
}

void TMAIN::N5Click()
{
    if (allowed("N5"))
        openWindow(QStringLiteral("Tprofit"));
}

// The help page opens in the desktop's viewer; nothing is reported if there is none.
void TMAIN::N19Click()
{
    // Opens through the desktop's URL handler rather than a window of the application.
    if (allowed("N19"))
        QDesktopServices::openUrl(QUrl::fromLocalFile(QDir::current().absoluteFilePath(HelpFile)));
}

void TMAIN::N1Click()
{
    if (allowed("N1"))
        openWindow(QStringLiteral("TAdvice"));
}

void TMAIN::VELTAWORKS1Click()
{
    if (allowed("VELTAWORKS1"))
        openWindow(QStringLiteral("TAboutMe"));
}
