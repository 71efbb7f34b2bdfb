#pragma once

#include "billcore/billkind.h"
#include "billcore/money.h"
#include "bills/notestore.h"
#include "data/location.h"
#include "printouts/report/report.h"

#include <QDate>
#include <QString>

// The establishment as printed at the top of a bill (first row of crestsys).
struct BillEstablishment
{
    QString name, add1, add2, add4, zip, tel, fax, email, taxId;
    QString branch; // as stored: "00000" head office, "00001"... a branch; empty when not set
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

    BillPrintSettings settings() const;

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
