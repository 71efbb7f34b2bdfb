/*
 * Adds up a bill's lines into its totals, taking either the typed discount or the lines' tax as
 * the kind decides, and prices a single line.
 */
#include "bills/billtotals.h"

BillTotals computeTotals(const BillKind &kind, const QList<LineAmount> &lines, double typedDiscount)
{
    BillTotals totals;
    const bool vat = kind.isVat();
    if (!vat)
        totals.discount = typedDiscount;
    for (const LineAmount &line : lines) {
        totals.total += line.total;
        if (vat && line.taxRate > 0)
            totals.vat += line.taxRate * line.total / 100;
    }
    totals.hasLines = !lines.isEmpty();
    totals.afterDiscount = totals.total - totals.discount;
    totals.grandTotal = totals.afterDiscount + totals.vat;
    return totals;
}

double lineTotal(double quantity, double unitPrice, double discountRate)
{
    const double amount = unitPrice * quantity;
    // Quantity 3 at 50 with 10 per cent: 150 less 15 gives 135.
    return amount - amount * discountRate / 100;
}
