#pragma once

#include "widgets/appcontext.h"
#include "widgets/menucontrol.h"
#include "common/appstate.h"
#include "printouts/billprint.h"
#include "support/capturingpreview.h"
#include "support/fakeclock.h"
#include "support/fakedialogs.h"
#include "support/testdatabase.h"

#include <QStringList>

#include <functional>

// A main window stand-in: opens nothing, but remembers which windows were asked for.
class IdleMenu final : public MenuControl
{
public:
    void applyPermissions(int, bool) override {}
    Skin::Result applySkin(int) override { return Skin::Result::Applied; }
    QWidget *openWindow(const QString &className) override
    {
        opened.append(className);
        return nullptr;
    }
    // Bill windows are listed with their kind ("Tfill 2") and made by `makeBillWindow`
    // when a test sets it.
    QWidget *openBillWindow(const QString &className, const BillKind &kind) override
    {
        opened.append(className + QLatin1Char(' ') + kind.digit());
        return makeBillWindow ? makeBillWindow(className, kind) : nullptr;
    }
    QStringList opened;
    std::function<QWidget *(const QString &, const BillKind &)> makeBillWindow;
};

// The services a window is given, over a test database, with fakes that record what
// the user saw. `menu` is the main window stand-in; a test may pass a real main window
// to talk to instead.
template <typename Menu>
struct BasicWindowContext
{
    explicit BasicWindowContext(const TestDatabase &database, MenuControl *mainWindow = nullptr)
        : BasicWindowContext(database.location(), mainWindow)
    {
    }
    explicit BasicWindowContext(const DatabaseLocation &location, MenuControl *mainWindow = nullptr)
        : printer(location),
          context{location, state, dialogs, clock, random, preview, printer, mainWindow ? *mainWindow : menu}
    {
    }

    AppState state;
    FakeDialogs dialogs;
    FakeClock clock;
    FakeRandom random;
    CapturingPreview preview;
    Menu menu;
    BillPrinter printer;
    AppContext context;
};

using WindowContext = BasicWindowContext<IdleMenu>;
