#pragma once

#include "billcore/billkind.h"
#include "widgets/menucontrol.h"
#include "widgets/skin.h"
#include "data/location.h"

#include <QHash>
#include <QMainWindow>
#include <QString>
#include <QStringList>

#include <functional>

struct AppState;
class Dialogs;
class QAction;
class QMdiArea;
class QMenu;

// The main window: the frame of the application with the menu from which every other
// window is opened. Which commands are open depends on the signed-in level.
class TMAIN : public QMainWindow, public MenuControl
{
    Q_OBJECT

public:
    // Creates a new widget of one window class, or nullptr.
    using WindowFactory = std::function<QWidget *()>;
    // The same for the bill windows, which are created for one bill kind.
    using BillWindowFactory = std::function<QWidget *(const BillKind &)>;
    // Most windows live inside the main window's frame; the registers of customers
    // and suppliers, the work queue and a few others are windows of their own.
    enum class Placement { SubWindow, FreeWindow };

    TMAIN(const DatabaseLocation &location, AppState &state, Dialogs &dialogs, QWidget *parent = nullptr);
    ~TMAIN() override;

    QMdiArea *mdiArea() const { return area; }

    // How the menu opens the window class `className` ("Tfill", "TRef_Cust_Part", ...):
    // every command creates a new widget, which is freed when it is closed. A class
    // without a factory is a window not built yet: opening it says so.
    void registerWindow(const QString &className, WindowFactory factory,
                        Placement placement = Placement::SubWindow);
    void registerBillWindow(const QString &className, BillWindowFactory factory,
                            Placement placement = Placement::SubWindow);

    // The window classes registered, for callers that go through every window.
    QStringList windowClasses() const;

    Skin::Result applySkin(int number) override;
    void applyPermissions(int level, bool loginFailed) override;
    // A bill window opened this way has no kind, which no level may open.
    QWidget *openWindow(const QString &className) override;
    // Opens a window as the menu would, a bill window with its bill kind (which decides
    // the permission it needs); other windows ignore the kind.
    QWidget *openBillWindow(const QString &className, const BillKind &kind) override;

    // Menu handlers, one per command. Each first checks that the command is allowed
    // for the signed-in level, so a disabled command does nothing however it is reached.
    void mn_Login1Click();
    void N38Click();
    void N40Click();
    void N63Click();
    void N64Click();
    void N14Click();
    void N18Click();
    void N46Click();
    void N50Click();
    void mn_debt_noteClick();
    void mn_recv_payClick();
    void mn_historyClick();
    void mn_history_ptClick();
    void mn_history_naClick();
    void mn_CashClick();
    void mn_data_toolClick();
    void mn_exitClick();
    void N26Click();
    void N30Click();
    void N44Click();
    void N27Click();
    void N28Click();
    void N11Click();
    void N31Click();
    void N57Click();
    void N35Click();
    void N51Click();
    void N9Click();
    void N41Click();
    void N39Click();
    void N7Click();
    void Supply1Click();
    void N20Click();
    void pt1Click();
    void N29Click();
    void N32Click();
    void N33Click();
    void N34Click();
    void N5Click();
    void mn_input_vatClick();
    void mn_output_vatClick();
    void mn_debt_notesClick();
    void mn_receivablesClick();
    void mn_pay_listClick();
    void mn_stock_cardClick();
    void N19Click();
    void N1Click();
    void VELTAWORKS1Click();

signals:
    // Emitted on every attempt to open a window that the signed-in level may open,
    // registered or not.
    void windowRequested(const QString &className);

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void buildMenu();
    QMenu *addMenu(QMenu *parent, const char *name, const QString &title);
    void addCommand(QMenu *menu, const char *name, const QString &caption, void (TMAIN::*handler)());
    void FormCreate();
    void readStoredSkin();

    bool allowed(const char *item) const;
    // Closes the open windows that `level` may not open, asking first whether to save
    // where a window holds unsaved typing.
    void closeWindowsNotAllowed(int level, bool loginFailed);
    // The guard of the bill windows: shows `busyMessage` when `open` is set, else opens
    // `className` with the bill kind.
    void openBill(bool open, const QString &busyMessage, const BillKind &kind, const QString &className);

    DatabaseLocation location;
    AppState &state;
    Dialogs &dialogs;
    QMdiArea *area = nullptr;
    struct Registration
    {
        BillWindowFactory factory;
        Placement placement = Placement::SubWindow;
    };
    QHash<QString, Registration> windows;
    // Every menu item by component name; a sub-menu by its menu action.
    QHash<QString, QAction *> menuItems;
};
