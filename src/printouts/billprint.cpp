/*
 * BillPrinter turns a document number into one or more preview pages. It builds a BillPrintJob
 * from the store's settings, picks one of a pair of layouts from the job's view setting, and lets
 * that layout read the document and show one preview per page. Bills go through the long-lived
 * `job` member, so a form or title the settings leave open carries over to the next bill. Notes
 * and receipts build a local job and have layout pairs of their own, so they never change `job` or
 * the bill layouts.
 */
#include "printouts/billprint.h"

#include "printouts/report/preview.h"

namespace {

// Only these three forms are accepted from the settings; anything else leaves the job's form as it
// was.
bool isKnownForm(const QString &form)
{
    return form == QLatin1String("0") || form == QLatin1String("1") || form == QLatin1String("2");
}

} // namespace

BillPrinter::BillPrinter(const DatabaseLocation &location)
    : store(location), do4(location), do8(location), noteDo4(location), noteDo8(location), receiptDo4(location),
      receiptDo8(location)
{
}

BillPrintLayout *BillPrinter::printBill(const BillKind &kind, const QString &billNo, Preview &preview,
                                        BillPrinting printing)
{
    job.kind = kind;
    job.billNo = billNo;
    job.settings = store.settings();
    // Any other value keeps the form of the previous printing.
    if (isKnownForm(job.settings.billDefault))
        job.billForm = job.settings.billDefault;

    // The settings and form are already stored in `job` at this point, so an unknown kind still
    // updates lastJob().
    if (!kind.known())
        return nullptr;
    // A VAT sale bill set to form "0" prints as "1", so it gets the receipt / tax invoice title. A
    // printed form outside "0".."2" keeps the previous title.
    if (kind.isSale()) {
        const QString printed = BillPrintLayout::printedForm(kind, job.billForm);
        if (printed == QLatin1String("0"))
            job.docTitle = QStringLiteral("ใบส่งสินค้า / ใบเสร็จรับเงิน");
        else if (printed == QLatin1String("1"))
            job.docTitle = QStringLiteral("ใบเสร็จรับเงิน / ใบกำกับภาษี");
        else if (printed == QLatin1String("2"))
            job.docTitle = QStringLiteral("เอกสารชุด");
    } else if (isKnownForm(job.billForm)) {
        job.docTitle = QStringLiteral("ใบสั่งซื้อ");
    }
    // Reset here because show() sets the mark for each page it prints.
    job.copy = BillCopy::Unmarked;
    BillPrintLayout *layout = chooseLayout(job.view(), do4, do8);
    if (layout)
        show(*layout, job, preview, printing);
    return layout;
}

BillPrintLayout *BillPrinter::printNote(const QString &noteNo, Preview &preview, BillPrinting printing)
{
    const std::optional<NoteKind> kind = store.noteKindOf(noteNo);
    if (!kind)
        return nullptr;
    BillPrintJob note;
    note.kind = BillKind(2);
    note.billNo = noteNo;
    note.note = kind;
    note.settings = store.settings();
    // The bills' pre-printed paper carries a tax invoice's captions, not a note's.
    note.settings.prnPreview = QStringLiteral("0");
    note.billForm = QStringLiteral("1");
    note.docTitle = notekind::title(*kind);
    BillPrintLayout *layout = chooseLayout(note.view(), noteDo4, noteDo8);
    if (layout)
        show(*layout, note, preview, printing);
    return layout;
}

// readBill throws before any preview opens, so a failed read shows nothing. Each page re-marks the
// same layout and shows it again.
void BillPrinter::show(BillPrintLayout &layout, BillPrintJob &job, Preview &preview, BillPrinting printing)
{
    // Read before anything is shown: a document that can't be read is not previewed.
    layout.readBill(job);
    for (const BillCopy copy : copiesFor(job, printing)) {
        job.copy = copy;
        layout.markCopy(copy);
        preview.show(layout.report());
    }
}

// For example, an issued VAT sale bill whose settings print a copy gives Original then Copy, a
// reprint gives Copy alone, and a non-VAT bill gives one Unmarked page.
QList<BillCopy> BillPrinter::copiesFor(const BillPrintJob &job, BillPrinting printing)
{
    if (!job.taxInvoice())
        return {BillCopy::Unmarked};
    if (printing == BillPrinting::Reprint)
        return {BillCopy::Copy};
    if (job.settings.printsCopy())
        return {BillCopy::Original, BillCopy::Copy};
    return {BillCopy::Original};
}

// "0" picks the first layout and "1" or "2" the second. Any other value gives nullptr, and the
// caller then shows nothing.
BillPrintLayout *BillPrinter::chooseLayout(const QString &view, BillPrintLayout &layout1, BillPrintLayout &layout2)
{
    if (view == QLatin1String("0"))
        return &layout1;
    if (view == QLatin1String("1") || view == QLatin1String("2"))
        return &layout2;
    return nullptr;
}

BillPrintLayout *BillPrinter::printReceipt(const QString &receiptNo, Preview &preview, BillPrinting printing)
{
    if (!store.hasReceipt(receiptNo))
        return nullptr;
    BillPrintJob receipt;
    receipt.kind = BillKind(2);
    receipt.billNo = receiptNo.trimmed();
    receipt.receipt = true;
    receipt.settings = store.settings();
    // The bills' pre-printed paper carries a bill's captions, not a receipt's.
    receipt.settings.prnPreview = QStringLiteral("0");
    receipt.billForm = QStringLiteral("1");
    receipt.docTitle = QStringLiteral("ใบเสร็จรับเงิน");
    BillPrintLayout *layout = chooseLayout(receipt.view(), receiptDo4, receiptDo8);
    if (layout)
        show(*layout, receipt, preview, printing);
    return layout;
}
