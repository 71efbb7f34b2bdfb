#pragma once

#include "billcore/billkind.h"

#include <QString>
#include <QStringList>

class Dialogs;
class QWidget;

struct AppState;

// Which main-menu items a user may use. The permissions are kept for the top items and
// the menus that carry their own row (mn_instock, mn_Cash, ...); every other item of
// the main menu follows the nearest of those above it (N38 follows mn_instock, N44
// follows mn_ref).
class MenuPermissions
{
public:
    // True when `item` (the component name of any main-menu item) may be used at
    // `level` (0 signed out or failed login, 1..5 signed in); `loginFailed` picks the
    // failed-login permissions for level 0. Unknown items and levels outside 0..5 are
    // treated as not allowed / as a failed login.
    static bool enabled(const QString &item, int level, bool loginFailed);

    // The items that carry their own permission row, in menu order.
    static QStringList controlledItems();
    // The item whose permission `item` follows (itself for a controlled item); empty
    // for a name that is not in the main menu.
    static QString controllingItem(const QString &item);

    // The menu command that opens windows of `className` ("TRef_Cust_Part"), whose
    // permission a window needs however it is opened; for the bill windows it depends
    // on the bill kind they are opened with (other windows have none). Empty for a
    // class that no command opens.
    static QString windowItem(const QString &className, const BillKind &kind = BillKind());

    // Whether the signed-in user of `state` may have a window of `className` (opened
    // with `kind`, for the bill windows) open, however it was opened; the text that
    // says why not.
    static bool mayOpen(const QString &className, const BillKind &kind, const AppState &state);
    static QString notAllowedText();

    // For a window as it first shows: when its user may not have it open, says so,
    // disables it and closes it once the event loop runs; returns whether it may stay.
    static bool keepOpenIfAllowed(QWidget &window, const QString &className, const BillKind &kind,
                                  const AppState &state, Dialogs &dialogs);
};
