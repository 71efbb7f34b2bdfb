#pragma once

#include "widgets/skin.h"

#include <QString>

class BillKind;
class QWidget;

// What other windows may ask of the main window: the login window opens the menu for a
// level, the settings window switches the look, the bill window opens a register.
class MenuControl
{
public:
    virtual ~MenuControl() = default;
    // Enables the menu for `level` (0 signed out / failed login, 1..5 signed in).
    virtual void applyPermissions(int level, bool loginFailed) = 0;
    // Applies skin 0 (none), 1 or 2; any other number leaves the look as it is.
    virtual Skin::Result applySkin(int number) = 0;
    // Opens a new window of a registered class ("TRef_Cust_Part") as the menu would;
    // returns it, or nullptr when the class opens nothing.
    virtual QWidget *openWindow(const QString &className) = 0;
    // Opens a bill window ("Tfill", "Tedit_fill") for a bill kind as the menu command of
    // that kind would, with the permission it needs; nullptr when it opens nothing.
    virtual QWidget *openBillWindow(const QString &className, const BillKind &kind) = 0;
};
