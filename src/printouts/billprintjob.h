#pragma once

#include "billcore/billkind.h"
#include "printouts/billprintstore.h"

#include <QString>

#include <optional>

// Which page of a tax invoice a printing is: the original handed to the buyer or the
// copy kept by the shop. Other bills print unmarked.
enum class BillCopy { Unmarked, Original, Copy };

// What a printing is for: issuing a bill just closed (the original, and the copy when
// the settings ask for one) or printing a saved bill again (a copy only).
enum class BillPrinting { Issue, Reprint };

// One printing of a bill: which bill, of which kind, and the choices it prints with.
// The print step makes one for each printing and hands it to the layout it picks.
struct BillPrintJob
{
    BillKind kind;
    QString billNo;
    // The printing choices of the working-system settings, read for this printing.
    BillPrintSettings settings;
    // "0" delivery note / receipt, "1" receipt / tax invoice, "2" document set: the
    // settings' bill_default when it is one of these, else the previous printing's form.
    QString billForm;
    // Names the preview window and the PDF, and is the printed title of the forms
    // that have one.
    QString docTitle;
    BillCopy copy = BillCopy::Unmarked;
    // Set when the printing is of a credit or debit note (billNo is then the note's
    // number): it prints as a full tax invoice of its VAT service/sale bill does.
    std::optional<NoteKind> note;
    // Set when the printing is of a payment's receipt (billNo is then the receipt number):
    // it prints as a full tax invoice of a VAT service/sale bill does, with the bills it
    // paid as its lines.
    bool receipt = false;

    // The layout setting of the bill's side: VIEW1 for service/sale bills, VIEW5 for
    // stock-in bills ("0" layout 1, "1"/"2" layout 2).
    QString view() const { return kind.isSale() ? settings.view1 : settings.view5; }
    // A VAT service/sale bill prints as a full tax invoice. On a stock-in bill the shop is
    // the buyer: the supplier issues the tax invoice.
    bool taxInvoice() const { return kind.isSale() && kind.isVat(); }
};
