#pragma once

#include <QString>

// The few values windows hand to each other for the length of one run. main() creates
// one object and passes it by reference to the windows; nothing here is saved.
struct AppState
{
    // True while the bill entry (Tfill) or bill editing (Tedit_fill) window exists;
    // the menu opens at most one of each.
    bool BillEntryOpen = false;
    bool BillEditOpen = false;
    // Report selectors set by the menu just before it opens the report window.
    QString ReportKind;        // "0" customers / product quantities, "1" suppliers
    QString BuySaleReportKind; // "0" purchase register
    QString TaxReportKind;     // "0" purchase tax, "1" sales tax
    QString ProductRegisterMode; // "0" plain register use
    // 0 signed out or failed login, 1..5 the signed-in user's level.
    int CurrentLevel = 0;
    // True after a failed login: level 0, but with the failed-login menu permissions
    // (no database maintenance) instead of the signed-out ones.
    bool LoginFailed = false;
    // The login name of the signed-in user (empty when signed out), recorded with
    // every change made to a closed bill.
    QString LoginName;
    // The customer or supplier last shown or added in a register.
    QString LastCustNo;
    QString LastCustName;
};
