#pragma once

#include "data/location.h"
#include "printouts/tprndo4.h"
#include "printouts/tprndo8.h"

struct AppState;
class Preview;

// The two bill layouts, created once at start-up and kept for the whole run (their
// items keep the enabled states of the last printing), and the print step of the bill
// windows.
class BillPrinter
{
public:
    // `state` must outlive the printer; the layouts read BillMode and PrintContext from it.
    BillPrinter(AppState &state, const DatabaseLocation &location);

    // Prints a saved bill of kind state.BillMode: fills PrintContext from the
    // working-system settings, sets the document title, picks the layout (VIEW1 for
    // service/sale bills, VIEW5 for stock-in bills: "0" layout 1, "1"/"2" layout 2) and
    // shows it in the preview, returning when the preview closes. Returns the layout
    // shown, or nullptr when the settings or the bill kind select none.
    // Throws DbError, with nothing shown, when the settings or the bill can't be read.
    BillPrintLayout *printBill(const QString &billNo, Preview &preview);
    // The print step of a bill window: the bill printed in the window's own kind
    // (`billMode`), whatever another window has set meanwhile; BillMode is put back after.
    BillPrintLayout *printBill(const QString &billNo, Preview &preview, const QString &billMode);

    TPrnDO4 &prnDO4() { return do4; }
    TPrnDO8 &prnDO8() { return do8; }

private:
    BillPrintLayout *chooseLayout(const QString &view);

    AppState &state;
    BillPrintStore store;
    TPrnDO4 do4;
    TPrnDO8 do8;
};
