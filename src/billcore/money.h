#pragma once

#include "billcore/billkind.h"

#include <QList>
#include <QString>
#include <QtGlobal>

// The money of the bills, under two rules of rounding kept apart on purpose:
// - the bill's rule: a bill's amounts are worked unrounded and rounded only where they
//   are shown (the bill windows, the printed bill);
// - the reports' per-row rule: each row of a report is rounded to whole satang once,
//   and every total adds those rounded rows, so that the screen, the printout and the
//   export of a report add up alike.

// The amounts of one saved line that the bill totals are made of.
struct LineAmount
{
    double total = 0;   // the line total, its own discount already taken off
    double taxRate = 0; // per cent, from the product
};

struct BillTotals
{
    double total = 0;         // the line totals added
    double discount = 0;      // the bill discount taken off
    double afterDiscount = 0; // total - discount
    double vat = 0;           // the lines' tax
    double grandTotal = 0;    // afterDiscount + vat
    bool hasLines = false;

    bool operator==(const BillTotals &) const = default;
};

// A line's total: price x quantity less the discount per cent.
double lineTotal(double quantity, double unitPrice, double discountRate);
// The tax of one line: its total x rate / 100; a rate of 0 or below adds none.
double lineTax(double lineTotal, double taxRate);
// The same tax in SQL, of the columns (or expressions) `lineTotal` and `taxRate`, for
// statements that add the lines' taxes in the database.
QString lineTaxInSql(const QString &lineTotal, const QString &taxRate);

// The bill's rule: the line totals added, each line's tax added when `taxed`, and
// `discount` taken off as it is. Nothing is rounded.
BillTotals billTotals(const QList<LineAmount> &lines, double discount, bool taxed);
// The totals of a bill being keyed or corrected, by the bill's rule: lump-sum kinds
// take the typed bill discount off and add no tax; VAT kinds add each line's tax and
// take no bill discount.
BillTotals computeTotals(const BillKind &kind, const QList<LineAmount> &lines, double typedDiscount);

namespace rounding {

// An amount in whole satang, half away from zero. The amount x 100 is first snapped to
// a thousandth of a satang, so that a stored 100.005 (100.00499999…) counts as the
// half it was typed as.
qint64 satang(double baht);
inline double baht(qint64 satang) { return double(satang) / 100.0; }

// The reports' per-row rule: each amount added is first rounded to whole satang.
class PerRowSum
{
public:
    void add(double baht) { sum += satang(baht); }
    qint64 inSatang() const { return sum; }

private:
    qint64 sum = 0;
};

// A bill line as a report row, by the per-row rule: its total and its tax (VAT kinds
// only) each rounded to whole satang.
struct RoundedLine
{
    qint64 amount = 0;
    qint64 tax = 0;
    qint64 withTax() const { return amount + tax; }
};
RoundedLine roundedLine(double lineTotal, double taxRate, const BillKind &kind);

} // namespace rounding
