#pragma once

#include "app/skin.h"

// What other windows may ask of the main window: the login window opens the menu for a
// level, the settings window switches the look.
class MenuControl
{
public:
    virtual ~MenuControl() = default;
    // Enables the menu for `level` (0 signed out / failed login, 1..5 signed in).
    virtual void applyPermissions(int level, bool loginFailed) = 0;
    // Applies skin 0 (none), 1 or 2; any other number leaves the look as it is.
    virtual Skin::Result applySkin(int number) = 0;
};
