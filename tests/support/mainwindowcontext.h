#pragma once

#include "app/tmain.h"
#include "app/windowcatalog.h"
#include "common/appstate.h"
#include "printouts/billprint.h"
#include "registers/trepsale.h"
#include "support/capturingpreview.h"
#include "support/fakeclock.h"
#include "support/fakedialogs.h"
#include "support/testdatabase.h"
#include "widgets/appcontext.h"

#include <QAction>

// The real main window over a test database, with fakes that record what the user saw;
// nobody is signed in and no window is registered yet.
struct MainWindowContext
{
    explicit MainWindowContext(const TestDatabase &database)
        : printer(database.location()), mainWindow(database.location(), state, dialogs),
          context{database.location(), state, dialogs, clock, random, preview, printer, mainWindow}
    {
    }

    void trigger(const QString &command) { mainWindow.findChild<QAction *>(command)->trigger(); }

    AppState state;
    FakeDialogs dialogs;
    FakeClock clock;
    FakeRandom random;
    CapturingPreview preview;
    BillPrinter printer;
    TMAIN mainWindow;
    AppContext context;
};

// The same with every window registered, signed in as "admin" at level 1.
struct SignedInMenu : MainWindowContext
{
    explicit SignedInMenu(const TestDatabase &database) : MainWindowContext(database), employeeList(database.location())
    {
        registerWindows(mainWindow, context, employeeList);
        state.CurrentLevel = 1;
        state.LoginName = QStringLiteral("admin");
        mainWindow.applyPermissions(1, false);
    }

    TrepSale employeeList;
};
