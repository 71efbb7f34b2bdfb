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
    // reprinted, the copy only. A service/sale bill that is its payment's receipt (paid in
    // full at closing, on_bill) says so in its title and prints the receipt's number, the
    // amount and the method; one closed since payments are kept and paid otherwise or owing
    // prints its title without the receipt's word. When the establishment has a PromptPay
    // ID, a service/sale bill that still owes prints the QR code of what it owes.
    // Returns the layout shown, or nullptr when the settings or the bill kind select none.
    // Throws DbError, with nothing shown, when the settings or the bill can't be read.
    BillPrintLayout *printBill(const BillKind &kind, const QString &billNo, Preview &preview,
                               BillPrinting printing);

    // Prints a saved credit or debit note as a full tax invoice prints: in the layout of
    // the service/sale bills (VIEW1), on blank paper in the tax invoice's form whatever
    // the bills' form and paper, shown once per page as a tax invoice (the original and,
    // per the settings, the copy when issued; the copy when reprinted). Returns the layout
    // shown, or nullptr when there is no such note or the layout setting selects none.
    // Throws DbError, with nothing shown, when the settings or the note can't be read.
    BillPrintLayout *printNote(const QString &noteNo, Preview &preview, BillPrinting printing);

    // Prints a payment's receipt (ใบเสร็จรับเงิน) in the layout of the service/sale bills
    // (VIEW1), on blank paper, shown once per page it prints like a note (the original
    // and, per the settings, the copy when issued; the copy when reprinted), with the
    // PromptPay QR code of what its bills still owe. Returns the layout shown, or
    // nullptr when there is no such receipt or the layout setting selects none.
    // Throws DbError, with nothing shown, when the settings or the receipt can't be read.
    BillPrintLayout *printReceipt(const QString &receiptNo, Preview &preview, BillPrinting printing);

    // The bill printing asked for last, shown or not. A form or title the settings do not
    // decide is kept from it for the next printing. A note's or receipt's printing leaves it
    // alone.
    const BillPrintJob &lastJob() const { return job; }

    TPrnDO4 &prnDO4() { return do4; }
    TPrnDO8 &prnDO8() { return do8; }

private:
    static BillPrintLayout *chooseLayout(const QString &view, BillPrintLayout &layout1, BillPrintLayout &layout2);
    // Reads the job's document and shows each page it prints, in printing order.
    static void show(BillPrintLayout &layout, BillPrintJob &job, Preview &preview, BillPrinting printing);
    // The pages the printing makes, in printing order.
    static QList<BillCopy> copiesFor(const BillPrintJob &job, BillPrinting printing);

    BillPrintStore store;
    BillPrintJob job;
    TPrnDO4 do4;
    TPrnDO8 do8;
    // Notes print in layouts of their own, so that what a note leaves out or captions
    // differently never reaches a bill printed after it.
    TPrnDO4 noteDo4;
    TPrnDO8 noteDo8;
    // Receipts likewise: their lines are bills and their captions a receipt's.
    TPrnDO4 receiptDo4;
    TPrnDO8 receiptDo8;
};
