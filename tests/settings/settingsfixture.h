#pragma once

#include "app/appcontext.h"
#include "app/menucontrol.h"
#include "common/appstate.h"
#include "printouts/billprint.h"
#include "support/capturingpreview.h"
#include "support/fakeclock.h"
#include "support/fakedialogs.h"
#include "support/testdatabase.h"

#include <QList>

// A main window stand-in that remembers which skins it was asked to apply.
class RecordingMenu final : public MenuControl
{
public:
    void applyPermissions(int, bool) override {}
    Skin::Result applySkin(int number) override
    {
        skins.append(number);
        return Skin::Result::Applied;
    }
    QList<int> skins;
};

// The services a settings window is given, over a test database; `menu` is the main
// window the window talks to (the recording stand-in unless a test passes a real one).
struct SettingsContext
{
    explicit SettingsContext(const TestDatabase &database, MenuControl *mainWindow = nullptr)
        : printer(state, database.location()),
          context{database.location(), state, dialogs, clock, random, preview, printer,
                  mainWindow ? *mainWindow : menu}
    {
    }

    AppState state;
    FakeDialogs dialogs;
    FakeClock clock;
    FakeRandom random;
    CapturingPreview preview;
    RecordingMenu menu;
    BillPrinter printer;
    AppContext context;
};
