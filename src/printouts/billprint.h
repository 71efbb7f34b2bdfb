#pragma once

#include "data/location.h"
#include "printouts/billprintjob.h"
#include "printouts/tprndo4.h"
#include "printouts/tprndo8.h"

class Preview;

// The two bill layouts, created once at start-up and kept for the whole run (their
// items keep the enabled states of the last printing), and the print step of the bill
// windows.
class BillPrinter
{
public:
    explicit BillPrinter(const DatabaseLocation &location);

    // Prints a saved bill of `kind`: reads the printing choices of the working-system
    // settings, sets the document title, picks the layout (VIEW1 for service/sale bills,
    // VIEW5 for stock-in bills: "0" layout 1, "1"/"2" layout 2) and shows it in the
    // preview, returning when the preview closes. A tax invoice (BillPrintJob::taxInvoice)
    // is shown once per page it prints, one preview after the other: when issued, the
    // original and then, unless the settings ask for the original only, the copy; when
    // reprinted, the copy only. Returns the layout shown, or nullptr when the settings or
    // the bill kind select none.
    // Throws DbError, with nothing shown, when the settings or the bill can't be read.
    BillPrintLayout *printBill(const BillKind &kind, const QString &billNo, Preview &preview,
                               BillPrinting printing);

    // The printing asked for last, shown or not. A form or title the settings do not
    // decide is kept from it for the next printing.
    const BillPrintJob &lastJob() const { return job; }

    TPrnDO4 &prnDO4() { return do4; }
    TPrnDO8 &prnDO8() { return do8; }

private:
    BillPrintLayout *chooseLayout(const QString &view);
    // The pages the printing makes, in printing order.
    QList<BillCopy> copiesFor(BillPrinting printing) const;

    BillPrintStore store;
    BillPrintJob job;
    TPrnDO4 do4;
    TPrnDO8 do8;
};
