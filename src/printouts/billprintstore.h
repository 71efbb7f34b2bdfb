#pragma once

#include "billcore/billkind.h"
#include "billcore/money.h"
#include "bills/notestore.h"
#include "data/location.h"
#include "payments/paymentstore.h"
#include "printouts/report/report.h"

#include <QDate>
#include <QString>

// The establishment as printed at the top of a bill (first row of crestsys).
struct BillEstablishment
{
    QString name, add1, add2, add4, zip, tel, fax, email, taxId;
    QString branch; // as stored: "00000" head office, "00001"... a branch; empty when not set
    QString promptPayId; // as typed in the profile; empty when the shop has none
};

// The bill's header row (g_sale or g_buy).
struct BillHeader
{
    QString billNo;
    QDate billDate;     // null when the bill was not found
    QString custNo;
    QString saleNo;
    double discount = 0;
    QDate appDate;      // null, or thai::EmptyDate() when no appointment was made
    bool cancelled = false; // a cancelled tax invoice (fg_cancel "1")
    QString replaces;   // on a bill issued in place of a cancelled one: that one's number
    QString paid;       // fg_paid as stored: "1" paid, "0" owed, empty on a bill of before payments
};

// The customer (service/sale bills) or supplier (stock-in bills) of the bill.
struct BillPrintParty
{
    QString custNo, custName, add1, add2, add4, zip, tel;
    QString taxId;  // cust_card; empty when the party has none
    QString branch; // as stored, beside the tax ID
};

// Everything one printing of a bill shows.
struct BillPrintData
{
    BillEstablishment establishment;
    BillHeader header;
    report::Dataset lines; // all columns of the line table, in bill_id order
    BillPrintParty party;
    double prnTop = 0;     // printer offsets of sys_sys, in mm
    double prnLeft = 0;
    BillTotals totals;     // the header's discount taken off; tax for VAT kinds only
    // A credit or debit note printed in a bill layout: the note as saved. Its number and
    // date are the header's, its lines the rows, its difference and VAT the totals.
    std::optional<Note> note;
    // A payment's receipt printed in a bill layout: the payment as saved. Its number and
    // date are the header's, who received it the header's employee, the bills it paid the
    // rows; the totals are what it settles (received and withheld), the withholding as
    // the discount and what was received as the grand total.
    std::optional<Payment> receipt;
    // On a service/sale bill: the payment taken at closing whose receipt is the bill itself.
    std::optional<Payment> paidOnBill;
    // On a service/sale bill: whether payments are kept for it (it was closed owing, or
    // money was received on it), so that only the payment named by paidOnBill makes it a
    // receipt. A bill of before payments prints as it always did.
    bool paymentsKept = false;
    // What a PromptPay QR code asks for, in satang: on a service/sale bill what it still
    // owes, on a receipt what the bills it paid still owe after it. Worked out only when
    // the establishment has a PromptPay ID; 0 when nothing is owed.
    qint64 promptPayDue = 0;
};

// The printing choices of the working-system settings (first row of sys_sys).
struct BillPrintSettings
{
    QString prnLogo, prnPreview, view1, view5, billDefault;
    // How many pages a tax invoice prints when its bill is closed: "0" the original only;
    // anything else (null on a database that predates the setting) the original and a copy.
    QString prnCopy;

    bool printsCopy() const { return prnCopy != QLatin1String("0"); }
};

// Reads what a bill printout needs. Each call opens its own connection and closes it
// before returning; failures throw DbError.
class BillPrintStore
{
public:
    explicit BillPrintStore(const DatabaseLocation &location);

    // The bill of that kind, from the kind's tables. A bill that is not there gives
    // empty header values, no lines and zero totals; a party that is not there gives
    // empty party values.
    BillPrintData load(const BillKind &kind, const QString &billNo) const;

    // A credit or debit note as its printout reads it, with the invoice's party and the
    // establishment; a note that is not there gives empty values, no lines and no note.
    BillPrintData loadNote(const QString &noteNo) const;

    // A payment's receipt as its printout reads it, with the payer and the establishment;
    // a receipt that is not there gives empty values, no rows and no receipt.
    BillPrintData loadReceipt(const QString &receiptNo) const;

    BillPrintSettings settings() const;

    // Whether a payment of that receipt number is kept (never on a database of before payments).
    bool hasReceipt(const QString &receiptNo) const;

    // The kind of the note of that number; none when there is no such note (or no
    // notes at all, on a database of an earlier version).
    std::optional<NoteKind> noteKindOf(const QString &noteNo) const;

    // The kind of the bill: the kind its number carries when that kind's header table
    // holds it, else the VAT kind of the side whose header table holds it (service/sale
    // looked at first); the unknown kind when neither holds it.
    BillKind billKindOf(const QString &billNo) const;

private:
    DatabaseLocation where;
};
