#pragma once

#include "printouts/billprintjob.h"
#include "printouts/billprintstore.h"
#include "printouts/report/report.h"

#include <QStringList>

// What the two bill layouts (TPrnDO4, TPrnDO8) share: the report they hold for the
// whole run, the bill data their before-print reads, and the steps of that before-print
// that are the same in both. Item enabled states are kept in the report between
// printings, so a printing starts from whatever the previous one left.
class BillPrintLayout
{
public:
    virtual ~BillPrintLayout() = default;
    BillPrintLayout(const BillPrintLayout &) = delete;
    BillPrintLayout &operator=(const BillPrintLayout &) = delete;

    report::Report &report() { return layout; }
    const report::Report &report() const { return layout; }
    // Reads the bill of the job for the next printing; the before-print fills the layout
    // from it and from the job's choices. Throws DbError when the database refuses, so
    // that nothing is shown of a bill that could not be read.
    void readBill(const BillPrintJob &job);
    // The database failure of the last reading; empty after a good one.
    const QString &lastError() const { return failure; }
    // Which page of a tax invoice the next printing is.
    void markCopy(BillCopy copy) { job.copy = copy; }

    // Layout units are 1/96 inch.
    static double unitsToMm(double units) { return units * 25.4 / 96.0; }

    // The form a bill of that kind prints in under the form setting: a VAT bill always
    // prints with its tax, so the delivery note ("0", for lump-sum bills) becomes the
    // tax invoice ("1"); any other setting prints as it is.
    static QString printedForm(const BillKind &kind, const QString &billForm);

protected:
    explicit BillPrintLayout(const DatabaseLocation &location);

    // Header values and the bill's lines as the report's rows.
    void fillHeader();
    void applyMargins();
    // The logo when the logo setting is not "0"; true when it is printed.
    bool applyLogo();
    void fillEstablishment();
    // printedForm() of the bill being printed.
    QString form() const;
    void fillParty(const QString &partyNumberLabel);
    void setCaptionsByKind(const QString &partyCaption);
    // The establishment's tax ID; on a tax invoice with its head office or branch beside it.
    void fillTaxId();
    // The VAT caption of a VAT bill, with the bill's own rate, where the form prints one.
    void fillVatCaption();
    // "ภาษีมูลค่าเพิ่ม 7%": the rate of the bill's taxed lines (each rate once).
    QString vatCaption() const;
    // The printed title of a tax invoice in the form it prints in.
    QString invoiceTitle() const;
    // What a tax invoice prints besides a receipt: its title in every form, the buyer's
    // tax ID, the original or copy mark and the document-set mark.
    void applyTaxInvoice();
    void fillAmounts(bool taxAsZero);
    // "ยกเลิก" across a cancelled tax invoice; on a bill issued in place of a cancelled
    // one, the line that names it.
    void fillCancellation();
    // "* นัดเข้ารับบริการครั้งต่อไป วันที่ ..." for a service/sale bill with an appointment.
    QString appointmentText() const;
    // The amount in words as bills print it: "<หนึ่งร้อยเจ็ดบาทถ้วน>".
    static QString amountInWords(double amount);
    // A note printed: its title's words and the note's figures in the note items, the
    // original invoice beside the note's number; `billOnly` (a bill's items the note has
    // no use for) left out. For a bill the note items are left out.
    void applyNote(const QStringList &billOnly);
    // A receipt printed: its title, number, payer, who received it, the bills it paid as
    // the lines (number, date, what the bill charges, withholding, amount paid), the
    // amount settled, the withholding and the amount received in figures; `billOnly` (a
    // bill's items a receipt has no use for) left out. Each layout prints the amount in
    // words where it has room.
    void applyReceipt(const QStringList &billOnly);
    // The summary band's payment lines: on a receipt its method, reference and withholding
    // certificate; on a bill that is its own receipt the receipt's number, the amount
    // received and the method. Then the PromptPay QR code of what is owed, when the
    // establishment has an ID and something is owed.
    void applyPayment();
    // The band after the lines (billitems::summaryBand): a note's figures under a note,
    // else the payment lines and the QR code when there are any; left out otherwise.
    report::Band summary(double right, double qrSide);
    // Sets the height and serial-number label of one detail row.
    void fitDetailRow(report::Band &band, const report::Report &report, int row, double twoRowsMm,
                      double oneRowMm) const;

    void setText(const QString &name, const QString &text);
    // Every item of that name (a shape may be drawn as several items).
    void setEnabled(const QStringList &names, bool enabled);
    void setLeft(const QString &name, double leftMm);

    BillPrintStore store;
    BillPrintJob job;
    BillPrintData bill;
    report::Report layout;
    QString failure;
};

// Building blocks of the two layouts.
namespace billitems {

// The items a tax invoice adds to both layouts, placed by each layout and disabled until
// a tax invoice prints them.
inline const QString SellerBranch = QStringLiteral("SellerBranch"); // beside the establishment's tax ID
inline const QString BuyerTaxId = QStringLiteral("BuyerTaxId");     // the buyer's tax ID
inline const QString BuyerBranch = QStringLiteral("BuyerBranch");   // beside it
inline const QString CopyMark = QStringLiteral("CopyMark");     // "ต้นฉบับ" or "สำเนา"
inline const QString SetMark = QStringLiteral("SetMark");       // "เอกสารออกเป็นชุด"
// A cancelled tax invoice's mark, and the line a bill issued in place of one prints.
inline const QString CancelMark = QStringLiteral("CancelMark");
inline const QString ReplacesNote = QStringLiteral("ReplacesNote");

// "ยกเลิก" in large letters across the page, `top` mm below the page header's top (over
// the first lines), disabled until a cancelled bill prints.
report::Item cancelMark(double top, double pointSize);

// A credit or debit note's items: the original invoice's number and date beside the
// note's own, and the band after the lines with the reason and the note's figures.
inline const QString NoteInvoiceCaption = QStringLiteral("NoteInvoiceCaption");
inline const QString NoteInvoiceNo = QStringLiteral("NoteInvoiceNo");
inline const QString NoteInvoiceDateCaption = QStringLiteral("NoteInvoiceDateCaption");
inline const QString NoteInvoiceDate = QStringLiteral("NoteInvoiceDate");
inline const QString NoteBand = QStringLiteral("NoteBand");
inline const QString NoteReasonCaption = QStringLiteral("NoteReasonCaption");
inline const QString NoteReason = QStringLiteral("NoteReason");         // first line of the reason
inline const QString NoteReasonMore = QStringLiteral("NoteReasonMore"); // the rest of a long one
inline const QString NoteOldValue = QStringLiteral("NoteOldValue");
inline const QString NoteNewValue = QStringLiteral("NoteNewValue");
inline const QString NoteDifference = QStringLiteral("NoteDifference");
// Every item of a note, disabled until a note prints them.
QStringList noteItems();
// The invoice's number and date in the header's right column: captions at `captionLeft`,
// values at `valueLeft`, on the rows at `numberTop` and `dateTop`.
QList<report::Item> noteInvoiceItems(double captionLeft, double valueLeft, double valueWidth, double numberTop,
                                     double dateTop);
// The band after a note's lines: the reason on the left, the original value, the
// correct value and the difference on the right, ending at `right`.
report::Band noteBand(double right);

// The payment lines and the PromptPay QR code (see BillPrintLayout::applyPayment), in
// the band after the lines.
inline const QString PayLine = QStringLiteral("PayLine");       // method, reference / the receipt on a bill
inline const QString PayWithholding = QStringLiteral("PayWithholding"); // the tax withheld and its certificate
inline const QString PromptPayQr = QStringLiteral("PromptPayQr");
inline const QString PromptPayCaption = QStringLiteral("PromptPayCaption"); // "สแกนจ่ายด้วยพร้อมเพย์"
inline const QString PromptPayAmount = QStringLiteral("PromptPayAmount");   // the amount the code asks for
QStringList paymentItems();
// The band after the lines: a note's items (noteBand) and the payment items, the QR code
// a square of `qrSide` mm ending at `right`.
report::Band summaryBand(double right, double qrSide);

// The seven column headings of the lines, at `top` of the page header.
QList<report::Item> columnHeadings(double top);
// The detail band; `totalLeft`/`totalWidth` place the line total.
report::Band detailBand(double designedHeight, double totalLeft, double totalWidth);

} // namespace billitems
