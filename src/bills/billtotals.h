#pragma once

#include "bills/billkind.h"

#include <QList>

// The amounts of one saved line that the bill totals are made of.
struct LineAmount
{
    double total = 0;   // the line total, its own discount already taken off
    double taxRate = 0; // per cent, from the product
};

struct BillTotals
{
    double total = 0;
    double discount = 0;
    double afterDiscount = 0;
    double vat = 0;
    double grandTotal = 0;
    bool hasLines = false;

    bool operator==(const BillTotals &) const = default;
};

// Lump-sum kinds take the bill discount off and add no tax; VAT kinds add each line's
// tax (line total x rate / 100) and take no bill discount. Nothing is rounded.
BillTotals computeTotals(const BillKind &kind, const QList<LineAmount> &lines, double typedDiscount);

// A line's total: price x quantity less the discount per cent.
double lineTotal(double quantity, double unitPrice, double discountRate);
