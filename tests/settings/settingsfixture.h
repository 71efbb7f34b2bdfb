#pragma once

#include "widgets/menucontrol.h"
#include "support/windowcontext.h"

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
    QWidget *openWindow(const QString &) override { return nullptr; }
    QWidget *openBillWindow(const QString &, const BillKind &) override { return nullptr; }
    QList<int> skins;
};

// The services a settings window is given, over a test database; `menu` is the main
// window the window talks to (the recording stand-in unless a test passes a real one).
using SettingsContext = BasicWindowContext<RecordingMenu>;
