#pragma once

#include "data/location.h"
#include "printouts/report/report.h"

#include <QDate>
#include <QString>

// The establishment as printed at the top of a bill (first row of crestsys).
struct BillEstablishment
{
    QString name, add1, add2, add4, zip, tel, fax, email, taxId;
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
};

// The customer (service/sale bills) or supplier (stock-in bills) of the bill.
struct BillPrintParty
{
    QString custNo, custName, add1, add2, add4, zip, tel;
};

struct BillPrintTotals
{
    double gross = 0;    // sum of the line totals
    double tax = 0;      // VAT on the line totals, before the bill discount
    double discount = 0; // the header's discount
    double net = 0;      // gross - discount
    double grand = 0;    // net + tax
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
    BillPrintTotals totals;
};

// The printing choices of the working-system settings (first row of sys_sys).
struct BillPrintSettings
{
    QString prnLogo, prnPreview, view1, view5, billDefault;
};

// Reads what a bill printout needs. Each call opens its own connection and closes it
// before returning; failures throw DbError.
class BillPrintStore
{
public:
    explicit BillPrintStore(const DatabaseLocation &location);

    // The bill of that kind ("1"/"2" service/sale, "3"/"4" stock-in). A bill that is not
    // there gives empty header values, no lines and zero totals; a party that is not
    // there gives empty party values.
    BillPrintData load(const QString &billMode, const QString &billNo) const;

    BillPrintSettings settings() const;

    // The kind of the bill: the kind digit of its number (fifth character) when the
    // header table of that kind holds it, else "2" or "4" for a bill found in g_sale or
    // g_buy under a number without a kind digit; empty when neither table holds it.
    QString billModeOf(const QString &billNo) const;

    // Totals over the lines (fields TOTAL and TAX_RATE); tax only when `taxed`.
    static BillPrintTotals totals(const report::Dataset &lines, double discount, bool taxed);

private:
    DatabaseLocation where;
};
